#include "world/controls/input_data.h"

namespace world {

namespace {

/// Screen pixels per canvas unit for an element, 1 before its first layout.
float ScaleOf(const RectTransform& rect) {
  const Canvas* canvas = rect.LaidOutBy();
  return canvas && canvas->Scale() > 0 ? canvas->Scale() : 1;
}

}  // namespace

Vec2 UIVirtualJoystick::CanvasPoint(Vec2 screen) const {
  const Rect pixels = joystickArea->ScreenRect();
  const Rect units = joystickArea->Placed();
  return units.min + (screen - pixels.min) / ScaleOf(*joystickArea);
}

void UIVirtualJoystick::OnPointerDown(const UiPointer& pointer) {
  if (isDragging) return;
  isDragging = true;
  finger = pointer.id;
  // The base's pivot moves to the finger; its rest place is kept for the release.
  baseCentre = CanvasPoint(pointer.position);
  const Rect placed = containerRect->Placed();
  const Vec2 pivotAt = placed.min + placed.Size() * containerRect->pivot;
  containerRect->position += baseCentre - pivotAt;
  Drag(pointer.position);
}

Vec2 UIVirtualJoystick::OutputFor(Vec2 offset, Vec2& knob) const {
  const Vec2 size = containerRect->size;
  // Canvas y grows downward; the stick's y is forward.
  Vec2 value{size.x > 0 ? offset.x / size.x * 2.5f : 0, size.y > 0 ? -offset.y / size.y * 2.5f : 0};
  if (Length(value) > 1) value = Normalized(value);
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
  prevPointerPosition = currentPointerPosition = LocalPoint(pointer.position);
}

void UIVirtualTouchZone::OnDrag(const UiPointer& pointer) {
  if (pointer.id != finger) return;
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
  if (!isDragging) {
    OutputPointerEventValue(Vec2(0));
    return;
  }
  positionDelta = currentPointerPosition - prevPointerPosition;
  // Canvas y grows downward: a drag upward looks up unless inverted.
  outputPosition = {positionDelta.x, invertYOutputValue ? -positionDelta.y : positionDelta.y};
  prevPointerPosition = currentPointerPosition;
  OutputPointerEventValue(outputPosition);
  isDragging = false;
}

void UIVirtualTouchZone::OutputPointerEventValue(Vec2 vector) {
  const float scale = sensitivity->Value() * multiplier->Value();
  touchZoneOutputEvent.Invoke(Vec2(vector.x * scale, vector.y * 0.5f * scale));
}

}  // namespace world
