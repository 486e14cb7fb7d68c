/*
 * Runs the UI panels, HUD groups, counters and language choice on small YAML scenes, each launched
 * through TestGame. The panel tests open panels by raising event channels, close them through the
 * controller or a closing channel, and read the outcome from object activity, shared BoolVariables
 * and the time scale. The counter and language tests change assets directly, then read the labels,
 * the objects' activity or the translation. Each test, and each turn of a loop over closing
 * orders, builds its own game.
 */
#include "engine/localisation/localisation.h"
#include "shell/pause/pause_manager.h"
#include "shell/ui/counters.h"
#include "shell/ui/language.h"
#include "shell/ui/screens.h"
#include "support/test_game.h"

namespace shell {
namespace {

using tests::TestGame;

// Each kind of panel comes in a plain and a pausing form, so a test can tell replacing a panel
// from pausing the game. Only Stick is solo in the Input group, and Counters stands in another
// group to show where its effect must stop. Popup keeps the HUD visible, which lets a test close
// the screen beneath it and see the HUD return.
constexpr std::string_view kPanels = R"(
assets:
  - { type: BoolVariable, each: [IsGamePaused, IsPopupShowed, IsScreenShowed, MoveLocked, LookLocked, Tutorial] }
  - { type: UIVoidEventChannel, each: [OpenScreen, OpenPausingScreen, OpenPopup, OpenPausingPopup, CloseNonHud] }
  - { type: UiIdentifier, each: [Stick, Look, Jump, Counters] }
  - { type: UiGroupIdentifier, each: [Input, Stats] }
objects:
  - name: Pause
    components: [PauseManager: { IsGamePaused: IsGamePaused }]
  - name: Canvas
    components:
      - Canvas
      - UIController:
          HUD: HUD
          screenMap: { OpenScreen: Screen, OpenPausingScreen: PausingScreen }
          popupMap: { OpenPopup: Popup, OpenPausingPopup: PausingPopup }
          isPopupShowed: IsPopupShowed
          isScreenShowed: IsScreenShowed
          closeNonHudEvent: CloseNonHud
          playerMoveLocked: MoveLocked
          playerLookLocked: LookLocked
          tutorialDialogOpened: Tutorial
    children:
      - name: HUD
        components: [HUDController: { huds: [Stick, Look, Jump, Counters] }]
        children:
          - { name: Stick, components: [UIHud: { identifier: Stick, groupIdentifier: Input, soloInGroup: true }] }
          - { name: Look, components: [UIHud: { identifier: Look, groupIdentifier: Input }] }
          - { name: Jump, components: [UIHud: { identifier: Jump, groupIdentifier: Input }] }
          - { name: Counters, components: [UIHud: { identifier: Counters, groupIdentifier: Stats }] }
      - { name: Screen, components: [UIScreen] }
      - { name: PausingScreen, components: [UIScreen: { PauseGame: true }] }
      - { name: Popup, components: [UIPopup: { HideHUD: false }] }
      - { name: PausingPopup, components: [UIPopup: { PauseGame: true }] }
)";

struct Panels {
  // The game has to stay the first member: the references below are found in the running game, and
  // members are initialised in the order of their declaration.
  TestGame game{kPanels};
  UIController& controller = game.Get<UIController>("Canvas");
  HUDController& hud = game.Get<HUDController>("HUD");

