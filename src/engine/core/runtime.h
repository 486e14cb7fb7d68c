#pragma once

// One launch of the game. Everything that lives "for the process" (the scene, the assets, the engine's systems, the
// game's services and static instances) hangs off the Runtime, so a test can launch twice. Systems are made on first
// use and subscribe to the phases of the frame that they need.

#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace engine {

/// The moments of a frame, in the order in which they come.
enum class Phase {
  Input,          ///< Pointer and key events. Also while frames are held.
  Overlay,        ///< Whatever covers the game. Also while frames are held.
  BeforePhysics,  ///< Components' OnPhysicsStep; with the next phase, once for each step that is due.
  Physics,
  Update,
  Tasks,
  Tweens,
  Animation,
  LateUpdate,
  Camera,
  Layout,       ///< Also while frames are held.
  Audio,        ///< Also while frames are held.
  Destruction,  ///< Also while frames are held.
  Shutdown,     ///< Not part of a frame: raised once, before any system is destroyed.
};

struct LaunchOptions {
  uint64_t seed = 1;
  /// The time at launch, which then advances with the frames. Without it the device's clock is used.
  std::optional<DateTime> clock;
};

class Runtime {
 public:
  explicit Runtime(const LaunchOptions& options = {});
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  /// Ends the launch the way a kill does: destructors run, but no component or asset gets a callback.
  ~Runtime();

  /// The innermost live launch. Throws when there is none.
  static Runtime& Current();
  static bool HasCurrent();
  static std::string_view Version();

  /// Runs one frame that stands for `seconds` of real time.
  void Frame(float seconds);
  Event<>& On(Phase phase) { return phases[static_cast<size_t>(phase)]; }

  /// While held, game time stands still and only the phases that say so run.
  void HoldFrames(bool hold) { held = hold; }
  [[nodiscard]] bool AreFramesHeld() const { return held; }

  void SetFocus(bool focus);
  [[nodiscard]] bool HasFocus() const { return focused; }
  Event<bool> OnFocusChanged;

  /// Frames per second that the window aims for; 0 or less leaves it to the display.
  int targetFrameRate = 60;

  /// The launch's one T, made now if this is its first use. One that cannot be made must have been provided.
  template <class T>
  T& Get() {
    if (T* existing = Find<T>()) return *existing;
    if constexpr (std::is_default_constructible_v<T>) {
      return Provide<T>(std::make_shared<T>());
    } else {
      ThrowNotProvided(typeid(T));
    }
  }
  template <class T>
  T* Find() {
    const size_t slot = SlotOf<T>();
    return slot < slots.size() ? static_cast<T*>(slots[slot]) : nullptr;
  }
  /// Makes `instance` the launch's one T.
  template <class T>
  T& Provide(std::shared_ptr<T> instance) {
    T& result = *instance;
    Keep(SlotOf<T>(), std::move(instance));
    return result;
  }

 private:
  friend class Time;
  friend struct DateTime;
  friend struct Guid;
  friend RandomSource& Random();
  friend RandomSource& SystemRandom();
  friend RandomSource NamedRandom(std::string_view name);

  template <class T>
  static size_t SlotOf() {
    static const size_t slot = NewSlot();
    return slot;
  }
  static size_t NewSlot();
  [[noreturn]] static void ThrowNotProvided(const std::type_info& type);
  void Keep(size_t slot, std::shared_ptr<void> instance);
  void Run(Phase phase);
  void RunPhysicsSteps();

  std::array<Event<>, static_cast<size_t>(Phase::Shutdown) + 1> phases;
  std::vector<void*> slots;
  std::vector<std::pair<size_t, std::shared_ptr<void>>> instances;  // with their slots, oldest first
  uint64_t seed;
  RandomSource random, systemRandom, guidRandom;
  std::optional<DateTime> clockAtLaunch;
  float timeScale = 1, delta = 0, unscaledDelta = 0;
  double now = 0, unscaledNow = 0, realNow = 0, physicsDebt = 0;
  int64_t frameCount = 0;
  bool held = false, focused = true;
};

/// The current launch's one T. This takes the place of every mutable static.
template <class T>
T& PerLaunch() {
  return Runtime::Current().Get<T>();
}

/// The launch's hub of typed signals. A signal is a class derived from an Event: `Signal<ShowMessage>().Invoke(text)`.
template <std::derived_from<detail::ListenerList> S>
S& Signal() {
  return PerLaunch<S>();
}

/// The launch's well-known instance of a component, for classes with a static `Instance()`; empty until it is set.
template <class T>
Ref<T>& InstanceOf() {
  return PerLaunch<Ref<T>>();
}

}  // namespace engine
