#pragma once

// Screens and popups. Every full-screen panel is a UIScreen and every dialog a UIPopup; the one UIController opens
// them when their channels are raised. Opening applies the panel's flags (lock movement and look, show the cursor,
// hide the HUD, pause the game with or without all sound, stop the music) and closing undoes exactly what that panel
// applied. At most one screen and one popup are open at a time, side by side; opening another of the same kind
// first closes the open one. There is no stack. The game resumes when the last open panel that paused it closes.

#include "engine/ui/widgets.h"
#include "framework/channels/event_channel.h"
#include "framework/identifiers/identifier.h"
#include "framework/save/save_system.h"
#include "framework/variables/variable.h"
#include "shell/ui/hud.h"

namespace shell {

/// A full-screen panel: its object is active exactly while it is open.
class UIScreen : public Component {
 public:
  static void Describe(Schema<UIScreen>& s) {
    s.Field("LockMove", &UIScreen::LockMove);
    s.Field("LockCamera", &UIScreen::LockCamera);
    s.Field("HideHUD", &UIScreen::HideHUD);
    s.Field("PauseGame", &UIScreen::PauseGame);
    s.Field("PauseAllSounds", &UIScreen::PauseAllSounds);
    s.Field("PauseMusic", &UIScreen::PauseMusic);
    s.Field("ShowCursor", &UIScreen::ShowCursor);
    s.Field("OnOpened", &UIScreen::OnOpened);
    s.Field("OnClosed", &UIScreen::OnClosed);
    s.Method("Open", &UIScreen::Open);
    s.Method("Close", &UIScreen::Close);
  }

  virtual void Open();
  virtual void Close();

  bool LockMove = true;
  bool LockCamera = true;
  bool HideHUD = true;
  bool PauseGame = false;
  bool PauseAllSounds = false;
  bool PauseMusic = false;
  bool ShowCursor = true;
  Reactions<> OnOpened;
  Reactions<> OnClosed;
};

/// A dialog: its object is active exactly while it is open.
class UIPopup : public Component {
 public:
  static void Describe(Schema<UIPopup>& s) {
    s.Field("LockMove", &UIPopup::LockMove);
    s.Field("LockCamera", &UIPopup::LockCamera);
    s.Field("PauseGame", &UIPopup::PauseGame);
    s.Field("PauseAllSounds", &UIPopup::PauseAllSounds);
    s.Field("PauseMusic", &UIPopup::PauseMusic);
    s.Field("HideHUD", &UIPopup::HideHUD);
    s.Field("ShowCursor", &UIPopup::ShowCursor);
    s.Field("isTutorial", &UIPopup::isTutorial);
    s.Field("OnInitialized", &UIPopup::OnInitialized);
    s.Field("OnOpened", &UIPopup::OnOpened);
    s.Field("OnClosed", &UIPopup::OnClosed);
    s.Method("Open", &UIPopup::Open);
    s.Method("Close", &UIPopup::Close);
  }

  virtual void Init() { OnInitialized.Invoke(); }
  virtual void Open();
  virtual void Close();

  bool LockMove = true;
  bool LockCamera = true;
  bool PauseGame = false;
  bool PauseAllSounds = false;
  bool PauseMusic = false;
  bool HideHUD = true;
  bool ShowCursor = true;
  bool isTutorial = false;
  Reactions<> OnInitialized;
  Reactions<> OnOpened;
  Reactions<> OnClosed;
};

/// Opens the screens and popups of its maps when their channels are raised, and applies and undoes their flags.
class UIController final : public Component {
 public:
  static void Describe(Schema<UIController>& s) {
    s.Field("singleton", &UIController::singleton);
    s.Field("HUD", &UIController::HUD);
    s.Field("screenMap", &UIController::screenMap);
    s.Field("popupMap", &UIController::popupMap);
    s.Field("showCursor", &UIController::showCursor);
    s.Field("onSceneLoadStarted", &UIController::onSceneLoadStarted);
    s.Required("isPopupShowed", &UIController::isPopupShowed);
    s.Required("isScreenShowed", &UIController::isScreenShowed);
    s.Field("closeScreenEvent", &UIController::closeScreenEvent);
    s.Field("closePopupEvent", &UIController::closePopupEvent);
    s.Field("closeNonHudEvent", &UIController::closeNonHudEvent);
    s.Required("playerMoveLocked", &UIController::playerMoveLocked);
    s.Required("playerLookLocked", &UIController::playerLookLocked);
    s.Required("tutorialDialogOpened", &UIController::tutorialDialogOpened);
  }

  void OpenScreen(UIScreen& screen);
  void OpenPopup(UIPopup& popup);
  void CloseScreen();
  void ClosePopup();

