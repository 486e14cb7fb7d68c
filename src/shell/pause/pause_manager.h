#pragma once

// Pause. The one PauseManager stops and restarts game time for three reasons at once: the window lost focus, the
// hosting game platform asked, or a feature asked by hand. The game runs again only when no reason is left. A pause
// sets the time scale to 0 and may hold all sound; it is announced through IsGamePaused and two channels. The manual
// reason is a single flag, not a count: two Pause calls are undone by one Resume. Nothing is saved on pause.

#include "framework/channels/event_channel.h"
#include "shell/startup/initializable.h"

namespace shell {

/// Stops game time while any of its three reasons holds; reached through Instance().
class PauseManager final : public Component, public IInitializable {
 public:
  static void Describe(Schema<PauseManager>& s) {
    s.Required("IsGamePaused", &PauseManager::IsGamePaused);
    s.Field("OnPaused", &PauseManager::OnPaused);
    s.Field("OnResumed", &PauseManager::OnResumed);
    s.Field("logging", &PauseManager::logging);
    s.Method("Pause", &PauseManager::Pause);
    s.Method("Resume", &PauseManager::Resume);
    s.Method("FocusPause", &PauseManager::FocusPause);
    s.Method("FocusResume", &PauseManager::FocusResume);
    s.Method("PlatformGameOnPause", &PauseManager::PlatformGameOnPause);
    s.Method("PlatformGameOnResume", &PauseManager::PlatformGameOnResume);
    s.Method("InvokeOnPause", &PauseManager::InvokeOnPause);
    s.Method("InvokeOnResume", &PauseManager::InvokeOnResume);
  }

  /// Empty until Init.
  static PauseManager* Instance();

  void Init() override;

  /// The manual reason; `pauseAudio` says whether all sound is held with it.
  void Pause(bool pauseAudio);
  void Resume();
  void FocusPause();
  void FocusResume();
  void PlatformGameOnPause();
  void PlatformGameOnResume();
  /// Raise the channel alone, with no change of state.
  void InvokeOnPause();
  void InvokeOnResume();

  [[nodiscard]] bool IsPaused() const { return paused; }

 private:
  enum class Reason { Focus, Platform, Manual };

  void OnFocusChanged(bool focused) override;
  void Request(Reason reason, bool pause, bool pauseAudio, std::string_view words);
  bool& Flag(Reason reason);
  void LogLine(std::string_view words) const;

  Ref<BoolVariable> IsGamePaused;
  Ref<VoidEventChannel> OnPaused;
  Ref<VoidEventChannel> OnResumed;
  bool logging = false;
  bool paused = false;
  bool pausedByFocus = false;
  bool pausedByGP = false;
  bool pausedManually = false;
};

}  // namespace shell
