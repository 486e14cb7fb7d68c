/*
 * Counts frames and their time on every update and turns them into average frame rates, one for
 * the log each minute and one for analytics after a single wait. The pause and scene-load
 * listeners only flip flags; OnUpdate reads these to decide whether a frame counts. The log and
 * the analytics report each have their own pair of counters, so clearing one never disturbs the
 * other. DebugEnabler is separate and polls the keys itself.
 */
#include "shell/debug/performance.h"

#include "engine/input/input.h"
#include "engine/render/renderer.h"

namespace shell {

void PerformanceManager::Init() {
  Self().KeepAcrossScenes();
  Runtime::Current().targetFrameRate = isMobile->Value() ? mobileTargetFPS : pcTargetFPS;
  isGamePaused->OnValueChanged.AddListener(this, &PerformanceManager::OnPauseChanged);
  if (OnSceneLoadStarted) OnSceneLoadStarted->AddListener(this, &PerformanceManager::OnLoadStarted);
  if (OnSceneLoadFinished) OnSceneLoadFinished->AddListener(this, &PerformanceManager::OnLoadFinished);
  if (sendFPSInfo) Run(ReportLater());
  Run(LogEvery());
  isInitialized = true;
}

void PerformanceManager::OnUpdate() {
  // Leaving here skips the frame and its time together, so the quotient of the two stays a true
  // average over the frames played.
  if (gamePaused || sceneLoading) return;
  ++loggedFrames;
  loggedTime += Time::UnscaledDelta();
  if (!sendFPSInfo) return;
  ++_frameCountAvg;
  _countedTimeAvg += Time::UnscaledDelta();
}

Task PerformanceManager::LogEvery() {
  for (;;) {
    co_await RealSeconds(kLogSeconds);
    // Both counters are read and cleared in one go, before the check below, so a minute that is
    // skipped leaves nothing behind for the next.
    const double measured = std::exchange(loggedTime, 0);
    const int frames = std::exchange(loggedFrames, 0);
    if (measured <= 1) continue;
    // The small addition makes up for rounding in the summed time: 3600 frames over 60.00001
    // seconds give 59.99999, which would be cut to 59 but is logged as 60.
    const auto whole = static_cast<int>(frames / measured + 1e-3);
    const Renderer* renderer = Renderer::Current();
    LogInfo("[PERFORMANCE] Average FPS over the last {} seconds: {}{}", kLogSeconds, whole,
            renderer ? fmt::format(", the world drawn at {}", renderer->Quality().Text()) : "");
  }
}

Task PerformanceManager::ReportLater() {
  co_await RealSeconds(static_cast<float>(sendFPSDefaultWaitingTime * _fpsWaitTimeMultiplier));
  Report();
}

void PerformanceManager::Report() {
  const double measured = _countedTimeAvg;
  // A second or less of counted time sends nothing; the check also keeps the division below away
  // from zero.
  if (measured <= 1) return;
  const auto fps = static_cast<float>(_frameCountAvg / measured);
  _countedTimeAvg = 0;
  _frameCountAvg = 0;
  if (fps <= 0) return;
  AnalyticsService* analytics = ServiceLocator::Find<AnalyticsService>();
  // Frame times add up with a little rounding; it must not cost a whole frame a second when truncated.
  const int whole = static_cast<int>(fps + 1e-3f);
  if (logging) DebugDispatcher::Log(fmt::format("[PERFORMANCE] Sending Average FPS: {}", whole));
  if (analytics) analytics->NewDesignEvent("PERFORMANCE:AVERAGE_FPS", static_cast<float>(whole));
  // The limit itself counts as critical: with criticalFPS at 20, an average of 20 sends the second
  // event and 20.5 does not. That event carries the unrounded value.
  if (fps > criticalFPS) return;
  if (logging) DebugDispatcher::Log(fmt::format("[PERFORMANCE] Sending Critical FPS: {}", whole));
  if (analytics) analytics->NewDesignEvent("PERFORMANCE:CRITICAL_FPS", fps);
}

void DebugEnabler::OnUpdate() {
  const Input& input = Input::Current();
  // all_of is true for an empty range, so without the first test an empty chord would count as
  // held.
  if (chord.empty() || !std::ranges::all_of(chord, [&](const std::string& key) { return input.GetKey(key); })) return;
  const DateTime now = DateTime::Now();
  if (now.SecondsSince(lastPress) <= kRepeatSeconds) return;
  debugEnabled = !debugEnabled;
  debugObject->SetActive(debugEnabled);
  lastPress = now;
}

}  // namespace shell