  Panels() { game.Get<PauseManager>("Pause").Init(); }
  void Raise(std::string_view channel) { game.GetAsset<UIVoidEventChannel>(channel).Invoke(); }
  bool Flag(std::string_view name) { return game.GetAsset<BoolVariable>(name).Value(); }
  // Find throws when the path matches no single object, so a misspelt name ends the test instead
  // of reading as a closed panel.
  bool Active(std::string_view path) { return game.Find(path).IsActive(); }
};

TEST(UIController, PanelsStartClosedAndOneOfEachKindIsOpen) {
  Panels p;
  EXPECT_FALSE(p.Active("Screen"));
  EXPECT_FALSE(p.Active("Popup"));
  EXPECT_TRUE(p.Active("HUD"));
  p.Raise("OpenScreen");
  p.Raise("OpenPopup");
  EXPECT_TRUE(p.Active("Screen") && p.Active("Popup")) << "a screen and a popup are open together";
  // Opening a second screen closes the first, yet IsScreenShowed must end true. Clearing the flag
  // for the old screen after setting it for the new one would fail here.
  p.Raise("OpenPausingScreen");
  EXPECT_FALSE(p.Active("Screen")) << "the new screen closed the open one";
  EXPECT_TRUE(p.Active("PausingScreen"));
  EXPECT_TRUE(p.Flag("IsScreenShowed"));
  // One event closes both kinds of panel. PausingScreen is open at this point, so this way of
  // closing must lift the pause as well, not just hide the panel.
  p.Raise("CloseNonHud");
  EXPECT_FALSE(p.Active("PausingScreen") || p.Active("Popup"));
  EXPECT_FALSE(p.Flag("IsScreenShowed") || p.Flag("IsPopupShowed"));
  EXPECT_FALSE(p.Flag("IsGamePaused"));
}

TEST(UIController, EachLockHoldsUntilTheLastPanelThatSetItCloses) {
  // The screen and the popup share the same two locks, so both closing orders are tried. A lock
  // that the first closing simply cleared would free the player while the other panel was still
  // open.
  for (const bool popupFirst : {true, false}) {
    Panels p;
    p.Raise("OpenScreen");
    p.Raise("OpenPopup");
    if (popupFirst) {
      p.controller.ClosePopup();
    } else {
      p.controller.CloseScreen();
    }
    EXPECT_TRUE(p.Flag("MoveLocked") && p.Flag("LookLocked")) << "popup closed first: " << popupFirst;
    // One of these two calls meets a kind of panel that is already closed. It must do no harm:
    // both locks have to be free after the pair, whichever call had nothing to close.
    p.controller.CloseScreen();
    p.controller.ClosePopup();
    EXPECT_FALSE(p.Flag("MoveLocked") || p.Flag("LookLocked")) << "popup closed first: " << popupFirst;
  }
}

TEST(UIController, TheHudHidesWithAScreenAndOnlyAPausingScreenPauses) {
  Panels p;
  p.Raise("OpenScreen");
  EXPECT_FALSE(p.Active("HUD"));
  EXPECT_FALSE(p.Flag("IsGamePaused"));
  // The popup opens over the screen and outlives it. With HideHUD false it has no claim on the
  // HUD, so closing the screen is enough to bring the HUD back.
  p.Raise("OpenPopup");
  p.controller.CloseScreen();
  EXPECT_TRUE(p.Active("HUD")) << "the popup does not hide the HUD";
  p.Raise("OpenPausingScreen");
  EXPECT_TRUE(p.Flag("IsGamePaused"));
  EXPECT_EQ(Time::Scale(), 0);
  // Reopening the open screen must leave one pause in force, not two: the single CloseScreen below
  // has to resume the game.
  p.Raise("OpenPausingScreen");
  EXPECT_TRUE(p.Flag("IsGamePaused")) << "reopening undoes the pause and applies it again";
  p.controller.CloseScreen();
  EXPECT_FALSE(p.Flag("IsGamePaused"));
  EXPECT_TRUE(p.Active("HUD"));
}

TEST(UIController, TheGameStaysPausedWhilePausingPanelsAreOpen) {
  for (const bool popupFirst : {true, false}) {
    Panels p;
    // Both panels ask for the pause. The first to close must leave the time scale at 0, and only
    // the second may return it to 1.
    p.Raise("OpenPausingScreen");
    p.Raise("OpenPausingPopup");
    if (popupFirst) {
      p.controller.ClosePopup();
    } else {
      p.controller.CloseScreen();
    }
    EXPECT_TRUE(p.Flag("IsGamePaused")) << "popup closed first: " << popupFirst;
    EXPECT_EQ(Time::Scale(), 0);
    p.controller.CloseScreen();
    p.controller.ClosePopup();
    EXPECT_FALSE(p.Flag("IsGamePaused")) << "popup closed first: " << popupFirst;
    EXPECT_EQ(Time::Scale(), 1);
  }
}

TEST(UIController, ATutorialDialogKeepsTheLocksItOwns) {
  Panels p;
  // The order matters: MoveLocked is already true when the screen opens, so it has to outlast the
  // screen. LookLocked was not set beforehand and must be false once the screen has closed.
  p.game.GetAsset<BoolVariable>("Tutorial").SetValue(true);
  p.game.GetAsset<BoolVariable>("MoveLocked").SetValue(true);
  p.Raise("OpenScreen");
  p.controller.CloseScreen();
  EXPECT_TRUE(p.Flag("MoveLocked"));
  EXPECT_FALSE(p.Flag("LookLocked"));
}

TEST(HUDController, ASoloElementHidesTheRestOfItsGroupOnly) {
  Panels p;
  // Elements and groups are addressed by the index of their name, so the string must match the
  // identifier asset in the content.
  p.hud.ShowHUD(IndexGenerator::GetIndexForType("Stick"));
  EXPECT_TRUE(p.Active("Stick"));
  EXPECT_FALSE(p.Active("Look") || p.Active("Jump"));
  EXPECT_TRUE(p.Active("Counters"));
  p.hud.ShowGroup({.Show = true, .UIGroup = IndexGenerator::GetIndexForType("Input")});
  EXPECT_TRUE(p.Active("Look") && p.Active("Jump"));
  p.hud.ShowHUD(IndexGenerator::GetIndexForType("Look"));
  EXPECT_TRUE(p.Active("Stick")) << "an element that is not solo hides nothing";
  p.hud.ShowGroup({.Show = false, .UIGroup = IndexGenerator::GetIndexForType("Stats")});
  EXPECT_FALSE(p.Active("Counters"));
  EXPECT_TRUE(p.Active("Stick"));
  // No expectation follows, because it is enough that an unknown index neither throws nor logs an
  // error. An error left untaken fails the test when the game is destroyed.
  p.hud.HideHUD(12345);
}

constexpr std::string_view kCounters = R"(
assets:
  - { type: ObscuredLongVariable, each: [Gold, Income] }
  - { type: BoolVariable, each: [A, B] }
objects:
  - name: Canvas
    components: [Canvas]
    children:
      - { name: Gold, components: [RectTransform, Label, UILongCurrencyCounter: { textMesh: ., variable: Gold }] }
      - { name: Toggled, components: [RectTransform, ToggleUIElements: { boolVariables: [A, B] }] }
      - name: Income
        components: [RectTransform, Label, IncomeWidget: { incomeVariable: Income, text: ., coinIcon: Coin }]
        children: [{ name: Coin, components: [RectTransform, ui.Image] }]
)";

