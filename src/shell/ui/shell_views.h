#pragma once

// The shell's own pieces of interface: a button that loads a scene, the loading screen that follows the loader's
// progress, the two views of a timer, and the hidden button that opens the debug panel.

#include "engine/ui/widgets.h"
#include "framework/channels/event_channel.h"
#include "shell/timers/timer.h"
#include "shell/ui/tween_params.h"

namespace shell {

/// Loads a scene when its button is clicked.
class UISceneLoadButton final : public Component {
 public:
  static void Describe(Schema<UISceneLoadButton>& s) {
    s.Required("sceneName", &UISceneLoadButton::sceneName);
    s.Sibling("button", &UISceneLoadButton::button);
  }

 private:
  void OnCreate() override;

  std::string sceneName;
  Ref<Button> button;
};

/// The loading screen: opaque while shown, with a slider and a percent text that follow the loader's progress.
class UILoadingScreen final : public Component {
 public:
  static void Describe(Schema<UILoadingScreen>& s) {
    s.Sibling("canvasGroup", &UILoadingScreen::canvasGroup);
    s.Field("slider", &UILoadingScreen::slider);
    s.Field("percentLoaded", &UILoadingScreen::percentLoaded);
    s.Required("progress", &UILoadingScreen::progress);
    s.Required("percent", &UILoadingScreen::percent);
  }

 private:
  void OnEnable() override;

  Ref<CanvasGroup> canvasGroup;
  Ref<Slider> slider;
  Ref<Label> percentLoaded;
  Ref<FloatVariable> progress;
  Ref<StringVariable> percent;
};

/// Passes every button click that has a sound on to the click channel, for the launch.
class UIClickRelay final : public Component {
 public:
  static void Describe(Schema<UIClickRelay>& s) { s.Required("onClickedEvent", &UIClickRelay::onClickedEvent); }

 private:
  void OnCreate() override {
    Listen(Signal<InterfaceSounds>(), [this] { onClickedEvent->Invoke(); });
  }

  Ref<UIVoidEventChannel> onClickedEvent;
};

/// A timer's remaining time as "hh:mm:ss", shown while the timer has not ended.
class UITimerCounter final : public Component {
 public:
  static void Describe(Schema<UITimerCounter>& s) {
    s.Field("timer", &UITimerCounter::timer);
    s.Required("counterMesh", &UITimerCounter::counterMesh);
    s.Field("hasVisual", &UITimerCounter::hasVisual);
    s.Field("visual", &UITimerCounter::visual);
  }

  /// Rebinds the counter to another timer.
  void SetTimer(Timer* newTimer);
  /// 65.7 seconds give "00:01:05"; hours do not wrap at 24.
  static std::string Text(float seconds);

 private:
  void OnEnable() override;
  void OnDisable() override { Unsubscribe(); }
  void Subscribe();
  void Unsubscribe();
  void Refresh();
  void ShowCounter(bool show);

  Ref<Timer> timer;
  Ref<Label> counterMesh;
  bool hasVisual = false;
  Ref<SceneObject> visual;
  bool listening = false;
};

/// A marker shown while a timer has ended, with a punch when it appears.
class UITimerAlarm final : public Component {
 public:
  static void Describe(Schema<UITimerAlarm>& s) {
    s.Required("visual", &UITimerAlarm::visual);
    s.Required("timer", &UITimerAlarm::timer);
    s.Field("useAnimation", &UITimerAlarm::useAnimation);
    s.Field("onAlarmPunch", &UITimerAlarm::onAlarmPunch);
  }

 private:
  void OnCreate() override { startRotation = Self().LocalRotation(); }
  void OnEnable() override;
  void OnDestroy() override { tween.Kill(); }
  void Refresh();

  Ref<SceneObject> visual;
  Ref<Timer> timer;
  bool useAnimation = false;
  PunchParams onAlarmPunch;
  Tween tween;
  Quat startRotation{1, 0, 0, 0};
};

/// A hidden click area that reveals the debug button after enough clicks; that button shows and hides the loader's
/// debug panel.
class SecretButton final : public Component, public PointerHandler {
 public:
  static void Describe(Schema<SecretButton>& s) {
    s.Required("invisibleButton", &SecretButton::invisibleButton);
    s.Field("clicksToReveal", &SecretButton::clicksToReveal);
  }

  void OnPointerClick(const UiPointer&) override;

 private:
  void OnStart() override;
  void ToggleMenu();

  Ref<Button> invisibleButton;
  int clickCount = 0;
  bool menuVisible = false;
  int clicksToReveal = 7;
};

}  // namespace shell
