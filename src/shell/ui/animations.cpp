/*
 * Moves, scales and fades interface objects, mostly with tweens tied to the life of the object
 * they change. Effects that make objects, such as reward icons, dropped icons and tooltips,
 * instantiate a template, animate the copy and destroy it at the end. Their callbacks hold a Ref
 * and test it first, because the copy may be gone by then. The scroller, the rotation and the
 * carpet timer instead advance a little at each update, and RawImage draws the window that the
 * scroller moves.
 */
#include "shell/ui/animations.h"

#include <numbers>

#include "engine/content/loader.h"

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

// Finds the item's template, then sends each icon on its own flight: out to a random point while
// growing, a short wait, then to the target while shrinking. An item without a template shows
// nothing; one without a target keeps a zero offset, so its icons return to the centre.
void UIRewardItemsAnimation::Play(const ReceiveItemAnimationCommand& command) {
  // A reward of 500 with `maxItems` at 20 flies 20 icons.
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
    // With anchors and pivot in the middle, `position` is the offset from the parent's centre, the
    // same measure as `targetOffset`.
    rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0.5f);
    rect->position = Vec2(0);
    icon.SetLocalScale({0.5f, 0.5f, 1});
    const Vec2 appear = Random().InsideUnitCircle() * randomRadius;
    Sequence flight(icon.Life());
    Tween out = MovePosition(*rect, appear, appearParams.Duration);
    Tween grow = ScaleTo(icon, Vec3(1), appearParams.Duration);
    flight.Append(appearParams.Apply(out)).Join(appearParams.Apply(grow));
    // The random wait keeps the icons from leaving for the target all at once.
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

// Without a target there is no move to outlast: Leave then uses its own fixed fade and destroys
// the icon after the callback.
void UIItemDroperAnimation::OnLoaded(Checks& checks) {
  checks.Expect(!TargetDrop || DurationFade < DurationMove, "DurationFade",
                "the fade must be shorter than the move, or the icon is gone before its callback");
}

void UIItemDroperAnimation::Animate(const Sprite& icon, int count, const Callback<>& finishCallback) {
  Run(Drop(icon, count, finishCallback));
}

// Takes the sprite and callback by value because the coroutine outlives the call to Animate;
// references would dangle after the first wait.
Task UIItemDroperAnimation::Drop(Sprite icon, int count, Callback<> finishCallback) {
  for (int i = 0; i < count; ++i) {
    UIBaseIconItemView& item = ItemIconTemplate.Instantiate(&SpawnPoint->Self());
    RectTransform& container = *item.Container;
    container.anchorMin = container.anchorMax = container.pivot = Vec2(0.5f);
    const Vec2 start{Random().Range(-SpawnOffest, SpawnOffest), Random().Range(-SpawnOffest, SpawnOffest)};
    container.position = start;
    item.SetIcon(icon);
    const float spread = std::abs(BounceTargetOffset.x);
    // The sign of y is flipped because canvas y points down: the default offset of (0, -300) gives
    // x = 0 and y between 0 and 300, below the spawn point.
    endPosition = {Random().Range(-spread, spread),
                   Random().Range(std::min(0.0f, -BounceTargetOffset.y), std::max(0.0f, -BounceTargetOffset.y))};
    // Copied for the tween, since the next icon overwrites `endPosition` while this one may still
    // be in the air.
    const Vec2 land = endPosition;
    const int hops = std::max(1, JumpCount);
    const float power = JumpPower;
    Ref<RectTransform> moved(container);
    Ref<UIBaseIconItemView> view(item);
    TweenFromTo<float>(item.Life(), 0, 1, JumpDuration,
                       [moved, start, land, hops, power](float t) {
                         if (!moved) return;
                         // Each hop is half a sine wave on top of the straight path. With two
                         // hops, t = 0.25 gives hop 0.5 and the full `power` of height, and t =
                         // 0.5 gives hop 1, back on the path. The arc is subtracted because up is
                         // negative y.
                         const float hop = t * static_cast<float>(hops);
                         const float arc = std::sin(std::numbers::pi_v<float> * (hop - std::floor(hop)));
                         moved->position = start + (land - start) * t - Vec2(0, power * arc);
                       })
        .SetEase(JumpEasing)
        .OnComplete([this, view, finishCallback] {
          if (view) Leave(*view, finishCallback);
        });
    // Waits between spawns, not for landings: at the defaults a new icon starts every 0.2 seconds
    // while each jump takes 0.5.
    co_await Seconds(SpawnInterval);
  }
}

