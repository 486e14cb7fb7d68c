#pragma once

// Input. Every source of movement writes into one shared InputData asset and every mover reads it. On phones the
// on-screen controls are the sources: a floating stick in the lower left, a look area that turns drags into camera
// steps, and virtual buttons. Their output reactions are bound in content to UICanvasControllerInput, which applies the
// lock flags on the way in. In a car or on a swing, hold buttons take the stick's place, each with a pressed flag of
// its own, so that two held buttons combine. A finished scene load clears what the asset holds.

#include "engine/ui/canvas.h"
#include "framework/channels/event_channel.h"
#include "framework/variables/variable.h"
#include "shell/ui/buttons.h"

namespace world {

using namespace framework;

/// The shared input: move (x right, y forward, each in [-1, 1]), look (yaw and pitch steps, degrees per frame) and
/// jump (held while the jump control is). Values stay until a source writes again or a scene finishes loading.
class InputData final : public Asset {
 public:
  static void Describe(Schema<InputData>& s) {
    s.Field("OnSceneLoadFinished", &InputData::OnSceneLoadFinished);
    s.Method("OnMove", &InputData::OnMove);
    s.Method("OnLook", &InputData::OnLook);
    s.Method("OnJump", &InputData::OnJump);
    s.Method("MoveInput", &InputData::OnMove);
    s.Method("LookInput", &InputData::OnLook);
    s.Method("JumpInput", &InputData::OnJump);
    s.Method("NullData", &InputData::NullData);
  }

  void OnMove(Vec2 vector) { move = vector; }
  void OnLook(Vec2 vector) { look = vector; }
  void OnJump(bool state) { jump = state; }
  void NullData() {
    move = Vec2(0);
    look = Vec2(0);
    jump = false;
  }

  Ref<VoidEventChannel> OnSceneLoadFinished;
  Vec2 move{0}, look{0};
  bool jump = false;

 protected:
  void OnEnable() override {
    NullData();
    if (OnSceneLoadFinished) OnSceneLoadFinished->AddListener(this, &InputData::NullData);
  }
};

/// Where the on-screen controls' outputs land: passes them to InputData unless a lock flag holds them back. The move
/// lock also holds back the jump.
class UICanvasControllerInput final : public Component {
 public:
  static void Describe(Schema<UICanvasControllerInput>& s) {
    s.Required("moveLocked", &UICanvasControllerInput::moveLocked);
    s.Required("lookLocked", &UICanvasControllerInput::lookLocked);
    s.Required("inputData", &UICanvasControllerInput::inputData);
    s.Method("VirtualMoveInput", &UICanvasControllerInput::VirtualMoveInput);
    s.Method("VirtualLookInput", &UICanvasControllerInput::VirtualLookInput);
    s.Method("VirtualJumpInput", &UICanvasControllerInput::VirtualJumpInput);
  }

  void VirtualMoveInput(Vec2 vector) { inputData->OnMove(moveLocked->Value() ? Vec2(0) : vector); }
  void VirtualLookInput(Vec2 vector) { inputData->OnLook(lookLocked->Value() ? Vec2(0) : vector); }
  void VirtualJumpInput(bool state) { inputData->OnJump(state && !moveLocked->Value()); }

  Ref<BoolVariable> moveLocked, lookLocked;
  Ref<InputData> inputData;
};

/// A button that reports its held state (true on press, false on release or pause) and its clicks.
class UIVirtualButton : public Component, public PointerHandler {
 public:
  static void Describe(Schema<UIVirtualButton>& s) {
    s.Field("buttonStateOutputEvent", &UIVirtualButton::buttonStateOutputEvent);
    s.Field("buttonClickOutputEvent", &UIVirtualButton::buttonClickOutputEvent);
    s.Method("OutputButtonStateValue", &UIVirtualButton::OutputButtonStateValue);
    s.Method("OutputButtonClickEvent", &UIVirtualButton::OutputButtonClickEvent);
    s.Method("OnPause", &UIVirtualButton::OnPause);
  }

  void OnPointerDown(const UiPointer&) override { OutputButtonStateValue(true); }
  void OnPointerUp(const UiPointer&) override { OutputButtonStateValue(false); }
  void OnPointerClick(const UiPointer&) override { OutputButtonClickEvent(); }
  void OutputButtonStateValue(bool state) { buttonStateOutputEvent.Invoke(state); }
  void OutputButtonClickEvent() { buttonClickOutputEvent.Invoke(); }
  void OnPause() { OutputButtonStateValue(false); }

  Reactions<bool> buttonStateOutputEvent;
  Reactions<> buttonClickOutputEvent;
};

/// A floating stick: the base jumps to where a finger lands in `joystickArea`, and the finger's offset from the base's
/// centre, over 0.4 of the base's size, is the output, at most 1 long. The knob follows up to `joystickRange` units.
/// Output is sent every frame while a finger holds it, and zero once at release.
class UIVirtualJoystick final : public Component, public PointerHandler {
 public:
  static void Describe(Schema<UIVirtualJoystick>& s) {
    s.Sibling("joystickArea", &UIVirtualJoystick::joystickArea);
    s.Required("containerRect", &UIVirtualJoystick::containerRect);
    s.Required("handleRect", &UIVirtualJoystick::handleRect);
    s.Field("joystickRange", &UIVirtualJoystick::joystickRange);
    s.Field("invertXOutputValue", &UIVirtualJoystick::invertXOutputValue);
    s.Field("invertYOutputValue", &UIVirtualJoystick::invertYOutputValue);
    s.Field("joystickOutputEvent", &UIVirtualJoystick::joystickOutputEvent);
    s.Method("OutputPointerEventValue", &UIVirtualJoystick::OutputPointerEventValue);
  }

