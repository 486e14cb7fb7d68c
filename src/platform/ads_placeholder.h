#pragma once

// What the advertisement stand-in (ads.h) puts on screen in place of an ad: a full-screen panel in the game's own
// style that says it is a placeholder, counts down the seconds left, and has a close button. The stand-in makes it
// from its template when a show is displayed, updates it in the Overlay phase (which runs while frames are held), and
// destroys it when the show ends. Content draws it; the template's root has a Canvas above the game's and this.
//
// The stand-in's mediation debugger is a panel of the same making: what the service holds, kept up to date while it
// is open, and a close button.

#include "engine/ui/widgets.h"
#include "platform/layer.h"

namespace platform {

/// The placeholder on screen: shows the seconds left of the show, and tells the stand-in of a press on its close
/// button.
class AdPlaceholder final : public Component {
 public:
  static void Describe(Schema<AdPlaceholder>& s);

  /// Shows `countdownTerm` with "{0}" as the whole seconds left, rounded up.
  Ref<Label> countdown;
  Term countdownTerm;
  /// Filled with the share of the show still to come; optional.
  Ref<ui::Image> timer;
  Ref<Button> close;

  void Show(double secondsLeft, double shareLeft);
};

/// The mediation debugger on screen: the service's state as lines of text, and a button that closes it.
class MediationDebugger final : public Component {
 public:
  static void Describe(Schema<MediationDebugger>& s) {
    s.Required("state", &MediationDebugger::state);
    s.Required("close", &MediationDebugger::close);
  }

  Ref<Label> state;
  Ref<Button> close;
};

}  // namespace platform
