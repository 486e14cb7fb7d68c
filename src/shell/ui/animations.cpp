#include "shell/ui/animations.h"

namespace shell {

namespace {

Tween MovePosition(RectTransform& rect, Vec2 target, float duration) {
  Ref<RectTransform> moved(rect);
  return TweenTo<Vec2>(
      rect.Life(), [moved] { return moved ? moved->position : Vec2(0); },
      [moved](Vec2 position) {
        if (moved) moved->position = position;
      },
      target, duration);
}

}  // namespace

void UIRewardItemsAnimation::Play(const ReceiveItemAnimationCommand& command) {
  const int count = std::min(maxItems, command.Count);
  const auto source = std::ranges::find_if(itemIdToTemplateContainers, [&](const ItemIdToTemplateContainer& entry) {
    return entry.ItemId && entry.ItemId->Id() == command.ItemId;
  });
  if (source == itemIdToTemplateContainers.end() || !source->Template) return;
  RectTransform* own = Self().Get<RectTransform>();
  const auto target = std::ranges::find_if(itemIdToTargets, [&](const ItemIdToTarget& entry) {
    return entry.ItemId && entry.ItemId->Id() == command.ItemId && entry.Target;
  });
  // The icons sit at the centre of this object, so the target's offset from that centre is where they fly.
  Vec2 targetOffset{0};
  if (target != itemIdToTargets.end() && own) {
    targetOffset = target->Target->Placed().Center() - own->Placed().Center();
  }
  flyAnimation.emplace(Life());
  for (int i = 0; i < count; ++i) {
    SceneObject& icon = source->Template->Instantiate(&Self());
    RectTransform* rect = icon.Get<RectTransform>();
    if (!rect) {
      icon.Destroy();
      continue;
    }
    rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0.5f);
    rect->position = Vec2(0);
    icon.SetLocalScale({0.5f, 0.5f, 1});
    const Vec2 appear = Random().InsideUnitCircle() * randomRadius;
    Sequence flight(icon.Life());
    Tween out = MovePosition(*rect, appear, appearParams.Duration);
    Tween grow = ScaleTo(icon, Vec3(1), appearParams.Duration);
    flight.Append(appearParams.Apply(out)).Join(appearParams.Apply(grow));
    flight.AppendInterval(Random().Range(0.0f, 0.1f));
    Tween fly = MovePosition(*rect, targetOffset, toTargetParams.Duration);
    Tween shrink = ScaleTo(icon, Vec3(0.6f), toTargetParams.Duration);
    flight.Append(toTargetParams.Apply(fly)).Join(toTargetParams.Apply(shrink));
    Ref<SceneObject> flown(icon);
    flight.OnComplete([flown] {
      if (flown) flown->Destroy();
    });
    flyAnimation->Join(flight);
  }
}

void RotateAnimation::OnUpdate() {
  if (isAnimating && targetRectTransform) targetRectTransform->Rotate(RotationAxis * Speed * Time::Delta());
}

void MessageAnimatorListener::Show(const std::string& message) {
  TooltipMessage& shown = tooltip.Instantiate(parentTransform ? parentTransform.Get() : &Self());
  shown.SetMessage(message);
  SceneObject& object = shown.Self();
  object.SetLocalScale(Vec3(0));
  ScaleTo(object, Vec3(1), scaleDuration).SetEase(Ease::OutBack);
  Run(ShowFor(Ref<SceneObject>(object), scaleDuration + displayDuration));
}

Task MessageAnimatorListener::ShowFor(Ref<SceneObject> shown, float seconds) {
  co_await Seconds(seconds);
  if (shown) shown->Destroy();
}

void CallToActionMessageAnimation::Pulse() {
  if (sequence) sequence->Kill();
  messagePopup->SetActive(true);
  SceneObject& bubble = *messagePopup;
  bubble.SetLocalScale(Vec3(0));
  sequence.emplace(Life());
  sequence->Append(ScaleTo(bubble, Vec3(1), 0.5f).SetEase(Ease::OutBack))
      .Append(ScaleTo(bubble, scale, 0.7f).SetEase(Ease::InOutQuad).SetLoops(4, LoopType::Yoyo))
      .Append(ScaleTo(bubble, Vec3(0), 0.5f).SetEase(Ease::InBack))
      .AppendCallback([this] { messagePopup->SetActive(false); });
}

void CarpetCallToActionTime::OnUpdate() {
  if (currentTime < 0) {
    showEvent->Invoke();
    currentTime = timer;
  } else {
    currentTime -= Time::Delta();
  }
}

}  // namespace shell