  [[nodiscard]] UIScreen* CurrentScreen() const { return currentScreen.Get(); }
  [[nodiscard]] UIPopup* CurrentPopup() const { return currentPopup.Get(); }

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnScreenClosed();
  void OnPopupClosed();
  void CloseAll();
  void ShowHud(bool show);

  bool singleton = false;
  Ref<HUDController> HUD;
  OrderedMap<Ref<UIVoidEventChannel>, Ref<UIScreen>> screenMap;
  OrderedMap<Ref<UIVoidEventChannel>, Ref<UIPopup>> popupMap;
  Ref<UIScreen> currentScreen;
  Ref<UIPopup> currentPopup;
  bool moveLockedByScreen = false, cameraLockedByScreen = false, moveLockedByPopup = false, cameraLockedByPopup = false;
  bool gamePausedByPopup = false, gamePausedByScreen = false, hudHidedByScreen = false, hudHidedByPopup = false;
  bool musicPausedByPopup = false, musicPausedByScreen = false;
  Ref<VoidEventChannel> showCursor;
  Ref<VoidEventChannel> onSceneLoadStarted;
  Ref<BoolVariable> isPopupShowed;
  Ref<BoolVariable> isScreenShowed;
  Ref<UIVoidEventChannel> closeScreenEvent;
  Ref<UIVoidEventChannel> closePopupEvent;
  Ref<UIVoidEventChannel> closeNonHudEvent;
  Ref<BoolVariable> playerMoveLocked;
  Ref<BoolVariable> playerLookLocked;
  Ref<BoolVariable> tutorialDialogOpened;
};

/// One look of the info popup.
struct VisualTypeContainer {
  static void Describe(Schema<VisualTypeContainer>& s) {
    s.Field("Type", &VisualTypeContainer::Type);
    s.Field("BackgroundColor", &VisualTypeContainer::BackgroundColor);
    s.Field("Icon", &VisualTypeContainer::Icon);
    s.Field("ButtonSprite", &VisualTypeContainer::ButtonSprite);
  }

  Ref<VisualTypeIdentifier> Type;
  Color BackgroundColor;
  Sprite Icon;
  /// The button's colour stands for its picture.
  Color ButtonSprite;
};

/// The message dialog. It opens itself on its own channel, so none of the popup flags take effect; its confirm button
/// closes it and then runs the message's callback, which may show the next message.
class InfoPopup final : public UIPopup {
 public:
  static void Describe(Schema<InfoPopup>& s) {
    s.Inherit<UIPopup>();
    s.Required("description", &InfoPopup::description);
    s.Required("confirmButton", &InfoPopup::confirmButton);
    s.Required("showEventChannel", &InfoPopup::showEventChannel);
    s.Field("background", &InfoPopup::background);
    s.Field("icon", &InfoPopup::icon);
    s.Field("buttonImage", &InfoPopup::buttonImage);
    s.Field("visualTypeContainers", &InfoPopup::visualTypeContainers);
  }

 private:
  void OnCreate() override;
  void Show(const InfoPopupCommand& command);
  void Confirm();

  Ref<Label> description;
  Ref<Button> confirmButton;
  Ref<ShowInfoPopupEventChannel> showEventChannel;
  Ref<ui::Image> background;
  Ref<ui::Image> icon;
  Ref<ui::Image> buttonImage;
  std::vector<VisualTypeContainer> visualTypeContainers;
  Callback<> onConfirm;
};

/// Tells the player in the info popup what became of the saves: an older save restored in place of one that could not
/// be read, a new game begun when none could, or progress that could not be saved. Each notice shows once; one that
/// comes while another is shown waits until that one is confirmed.
class SaveNoticePopup final : public Component {
 public:
  static void Describe(Schema<SaveNoticePopup>& s) {
    s.Required("showEventChannel", &SaveNoticePopup::showEventChannel);
    s.Required("visualType", &SaveNoticePopup::visualType);
    s.Required("olderSaveRestored", &SaveNoticePopup::olderSaveRestored);
    s.Required("startedAnew", &SaveNoticePopup::startedAnew);
    s.Required("saveFailed", &SaveNoticePopup::saveFailed);
    s.Required("noRoomToSave", &SaveNoticePopup::noRoomToSave);
    s.Required("noPermissionToSave", &SaveNoticePopup::noPermissionToSave);
  }

  Ref<ShowInfoPopupEventChannel> showEventChannel;
  Ref<VisualTypeIdentifier> visualType;
  Term olderSaveRestored;
  Term startedAnew;
  Term saveFailed;
  Term noRoomToSave;
  Term noPermissionToSave;

 private:
  void OnCreate() override;
  void OnStart() override { ShowNext(); }
  void ShowNext();

  std::deque<SaveSystem::Notice> waiting;
  bool showing = false;
};

}  // namespace shell