TEST(Counters, RedrawAtEachChangeAndWhenShownAgain) {
  TestGame game(kCounters);
  auto& gold = game.GetAsset<ObscuredLongVariable>("Gold");
  gold.SetValue(1500);
  EXPECT_EQ(game.Get<Label>("Gold").text, "1.5K");
  auto& income = game.GetAsset<ObscuredLongVariable>("Income");
  income.SetValue(20);
  EXPECT_EQ(game.Get<Label>("Income").text, "+20");
  // The income changes from 20 to 2000000 while the widget is inactive. The label must read "+2M"
  // once it is shown again, not the "+20" drawn before it was hidden.
  game.Find("Income").SetActive(false);
  income.SetValue(2000000);
  game.Find("Income").SetActive(true);
  EXPECT_EQ(game.Get<Label>("Income").text, "+2M");
}

// ToggleUIElements sits on the very object that it hides, so it must still react to the flags
// while that object is inactive. The last step sets B with A false: one true flag is enough.
TEST(Counters, ToggledElementsComeBackWhenAFlagTurnsTrueAgain) {
  TestGame game(kCounters);
  auto& a = game.GetAsset<BoolVariable>("A");
  EXPECT_FALSE(game.Find("Toggled").IsActive());
  a.SetValue(true);
  EXPECT_TRUE(game.Find("Toggled").IsActive());
  a.SetValue(false);
  EXPECT_FALSE(game.Find("Toggled").IsActive());
  game.GetAsset<BoolVariable>("B").SetValue(true);
  EXPECT_TRUE(game.Find("Toggled").IsActive());
}

// The translations of a term follow the order of the languages list, so the second entry of hello
// is the Russian one.
constexpr std::string_view kLanguages = R"(
languages: [English, Russian]
terms: { hello: [Hello, Привет] }
assets:
  - { type: LanguageContainer, name: En, Language: English, Name: English }
  - { type: LanguageContainer, name: Ru, Language: Russian, Name: Русский }
  - { type: LocalizationData, name: Languages, currentLanguageContainer: En, defaultLanguageContainer: En,
      LanguagesList: [En, Ru] }
objects:
  - { name: Empty }
)";

TEST(LocalizationData, TheChosenLanguageIsKeptAcrossARelaunch) {
  TestGame game(kLanguages);
  EXPECT_EQ(Localisation::Current().CurrentLanguage(), "English");
  int changes = 0;
  auto& data = game.GetAsset<LocalizationData>("Languages");
  data.OnCurrentLanguageChanged.AddListener(&game.owner, [&] { ++changes; });
  data.SetCurrentLanguageContainer(game.GetAsset<LanguageContainer>("Ru"));
  data.SetCurrentLanguageContainer(game.GetAsset<LanguageContainer>("Ru"));
  EXPECT_EQ(changes, 1) << "choosing the current language again changes nothing";
  EXPECT_EQ(Localisation::Current().Translate("hello"), "Привет");
  // The relaunch destroys the game that data was taken from, so the asset is fetched again
  // afterwards. The test asks for no save, so the choice must have been stored without one.
  game.Relaunch();
  EXPECT_EQ(Localisation::Current().CurrentLanguage(), "Russian");
  EXPECT_EQ(game.GetAsset<LocalizationData>("Languages").CurrentLanguageContainer()->Name, "Русский");
}

}  // namespace
}  // namespace shell
