#include "shell/debug/performance.h"

#include "engine/input/input.h"

namespace shell {

namespace {

float RealTime() { return static_cast<float>(Time::RealNow()); }

}  // namespace

void PerformanceManager::Init() {
  Self().KeepAcrossScenes();
  Runtime::Current().targetFrameRate = isMobile->Value() ? mobileTargetFPS : pcTargetFPS;
  isGamePaused->OnValueChanged.AddListener(this, &PerformanceManager::OnPauseChanged);
  if (OnSceneLoadStarted) OnSceneLoadStarted->AddListener(this, &PerformanceManager::OnLoadStarted);
  if (OnSceneLoadFinished) OnSceneLoadFinished->AddListener(this, &PerformanceManager::OnLoadFinished);
  if (sendFPSInfo) Run(ReportLater());
  isInitialized = true;
}

void PerformanceManager::OnUpdate() {
  if (sendFPSInfo && !gamePaused && !sceneLoading) ++_frameCountAvg;
}

void PerformanceManager::OnPauseChanged() {
  const bool paused = isGamePaused->Value();
  if (paused == gamePaused) return;
  gamePaused = paused;
  if (paused) {
    _lastPauseStartTime = RealTime();
  } else {
    _pauseDurationAvg += RealTime() - _lastPauseStartTime;
  }
}

void PerformanceManager::OnLoadStarted() {
  _lastSceneLoadStartTime = RealTime();
  sceneLoading = true;
}

void PerformanceManager::OnLoadFinished() {
  sceneLoading = false;
  _sceneLoadDurationAvg += RealTime() - _lastSceneLoadStartTime;
}

Task PerformanceManager::ReportLater() {
  co_await RealSeconds(static_cast<float>(sendFPSDefaultWaitingTime * _fpsWaitTimeMultiplier));
  Report();
}

void PerformanceManager::Report() {
  const float now = static_cast<float>(Time::UnscaledNow());
  const float measured = now - _lastUpdateAvg - _pauseDurationAvg - _sceneLoadDurationAvg;
  if (measured <= 1) return;
  const float fps = static_cast<float>(_frameCountAvg) / measured;
  _lastUpdateAvg = now;
  _frameCountAvg = 0;
  if (fps <= 0) return;
  AnalyticsService* analytics = ServiceLocator::Find<AnalyticsService>();
  const int whole = static_cast<int>(fps);
  if (logging) DebugDispatcher::Log(fmt::format("[PERFORMANCE] Sending Average FPS: {}", whole));
  if (analytics) analytics->NewDesignEvent("PERFORMANCE:AVERAGE_FPS", static_cast<float>(whole));
  if (fps > criticalFPS) return;
  if (logging) DebugDispatcher::Log(fmt::format("[PERFORMANCE] Sending Critical FPS: {}", whole));
  if (analytics) analytics->NewDesignEvent("PERFORMANCE:CRITICAL_FPS", fps);
}

void DebugEnabler::OnUpdate() {
  const Input& input = Input::Current();
  if (!input.GetKey("1") || !input.GetKey("2") || !input.GetKey("3")) return;
  const DateTime now = DateTime::Now();
  if (now.SecondsSince(lastPress) <= 0.3) return;
  debugEnabled = !debugEnabled;
  debugObject->SetActive(debugEnabled);
  lastPress = now;
}

}  // namespace shell
