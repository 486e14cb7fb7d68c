#pragma once

// The small buttons that the world's interactions use. Two interact buttons follow channels: InteractiveUIButton is
// shown and drawn by separate channels and shows only once it has a picture, UIInteractButton takes both in one
// command. Both are started by an InteractiveButtonInitializer (neither belongs in the start-up list, since
// UIInteractButton never reports ready). Beside them sit plain pointer buttons (a click on the way down and up, a held
// state every frame), a two-state toggle, and the cursor hider, which locks and hides the mouse cursor until a key, a
// pause or a channel brings it back.

#include "engine/ui/widgets.h"
#include "framework/channels/event_channel.h"
#include "framework/services/initializable.h"
#include "framework/variables/variable.h"
#include "shell/layer.h"

namespace shell {

/// An interact button shown and drawn by two channels. A show command is ignored while the icon has no picture; a click
/// raises `buttonClickEvent`.
class InteractiveUIButton final : public Component, public IInitializable {
 public:
  static void Describe(Schema<InteractiveUIButton>& s) {
    s.Required("button", &InteractiveUIButton::button);
    s.Required("icon", &InteractiveUIButton::icon);
    s.Required("showButtonEvent", &InteractiveUIButton::showButtonEvent);
    s.Required("drawButtonEvent", &InteractiveUIButton::drawButtonEvent);
    s.Required("buttonClickEvent", &InteractiveUIButton::buttonClickEvent);
    s.Field("buttonPressedEvent", &InteractiveUIButton::buttonPressedEvent);
    s.Method("OnButtonPressed", &InteractiveUIButton::OnButtonPressed);
    s.Method("OnButtonReleased", &InteractiveUIButton::OnButtonReleased);
  }

  void Init() override;
  void OnButtonPressed();
  void OnButtonReleased();

 private:
  void Show(bool show);
  void Draw(const InteractiveButtonUIData& data) { icon->sprite = data.Icon; }
  void Click() { buttonClickEvent->Invoke(); }

  Ref<Button> button;
  Ref<ui::Image> icon;
  Ref<BoolEventChannel> showButtonEvent;
  Ref<DrawInteractiveButtonUIEventChannel> drawButtonEvent;
  Ref<VoidEventChannel> buttonClickEvent;
  Ref<BoolEventChannel> buttonPressedEvent;
};

/// An interact button that one command draws and shows or hides. It never reports ready.
class UIInteractButton final : public Component, public IInitializable {
 public:
  static void Describe(Schema<UIInteractButton>& s) {
    s.Required("showHideInteractButton", &UIInteractButton::showHideInteractButton);
    s.Required("button", &UIInteractButton::button);
    s.Required("icon", &UIInteractButton::icon);
    s.Required("buttonClickEvent", &UIInteractButton::buttonClickEvent);
    s.Field("buttonPressedEvent", &UIInteractButton::buttonPressedEvent);
    s.Method("OnButtonPressed", &UIInteractButton::OnButtonPressed);
    s.Method("OnButtonReleased", &UIInteractButton::OnButtonReleased);
  }

  void Init() override;
  void OnButtonPressed();
  void OnButtonReleased();

 private:
  void Apply(const ShowHideInteractButtonCommand& command);
  void Click() { buttonClickEvent->Invoke(); }

  Ref<UIShowHideInteractButtonEvent> showHideInteractButton;
  Ref<Button> button;
  Ref<ui::Image> icon;
  Ref<VoidEventChannel> buttonClickEvent;
  Ref<BoolEventChannel> buttonPressedEvent;
};

/// Starts the listed buttons, in list order, when created.
class InteractiveButtonInitializer final : public Component {
 public:
  static void Describe(Schema<InteractiveButtonInitializer>& s) {
    s.Field("buttons", &InteractiveButtonInitializer::buttons);
  }

 private:
  void OnLoaded(Checks& checks) override;
  void OnCreate() override;

  std::vector<Ref<SceneObject>> buttons;
};

/// Raises Click when a pointer goes down on it and Clicked when it goes up.
class ClickableButton final : public Component, public PointerHandler {
 public:
  static void Describe(Schema<ClickableButton>& s) {
    s.Field("Click", &ClickableButton::Click);
    s.Field("Clicked", &ClickableButton::Clicked);
  }

  void OnPointerDown(const UiPointer&) override { Click.Invoke(); }
  void OnPointerUp(const UiPointer&) override { Clicked.Invoke(); }

  Reactions<> Click;
  Reactions<> Clicked;
};

/// While active, raises Pressed with the held state every frame, false included.
class HoldableButton final : public Component, public PointerHandler {
 public:
  static void Describe(Schema<HoldableButton>& s) {
    s.Field("Pressed", &HoldableButton::Pressed);
    s.Field("isActive", &HoldableButton::isActive);
    s.Method("SetActive", &HoldableButton::SetActive);
  }

  void SetActive(bool active) { isActive = active; }
  void OnPointerDown(const UiPointer&) override { isPressed = true; }
  void OnPointerUp(const UiPointer&) override { isPressed = false; }

  Reactions<bool> Pressed;

 private:
  void OnUpdate() override {
    if (isActive) Pressed.Invoke(isPressed);
  }

  bool isPressed = false;
  bool isActive = false;
};

/// A two-state button: a click flips the state and shows the state's own object. With `availableBoolVariable` set the
/// button is there exactly while the flag is true.
class UIToggleVirtualButton final : public Component, public PointerHandler {
 public:
  static void Describe(Schema<UIToggleVirtualButton>& s) {
    s.Field("availableBoolVariable", &UIToggleVirtualButton::availableBoolVariable);
    s.Field("onToggleStateChanged", &UIToggleVirtualButton::onToggleStateChanged);
    s.Field("onStateTransform", &UIToggleVirtualButton::onStateTransform);
    s.Field("offStateTransform", &UIToggleVirtualButton::offStateTransform);
    s.Method("SetState", &UIToggleVirtualButton::SetState);
    s.Method("Toggle", &UIToggleVirtualButton::Toggle);
  }

  void OnPointerClick(const UiPointer&) override { Toggle(); }
  void Toggle() { SetState(!_state); }
  void SetState(bool state);
  [[nodiscard]] bool GetState() const { return _state; }

  Reactions<bool> onToggleStateChanged;

 private:
  void OnCreate() override;
  void OnStart() override { ApplyAvailable(); }
  void ApplyAvailable();
  void UpdateVisuals();

  Ref<BoolVariable> availableBoolVariable;
  Ref<SceneObject> onStateTransform;
  Ref<SceneObject> offStateTransform;
  bool _state = false;
};

/// Hides and locks the mouse cursor, and shows it again on `showCursorKey`, at every pause and resume, and on
/// `showCursorEvent`. The key toggles between the two.
class UICursorHider final : public Component {
 public:
  static void Describe(Schema<UICursorHider>& s) {
    s.Field("showCursorEvent", &UICursorHider::showCursorEvent);
    s.Required("isCursorHided", &UICursorHider::isCursorHided);
    s.Field("isGamePaused", &UICursorHider::isGamePaused);
    s.Field("showCursorKey", &UICursorHider::showCursorKey);
    s.Method("ShowCursor", &UICursorHider::ShowCursor);
    s.Method("HideCursor", &UICursorHider::HideCursor);
  }

  void ShowCursor();
  void HideCursor();

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override { ShowCursor(); }

  Ref<VoidEventChannel> showCursorEvent;
  Ref<BoolVariable> isCursorHided;
  Ref<BoolVariable> isGamePaused;
  std::string showCursorKey = "Escape";
};

}  // namespace shell
