#pragma once

// Timers and the game clock. A Timer is a named countdown asset; the one TimerManager loads those of its list at
// start-up, starts the ones marked to start by themselves, and ticks every running one at each physics step. An
// OFFLINE timer also counts the wall-clock time while the game is closed: its save key holds the time at which it was
// started, so the remaining time at a load is its full duration less the time since then, and relaunching gives no
// time back. An ONLINE timer counts only while the game runs. A timer stored as ended loads ended, with 0 left.
//
// A saving timer named N keeps four entries in the save document: N (the start time, in clock ticks), N + "_ENDED",
// N + "_STARED" and N + "_TIMER" (the remaining seconds). They reach the store with the next document save.

#include "framework/actions/scriptable_action.h"
#include "framework/channels/event_channel.h"
#include "shell/startup/initializable.h"

namespace shell {

enum class TimerMode { OFFLINE, ONLINE };

/// A named countdown, idle, running or ended; only StartTimer leaves the ended state.
class Timer final : public Asset {
 public:
  static void Describe(Schema<Timer>& s) {
    s.Field("mode", &Timer::mode);
    s.Field("StartOnLoad", &Timer::StartOnLoad);
    s.Field("saving", &Timer::saving);
    s.Field("defaultCooldown", &Timer::defaultCooldown);
    s.Field("refreshCooldown", &Timer::refreshCooldown);
    s.Method("StartTimer", &Timer::StartTimer);
    s.Method("EndTimer", &Timer::EndTimer);
    s.Method("AddTime", &Timer::AddTime);
    s.Method("RemoveTime", &Timer::RemoveTime);
    s.Method("SetCooldown", &Timer::SetCooldown);
    s.Method("ReadValue", &Timer::ReadValue);
  }

  void StartTimer();
  void EndTimer();
  /// Only while running; no event and no save.
  void AddTime(float seconds);
  void RemoveTime(float seconds);
  /// Until the next load, which goes back to `defaultCooldown`.
  void SetCooldown(float seconds) { cooldown = seconds; }

  /// Takes the stored state; the manager calls it once per launch.
  void Load();
  /// One physics step; the manager calls it while the timer runs.
  void Tick();
  /// Writes the four entries when `saving`.
  void Save() const;

  [[nodiscard]] float Value() const { return timer; }
  [[nodiscard]] bool Started() const { return started; }
  [[nodiscard]] bool Ended() const { return ended; }
  [[nodiscard]] float Progress() const { return cooldown > 0 ? timer / cooldown : 0; }
  [[nodiscard]] bool StartsOnLoad() const { return StartOnLoad; }
  /// The remaining seconds, for a playtest's `var`.
  void ReadValue(std::string& text) { text = framework::detail::ValueText(timer); }

  /// "hh:mm:ss" of the whole seconds; hours do not wrap at 24.
  static std::string Text(float seconds);

  Event<> OnTimerStarted;
  Event<> OnTimerEnded;
  Event<> OnTimerChanged;

 private:
  void OnEnable() override;

  TimerMode mode = TimerMode::OFFLINE;
  bool StartOnLoad = false;
  bool started = false;
  bool ended = false;
  bool saving = false;
  float timer = 0;
  float eventTimer = 0;
  float defaultCooldown = 0;
  float refreshCooldown = 1;
  float cooldown = 0;
  DateTime startTime;
};

/// Loads, starts and ticks the timers of its list, and reports the play time of each scene.
class TimerManager final : public Component, public IInitializable {
 public:
  static void Describe(Schema<TimerManager>& s) {
    s.Field("playtimeCooldown", &TimerManager::playtimeCooldown);
    s.Field("sceneLoadStarted", &TimerManager::sceneLoadStarted);
    s.Field("sceneLoadEnded", &TimerManager::sceneLoadEnded);
    s.Field("timerArray", &TimerManager::timerArray);
  }

  /// The known manager, else the one in the scene; null when there is none.
  static TimerManager* Instance();
  /// The game clock: the device's local date and time.
  static DateTime Time() { return DateTime::Now(); }

  void Init() override;

 private:
  void OnPhysicsStep() override;
  void OnSceneLoadStarted();
  void OnSceneLoadEnded() { playtime = 0; }
  void ReportPlaytime();

  float playtimeCooldown = 60;
  Ref<VoidEventChannel> sceneLoadStarted;
  Ref<VoidEventChannel> sceneLoadEnded;
  std::vector<Ref<Timer>> timerArray;
  float playtime = 0;
};

/// Ends a timer at once; an action like any other, so it can stand in any list of actions.
class EndTimerAction final : public VoidScriptableAction {
 public:
  static void Describe(Schema<EndTimerAction>& s) {
    s.Inherit<VoidScriptableAction>();
    s.Required("timer", &EndTimerAction::timer);
  }
  void Invoke() override { timer->EndTimer(); }

 private:
  Ref<Timer> timer;
};

}  // namespace shell
