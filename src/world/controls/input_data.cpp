/*
 * Turns fingers and hold buttons into move, look and jump values. Pointer callbacks and button
 * reactions record state, and the per-frame updates send it on: the stick and the look area
 * through their output reactions, the car and swing buttons straight into InputData. Each control
 * also sends zero when disabled, because InputData keeps the last value written.
 */
#include "world/controls/input_data.h"

namespace world {

namespace {

/// Screen pixels per canvas unit for an element, 1 before its first layout.
float ScaleOf(const RectTransform& rect) {
  const Canvas* canvas = rect.LaidOutBy();
  // Callers divide by this, so a scale of zero must not get through.
  return canvas && canvas->Scale() > 0 ? canvas->Scale() : 1;
}

}  // namespace

// Takes the point's offset from the area's screen corner, divides it into canvas units and adds
// the placed corner, which makes it comparable with the base's Placed(). At scale 2, a finger 100
// pixels right of the corner lands 50 units right of it.
Vec2 UIVirtualJoystick::CanvasPoint(Vec2 screen) const {
  const Rect pixels = joystickArea->ScreenRect();
  const Rect units = joystickArea->Placed();
  return units.min + (screen - pixels.min) / ScaleOf(*joystickArea);
}

void UIVirtualJoystick::OnPointerDown(const UiPointer& pointer) {
  // The first finger keeps the stick; others landing meanwhile are ignored.
  if (isDragging) return;
  isDragging = true;
  finger = pointer.id;
  // The base's pivot moves to the finger; its rest place is kept for the release.
  baseCentre = CanvasPoint(pointer.position);
  const Rect placed = containerRect->Placed();
  const Vec2 pivotAt = placed.min + placed.Size() * containerRect->pivot;
  // Shifts by a difference instead of assigning the point: with the pivot at x 200 and the finger
  // at 260, position.x grows by 60.
  containerRect->position += baseCentre - pivotAt;
  // Needs isDragging already set. The offset is zero here, so the stick starts centred.
  Drag(pointer.position);
}

Vec2 UIVirtualJoystick::OutputFor(Vec2 offset, Vec2& knob) const {
  // An axis without size gives 0 instead of a division by zero. On a base 200 wide, an offset of
  // 40 gives 40 / 200 * 2.5 = 0.5, and 80 gives full push.
  const Vec2 size = containerRect->size;
  // Canvas y grows downward; the stick's y is forward.
  Vec2 value{size.x > 0 ? offset.x / size.x * 2.5f : 0, size.y > 0 ? -offset.y / size.y * 2.5f : 0};
  // Only longer pushes are cut, so a slight push keeps its strength; (1, 1) becomes about (0.71,
  // 0.71).
  if (Length(value) > 1) value = Normalized(value);
  // Taken before the inversion, so the knob stays on the finger's side even when the output is
  // inverted.
  knob = Vec2(value.x, -value.y) * joystickRange;
  return {invertXOutputValue ? -value.x : value.x, invertYOutputValue ? -value.y : value.y};
}

void UIVirtualJoystick::Drag(Vec2 screen) {
  if (!isDragging) return;
  Vec2 knob{0};
  outputPosition = OutputFor(CanvasPoint(screen) - baseCentre, knob);
  handleRect->position = knob;
}

void UIVirtualJoystick::OnPointerUp(const UiPointer& pointer) {
  if (!isDragging || pointer.id != finger) return;
  containerRect->position = joystickPosition;
  isDragging = false;
  outputPosition = Vec2(0);
  // OnUpdate sends nothing once isDragging is false, so the zero has to go out here.
  OutputPointerEventValue(Vec2(0));
  handleRect->position = Vec2(0);
}

void UIVirtualJoystick::OnDisable() {
  isDragging = false;
  outputPosition = Vec2(0);
  OutputPointerEventValue(Vec2(0));
  if (handleRect) handleRect->position = Vec2(0);
  if (containerRect && IsCreated()) containerRect->position = joystickPosition;
}

Vec2 UIVirtualTouchZone::LocalPoint(Vec2 screen) const {
  return (screen - containerRect->ScreenRect().min) / ScaleOf(*containerRect);
}

void UIVirtualTouchZone::OnPointerDown(const UiPointer& pointer) {
  if (finger >= 0) return;
  finger = pointer.id;
  // Both points start at the landing place, so the first step isn't measured from an earlier
  // touch.
  prevPointerPosition = currentPointerPosition = LocalPoint(pointer.position);
}

void UIVirtualTouchZone::OnDrag(const UiPointer& pointer) {
  if (pointer.id != finger) return;
  // Several drags within one frame merge: only the latest point is kept, and OnUpdate takes the
  // whole difference.
  currentPointerPosition = LocalPoint(pointer.position);
  isDragging = true;
}

void UIVirtualTouchZone::OnPointerUp(const UiPointer& pointer) {
  if (pointer.id != finger) return;
  finger = -1;
  isDragging = false;
  prevPointerPosition = currentPointerPosition = Vec2(0);
  OutputPointerEventValue(Vec2(0));
}

void UIVirtualTouchZone::OnUpdate() {
  // No drag since the last update. Without this zero the previous look step would stay in force
  // and the camera would keep turning.
  if (!isDragging) {
    OutputPointerEventValue(Vec2(0));
    return;
  }
  positionDelta = currentPointerPosition - prevPointerPosition;
  // Canvas y grows downward: a drag upward looks up unless inverted.
  outputPosition = {positionDelta.x, invertYOutputValue ? -positionDelta.y : positionDelta.y};
  prevPointerPosition = currentPointerPosition;
  OutputPointerEventValue(outputPosition);
  // Only a new drag event sets this again, which is how a resting finger is noticed.
  isDragging = false;
}

void UIVirtualTouchZone::OutputPointerEventValue(Vec2 vector) {
  // With sensitivity 2 and multiplier 0.5 the scale is 1, so a step of (10, -6) goes out as (10,
  // -3).
  const float scale = sensitivity->Value() * multiplier->Value();
  touchZoneOutputEvent.Invoke(Vec2(vector.x * scale, vector.y * 0.5f * scale));
}

namespace {

/// -1, 0 or +1 from a pair of opposite buttons.
float Axis(bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

void SetButton(const Ref<shell::HoldableButton>& button, bool active) {
  if (button) button->SetActive(active);
}

}  // namespace

void UICarInput::Describe(Schema<UICarInput>& s) {
  s.Field("leftButton", &UICarInput::leftButton);
  s.Field("rightButton", &UICarInput::rightButton);
  s.Field("forwardButton", &UICarInput::forwardButton);
  s.Field("backwardButton", &UICarInput::backwardButton);
  s.Field("moveLocked", &UICarInput::moveLocked);
  s.Required("inputData", &UICarInput::inputData);
  s.Field("brakeButton", &UICarInput::brakeButton);
  s.Field("brakeHeld", &UICarInput::brakeHeld);
  s.Method("SetActive", &UICarInput::SetActive);
  s.Method("LeftButtonPressReaction", &UICarInput::LeftButtonPressReaction);
  s.Method("RightButtonPressReaction", &UICarInput::RightButtonPressReaction);
  s.Method("ForwardButtonPressReaction", &UICarInput::ForwardButtonPressReaction);
  s.Method("BackwardButtonPressReaction", &UICarInput::BackwardButtonPressReaction);
  s.Method("BrakeButtonPressReaction", &UICarInput::BrakeButtonPressReaction);
}

void UICarInput::OnEnable() {
  if (leftButton) ListenWhileEnabled(leftButton->Pressed, &UICarInput::LeftButtonPressReaction);
  if (rightButton) ListenWhileEnabled(rightButton->Pressed, &UICarInput::RightButtonPressReaction);
  if (forwardButton) ListenWhileEnabled(forwardButton->Pressed, &UICarInput::ForwardButtonPressReaction);
  if (backwardButton) ListenWhileEnabled(backwardButton->Pressed, &UICarInput::BackwardButtonPressReaction);
  if (brakeButton) ListenWhileEnabled(brakeButton->Pressed, &UICarInput::BrakeButtonPressReaction);
  // Also clears the pressed flags, so each enable starts with nothing held.
  SetActive(true);
}

void UICarInput::OnDisable() {
  SetActive(false);
  // Must follow SetActive(false), which clears the flags: this then writes a zero move and
  // releases jump and brake. OnUpdate wouldn't do it, as it skips Write while inactive.
  Write();
}

void UICarInput::SetActive(bool active) {
  isActive = active;
  for (const auto* button : {&leftButton, &rightButton, &forwardButton, &backwardButton, &brakeButton}) {
    SetButton(*button, active);
  }
  leftPressed = rightPressed = forwardPressed = backwardPressed = brakePressed = false;
}

void UICarInput::OnUpdate() {
  if (isActive) Write();
}

void UICarInput::Write() {
  // Left with forward gives (-1, 1), which isn't shortened to length 1 as the stick's output is.
  outputPosition = {Axis(leftPressed, rightPressed), Axis(backwardPressed, forwardPressed)};
  // The lock zeroes only what is written: Output() still reports the held buttons, and the brake
  // below still works.
  inputData->OnMove(moveLocked && moveLocked->Value() ? Vec2(0) : outputPosition);
  inputData->OnJump(brakePressed);
  if (brakeHeld) brakeHeld->SetValue(brakePressed);
}

void UISwingsInput::Describe(Schema<UISwingsInput>& s) {
  s.Field("leftButton", &UISwingsInput::leftButton);
  s.Field("rightButton", &UISwingsInput::rightButton);
  s.Required("inputData", &UISwingsInput::inputData);
  s.Method("HandleLeftButtonPress", &UISwingsInput::HandleLeftButtonPress);
  s.Method("HandleRightButtonPress", &UISwingsInput::HandleRightButtonPress);
}

void UISwingsInput::OnEnable() {
  SetButton(leftButton, true);
  SetButton(rightButton, true);
  if (leftButton) ListenWhileEnabled(leftButton->Pressed, &UISwingsInput::HandleLeftButtonPress);
  if (rightButton) ListenWhileEnabled(rightButton->Pressed, &UISwingsInput::HandleRightButtonPress);
}

void UISwingsInput::OnDisable() {
  SetButton(leftButton, false);
  SetButton(rightButton, false);
  leftPressed = rightPressed = false;
  outputPosition = Vec2(0);
  // No further update will overwrite the last push, so zero is written here.
  inputData->OnMove(outputPosition);
}

void UISwingsInput::OnUpdate() {
  outputPosition = {Axis(leftPressed, rightPressed), 0};
  inputData->OnMove(outputPosition);
}

}  // namespace world
