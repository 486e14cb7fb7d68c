#pragma once

// Interface motion: reward icons that fly to their HUD counter, item icons that drop from a point and fly away, a
// constant turn, a scrolling background, a short message tooltip that pops up and goes away, and a call-to-action
// bubble that pulses on request or on a timer. Interface objects move by their RectTransform's position, in canvas
// units with y down.

#include "engine/ui/widgets.h"
#include "framework/channels/event_channel.h"
#include "framework/identifiers/identifier.h"
#include "shell/ui/tween_params.h"

namespace shell {

/// The text of a short message for the tooltip: `Signal<ShowMessageSignal>().Invoke("Not enough gold")`.
struct ShowMessageSignal : Event<std::string> {};

struct ItemIdToTemplateContainer {
  static void Describe(Schema<ItemIdToTemplateContainer>& s) {
    s.Required("ItemId", &ItemIdToTemplateContainer::ItemId);
    s.Required("Template", &ItemIdToTemplateContainer::Template);
  }

  Ref<ItemIdentifier> ItemId;
  Ref<engine::Template> Template;
};

struct ItemIdToTarget {
  static void Describe(Schema<ItemIdToTarget>& s) {
    s.Required("ItemId", &ItemIdToTarget::ItemId);
    s.Required("Target", &ItemIdToTarget::Target);
  }

  Ref<ItemIdentifier> ItemId;
  Ref<RectTransform> Target;
};

/// Flies up to `maxItems` icons of an item from around itself to the item's target on each command of its channel.
class UIRewardItemsAnimation final : public Component {
 public:
  static void Describe(Schema<UIRewardItemsAnimation>& s) {
    s.Required("showReceiveItemAnimationEventChannel", &UIRewardItemsAnimation::showReceiveItemAnimationEventChannel);
    s.Field("itemIdToTemplateContainers", &UIRewardItemsAnimation::itemIdToTemplateContainers);
    s.Field("itemIdToTargets", &UIRewardItemsAnimation::itemIdToTargets);
    s.Field("offsetSpawnX", &UIRewardItemsAnimation::offsetSpawnX);
    s.Field("offsetSpawnY", &UIRewardItemsAnimation::offsetSpawnY);
    s.Field("randomRadius", &UIRewardItemsAnimation::randomRadius);
    s.Field("maxItems", &UIRewardItemsAnimation::maxItems);
    s.Field("appearParams", &UIRewardItemsAnimation::appearParams);
    s.Field("toTargetParams", &UIRewardItemsAnimation::toTargetParams);
  }

  void Play(const ReceiveItemAnimationCommand& command);

 private:
  void OnCreate() override { Listen(showReceiveItemAnimationEventChannel->Action, &UIRewardItemsAnimation::Play); }

  Ref<ShowReceiveItemAnimationEventChannel> showReceiveItemAnimationEventChannel;
  std::vector<ItemIdToTemplateContainer> itemIdToTemplateContainers;
  std::vector<ItemIdToTarget> itemIdToTargets;
  float offsetSpawnX = 0, offsetSpawnY = 0;
  /// Canvas units.
  float randomRadius = 1;
  int maxItems = 20;
  TweenParams appearParams;
  TweenParams toTargetParams;
  std::optional<Sequence> flyAnimation;
};

/// An item's icon in its container, as the item dropper makes them.
class UIBaseIconItemView final : public Component {
 public:
  static void Describe(Schema<UIBaseIconItemView>& s) {
    s.Required("Container", &UIBaseIconItemView::Container);
    s.Required("ItemIcon", &UIBaseIconItemView::ItemIcon);
  }

  void SetIcon(const Sprite& icon) { ItemIcon->sprite = icon; }

