/*
 * Clicks a save button and checks that it saves at most once in six seconds, and that a label
 * shows the last save and the count.
 */
#include "framework/save/save_components.h"

#include "support/test_game.h"

namespace tests {
namespace {

constexpr std::string_view kScene = R"(
objects:
  - name: Canvas
    components: [Canvas]
    children:
      - { name: Save, components: [RectTransform: { size: [200, 80] }, ui.Image, Button, UISaveButton] }
      - { name: Info, components: [RectTransform: { size: [400, 80] }, Label, UISaveInfo] }
)";

TEST(SaveComponents, TheButtonSavesAtMostOnceInSixSecondsAndTheReadOutFollows) {
  TestGame game(kScene);
  SaveSystem& saves = SaveSystem::Instance();
  const Label& info = game.Get<Label>("Info");
  EXPECT_EQ(info.Shown(), "NOT SAVED (0)");

  Button& button = game.Get<Button>("Save");
  const int before = saves.SavesCount;
  button.onClick.Invoke();
  game.Wait(3);
  button.onClick.Invoke();
  EXPECT_EQ(saves.SavesCount, before + 1) << "a second click within six seconds does nothing";
  // This makes 6.5 seconds since the first save but only 3.5 since the refused click, so a refused
  // click does not start the wait anew.
  game.Wait(3.5f);
  button.onClick.Invoke();
  EXPECT_EQ(saves.SavesCount, before + 2);

  game.Frames(2);
  EXPECT_EQ(info.Shown(), fmt::format("{} ({})", saves.LastSave().ToString(), saves.SavesCount));
}

}  // namespace
}  // namespace tests
