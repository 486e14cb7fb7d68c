/*
 * Builds a game from a short YAML asset list, invokes action assets by name and checks what they
 * leave behind: variable values, analytics lines, saved flags and channel commands. A Fixture per
 * test installs recording analytics before the content loads, so reports made by an action end up
 * in a list of text lines. Actions reach their targets through the asset references in the YAML,
 * and the tests then read the same assets back from the game.
 */
#include "framework/actions/scriptable_action.h"

#include "framework/support/failing_action.h"
#include "framework/support/recording_analytics.h"
#include "support/test_game.h"

namespace framework {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using tests::FailingAction;
using tests::RecordingAnalytics;
using tests::TestGame;

// Assets refer to one another by name: GemsForReview points to GemCurrency, which points to Gems,
// where the 50 finally lands. The order inside Grant matters to its test, because Broken stands
// between an entry that must have run and one that must not.
constexpr std::string_view kYaml = R"(
assets:
  - { type: ObscuredIntVariable, name: Gems, _defaultValue: 100, saving: true }
  - { type: ObscuredLongVariable, name: Gold, _defaultValue: 10, saving: true }
  - { type: CurrencyDefinition, name: GemCurrency, playerAmount: Gems }
  - { type: LongCurrencyDefinition, name: GoldCurrency, playerAmount: Gold }
  - { type: AddCurrencyScriptableAction, name: GemsForReview, value: 50, definition: GemCurrency }
  - { type: AddLongCurrencyScriptableAction, name: GoldFine, value: -20, definition: GoldCurrency }
  - { type: BoolVariable, name: Sound, _defaultValue: true, saving: true }
  - { type: ToggleBoolVariableAction, name: ToggleSound, variable: Sound }
  - { type: FailingAction, name: Broken }
  - { type: CompositeAction, name: Grant, actions: [GoldFine, Broken, ToggleSound] }
  - { type: LongVariable, name: Income }
  - { type: FloatVariable, name: Speed }
  - { type: HalveLongVariable, name: HalveIncome, targetVariable: Income }
  - { type: MultiplyLongVariable, name: MultiplyIncome, targetVariable: Income }
  - { type: HalveFloatVariable, name: HalveSpeed, targetVariable: Speed }
  - { type: UiGroupIdentifier, name: Shops }
  - { type: UIGroupEventChannel, name: GroupCommands }
  - { type: UIGroupAction, name: ShowShops, groupIdentifier: Shops, show: true, eventChannel: GroupCommands }
  - { type: ShortcutAction, name: Shortcut }
objects: [{ name: Anchor }]
)";

// The order of the members matters. They are initialised from top to bottom, and the beforeLoad
// callback reads recording while game is still being constructed, so recording has to come first.
// The callback captures this, which ties it to the address of this Fixture.
struct Fixture {
  std::shared_ptr<RecordingAnalytics> recording = std::make_shared<RecordingAnalytics>();
  TestGame game{kYaml,
                {.addTypes = [](TypeList& types) { types.Add<FailingAction>(); },
                 .beforeLoad =
                     [this] {
                       // One object serves as both providers, so a single list holds the lines of
                       // both in the order they were made. The prefixes "game" and "app" tell them
                       // apart.
                       Runtime::Current().Provide<GameAnalytics>(recording);
                       Runtime::Current().Provide<AppAnalytics>(recording);
                       ServiceLocator::SetService(std::make_shared<AnalyticsService>());
                     }}};

  // Returns the recorded lines that start with the prefix and empties the whole record, including
  // lines that did not match. A second call therefore sees just what was reported in between, and
  // asking for two prefixes in a row would find nothing for the second.
  std::vector<std::string> Lines(std::string_view prefix) {
    std::vector<std::string> found;
    // The range-for keeps the vector returned by std::exchange alive for the loop, while the
    // recorder already holds an empty one.
    for (const std::string& line : std::exchange(recording->lines, {})) {
      if (line.starts_with(prefix)) found.push_back(line);
    }
    return found;
  }
};

TEST(ScriptableAction, AddingGemsChangesTheBalanceOnceAndReportsAGemSource) {
  Fixture f;
  auto& gems = f.game.GetAsset<ObscuredIntVariable>("Gems");
  EXPECT_EQ(gems.Value(), 100);
  int changes = 0;
  // Added after the first read of the value, so the count covers the single change from 100 to
  // 150.
  gems.OnValueChanged.AddListener(&f.game.owner, [&] { ++changes; });
  f.game.GetAsset<ScriptableAction>("GemsForReview").Invoke();
  EXPECT_EQ(gems.Value(), 150);
  EXPECT_EQ(changes, 1);
  // The 1 is the code of ResourceFlowType::Source; then come the currency, the amount 50, the item
  // type and the name of the action as item id. ElementsAre also fails if the gain were reported
  // twice.
  EXPECT_THAT(f.Lines("game resource"), ElementsAre("game resource 1 GEMS 50 ACTION GemsForReview"));
}