  Ref<RectTransform> Container;
  Ref<ui::Image> ItemIcon;
};

/// Drops item icons one after another from a spawn point: each hops to a landing point below it, then fades, shrinks
/// and flies to `TargetDrop`, or only fades where there is none. The callback runs once per icon, when its fade ends;
/// with a target the fade must be shorter than the move, so that the callback comes before the icon is gone.
class UIItemDroperAnimation final : public Component {
 public:
  static void Describe(Schema<UIItemDroperAnimation>& s) {
    s.Field("TargetDrop", &UIItemDroperAnimation::TargetDrop);
    s.Field("DurationMove", &UIItemDroperAnimation::DurationMove);
    s.Field("DurationFade", &UIItemDroperAnimation::DurationFade);
    s.Field("DurationScale", &UIItemDroperAnimation::DurationScale);
    s.Field("MoveEasing", &UIItemDroperAnimation::MoveEasing);
    s.Field("Icon", &UIItemDroperAnimation::Icon);
    s.Required("SpawnPoint", &UIItemDroperAnimation::SpawnPoint);
    s.Required("ItemIconTemplate", &UIItemDroperAnimation::ItemIconTemplate);
    s.Field("ItemsCount", &UIItemDroperAnimation::ItemsCount);
    s.Field("SpawnOffest", &UIItemDroperAnimation::SpawnOffest);
    s.Field("SpawnInterval", &UIItemDroperAnimation::SpawnInterval);
    s.Field("BounceTargetOffset", &UIItemDroperAnimation::BounceTargetOffset);
    s.Field("JumpPower", &UIItemDroperAnimation::JumpPower);
    s.Field("JumpDuration", &UIItemDroperAnimation::JumpDuration);
    s.Field("JumpCount", &UIItemDroperAnimation::JumpCount);
    s.Field("JumpEasing", &UIItemDroperAnimation::JumpEasing);
    s.Method("Play", &UIItemDroperAnimation::Play);
  }

  /// Drops `count` icons, calling `finishCallback` once for each.
  void Animate(const Sprite& icon, int count, const Callback<>& finishCallback);
  /// `ItemsCount` of `Icon`.
  void Play() { Animate(Icon, ItemsCount, {}); }

  /// The last landing point, from the spawn point's centre.
  [[nodiscard]] Vec2 EndPosition() const { return endPosition; }

 private:
  void OnLoaded(Checks& checks) override;
  Task Drop(Sprite icon, int count, Callback<> finishCallback);
  void Leave(UIBaseIconItemView& item, const Callback<>& finishCallback);

  Ref<RectTransform> TargetDrop;
  float DurationMove = 0.6f;   // seconds
  float DurationFade = 0.4f;   // seconds
  float DurationScale = 0.6f;  // seconds
  engine::Ease MoveEasing = engine::Ease::InQuad;
  Sprite Icon;
  Ref<RectTransform> SpawnPoint;
  TemplateOf<UIBaseIconItemView> ItemIconTemplate;
  int ItemsCount = 5;
  /// Canvas units.
  float SpawnOffest = 0.2f;
  float SpawnInterval = 0.2f;  // seconds of game time
  /// Canvas units, y down: landings spread over x in [-x, x] and y between 0 and -y.
  Vec3 BounceTargetOffset{0, -300, 0};
  float JumpPower = 80;  // canvas units
  float JumpDuration = 0.5f;
  int JumpCount = 1;
  engine::Ease JumpEasing = engine::Ease::Linear;
  Vec2 endPosition{0};
};

/// A textured rectangle that shows `uvRect` of its picture, repeating it where the rectangle runs past an edge.
class RawImage final : public Graphic {
 public:
  static void Describe(Schema<RawImage>& s) {
    s.Inherit<Graphic>();
    s.Field("texture", &RawImage::texture);
    s.Field("uvRect", &RawImage::uvRect);
  }

  void Draw(const DrawContext& context, const Rect& pixels) override;
  [[nodiscard]] bool Changed(const DrawContext& context, const Rect& pixels) const override;

  Ref<Picture> texture;
  /// x, y, width, height, in shares of the picture.
  Vec4 uvRect{0, 0, 1, 1};

 private:
  /// All that Draw reads, besides its context and rectangle.
  struct Look {
    Color color, tint;
    Vec4 uvRect{0};
    const engine::Image* image = nullptr;
    bool operator==(const Look&) const = default;
  };
  [[nodiscard]] Look LookIn(const Rect& pixels) const;

  Look drawn;
};

/// Scrolls a raw image's picture steadily, as a moving background.
class ImageScroller final : public Component {
 public:
  static void Describe(Schema<ImageScroller>& s) {
    s.Required("_image", &ImageScroller::_image);
    s.Field("_scrollSpeed", &ImageScroller::_scrollSpeed);
    s.Field("_xDirection", &ImageScroller::_xDirection);
    s.Field("_yDirection", &ImageScroller::_yDirection);
  }

 private:
  void OnUpdate() override;

