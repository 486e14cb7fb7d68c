#pragma once

// The head-up display: UIHud elements, each with a UI identifier and a UI group, registered by HUDController under
// their identifiers' ids. Single elements are shown and hidden through two channels that carry an element's id, and
// whole groups through the group channel. An element that is solo in its group hides the group's other elements when
// it is shown. The whole HUD object is shown and hidden by the screen controller. An element that the player dismisses,
// such as the welcome panel, goes away for the rest of the launch.

#include "framework/channels/event_channel.h"
#include "framework/identifiers/identifier.h"
#include "framework/variables/variable.h"
#include "shell/layer.h"

namespace shell {

/// One element of the HUD; shown by activating its object.
class UIHud : public Component {
 public:
  static void Describe(Schema<UIHud>& s) {
    s.Required("identifier", &UIHud::identifier);
    s.Field("soloInGroup", &UIHud::soloInGroup);
    s.Field("groupIdentifier", &UIHud::groupIdentifier);
  }

  [[nodiscard]] virtual int Id() const { return identifier->Id(); }
  /// 0 when the element belongs to no group.
  [[nodiscard]] int GroupId() const { return groupIdentifier ? groupIdentifier->Id() : 0; }
  [[nodiscard]] bool SoloInGroup() const { return soloInGroup; }

  virtual void Initialize() {}
  virtual void Show(const Callback<>& callback = {});
  virtual void Hide(const Callback<>& callback = {});
  virtual void Free() {}

 private:
  Ref<UiIdentifier> identifier;
  bool soloInGroup = false;
  Ref<UiGroupIdentifier> groupIdentifier;
};

/// A HUD element that goes away for the rest of the launch once dismissed: Dismiss stops it reacting at once, keeps it
/// on screen for `showFor` seconds, fades its CanvasGroup out over `fadeFor` and hides it. From then on it is not
/// shown again, in this scene or a later one, for `dismissed` outlives the scene. Both times run while the game is
/// paused.
class UIDismissibleHud final : public UIHud {
 public:
  static void Describe(Schema<UIDismissibleHud>& s) {
    s.Inherit<UIHud>();
    s.Required("dismissed", &UIDismissibleHud::dismissed);
    s.Field("showFor", &UIDismissibleHud::showFor);
    s.Field("fadeFor", &UIDismissibleHud::fadeFor);
    s.Method("Dismiss", &UIDismissibleHud::Dismiss);
  }

  void Initialize() override;
  void Show(const Callback<>& callback = {}) override;
  /// A second call while it fades does nothing.
  void Dismiss();

 private:
  Ref<BoolVariable> dismissed;
  float showFor = 1.5f;  // seconds
  float fadeFor = 0.5f;  // seconds
  bool leaving = false;
};

/// Registers the HUD's elements and shows or hides them and their groups on its channels.
class HUDController final : public Component {
 public:
  static void Describe(Schema<HUDController>& s) {
    s.Field("huds", &HUDController::huds);
    s.Field("showHudEventChannel", &HUDController::showHudEventChannel);
    s.Field("hideHudEventChannel", &HUDController::hideHudEventChannel);
    s.Field("uiGroupEventChannel", &HUDController::uiGroupEventChannel);
    s.Method("ShowHUD", &HUDController::ShowHUD);
    s.Method("HideHUD", &HUDController::HideHUD);
    s.Method("Show", &HUDController::Show);
  }

  /// An id that no element has does nothing.
  void ShowHUD(int id);
  void HideHUD(int id);
  /// The whole HUD object.
  void Show(bool enable) { Self().SetActive(enable); }
  void ShowGroup(const UIGroupCommand& command);

 private:
  void OnCreate() override;
  void OnEnable() override;
  [[nodiscard]] UIHud* Find(int id) const;

  std::vector<Ref<UIHud>> huds;
  Ref<IntEventChannel> showHudEventChannel;
  Ref<IntEventChannel> hideHudEventChannel;
  Ref<UIGroupEventChannel> uiGroupEventChannel;
  std::unordered_map<int, Ref<UIHud>> hudsDB;
};

}  // namespace shell
