/*
 * Turns every pause and resume call into one Request, which keeps a flag per reason and the
 * overall `paused` state. Only the first reason to arrive stops time, and only the last one to go
 * restarts it; requests in between change flags alone. InvokeOnPause and InvokeOnResume bypass
 * that state when called from outside.
 */
#include "shell/pause/pause_manager.h"

#include "engine/audio/audio.h"

namespace shell {

PauseManager* PauseManager::Instance() { return InstanceOf<PauseManager>().Get(); }

void PauseManager::Init() {
  Self().KeepAcrossScenes();
  InstanceOf<PauseManager>() = Ref<PauseManager>(this);
  isInitialized = true;
}

void PauseManager::OnFocusChanged(bool focused) {
  if (focused) {
    FocusResume();
  } else {
    FocusPause();
  }
}

void PauseManager::Pause(bool pauseAudio) { Request(Reason::Manual, true, pauseAudio, "Manually pause"); }
void PauseManager::Resume() { Request(Reason::Manual, false, false, "Manually resume"); }
void PauseManager::FocusPause() { Request(Reason::Focus, true, true, "Focus pause"); }
void PauseManager::FocusResume() { Request(Reason::Focus, false, false, "Focus resume"); }
void PauseManager::PlatformGameOnPause() { Request(Reason::Platform, true, true, "Platform pause"); }
void PauseManager::PlatformGameOnResume() { Request(Reason::Platform, false, false, "Platform resume"); }

void PauseManager::InvokeOnPause() {
  if (OnPaused) OnPaused->Invoke();
}

void PauseManager::InvokeOnResume() {
  if (OnResumed) OnResumed->Invoke();
}

// Returns a reference so that Request can both set and clear the flag through it.
bool& PauseManager::Flag(Reason reason) {
  switch (reason) {
    case Reason::Focus:
      return pausedByFocus;
    case Reason::Platform:
      return pausedByGP;
    case Reason::Manual:
      break;
  }
  return pausedManually;
}

void PauseManager::Request(Reason reason, bool pause, bool pauseAudio, std::string_view words) {
  LogLine(words);
  if (pause) {
    // Set before the early return, so that a second reason is remembered although the game already
    // stands still. The sound setting of that second request is not applied.
    Flag(reason) = true;
    if (paused) return;
    // Listeners of OnPaused run before time, sound and IsGamePaused change; those of OnResumed run
    // after everything is restored.
    InvokeOnPause();
    Audio::Current().SetPaused(pauseAudio);
    Time::SetScale(0);
    IsGamePaused->SetValue(true);
    paused = true;
    LogLine("Maked pause");
    return;
  }
  if (!paused) return;
  Flag(reason) = false;
  // For example, after a focus pause and a manual pause, FocusResume clears its own flag and
  // returns here because pausedManually still holds; the later Resume gets past and restarts time.
  if (pausedByFocus || pausedByGP || pausedManually) return;
  IsGamePaused->SetValue(false);
  Audio::Current().SetPaused(false);
  Time::SetScale(1);
  paused = false;
  LogLine("Maked resume");
  InvokeOnResume();
}

void PauseManager::LogLine(std::string_view words) const {
  if (!logging) return;
  DebugDispatcher::Log(fmt::format("[PAUSE] {}. Platform: {} | Focus: {} | Manually: {}", words, pausedByGP,
                                   pausedByFocus, pausedManually));
}

}  // namespace shell
