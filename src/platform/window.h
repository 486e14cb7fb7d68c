#pragma once

// The game's window: SDL2 with an OpenGL ES 3.0 context through EGL. Each Poll feeds the launch's Input (the mouse as
// finger 0, touches as fingers 1 and up, keys by name, mouse motion) and its focus, and applies Input's cursor flags.
// Positions are drawable pixels, which on a high-density display are more than the window's own units.
//
// A GraphicsContext is the same OpenGL ES context without a window, for screenshots: EGL with no surface, else SDL's
// offscreen driver. Whatever is drawn goes to the renderer's own targets.

#include "platform/layer.h"

struct SDL_Window;

namespace platform {

/// Thrown when there is no display or no OpenGL ES 3.0; the message says which, in one line.
struct GraphicsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  int width = 1280, height = 720;
  bool fullscreen = false;
  std::string title = "Brambleton";
};

/// A current OpenGL ES 3.0 context, for as long as it lives.
class GraphicsContext {
 public:
  virtual ~GraphicsContext() = default;

  /// One with no window. Throws GraphicsError.
  static std::unique_ptr<GraphicsContext> Headless();
};

class Window final : public GraphicsContext {
 public:
  /// Throws GraphicsError.
  explicit Window(const WindowOptions& options);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Feeds what happened since the last call into the current launch; false once the player closed the window.
  bool Poll();
  /// Shows the frame that was drawn to the default framebuffer, waiting for the display when `vsync`.
  void Present(bool vsync);
  [[nodiscard]] Vec2 DrawableSize() const;

 private:
  [[nodiscard]] Vec2 ToPixels(float x, float y) const;

  SDL_Window* window = nullptr;
  void* context = nullptr;
  bool mouseHeld = false, cursorLocked = false, cursorVisible = true;
  int swapInterval = -1;
  std::map<int64_t, int> fingers;  // SDL's finger ids to Input's
};

}  // namespace platform
