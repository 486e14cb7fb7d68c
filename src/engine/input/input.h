#pragma once

// What the player does with fingers, the mouse and keys. A window, or a playtest, feeds the launch's Input in the
// Input phase; the interface routes pointers to its elements, and game code reads keys, buttons and axes. Positions are
// screen pixels from the top left corner. The mouse is finger 0 while its left button is held.

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {

struct PointerEvent {
  int id = 0;
  Vec2 position{0};
  Vec2 delta{0};
};

class Input {
 public:
  static Input& Current();

  // Fed by the window or a playtest.

  void SetScreenSize(Vec2 pixels);
  void PointerDown(int id, Vec2 position);
  void PointerMove(int id, Vec2 position);
  void PointerUp(int id, Vec2 position);
  /// Keys go by name: "W", "Space", "Escape", "Left", "E", "Mouse1" for the right button, ...
  void KeyDown(std::string_view key);
  void KeyUp(std::string_view key);
  /// The mouse moved by this much while the cursor was locked, or without a button held.
  void MouseMotion(Vec2 delta);
  /// Forgets what went down or up in the frame that has passed.
  void EndFrame();

  // Read by the game.

  [[nodiscard]] Vec2 ScreenSize() const { return screenSize; }
  [[nodiscard]] bool GetKey(std::string_view key) const;
  [[nodiscard]] bool GetKeyDown(std::string_view key) const;
  [[nodiscard]] bool GetKeyUp(std::string_view key) const;
  /// The named axes "Horizontal" and "Vertical" (A/D, W/S and the arrows, -1 to 1), "Mouse X" and "Mouse Y" (this
  /// frame's mouse motion, scaled).
  [[nodiscard]] float GetAxis(std::string_view axis) const;
  /// The named buttons: "Jump" is Space.
  [[nodiscard]] bool GetButton(std::string_view button) const;
  [[nodiscard]] bool GetButtonDown(std::string_view button) const;
  [[nodiscard]] const std::map<int, Vec2>& Pointers() const { return pointers; }

  /// Hides the cursor and keeps it in the window; the window applies it.
  bool cursorLocked = false;
  bool cursorVisible = true;

  Event<const PointerEvent&> OnPointerDown, OnPointerMove, OnPointerUp;

 private:
  Vec2 screenSize{1280, 720};
  Vec2 mouseMotion{0};
  std::map<int, Vec2> pointers;
  std::set<std::string, std::less<>> held, pressed, released;
};

}  // namespace engine