void UIItemDroperAnimation::Leave(UIBaseIconItemView& item, const Callback<>& finishCallback) {
  Ref<ui::Image> icon = item.ItemIcon;
  Ref<SceneObject> object(item.Self());
  const float startAlpha = icon->color.a;
  // Scales the icon's own alpha, so a half-transparent icon fades from there instead of jumping to
  // opaque first.
  auto fade = [icon, startAlpha](float share) {
    if (icon) icon->color.a = startAlpha * share;
  };
  if (!TargetDrop) {
    Fade(item.Life(), 1, 0, 0.3f, fade).OnComplete([object, finishCallback] {
      finishCallback();
      if (object) object->Destroy();
    });
    return;
  }
  // Fade, shrink and move run side by side. The end of the fade calls back and the end of the move
  // destroys the object.
  Fade(item.Life(), 1, 0, DurationFade, fade).OnComplete(finishCallback);
  ScaleTo(*object, Vec3(0), DurationScale).SetEase(Ease::InBack);
  RectTransform& container = *item.Container;
  // `position` counts from the anchors, while Placed() gives centres that can be compared between
  // objects, so only the difference of centres is added. At position 10 with its centre at 410 and
  // the target's at 700, the icon goes to 300.
  const Vec2 target = container.position + TargetDrop->Placed().Center() - container.Placed().Center();
  MovePosition(container, target, DurationMove).SetEase(MoveEasing).OnComplete([object] {
    if (object) object->Destroy();
  });
}

RawImage::Look RawImage::LookIn(const Rect& pixels) const {
  const Vec2 size = pixels.Size();
  return {color, tint, uvRect, texture ? texture->Thumbnail(static_cast<int>(std::max(size.x, size.y))) : nullptr};
}

bool RawImage::Changed(const DrawContext& /*context*/, const Rect& pixels) const { return LookIn(pixels) != drawn; }

void RawImage::Draw(const DrawContext& context, const Rect& pixels) {
  // Stored before the early return, so that Changed compares against this look even when nothing
  // is drawn.
  drawn = LookIn(pixels);
  const Look& look = drawn;
  const Vec4 window = look.uvRect;
  // An empty window is also kept out because the loops below divide by its size.
  if (!look.image || window.z <= 0 || window.w <= 0) return;
  const Vec2 size = pixels.Size();
  const Color& color = look.color;
  const Color& tint = look.tint;
  const Color shown{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * context.alpha};
  // The picture repeats: split the rectangle where its window crosses an edge of the picture.
  const Vec2 origin{window.x - std::floor(window.x), window.y - std::floor(window.y)};
  const Vec2 span{window.z, window.w};
  for (float v = 0; v < span.y;) {
    const float vStart = std::fmod(origin.y + v, 1.0f);
    const float vLength = std::min(span.y - v, 1 - vStart);
    // A window starting at 0.75 with width 1 makes two quads: 0.75 to 1 over the first quarter of
    // the rectangle, then 0 to 0.75 over the rest.
    for (float u = 0; u < span.x;) {
      const float uStart = std::fmod(origin.x + u, 1.0f);
      const float uLength = std::min(span.x - u, 1 - uStart);
      const Vec2 min = pixels.min + Vec2(u / span.x, v / span.y) * size;
      const Vec2 max = pixels.min + Vec2((u + uLength) / span.x, (v + vLength) / span.y) * size;
      context.Quad({min, max}, {uStart, vStart}, {uStart + uLength, vStart + vLength}, shown, look.image);
      u += uLength;
    }
    v += vLength;
  }
}

void ImageScroller::OnUpdate() {
  const float step = _scrollSpeed * Time::Delta();
  Vec4& window = _image->uvRect;
  window.x -= step * _xDirection;
  window.y += step * _yDirection;
  // The picture repeats, so dropping whole pictures does not show, and the offset stays small
  // enough to keep its float precision. A step from 0.02 to -0.03 lands on 0.97.
  window.x -= std::floor(window.x);
  window.y -= std::floor(window.y);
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
  // The time to grow is added, so the tooltip stays at full size for `displayDuration`: 1.8
  // seconds in all at the defaults.
  Run(ShowFor(Ref<SceneObject>(object), scaleDuration + displayDuration));
}

Task MessageAnimatorListener::ShowFor(Ref<SceneObject> shown, float seconds) {
  co_await Seconds(seconds);
  if (shown) shown->Destroy();
}

void CallToActionMessageAnimation::Pulse() {
  // A pulse still under way must stop first, or its closing callback would hide the bubble in the
  // middle of the new one.
  if (sequence) sequence->Kill();
  messagePopup->SetActive(true);
  SceneObject& bubble = *messagePopup;
  bubble.SetLocalScale(Vec3(0));
  sequence.emplace(Life());
  // The even number of yoyo loops brings the bubble back to size 1, where the closing shrink takes
  // over.
  sequence->Append(ScaleTo(bubble, Vec3(1), 0.5f).SetEase(Ease::OutBack))
      .Append(ScaleTo(bubble, scale, 0.7f).SetEase(Ease::InOutQuad).SetLoops(4, LoopType::Yoyo))
      .Append(ScaleTo(bubble, Vec3(0), 0.5f).SetEase(Ease::InBack))
      .AppendCallback([this] { messagePopup->SetActive(false); });
}

// Counts down from `startDelay` first and from `timer` afterwards. The event comes on the update
// after the count drops below zero.
void CarpetCallToActionTime::OnUpdate() {
  if (currentTime < 0) {
    showEvent->Invoke();
    currentTime = timer;
  } else {
    currentTime -= Time::Delta();
  }
}

}  // namespace shell
