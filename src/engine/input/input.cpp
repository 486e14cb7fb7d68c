/*
 * Keeps two kinds of input: state that lasts, such as held keys and finger positions, and changes
 * that last one frame, such as keys pressed or released and mouse motion. The feeding calls write
 * both, and the pointer calls also raise their events at once. The getters read it back without
 * changing it. The one-frame part is emptied in the Destruction phase, so it has to be read before
 * that.
 */
#include "engine/input/input.h"

#include "engine/core/runtime.h"

namespace engine {

namespace {

/// How far one pixel of mouse motion turns the "Mouse X" and "Mouse Y" axes.
constexpr float kMouseAxisPerPixel = 0.1f;

}  // namespace

Input& Input::Current() {
  struct Hooked {
    Input input;
    Object owner;
    Hooked() {
      // The listener keeps a pointer to this Hooked, so the object must not move once it is made.
      Runtime::Current().On(Phase::Destruction).AddListener(&owner, [this] { input.EndFrame(); });
    }
  };
  return PerLaunch<Hooked>().input;
}

void Input::SetScreenSize(Vec2 pixels) { screenSize = pixels; }

void Input::PointerDown(int id, Vec2 position) {
  pointers[id] = position;
  OnPointerDown.Invoke({id, position, Vec2(0)});
}

void Input::PointerMove(int id, Vec2 position) {
  const auto found = pointers.find(id);
  // A move of a finger that is not down has no last position to measure from, so it raises no
  // event.
  if (found == pointers.end()) return;
  const Vec2 delta = position - found->second;
  found->second = position;
  OnPointerMove.Invoke({id, position, delta});
}

void Input::PointerUp(int id, Vec2 position) {
  if (pointers.erase(id) == 0) return;
  OnPointerUp.Invoke({id, position, Vec2(0)});
}

void Input::KeyDown(std::string_view key) {
  // A key that repeats while held is already in `held`, so it does not count as pressed again.
  if (held.emplace(key).second) pressed.emplace(key);
}

void Input::KeyUp(std::string_view key) {
  if (const auto found = held.find(key); found != held.end()) {
    held.erase(found);
    released.emplace(key);
  }
}

void Input::MouseMotion(Vec2 delta) { mouseMotion += delta; }

void Input::EndFrame() {
  pressed.clear();
  released.clear();
  mouseMotion = Vec2(0);
}

bool Input::GetKey(std::string_view key) const { return held.contains(key); }
bool Input::GetKeyDown(std::string_view key) const { return pressed.contains(key); }
bool Input::GetKeyUp(std::string_view key) const { return released.contains(key); }

float Input::GetAxis(std::string_view axis) const {
  const auto keys = [this](std::string_view negative, std::string_view negativeArrow, std::string_view positive,
                           std::string_view positiveArrow) {
    const float minus = GetKey(negative) || GetKey(negativeArrow) ? 1.0f : 0.0f;
    const float plus = GetKey(positive) || GetKey(positiveArrow) ? 1.0f : 0.0f;
    return plus - minus;
  };
  if (axis == "Horizontal") return keys("A", "Left", "D", "Right");
  if (axis == "Vertical") return keys("S", "Down", "W", "Up");
  // Screen y grows downward, and moving the mouse up looks up.
  if (axis == "Mouse X") return mouseMotion.x * kMouseAxisPerPixel;
  // Moving the mouse 20 pixels up gives y -20, and so an axis of +2.
  if (axis == "Mouse Y") return -mouseMotion.y * kMouseAxisPerPixel;
  return 0;
}

bool Input::GetButton(std::string_view button) const { return button == "Jump" && GetKey("Space"); }
bool Input::GetButtonDown(std::string_view button) const { return button == "Jump" && GetKeyDown("Space"); }

}  // namespace engine