  Ref<RawImage> _image;
  /// Shares of the picture a second.
  float _scrollSpeed = 0.1f;
  float _xDirection = 1;
  float _yDirection = 1;
};

/// Turns its target steadily while running.
class RotateAnimation final : public Component {
 public:
  static void Describe(Schema<RotateAnimation>& s) {
    s.Field("targetRectTransform", &RotateAnimation::targetRectTransform);
    s.Field("Speed", &RotateAnimation::Speed);
    s.Field("RotationAxis", &RotateAnimation::RotationAxis);
    s.Field("StartWhenEnabled", &RotateAnimation::StartWhenEnabled);
    s.Method("StartAnimation", &RotateAnimation::StartAnimation);
    s.Method("OnStop", &RotateAnimation::OnStop);
  }

  /// Starts turning; named apart from the engine's started callback.
  void StartAnimation() { isAnimating = true; }
  void OnStop() { isAnimating = false; }

 private:
  void OnEnable() override { isAnimating = StartWhenEnabled; }
  void OnDisable() override { isAnimating = false; }
  void OnUpdate() override;

  Ref<SceneObject> targetRectTransform;
  float Speed = 100;  // degrees a second
  Vec3 RotationAxis{0, 0, 1};
  bool StartWhenEnabled = true;
  bool isAnimating = false;
};

/// A tooltip's text.
class TooltipMessage final : public Component {
 public:
  static void Describe(Schema<TooltipMessage>& s) { s.Required("text", &TooltipMessage::text); }

  void SetMessage(const std::string& message) { text->SetText(message); }

 private:
  Ref<Label> text;
};

/// Pops up a tooltip for each ShowMessageSignal, and takes it away after a moment.
class MessageAnimatorListener final : public Component {
 public:
  static void Describe(Schema<MessageAnimatorListener>& s) {
    s.Required("template", &MessageAnimatorListener::tooltip);
    s.Field("parentTransform", &MessageAnimatorListener::parentTransform);
    s.Field("scaleDuration", &MessageAnimatorListener::scaleDuration);
    s.Field("displayDuration", &MessageAnimatorListener::displayDuration);
    s.Field("fadeDuration", &MessageAnimatorListener::fadeDuration);
  }

 private:
  void OnStart() override { Listen(Signal<ShowMessageSignal>(), &MessageAnimatorListener::Show); }
  void Show(const std::string& message);
  Task ShowFor(Ref<SceneObject> shown, float seconds);

  TemplateOf<TooltipMessage> tooltip;
  Ref<SceneObject> parentTransform;
  float scaleDuration = 0.3f;
  float displayDuration = 1.5f;
  float fadeDuration = 0.5f;
};

/// Pulses a bubble at each raise of its channel.
class CallToActionMessageAnimation final : public Component {
 public:
  static void Describe(Schema<CallToActionMessageAnimation>& s) {
    s.Required("messagePopup", &CallToActionMessageAnimation::messagePopup);
    s.Required("ConditionToShow", &CallToActionMessageAnimation::ConditionToShow);
    s.Field("scale", &CallToActionMessageAnimation::scale);
  }

 private:
  void OnCreate() override { Listen(ConditionToShow->Action, &CallToActionMessageAnimation::Pulse); }
  void OnStart() override { messagePopup->SetActive(false); }
  void OnDestroy() override {
    if (sequence) sequence->Kill();
  }
  void Pulse();

  Ref<SceneObject> messagePopup;
  Ref<VoidEventChannel> ConditionToShow;
  std::optional<Sequence> sequence;
  Vec3 scale{1.4f};
};

/// Raises the carpet's call to action some seconds after the scene starts, and again at each period.
class CarpetCallToActionTime final : public Component {
 public:
  static void Describe(Schema<CarpetCallToActionTime>& s) {
    s.Required("showEvent", &CarpetCallToActionTime::showEvent);
    s.Field("timer", &CarpetCallToActionTime::timer);
    s.Field("startDelay", &CarpetCallToActionTime::startDelay);
  }

 private:
  void OnCreate() override { currentTime = startDelay; }
  void OnUpdate() override;

  Ref<CarpetShowCallToActionVoidEventChannel> showEvent;
  float timer = 15;       // seconds
  float startDelay = 20;  // seconds
  float currentTime = 0;
};

}  // namespace shell
