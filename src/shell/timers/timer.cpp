/*
 * Keeps countdowns running and carries them across launches through the save system.
 * TimerManager::Init loads the listed timers and starts those due to start; from then on each
 * physics step ticks the running ones. A tick only gathers time in `eventTimer` until
 * `refreshCooldown` is reached, then takes it off `timer` in one go, raises the change event and
 * ends the timer at zero. The manager also gathers play time, which it reports periodically and
 * when a scene load starts.
 */
#include "shell/timers/timer.h"

#include "shell/scenes/scene_loader.h"

namespace shell {

namespace {

std::string Key(const Timer& timer, std::string_view suffix) { return fmt::format("{}{}", timer.Name(), suffix); }

}  // namespace

void Timer::OnEnable() {
  started = ended = false;
  timer = eventTimer = 0;
  cooldown = defaultCooldown;
}

void Timer::StartTimer() {
  eventTimer = 0;
  timer = cooldown;
  started = true;
  ended = false;
  startTime = TimerManager::Time();
  Save();
  OnTimerStarted.Invoke();
  OnTimerChanged.Invoke();
}

// Does not ask whether the timer runs: ending an idle or already ended timer stores the state and
// raises the event too. The state is stored before listeners run, so one that restarts the timer
// writes over it.
void Timer::EndTimer() {
  timer = eventTimer = 0;
  started = false;
  ended = true;
  Save();
  OnTimerEnded.Invoke();
}

void Timer::AddTime(float seconds) {
  if (started) timer += seconds;
}

void Timer::RemoveTime(float seconds) {
  if (started) timer -= seconds;
}

void Timer::Save() const {
  if (!saving) return;
  SaveSystem& save = SaveSystem::Instance();
  save.SetLong(Name(), startTime.ticks);
  save.SetBool(Key(*this, "_ENDED"), ended);
  // Load reads this exact spelling, so changing it on either side would lose the running state of
  // existing saves.
  save.SetBool(Key(*this, "_STARED"), started);
  save.SetFloat(Key(*this, "_TIMER"), timer);
}

void Timer::Load() {
  cooldown = defaultCooldown;
  started = ended = false;
  eventTimer = 0;
  timer = cooldown;
  if (!saving) return;
  SaveSystem& save = SaveSystem::Instance();
  if (float stored = 0; save.TryGetFloat(Key(*this, "_TIMER"), stored)) timer = stored;
  int64_t storedStart = 0;
  // With no stored start this is the first load: the time is stored and the timer stays idle,
  // which lets Init start it.
  if (!save.TryGetLong(Name(), storedStart)) {
    startTime = TimerManager::Time();
    Save();
    return;
  }
  startTime = DateTime{storedStart};
  bool storedStarted = false, storedEnded = false;
  if (!save.TryGetBool(Key(*this, "_STARED"), storedStarted)) return;
  if (save.TryGetBool(Key(*this, "_ENDED"), storedEnded) && storedEnded) {
    ended = true;
    timer = 0;
    OnTimerEnded.Invoke();
  } else if (storedStarted) {
    if (mode == TimerMode::OFFLINE) {
      const double elapsed = TimerManager::Time().SecondsSince(startTime);
      // With a cooldown of 3600 and 600 seconds gone, 3000 remain. If the clock was set back,
      // `elapsed` is not positive and the stored remainder stands. A timer that ran out is still
      // marked started, so a later Tick ends it and raises the end event.
      if (elapsed >= cooldown) {
        timer = 0;
      } else if (elapsed > 0) {
        timer = cooldown - static_cast<float>(elapsed);
      }
    }
    started = true;
    OnTimerStarted.Invoke();
    OnTimerChanged.Invoke();
  }
}

void Timer::Tick() {
  if (mode == TimerMode::OFFLINE) {
    // A step stands for more real time when the game runs slower than real time.
    eventTimer += engine::Time::Scale() > 0 ? engine::Time::kPhysicsStep / engine::Time::Scale() : 0;
  } else {
    eventTimer += engine::Time::Delta();
  }
  if (eventTimer < refreshCooldown) return;
  // Takes off all the gathered time, not `refreshCooldown`, so the overshoot of the last step is
  // not lost.
  timer -= eventTimer;
  eventTimer = 0;
  // Runs before the zero check: listeners can see a value of zero or less, and one that calls
  // AddTime can keep the timer going.
  OnTimerChanged.Invoke();
  if (saving) SaveSystem::Instance().SetFloat(Key(*this, "_TIMER"), timer);
  if (timer <= 0) EndTimer();
}

// Negative input counts as 0; 3725.9 gives "01:02:05".
std::string Timer::Text(float seconds) {
  const int64_t whole = static_cast<int64_t>(std::max(seconds, 0.0f));
  return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

TimerManager* TimerManager::Instance() {
  Ref<TimerManager>& instance = InstanceOf<TimerManager>();
  if (!instance) {
    if (TimerManager* found = Scene::Current().FindComponent<TimerManager>(true)) {
      found->Self().KeepAcrossScenes();
      instance = Ref<TimerManager>(found);
    }
  }
  return instance.Get();
}

void TimerManager::Init() {
  Self().KeepAcrossScenes();
  InstanceOf<TimerManager>() = Ref<TimerManager>(this);
  for (const Ref<Timer>& timer : timerArray) {
    timer->Load();
    // A timer restored as running or ended is left alone, so an ended one does not start over at
    // each launch.
    if (timer->StartsOnLoad() && !timer->Started() && !timer->Ended()) timer->StartTimer();
  }
  if (sceneLoadStarted) sceneLoadStarted->AddListener(this, &TimerManager::OnSceneLoadStarted);
  if (sceneLoadEnded) sceneLoadEnded->AddListener(this, &TimerManager::OnSceneLoadEnded);
  isInitialized = true;
}

void TimerManager::OnPhysicsStep() {
  if (!isInitialized) return;
  playtime += engine::Time::Delta();
  if (playtimeCooldown <= playtime) ReportPlaytime();
  for (const Ref<Timer>& timer : timerArray) {
    if (timer->Started()) timer->Tick();
  }
}

void TimerManager::OnSceneLoadStarted() {
  if (playtime > 1) ReportPlaytime();
}

void TimerManager::ReportPlaytime() {
  if (AnalyticsService* analytics = ServiceLocator::Find<AnalyticsService>()) {
    analytics->NewDesignEvent("PLAYTIME:" + SceneLoader::CurrentSceneName(), playtime);
  }
  // Reset even when no analytics service is found, so unreported time does not pile up into a
  // later report.
  playtime = 0;
}

}  // namespace shell
