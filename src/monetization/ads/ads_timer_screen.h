#pragma once

// The countdown before an interstitial, as a screen of the play scene's interface: the interstitial manager opens and
// closes it through the interface controller's channels and writes the count into a shared text, which the screen
// shows while it is open.

#include "engine/ui/widgets.h"
#include "framework/variables/variable.h"
#include "monetization/layer.h"
#include "shell/ui/screens.h"

namespace monetization {

/// Shows the countdown's text while open.
class UIAdsTimerScreen final : public shell::UIScreen {
 public:
  static void Describe(Schema<UIAdsTimerScreen>& s) {
    s.Inherit<shell::UIScreen>();
    s.Required("countText", &UIAdsTimerScreen::countText);
    s.Required("timerText", &UIAdsTimerScreen::timerText);
  }

 private:
  void OnEnable() override {
    Follow(timerText->OnValueChanged, [this] { countText->SetText(timerText->Value()); });
  }

  Ref<Label> countText;
  Ref<StringVariable> timerText;
};

}  // namespace monetization
