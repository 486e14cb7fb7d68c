/*
 * Shows and hides HUD elements by id or by group, on commands that arrive over channels. The
 * controller initializes and indexes its elements once on creation; id commands go through that
 * index, while group commands walk the whole list. Both end in the element's virtual Show, so a
 * dismissed element can refuse to come back whichever way it is asked.
 */
#include "shell/ui/hud.h"

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"

namespace shell {

void UIHud::Show(const Callback<>& callback) {
  Self().SetActive(true);
  callback();
}

void UIHud::Hide(const Callback<>& callback) {
  Self().SetActive(false);
  callback();
}

void UIDismissibleHud::Initialize() {
  if (dismissed->Value()) Self().SetActive(false);
}

void UIDismissibleHud::Show(const Callback<>& callback) {
  // The callback still runs, so a caller waiting for it can go on although nothing appears.
  if (dismissed->Value()) {
    callback();
    return;
  }
  UIHud::Show(callback);
}

void UIDismissibleHud::Dismiss() {
  if (leaving || dismissed->Value()) return;
  // `dismissed` turns true only after the fade, so this flag is what stops a second call from
  // starting a second sequence meanwhile.
  leaving = true;
  CanvasGroup* group = Self().Get<CanvasGroup>();
  if (!group) group = &Self().Add<CanvasGroup>();
  // Pointers are not let through while it fades: that would lay its children out anew.
  group->interactable = false;
  Ref<CanvasGroup> faded = group;
  Sequence leave(Life());
  leave.AppendInterval(showFor)
      .Append(Fade(Life(), 1, 0, fadeFor, [faded](float alpha) { faded->alpha = alpha; }))
      .AppendCallback([this] {
        // Set at the end of the wait and the fade, after 1.5 + 0.5 = 2 seconds by default.
        dismissed->SetValue(true);
        leaving = false;
        Hide();
      });
  leave.SetUnscaled();
}

void HUDController::OnCreate() {
  hudsDB.clear();
  for (const Ref<UIHud>& hud : huds) {
    if (!hud) continue;
    hud->Initialize();
    // On a duplicate id the first holder keeps it. The elements after the duplicate are neither
    // initialized nor found by id, though group commands still reach them.
    if (!hudsDB.emplace(hud->Id(), hud).second) {
      LogError("HUD element {} has the id of another; the registration stops there", hud->Name());
      return;
    }
  }
}

// Hiding the whole HUD through Show(false) disables this component, so commands sent meanwhile are
// not heard.
void HUDController::OnEnable() {
  if (showHudEventChannel) ListenWhileEnabled(showHudEventChannel->Action, &HUDController::ShowHUD);
  if (hideHudEventChannel) ListenWhileEnabled(hideHudEventChannel->Action, &HUDController::HideHUD);
  if (uiGroupEventChannel) ListenWhileEnabled(uiGroupEventChannel->Action, &HUDController::ShowGroup);
}

UIHud* HUDController::Find(int id) const {
  const auto found = hudsDB.find(id);
  return found == hudsDB.end() ? nullptr : found->second.Get();
}

void HUDController::ShowHUD(int id) {
  UIHud* shown = Find(id);
  if (!shown) return;
  shown->Show();
  if (!shown->SoloInGroup()) return;
  for (const Ref<UIHud>& hud : huds) {
    if (hud && hud->GroupId() == shown->GroupId() && hud->Id() != shown->Id()) hud->Hide();
  }
}

void HUDController::HideHUD(int id) {
  if (UIHud* hud = Find(id)) hud->Hide();
}

// The solo rule is not applied here: showing a group shows all its elements.
void HUDController::ShowGroup(const UIGroupCommand& command) {
  for (const Ref<UIHud>& hud : huds) {
    if (!hud || hud->GroupId() != command.UIGroup) continue;
    if (command.Show) {
      hud->Show();
    } else {
      hud->Hide();
    }
  }
}

}  // namespace shell
