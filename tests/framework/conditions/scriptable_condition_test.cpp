/*
 * Evaluates condition assets directly and through ConditionListener components. FixedCondition
 * gives the answer set in the YAML and counts how often it was asked, which shows where And and Or
 * stop and how often a listener checks. Two listeners live in the scene from the start: Offer
 * deactivates its object on a false answer, and Watcher asks T1 again on each frame. Counts taken
 * from T1 therefore need a baseline.
 */
#include "framework/conditions/scriptable_condition.h"

#include "support/test_game.h"

namespace framework {
namespace {

using tests::TestGame;

/// A fixed answer that counts how often it was asked.
class FixedCondition final : public ScriptableCondition {
 public:
  // Makes answer settable from the YAML; entries that leave it out keep false. The counter asked
  // is not described, so content cannot set it.
  static void Describe(Schema<FixedCondition>& s) { s.Field("answer", &FixedCondition::answer); }
  bool Get() override {
    ++asked;
    return answer;
  }

  bool answer = false;
  int asked = 0;
};

// The T conditions answer true and the F conditions false. CanShortcut answers false here because
// Shortcut, its isShortcutAdded variable, defaults to true, and that is what sets off the listener
// on Offer.
constexpr std::string_view kYaml = R"(
assets:
  - { type: FixedCondition, name: T1, answer: true }
  - { type: FixedCondition, name: F2 }
  - { type: FixedCondition, name: T3, answer: true }
  - { type: FixedCondition, name: F1 }
  - { type: FixedCondition, name: T2, answer: true }
  - { type: FixedCondition, name: F3 }
  - { type: AndCondition, name: All, conditions: [T1, F2, T3] }
  - { type: OrCondition, name: Any, conditions: [F1, T2, F3] }
  - { type: AndCondition, name: NoneAll }
  - { type: OrCondition, name: NoneAny }
  - { type: BoolVariable, name: Shortcut, _defaultValue: true }
  - { type: CanAddShortcutCondition, name: CanShortcut, isShortcutAdded: Shortcut }
  - { type: IntVariable, name: Falses }
  - { type: IntVariable, name: Trues }
objects:
  - name: Offer
    components:
      - ConditionListener:
          condition: CanShortcut
          disableIfFalse: true
          OnConditionFalse: [Falses SetValue 1]
  - name: Watcher
    components:
      - ConditionListener: { condition: T1, refreshCooldown: 0, OnConditionTrue: [Trues SetValue 1] }
)";

TEST(ScriptableCondition, AndAndOrStopAtTheFirstDecidingAnswer) {
  // The YAML names FixedCondition, a type that exists only in this test, so it has to be
  // registered before the content loads.
  TestGame game(kYaml, {.addTypes = [](TypeList& types) { types.Add<FixedCondition>(); }});
  const auto asked = [&](std::string_view name) { return game.GetAsset<FixedCondition>(name).asked; };
  const int before = asked("T1");  // the watcher asks it too
  EXPECT_FALSE(game.GetAsset<ScriptableCondition>("All").Get());
  EXPECT_EQ(asked("T1") - before, 1);
  // All asks T1, gets false from F2 and never comes to T3. Any likewise passes F1 and stops at T2.
  // No listener uses these conditions, so their counts need no baseline.
  EXPECT_EQ(asked("F2"), 1);
  EXPECT_EQ(asked("T3"), 0);
  EXPECT_TRUE(game.GetAsset<ScriptableCondition>("Any").Get());
  EXPECT_EQ(asked("F1"), 1);
  EXPECT_EQ(asked("T2"), 1);
  EXPECT_EQ(asked("F3"), 0);
  // With no conditions, And answers true and Or answers false.
  EXPECT_TRUE(game.GetAsset<ScriptableCondition>("NoneAll").Get());
  EXPECT_FALSE(game.GetAsset<ScriptableCondition>("NoneAny").Get());
}

TEST(ConditionListener, AFalseAnswerRunsItsReactionsThenDeactivatesAndReactivationChecksAgain) {
  TestGame game(kYaml, {.addTypes = [](TypeList& types) { types.Add<FixedCondition>(); }});
  auto& falses = game.GetAsset<IntVariable>("Falses");
  // The listener has already checked during loading: its reaction set Falses to 1 and the object
  // was switched off.
  EXPECT_EQ(falses.Value(), 1);
  EXPECT_FALSE(game.Find("Offer").IsActiveSelf());
  // Back to 0, so that the 1 expected below can come only from a new check. That check happens
  // inside SetActive, as no frame is run before the result is read.
  falses.SetValue(0);
  game.Find("Offer").SetActive(true);
  EXPECT_EQ(falses.Value(), 1);
  EXPECT_FALSE(game.Find("Offer").IsActiveSelf());
}

TEST(ConditionListener, AZeroCooldownChecksEveryFrame) {
  TestGame game(kYaml, {.addTypes = [](TypeList& types) { types.Add<FixedCondition>(); }});
  auto& condition = game.GetAsset<FixedCondition>("T1");
  // Leaves out the checks made while the game was loading, so the difference is one for each of
  // the three frames.
  const int atEnable = condition.asked;
  game.Frames(3);
  EXPECT_EQ(condition.asked - atEnable, 3);
}

}  // namespace
}  // namespace framework
