/*
 * Opens and closes the interface's panels and keeps locks, HUD, pause and music in step with them.
 * A raised channel reaches UIController, which closes the open panel of that kind, applies the new
 * one's flags, notes each in a bool for that kind, attaches itself to the panel's OnClosed and
 * opens it. The base Close methods raise OnClosed, so the undo also runs when a panel closes
 * itself. Save notices travel through the info popup's channel one at a time, each confirmation
 * asking for the next.
 */
#include "shell/ui/screens.h"

#include "shell/audio/music.h"
#include "shell/pause/pause_manager.h"

namespace shell {

namespace {

// Does nothing without a pause manager; the caller still records the pause, and ResumeGame is then
// equally without effect.
void PauseGame(bool allSounds) {
  if (PauseManager* pause = PauseManager::Instance()) pause->Pause(allSounds);
}

void ResumeGame() {
  if (PauseManager* pause = PauseManager::Instance()) pause->Resume();
}

void PlayMusic(bool play) {
  MusicManager* music = MusicManager::Instance();
  if (!music) return;
  if (play) {
    music->Play();
  } else {
    music->Stop();
  }
}

}  // namespace

void UIScreen::Open() {
  Self().SetActive(true);
  OnOpened.Invoke();
}

void UIScreen::Close() {
  Self().SetActive(false);
  OnClosed.Invoke();
}

void UIPopup::Open() {
  Self().SetActive(true);
  OnOpened.Invoke();
}

void UIPopup::Close() {
  Self().SetActive(false);
  OnClosed.Invoke();
}

void UIController::OnCreate() {
  if (singleton) Self().KeepAcrossScenes();
  if (closeScreenEvent) Listen(closeScreenEvent->Action, &UIController::CloseScreen);
  if (closePopupEvent) Listen(closePopupEvent->Action, &UIController::ClosePopup);
  if (closeNonHudEvent) Listen(closeNonHudEvent->Action, &UIController::CloseAll);
  if (onSceneLoadStarted) Listen(onSceneLoadStarted->Action, &UIController::CloseAll);
  for (auto& [channel, screen] : screenMap) {
    if (!channel || !screen) continue;
    // The reference is captured by value and tested again when the channel fires, as the screen
    // may be gone by then.
    Listen(channel->Action, [this, screen] {
      if (screen) OpenScreen(*screen);
    });
    // The controller does not listen to OnClosed yet, so this hides the screen and runs its own
    // reactions without undoing any flag.
    screen->Close();
  }
  for (auto& [channel, popup] : popupMap) {
    if (!channel || !popup) continue;
    // Comes before the first Close, so a popup's OnInitialized reactions run ahead of its OnClosed
    // ones.
    popup->Init();
    Listen(channel->Action, [this, popup] {
      if (popup) OpenPopup(*popup);
    });
    popup->Close();
  }
}

void UIController::OnStart() {
  ShowHud(true);
  if (HUD) {
    HUD->HideHUD(IndexGenerator::GetIndexForType("HUDMobileCarInput"));
    HUD->HideHUD(IndexGenerator::GetIndexForType("HUDMobileMountInput"));
  }
}

void UIController::ShowHud(bool show) {
  if (HUD) HUD->Show(show);
}

void UIController::CloseScreen() {
  if (UIScreen* screen = currentScreen.Get()) screen->Close();
}

void UIController::ClosePopup() {
  if (UIPopup* popup = currentPopup.Get()) popup->Close();
}

void UIController::CloseAll() {
  ClosePopup();
  CloseScreen();
}

void UIController::OpenScreen(UIScreen& screen) {
  // Has to come first: the undo in OnScreenClosed resets the screen bools, and further down it
  // would wipe what the new screen has just applied. Opening the screen that is already open
  // closes and reopens it.
  CloseScreen();
  currentScreen = &screen;
  const bool tutorial = tutorialDialogOpened->Value();
  // While the tutorial dialog is open, the locks are neither set nor recorded, so closing this
  // screen leaves both lock variables as they are.
  if (screen.LockCamera && !tutorial) {
    playerLookLocked->SetValue(true);
    cameraLockedByScreen = true;
  }
  if (screen.LockMove && !tutorial) {
    playerMoveLocked->SetValue(true);
    moveLockedByScreen = true;
  }
  if (screen.ShowCursor && showCursor) showCursor->Invoke();
  if (screen.HideHUD) {
    hudHidedByScreen = true;
    ShowHud(false);
  }
  if (screen.PauseGame) {
    PauseGame(screen.PauseAllSounds);
    gamePausedByScreen = true;
  }
  if (screen.PauseMusic) {
    PlayMusic(false);
    musicPausedByScreen = true;
  }
  screen.OnClosed.AddListener(this, &UIController::OnScreenClosed);
  screen.Open();
  isScreenShowed->SetValue(true);
}

// Works like OpenScreen with the popup's own set of bools, and leaves an open screen in place
// beneath it.
void UIController::OpenPopup(UIPopup& popup) {
  ClosePopup();
  currentPopup = &popup;
  const bool tutorial = tutorialDialogOpened->Value();
  if (popup.LockCamera && !tutorial) {
    playerLookLocked->SetValue(true);
    cameraLockedByPopup = true;
  }
  if (popup.LockMove && !tutorial) {
    playerMoveLocked->SetValue(true);
    moveLockedByPopup = true;
  }
  if (popup.PauseGame) {
    PauseGame(popup.PauseAllSounds);
    gamePausedByPopup = true;
  }
  if (popup.ShowCursor && showCursor) showCursor->Invoke();
  if (popup.HideHUD) {
    hudHidedByPopup = true;
    ShowHud(false);
  }
  if (popup.PauseMusic) {
    PlayMusic(false);
    musicPausedByPopup = true;
  }
  popup.OnClosed.AddListener(this, &UIController::OnPopupClosed);
  isPopupShowed->SetValue(true);
  popup.Open();
}

// Releases an effect only if this screen applied it and the popup does not hold it too. If both
// hid the HUD, closing the screen leaves it hidden; the popup's closing then finds
// hudHidedByScreen false and shows it.
void UIController::OnScreenClosed() {
  // Takes off the listener that OpenScreen added. The screen is reached through currentScreen, so
  // this must precede clearing it.
  if (UIScreen* screen = currentScreen.Get()) screen->OnClosed.RemoveListener(this, &UIController::OnScreenClosed);
  currentScreen = nullptr;
  if (cameraLockedByScreen && !cameraLockedByPopup) playerLookLocked->SetValue(false);
  if (moveLockedByScreen && !moveLockedByPopup) playerMoveLocked->SetValue(false);
  if (hudHidedByScreen && !hudHidedByPopup) ShowHud(true);
  // The pause manager holds one manual reason for both kinds, so the other kind's pause is looked at here.
  if (gamePausedByScreen && !gamePausedByPopup) ResumeGame();
  if (musicPausedByScreen && !musicPausedByPopup) PlayMusic(true);
  // Reset after the tests above have read them; a bool left true would keep a popup that closes
  // later from releasing its share.
  moveLockedByScreen = cameraLockedByScreen = hudHidedByScreen = gamePausedByScreen = musicPausedByScreen = false;
  isScreenShowed->SetValue(false);
}

// The mirror of OnScreenClosed: what the open screen still holds stays in force until that screen
// closes.
void UIController::OnPopupClosed() {
  if (UIPopup* popup = currentPopup.Get()) popup->OnClosed.RemoveListener(this, &UIController::OnPopupClosed);
  currentPopup = nullptr;
  if (cameraLockedByPopup && !cameraLockedByScreen) playerLookLocked->SetValue(false);
  if (moveLockedByPopup && !moveLockedByScreen) playerMoveLocked->SetValue(false);
  if (hudHidedByPopup && !hudHidedByScreen) ShowHud(true);
  if (musicPausedByPopup && !musicPausedByScreen) PlayMusic(true);
  if (gamePausedByPopup && !gamePausedByScreen) ResumeGame();
  moveLockedByPopup = cameraLockedByPopup = hudHidedByPopup = gamePausedByPopup = musicPausedByPopup = false;
  isPopupShowed->SetValue(false);
}

void InfoPopup::OnCreate() {
  Listen(confirmButton->onClick, &InfoPopup::Confirm);
  Listen(showEventChannel->Action, &InfoPopup::Show);
  // Keeps the dialog hidden until a message arrives on its channel.
  Close();
}

void InfoPopup::Show(const InfoPopupCommand& command) {
  description->SetText(command.Message);
  onConfirm = command.OnConfirm;
  // The first container with the message's type wins. With no match, the colours and icon of the
  // previous message stay.
  const auto look = std::ranges::find_if(visualTypeContainers, [&](const VisualTypeContainer& container) {
    return container.Type && container.Type->Id() == command.Type;
  });
  if (look != visualTypeContainers.end()) {
    if (background) background->color = look->BackgroundColor;
    if (icon) {
      // A look without a picture hides the icon object instead of showing an empty image.
      icon->Self().SetActive(look->Icon != Sprite());
      icon->sprite = look->Icon;
    }
    if (buttonImage) buttonImage->color = look->ButtonSprite;
  }
  Open();
}

void InfoPopup::Confirm() {
  // Moved out before anything else runs, because the callback may show the next message, which
  // stores a new onConfirm. Clearing the field after the call would lose that one.
  const Callback<> callback = std::exchange(onConfirm, {});
  Close();
  callback();
}

void SaveNoticePopup::OnCreate() { Listen(SaveSystem::Instance().OnNotice, &SaveNoticePopup::ShowNext); }

void SaveNoticePopup::ShowNext() {
  // Notices are collected even while one is showing, so they queue up behind it in the order they
  // were taken.
  for (const SaveSystem::Notice notice : SaveSystem::Instance().TakeNotices()) waiting.push_back(notice);
  if (showing || waiting.empty()) return;
  const SaveSystem::Notice notice = waiting.front();
  waiting.pop_front();
  using enum SaveSystem::Notice;
  const Term& message = notice == OlderSaveRestored    ? olderSaveRestored
                        : notice == StartedAnew        ? startedAnew
                        : notice == NoRoomToSave       ? noRoomToSave
                        : notice == NoPermissionToSave ? noPermissionToSave
                                                       : saveFailed;
  // Set before the channel is raised, so a notice that arrives during the call waits. With two
  // waiting, the first is shown, its confirmation clears this flag, and the nested ShowNext shows
  // the second.
  showing = true;
  showEventChannel->Invoke(
      InfoPopupCommand{.Type = visualType->Id(), .Message = message.Text(), .OnConfirm = {this, [this] {
                                                                                            showing = false;
                                                                                            ShowNext();
                                                                                          }}});
}

}  // namespace shell
