/*
 * Opens an SDL window with an OpenGL ES 3.0 context, or makes a context without a window.
 * Construction starts video, then creates the window, then the context, and the destructor undoes
 * these in reverse. Poll passes the cursor state to SDL and turns SDL's events into calls on Input
 * and Runtime, with positions in drawable pixels; Present shows the finished frame. Setup failures
 * are thrown as GraphicsError, which the headless path catches once to try SDL's offscreen driver.
 */
#include "platform/window.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>

#include <filesystem>

#include "engine/input/input.h"

namespace platform {

namespace {

// Left and right Shift share one name, as do the two Control keys, so the game cannot tell the
// sides apart.
std::string KeyName(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return "Shift";
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return "Control";
    case SDLK_RETURN:
      return "Return";
    default:
      return SDL_GetKeyName(key);
  }
}

/// An EGL context that draws to no surface at all.
class SurfacelessContext final : public GraphicsContext {
 public:
  SurfacelessContext() {
    // An extension function has to be looked up at run time. If it is missing, the display stays
    // EGL_NO_DISPLAY and the check below throws.
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
      throw GraphicsError("no EGL display without a window");
    }
    // A context is created for the API bound to the thread, so the binding comes before
    // eglCreateContext.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, wanted, &config, 1, &count) || count == 0) {
      // The second try no longer asks for pbuffers, which a context without a surface can do
      // without.
      const EGLint anySurface[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
      eglChooseConfig(display, anySurface, &config, 1, &count);
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // When no config matched, the context is requested without one, which works only where the
    // driver supports that extension.
    context = eglCreateContext(display, count ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
      eglTerminate(display);
      throw GraphicsError("no OpenGL ES 3.0 context without a window");
    }
  }
  ~SurfacelessContext() override {
    // A context that is still current would only be marked for deletion, so it is released from
    // the thread first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglReleaseThread();
    // The display stays initialised: terminating it unloads the driver, which cannot then be told from our own code.
  }

 private:
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
};

/// An environment variable that is set to something.
const char* Setting(const char* name) {
  const char* value = SDL_getenv(name);
  return value && *value ? value : nullptr;
}

/// Whether a compositor's socket is there to be reached. Looking first keeps the display library from printing its
/// own complaint when there is none.
bool WaylandReachable() {
  const char* socket = Setting("WAYLAND_DISPLAY");
  if (!socket) return false;
  // The variable may hold a full path. A bare name such as wayland-0 is looked up in the runtime
  // folder, for example as /run/user/1000/wayland-0.
  if (*socket == '/') return std::filesystem::exists(socket);
  const char* folder = Setting("XDG_RUNTIME_DIR");
  return folder && std::filesystem::exists(std::filesystem::path(folder) / socket);
}

void InitialiseVideo() {
  // SDL's own messages would add lines of their own to the game's log; what matters reaches the player as an error.
  SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  // With both hints off, SDL makes no touches out of the mouse and no mouse events out of touches,
  // so one press reaches Input once.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (!Setting("SDL_VIDEODRIVER")) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, WaylandReachable() ? "wayland,x11" : "x11,offscreen",
                            SDL_HINT_OVERRIDE);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw GraphicsError(fmt::format("no display: {}", SDL_GetError()));
  }
  // The driver name can be null, from which a string_view must not be made.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // Ending up on a driver that shows nothing counts as a failure unless the environment named a
  // driver; the game would otherwise run unseen.
  if ((driver == "offscreen" || driver == "dummy") && !Setting("SDL_VIDEODRIVER")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw GraphicsError("no display: set DISPLAY, or SDL_VIDEODRIVER=offscreen to draw without one");
  }
  // These take effect only when set after video has started and before the window is created.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into targets of its own
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

std::unique_ptr<GraphicsContext> GraphicsContext::Headless() {
  try {
    return std::make_unique<SurfacelessContext>();
  } catch (const GraphicsError&) {
    // Fall back on SDL, whose offscreen driver brings its own EGL display.
  }
  // A driver chosen in the environment is kept. Otherwise setting the variable both picks
  // offscreen and gets it past the refusal in InitialiseVideo.
  if (!Setting("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto window = std::make_unique<Window>(WindowOptions{.width = 64, .height = 64});
  return window;
}

Window::Window(const WindowOptions& options) {
  InitialiseVideo();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                            options.height, flags);
  if (!window) {
    // Copied before the cleanup, whose calls may replace SDL's error text.
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw GraphicsError(fmt::format("no window: {}", why));
  }
  context = SDL_GL_CreateContext(window);
  if (!context) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw GraphicsError(fmt::format("no OpenGL ES 3.0: {}", why));
  }
  SDL_GL_MakeCurrent(window, context);
  // Without a runtime there is no Input to tell; Poll sets the size again in any case.
  if (Runtime::HasCurrent()) Input::Current().SetScreenSize(DrawableSize());
}

