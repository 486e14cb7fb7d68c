/*
 * Connects widgets to the scene loader, the loading progress and the timers. The timer views draw
 * their state once when enabled and then follow the timer's events; UITimerCounter can also change
 * timers, so it tracks its own subscription.
 */
#include "shell/ui/shell_views.h"

#include "shell/scenes/scene_loader.h"

namespace shell {

void UISceneLoadButton::OnCreate() {
  Listen(button->onClick, [this] { SceneLoader::Instance().LoadScene(sceneName); });
}

void UILoadingScreen::OnEnable() {
  if (canvasGroup) canvasGroup->alpha = 1;
  if (slider) Follow(*progress, [this] { slider->SetValue(progress->Value()); });
  if (percentLoaded) Follow(*percent, [this] { percentLoaded->SetText(percent->Value()); });
}

std::string UITimerCounter::Text(float seconds) {
  // The fraction is dropped first: 3725.9 becomes 3725, which gives 1 hour, 62 - 60 = 2 minutes
  // and 125 - 120 = 5 seconds, "01:02:05".
  const auto s = static_cast<int64_t>(seconds);
  const int64_t hours = s / 3600;
  const int64_t minutes = s / 60 - hours * 60;
  const int64_t rest = s % 3600 - minutes * 60;
  return fmt::format("{:02}:{:02}:{:02}", hours, minutes, rest);
}

void UITimerCounter::OnEnable() {
  if (!timer) return;
  Subscribe();
  ShowCounter(!timer->Ended());
}

void UITimerCounter::Subscribe() {
  // The flag keeps the listeners from being added twice when SetTimer and OnEnable both get here.
  if (listening || !timer) return;
  listening = true;
  timer->OnTimerChanged.AddListener(this, &UITimerCounter::Refresh);
  timer->OnTimerEnded.AddListener(this, [this] { ShowCounter(false); });
  timer->OnTimerStarted.AddListener(this, [this] { ShowCounter(true); });
}

void UITimerCounter::Unsubscribe() {
  if (!listening) return;
  listening = false;
  if (Timer* old = timer.Get()) {
    old->OnTimerChanged.RemoveListeners(this);
    old->OnTimerEnded.RemoveListeners(this);
    old->OnTimerStarted.RemoveListeners(this);
  }
}

void UITimerCounter::SetTimer(Timer* newTimer) {
  if (timer.Get() == newTimer) return;
  // Must run before the assignment, since it removes the listeners from whatever timer the field
  // holds.
  Unsubscribe();
  timer = newTimer;
  Subscribe();
  ShowCounter(newTimer && !newTimer->Ended());
}

void UITimerCounter::Refresh() {
  if (timer) counterMesh->SetText(Text(timer->Value()));
}

void UITimerCounter::ShowCounter(bool show) {
  if (show) Refresh();
  counterMesh->Self().SetActive(show);
  if (hasVisual && visual) visual->SetActive(show);
}

void UITimerAlarm::OnEnable() {
  ListenWhileEnabled(timer->OnTimerEnded, &UITimerAlarm::Refresh);
  ListenWhileEnabled(timer->OnTimerStarted, &UITimerAlarm::Refresh);
  Refresh();
}

void UITimerAlarm::Refresh() {
  const bool ended = timer->Ended();
  visual->SetActive(ended);
  if (!ended || !useAnimation) return;
  // A punch still running is stopped before the next starts. The end restores the rotation saved
  // at creation, so an interrupted punch leaves no lasting tilt.
  tween.Kill();
  tween = PunchRotation(Self(), onAlarmPunch.Settings()).OnComplete([this] { Self().SetLocalRotation(startRotation); });
}

void SecretButton::OnStart() {
  invisibleButton->Self().SetActive(false);
  Listen(invisibleButton->onClick, &SecretButton::ToggleMenu);
}

void SecretButton::OnPointerClick(const UiPointer&) {
  // Clicks add up without a time limit; with the default of 7, the seventh reveals the button.
  if (++clickCount >= clicksToReveal) invisibleButton->Self().SetActive(true);
}

void SecretButton::ToggleMenu() {
  menuVisible = !menuVisible;
  SceneLoader::Instance().ToggleDebugMenu(menuVisible);
}

}  // namespace shell
