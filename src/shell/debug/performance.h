#pragma once

// The frame-rate report and the debug tools. PerformanceManager sets the target frame rate and sends one report of the
// average frame rate about half a minute after start-up, measured only over the time in which it counted frames: the
// game neither paused nor loading a scene. A pause or a load still under way when the report falls due therefore
// lowers neither the frame count nor the time it is divided by. Every minute it also writes the average frame rate of
// that minute to the log, measured the same way, with the share of the resolution that the world is drawn at; this
// it does whether or not it sends reports. The debug tools open the debug panel with a key chord,
// raise the interstitial request from a trigger zone, and switch the target frame rate.

#include "framework/channels/event_channel.h"
#include "shell/startup/initializable.h"

namespace shell {

/// Sets the target frame rate, reports the average frame rate once per launch and logs it every minute.
class PerformanceManager final : public Component, public IInitializable {
 public:
  /// Real seconds between the frame rate's lines in the log.
  static constexpr int kLogSeconds = 60;

  static void Describe(Schema<PerformanceManager>& s) {
    s.Field("pcTargetFPS", &PerformanceManager::pcTargetFPS);
    s.Field("mobileTargetFPS", &PerformanceManager::mobileTargetFPS);
    s.Field("logging", &PerformanceManager::logging);
    s.Field("sendFPSInfo", &PerformanceManager::sendFPSInfo);
    s.Field("criticalFPS", &PerformanceManager::criticalFPS);
    s.Field("sendFPSDefaultWaitingTime", &PerformanceManager::sendFPSDefaultWaitingTime);
    s.Required("isMobile", &PerformanceManager::isMobile);
    s.Required("isGamePaused", &PerformanceManager::isGamePaused);
    s.Field("OnSceneLoadStarted", &PerformanceManager::OnSceneLoadStarted);
    s.Field("OnSceneLoadFinished", &PerformanceManager::OnSceneLoadFinished);
  }

  void Init() override;

 private:
  void OnUpdate() override;
  void OnPauseChanged() { gamePaused = isGamePaused->Value(); }
  void OnLoadStarted() { sceneLoading = true; }
  void OnLoadFinished() { sceneLoading = false; }
  Task ReportLater();
  void Report();
  Task LogEvery();

  int pcTargetFPS = 60;
  int mobileTargetFPS = 60;
  bool logging = false;
  bool sendFPSInfo = false;
  float criticalFPS = 20;
  int sendFPSDefaultWaitingTime = 30;
  Ref<BoolVariable> isMobile;
  Ref<BoolVariable> isGamePaused;
  Ref<VoidEventChannel> OnSceneLoadStarted;
  Ref<VoidEventChannel> OnSceneLoadFinished;
  bool sceneLoading = false;
  bool gamePaused = false;
  int _frameCountAvg = 0;
  /// Unscaled seconds of the frames counted since the last report.
  double _countedTimeAvg = 0;
  int _fpsWaitTimeMultiplier = 1;
  /// The frames counted since the last line in the log, and their unscaled seconds.
  int loggedFrames = 0;
  double loggedTime = 0;
};

/// Shows and hides the debug panel while every key of the chord is held, at once and then about three times a second.
class DebugEnabler final : public Component {
 public:
  static constexpr double kRepeatSeconds = 0.3;

  static void Describe(Schema<DebugEnabler>& s) {
    s.Required("debugObject", &DebugEnabler::debugObject);
    s.Field("chord", &DebugEnabler::chord);
  }

 private:
  void OnCreate() override { debugObject->SetActive(false); }
  void OnUpdate() override;

  DateTime lastPress;
  Ref<SceneObject> debugObject;
  bool debugEnabled = false;
  /// Key names; an empty chord never opens the panel.
  std::vector<std::string> chord{"7", "8", "9"};
};

/// Raises the interstitial request when anything enters its trigger.
class DebugInterAdTrigger final : public Component {
 public:
  static void Describe(Schema<DebugInterAdTrigger>& s) {
    s.Required("interRequest", &DebugInterAdTrigger::interRequest);
  }

 private:
  void OnTriggerEnter(Collider&) override { interRequest->Invoke(); }

  Ref<VoidEventChannel> interRequest;
};

/// Sets the target frame rate from a debug button.
class DebugFPSSwitcher final : public Component {
 public:
  static void Describe(Schema<DebugFPSSwitcher>& s) { s.Method("SetTargetFPS", &DebugFPSSwitcher::SetTargetFPS); }
  void SetTargetFPS(int fps) { Runtime::Current().targetFrameRate = fps; }
};

}  // namespace shell