// GoldFine runs first and takes 10 to 10 - 20 = -10. Broken then throws, and the exception leaves
// through the Invoke of Grant, so ToggleSound is not reached. What ran before the failure is not
// rolled back.
TEST(ScriptableAction, ACompositeStopsAtTheFirstFailingEntry) {
  Fixture f;
  EXPECT_ANY_THROW(f.game.GetAsset<ScriptableAction>("Grant").Invoke());
  EXPECT_EQ(f.game.GetAsset<ObscuredLongVariable>("Gold").Value(), -10) << "nothing clamps a balance";
  EXPECT_TRUE(f.game.GetAsset<BoolVariable>("Sound").Value()) << "the entry after the failure did not run";
}

TEST(ScriptableAction, TogglingASavingFlagWritesItThroughAndTwiceRestoresIt) {
  Fixture f;
  auto& toggle = f.game.GetAsset<ScriptableAction>("ToggleSound");
  toggle.Invoke();
  // Starts as the opposite of the expected answer, so a lookup that left it untouched would be
  // noticed. The second lookup gets the same effect from the false left by the first. No Save call
  // is needed in between: the toggle itself puts the flag under the asset's name.
  bool stored = true;
  EXPECT_TRUE(SaveSystem::Instance().TryGetBool("Sound", stored));
  EXPECT_FALSE(stored);
  toggle.Invoke();
  EXPECT_TRUE(SaveSystem::Instance().TryGetBool("Sound", stored));
  EXPECT_TRUE(stored);
}

TEST(ScriptableAction, ScalingActionsTruncateWrapAndGiveZeroForAWholeDivisionByZero) {
  struct Case {
    std::string_view action;
    int64_t start, by, expected;
  };
  // HalveIncome divides by its value and cuts toward zero: 7 / 2 is 3 and -7 / 2 is -3. Plain C++
  // leaves the next two divisions undefined, yet the action must give 0 for a zero divisor and
  // INT64_MIN for INT64_MIN / -1, whose true result 2^63 does not fit. INT64_MAX * 2 is 2^64 - 2,
  // which wraps to -2.
  const Case cases[] = {
      {"HalveIncome", 7, 2, 3},
      {"HalveIncome", -7, 2, -3},
      {"HalveIncome", 7, 0, 0},
      {"HalveIncome", INT64_MIN, -1, INT64_MIN},
      {"MultiplyIncome", INT64_MAX, 2, -2},
  };
  Fixture f;
  auto& income = f.game.GetAsset<LongVariable>("Income");
  for (const Case& c : cases) {
    auto& action = f.game.GetAsset<LongScriptableAction>(c.action);
    // The divisor or factor and the start value are both set for each row, since the rows share
    // one Income and the action overwrites it.
    action.value = c.by;
    income.SetValue(c.start);
    action.Invoke();
    EXPECT_EQ(income.Value(), c.expected) << c.action << " " << c.start << " by " << c.by;
  }
  auto& speed = f.game.GetAsset<FloatVariable>("Speed");
  auto& halve = f.game.GetAsset<FloatScriptableAction>("HalveSpeed");
  speed.SetValue(3);
  halve.value = 4;
  halve.Invoke();
  EXPECT_FLOAT_EQ(speed.Value(), 0.75f) << "divides by the value, not by 2";
}

TEST(ScriptableAction, AGroupActionRaisesTheGroupsIdAndAShortcutDoesNothingUntilAnswered) {
  Fixture f;
  std::vector<std::pair<bool, int>> commands;
  f.game.GetAsset<UIGroupEventChannel>("GroupCommands").AddListener(&f.game.owner, [&](const UIGroupCommand& c) {
    commands.emplace_back(c.Show, c.UIGroup);
  });
  f.game.GetAsset<ScriptableAction>("ShowShops").Invoke();
  // Shops has no stored id in the YAML, so the command carries the hash of its name.
  EXPECT_THAT(commands, ElementsAre(std::pair(true, IndexGenerator::GetIndexForType("Shops"))));

  // Drops what was recorded up to here, so a line found afterwards can come from the shortcut
  // action alone.
  f.recording->lines.clear();
  f.game.GetAsset<ScriptableAction>("Shortcut").Invoke();
  EXPECT_THAT(f.recording->lines, IsEmpty());
}

}  // namespace
}  // namespace framework