  void OnPointerDown(const UiPointer& pointer) override;
  [[nodiscard]] bool WantsDrag() const override { return true; }
  void OnDrag(const UiPointer& pointer) override { Drag(pointer.position); }
  void OnPointerUp(const UiPointer& pointer) override;
  void OutputPointerEventValue(Vec2 vector) { joystickOutputEvent.Invoke(vector); }

  /// The output for a finger `offset` canvas units from the base's centre (y down), and where the knob goes.
  [[nodiscard]] Vec2 OutputFor(Vec2 offset, Vec2& knob) const;
  [[nodiscard]] bool IsDragging() const { return isDragging; }
  [[nodiscard]] Vec2 Output() const { return outputPosition; }

  Ref<RectTransform> joystickArea, containerRect, handleRect;
  float joystickRange = 50;
  bool invertXOutputValue = false, invertYOutputValue = false;
  Reactions<Vec2> joystickOutputEvent;

 private:
  void OnStart() override { joystickPosition = containerRect->position; }
  void OnDisable() override;
  void OnUpdate() override {
    if (isDragging) OutputPointerEventValue(outputPosition);
  }
  /// A screen point in canvas units.
  [[nodiscard]] Vec2 CanvasPoint(Vec2 screen) const;
  void Drag(Vec2 screen);

  Vec2 joystickPosition{0}, outputPosition{0};
  Vec2 baseCentre{0};  // canvas units, where the finger went down
  int finger = -1;
  bool isDragging = false;
};

/// The look area: each frame's drag, in canvas units, scaled by sensitivity and a multiplier (vertical at half), is
/// that frame's look step; a finger that rests gives zero.
class UIVirtualTouchZone final : public Component, public PointerHandler {
 public:
  static void Describe(Schema<UIVirtualTouchZone>& s) {
    s.Required("multiplier", &UIVirtualTouchZone::multiplier);
    s.Required("sensitivity", &UIVirtualTouchZone::sensitivity);
    s.Sibling("containerRect", &UIVirtualTouchZone::containerRect);
    s.Field("invertYOutputValue", &UIVirtualTouchZone::invertYOutputValue);
    s.Field("touchZoneOutputEvent", &UIVirtualTouchZone::touchZoneOutputEvent);
    s.Method("OutputPointerEventValue", &UIVirtualTouchZone::OutputPointerEventValue);
  }

  void OnPointerDown(const UiPointer& pointer) override;
  [[nodiscard]] bool WantsDrag() const override { return true; }
  void OnDrag(const UiPointer& pointer) override;
  void OnPointerUp(const UiPointer& pointer) override;
  /// Sends the value scaled.
  void OutputPointerEventValue(Vec2 vector);

  Ref<FloatVariable> multiplier, sensitivity;
  Ref<RectTransform> containerRect;
  bool invertYOutputValue = false;
  Reactions<Vec2> touchZoneOutputEvent;

 private:
  void OnDisable() override { OutputPointerEventValue(Vec2(0)); }
  void OnUpdate() override;
  [[nodiscard]] Vec2 LocalPoint(Vec2 screen) const;

  Vec2 outputPosition{0}, positionDelta{0};
  Vec2 prevPointerPosition{0}, currentPointerPosition{0};
  int finger = -1;
  bool isDragging = false;
};

/// The car's hold buttons. Every frame while active, left and right give the steering and forward and backward the
/// throttle: 0 when both of a pair or neither are held, the held one's direction otherwise, so that letting go of one
/// of two held buttons leaves the other's push. The brake button holds the jump flag and `brakeHeld`. Hidden, the
/// buttons let go and leave a zero move behind.
class UICarInput final : public Component {
 public:
  static void Describe(Schema<UICarInput>& s);

  void SetActive(bool active);
  void LeftButtonPressReaction(bool held) { leftPressed = held; }
  void RightButtonPressReaction(bool held) { rightPressed = held; }
  void ForwardButtonPressReaction(bool held) { forwardPressed = held; }
  void BackwardButtonPressReaction(bool held) { backwardPressed = held; }
  void BrakeButtonPressReaction(bool held) { brakePressed = held; }
  [[nodiscard]] Vec2 Output() const { return outputPosition; }

  Ref<shell::HoldableButton> leftButton, rightButton, forwardButton, backwardButton;
  /// Holds the move at zero while true; not the walking lock, which sitting in the car sets.
  Ref<BoolVariable> moveLocked;
  Ref<InputData> inputData;
  Ref<shell::HoldableButton> brakeButton;
  /// Holds the brake for the driver seat, since the character clears the jump flag every frame.
  Ref<BoolVariable> brakeHeld;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void Write();

  Vec2 outputPosition{0};
  bool isActive = false;
  bool leftPressed = false, rightPressed = false, forwardPressed = false, backwardPressed = false;
  bool brakePressed = false;
};

/// The swing's two hold buttons: every frame while enabled, the move's x is 0 when both or neither are held and the
/// held one's direction otherwise (left -1, right +1). Hidden, they let go and leave a zero move behind.
class UISwingsInput final : public Component {
 public:
  static void Describe(Schema<UISwingsInput>& s);

  void HandleLeftButtonPress(bool held) { leftPressed = held; }
  void HandleRightButtonPress(bool held) { rightPressed = held; }

  Ref<shell::HoldableButton> leftButton, rightButton;
  Ref<InputData> inputData;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  Vec2 outputPosition{0};
  bool leftPressed = false, rightPressed = false;
};

}  // namespace world