Window::~Window() {
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 Window::DrawableSize() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window, &width, &height);
  return {width, height};
}

Vec2 Window::ToPixels(float x, float y) const {
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  const Vec2 drawable = DrawableSize();
  // Window units can be coarser than pixels: with a window 800 wide and a drawable 1600 wide, x =
  // 100 becomes 200. The lower bound of 1 avoids dividing by zero for a window without size.
  return {x * drawable.x / std::max(width, 1), y * drawable.y / std::max(height, 1)};
}

bool Window::Poll() {
  Input& input = Input::Current();
  Runtime& runtime = Runtime::Current();
  input.SetScreenSize(DrawableSize());
  // The window remembers what it last told SDL, so that SDL is called only when the game changes
  // its wish.
  if (input.cursorLocked != cursorLocked) {
    cursorLocked = input.cursorLocked;
    SDL_SetRelativeMouseMode(cursorLocked ? SDL_TRUE : SDL_FALSE);
  }
  if (input.cursorVisible != cursorVisible) {
    cursorVisible = input.cursorVisible;
    SDL_ShowCursor(cursorVisible ? SDL_ENABLE : SDL_DISABLE);
  }
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        // The loop goes on after a quit, so events queued behind it are still delivered.
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) runtime.SetFocus(true);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) runtime.SetFocus(false);
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) input.SetScreenSize(DrawableSize());
        break;
      case SDL_KEYDOWN:
        // Repeats from a held key are dropped, so that one press gives one KeyDown.
        if (!event.key.repeat) input.KeyDown(KeyName(event.key.keysym.sym));
        break;
      case SDL_KEYUP:
        input.KeyUp(KeyName(event.key.keysym.sym));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        const Vec2 at = ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        // The left button acts as pointer 0 while the cursor is free. A press made under a locked
        // cursor does not set mouseHeld, so its release after unlocking sends no PointerUp without
        // a PointerDown.
        if (event.button.button == SDL_BUTTON_LEFT && !cursorLocked) {
          if (down) input.PointerDown(0, at);
          if (!down && mouseHeld) input.PointerUp(0, at);
          mouseHeld = down;
        }
        // Every button besides left and right becomes Mouse2, side buttons included.
        const std::string key = fmt::format("Mouse{}", event.button.button == SDL_BUTTON_LEFT    ? 0
                                                       : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                                                                 : 2);
        down ? input.KeyDown(key) : input.KeyUp(key);
        break;
      }
      case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        // A drag reports where the pointer is; other motion reports only the step, which goes on
        // arriving while the cursor is locked.
        if (mouseHeld && !cursorLocked) {
          input.PointerMove(0, ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        } else {
          input.MouseMotion(ToPixels(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)));
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are fractions of the window, so 0.5 across a drawable 1600 wide is 800.
        const Vec2 at = Vec2(event.tfinger.x, event.tfinger.y) * DrawableSize();
        if (event.type == SDL_FINGERDOWN) {
          // Takes the lowest free id from 1 up, as 0 is the mouse. With fingers 1 and 2 down,
          // lifting 1 gives that id to the next touch.
          int id = 1;
          while (std::ranges::any_of(fingers, [&](const auto& entry) { return entry.second == id; })) ++id;
          fingers[event.tfinger.fingerId] = id;
          input.PointerDown(id, at);
        } else if (const auto found = fingers.find(event.tfinger.fingerId); found != fingers.end()) {
          // Reached only for a finger whose press was seen; another has no id and is passed over.
          if (event.type == SDL_FINGERMOTION) {
            input.PointerMove(found->second, at);
          } else {
            input.PointerUp(found->second, at);
            fingers.erase(found);
          }
        }
        break;
      }
      default:
        break;
    }
  }
  return open;
}

void Window::Present(bool vsync) {
  const int wanted = vsync ? 1 : 0;
  // The wish is stored whether or not the driver grants it, so a refused interval is not requested
  // again every frame.
  if (wanted != swapInterval) {
    swapInterval = wanted;
    SDL_GL_SetSwapInterval(wanted);
  }
  SDL_GL_SwapWindow(window);
}

}  // namespace platform
