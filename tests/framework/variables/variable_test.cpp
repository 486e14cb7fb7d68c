/*
 * Checks how variable assets load, announce changes and persist through the save document. Each
 * test launches a game from the same YAML, gets variables by name and compares what they return
 * with what SaveSystem holds under that name. Loading is lazy: the first read or write brings in
 * the stored or default value, and that load itself raises OnValueChanged, which the expected
 * counts include.
 */
#include "framework/variables/variable.h"

#include "support/test_game.h"

namespace framework {
namespace {

using ::testing::ElementsAre;
using tests::TestGame;

// Steps is the one entry of a value type without saving, for contrast with Coins. Gems gives no
// default, so a test can tell that its value came from the document. The default of Muted is a
// reference to the Music asset, not a truth value.
constexpr std::string_view kYaml = R"(
assets:
  - { type: IntVariable, name: Coins, _defaultValue: 5, saving: true }
  - { type: IntVariable, name: Steps, _defaultValue: 2 }
  - { type: ObscuredIntVariable, name: Gems, saving: true }
  - { type: ObscuredLongVariable, name: Gold, _defaultValue: 100, saving: true }
  - { type: BoolVariable, name: Music, _defaultValue: true, saving: true }
  - { type: InvertedBoolVariable, name: Muted, _defaultValue: Music, saving: true }
objects: [{ name: Anchor }]
)";

TEST(ScriptableVariable, AFirstReadLoadsTheDefaultAndWritesItBack) {
  TestGame game(kYaml);
  auto& coins = game.GetAsset<IntVariable>("Coins");
  int raised = 0;
  coins.OnValueChanged.AddListener(&game.owner, [&] { ++raised; });
  EXPECT_EQ(coins.Value(), 5);
  EXPECT_EQ(raised, 1);
  int stored = 0;
  // The read alone has put the default into the document under the variable's name; nothing has
  // called SetValue yet.
  EXPECT_TRUE(SaveSystem::Instance().TryGetInt("Coins", stored));
  EXPECT_EQ(stored, 5);

  coins.SetValue(5);
  EXPECT_EQ(raised, 1) << "an equal value raises nothing";
  coins.SetValue(9);
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(SaveSystem::Instance().TryGetInt("Coins", stored));
  EXPECT_EQ(stored, 9);
}

TEST(ScriptableVariable, AFirstWriteIsHeardAsTheLoadAndThenTheChange) {
  TestGame game(kYaml);
  auto& coins = game.GetAsset<IntVariable>("Coins");
  std::vector<int> heard;
  // The listener reads the value while the event is raised, so it records the state at that
  // moment: 5 from the load that SetValue sets off, then 8 once the new value is in place.
  coins.OnValueChanged.AddListener(&game.owner, [&] { heard.push_back(coins.Value()); });
  coins.SetValue(8);
  EXPECT_THAT(heard, ElementsAre(5, 8));
}

TEST(ScriptableVariable, SavingKeepsTheValueAcrossALaunchOnlyWhenTheDocumentIsSaved) {
  TestGame game(kYaml);
  game.GetAsset<IntVariable>("Coins").SetValue(7);
  game.GetAsset<IntVariable>("Steps").SetValue(40);
  // This is 2^53 + 1, the first whole number that a double cannot hold. Had it passed through a
  // double on the way to the text or back, it would return as 9007199254740992.
  game.GetAsset<ObscuredLongVariable>("Gold").SetValue(9007199254740993);
  game.Relaunch();
  EXPECT_EQ(game.GetAsset<IntVariable>("Coins").Value(), 5) << "nothing was saved";

  // The relaunch went back to the defaults, so the same values are set again, this time with a
  // Save before the next launch.
  game.GetAsset<IntVariable>("Coins").SetValue(7);
  game.GetAsset<IntVariable>("Steps").SetValue(40);
  game.GetAsset<ObscuredLongVariable>("Gold").SetValue(9007199254740993);
  SaveSystem::Instance().Save();
  game.Relaunch();
  EXPECT_EQ(game.GetAsset<IntVariable>("Coins").Value(), 7);
  EXPECT_EQ(game.GetAsset<IntVariable>("Steps").Value(), 2) << "a variable that does not save starts at its default";
  int steps = 0;
  EXPECT_FALSE(SaveSystem::Instance().TryGetInt("Steps", steps));
  EXPECT_EQ(game.GetAsset<ObscuredLongVariable>("Gold").Value(), 9007199254740993);
}

TEST(ScriptableVariable, AProtectedVariableTakesOverAPlainEntry) {
  TestGame game(kYaml);
  // The plain entry must be there before the first access to Gems, because that access is what
  // loads the variable.
  SaveSystem::Instance().SetInt("Gems", 30);
  auto& gems = game.GetAsset<ObscuredIntVariable>("Gems");
  EXPECT_EQ(gems.Value(), 30);
  gems.SetValue(31);
  int value = 0;
  // After the write the value is found in its protected form and no longer as a plain integer, so
  // the two cannot disagree.
  EXPECT_FALSE(SaveSystem::Instance().TryGetInt("Gems", value));
  EXPECT_TRUE(SaveSystem::Instance().TryGetObscuredInt("Gems", value));
  EXPECT_EQ(value, 31);
}

TEST(ScriptableVariable, AReferenceIsNeverSavedAndComesBackAtEachLoad) {
  TestGame game(kYaml);
  auto& muted = game.GetAsset<InvertedBoolVariable>("Muted");
  auto& music = game.GetAsset<BoolVariable>("Music");
  EXPECT_EQ(muted.Value().Get(), &music);
  muted.SetValue(nullptr);
  EXPECT_EQ(muted.Value().Get(), nullptr);
  // With no stored entry to read, an explicit load goes back to the default reference and replaces
  // the null set above.
  muted.Load();
  EXPECT_EQ(muted.Value().Get(), &music);
  bool flag = false;
  EXPECT_FALSE(SaveSystem::Instance().TryGetBool("Muted", flag));
}

TEST(ScriptableVariable, ResetLeavesTheDefaultInTheDocument) {
  TestGame game(kYaml);
  auto& coins = game.GetAsset<IntVariable>("Coins");
  coins.SetValue(12);
  int raised = 0;
  // The listener joins after SetValue, so the first load and the change to 12 are not counted, and
  // both calls heard belong to ResetValue.
  coins.OnValueChanged.AddListener(&game.owner, [&] { ++raised; });
  coins.ResetValue();
  EXPECT_EQ(raised, 2) << "once for the reset and once for the reload";
  int stored = 0;
  EXPECT_TRUE(SaveSystem::Instance().TryGetInt("Coins", stored));
  EXPECT_EQ(stored, 5);
  EXPECT_EQ(coins.Value(), 5);
}

}  // namespace
}  // namespace framework
