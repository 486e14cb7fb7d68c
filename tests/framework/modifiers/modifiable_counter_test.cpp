/*
 * Adds modifiers to counters and removes them again, both directly and through action assets, and
 * checks the variable that each counter writes its result to. A change to the modifiers makes the
 * counter start again from the variable's default value and apply the kinds in a fixed order.
 * Between changes it returns the value as it stands. Modifiers are recognised by GUID, so the
 * tests cover a GUID from the content, fresh ones and an unreadable one.
 */
#include "framework/modifiers/modifiable_counter.h"

#include "support/test_game.h"

namespace framework {
namespace {

using tests::TestGame;

// RemoveHaste uses the same action type as AddHaste and differs by leaving out add. Haste has no
// guid while Bonus has one, which the tests rely on. FieldCounter names two variables, and
// useObscuredValue picks FieldIncome over Income.
constexpr std::string_view kYaml = R"(
assets:
  - { type: FloatVariable, name: Speed, _defaultValue: 5 }
  - { type: FloatModifiableCounter, name: SpeedCounter, baseValueVariable: Speed }
  - { type: FloatModifierContainer, name: Haste, value: 2, calculationType: Multiply }
  - { type: SetFloatModifierAction, name: AddHaste, value: Haste, add: true, targetModifiable: SpeedCounter }
  - { type: SetFloatModifierAction, name: RemoveHaste, value: Haste, targetModifiable: SpeedCounter }
  - { type: LongVariable, name: Income, _defaultValue: 1 }
  - { type: ObscuredLongVariable, name: FieldIncome, _defaultValue: 10, saving: true }
  - type: LongModifiableCounter
    name: FieldCounter
    baseValueVariable: Income
    obscuredBaseValueVariable: FieldIncome
    useObscuredValue: true
  - { type: LongModifierContainer, name: Bonus, value: 5, guid: 0f8fad5b-d9cb-469f-a165-70867728950e }
  - { type: SetLongModifierAction, name: AddBonus, value: Bonus, add: true, targetModifiable: FieldCounter }
  - { type: RemoveLongModifierAction, name: RemoveBonus, value: Bonus, targetModifiable: FieldCounter }
objects: [{ name: Anchor }]
)";

// Gives each modifier a GUID of its own, so two with equal value and kind are still told apart on
// removal.
DefaultLongModifier Long(int64_t value, ModifierCalculationType kind) {
  DefaultLongModifier modifier;
  modifier.value = value;
  modifier.calculationType = kind;
  modifier.guid = Guid::New();
  return modifier;
}

TEST(ModifiableCounter, RecomputesFromTheDefaultOnlyAfterAChange) {
  TestGame game(kYaml);
  auto& speed = game.GetAsset<FloatVariable>("Speed");
  auto& counter = game.GetAsset<FloatModifiableCounter>("SpeedCounter");
  speed.SetValue(9);
  EXPECT_FLOAT_EQ(counter.GetCalculatedValue(), 9) << "not dirty: the stored value";

  // Adding marks the counter for recalculation: the default 5 times 2 is 10, and the 9 set by hand
  // is lost. The second Invoke adds the same container again, giving 5 * 2 * 2 = 20.
  game.GetAsset<ScriptableAction>("AddHaste").Invoke();
  EXPECT_FLOAT_EQ(speed.Value(), 10) << "from the default 5, not from 9";
  game.GetAsset<ScriptableAction>("AddHaste").Invoke();
  EXPECT_FLOAT_EQ(speed.Value(), 20);
  speed.SetValue(3);
  EXPECT_FLOAT_EQ(counter.GetCalculatedValue(), 3) << "a second read applies nothing again";

  // Both entries came from one container and share its GUID, so a single removal takes out the
  // pair and the value returns to 5. The 3 set by hand goes too, since removal also recalculates.
  game.GetAsset<ScriptableAction>("RemoveHaste").Invoke();
  EXPECT_FLOAT_EQ(speed.Value(), 5) << "one removal takes out both entries";
  EXPECT_FALSE(game.GetAsset<FloatModifierContainer>("Haste").guid.empty()) << "a fresh GUID is written back";
}

TEST(ModifiableCounter, KindsApplyInTheirFixedOrderAndRemovalKeepsTheOthers) {
  TestGame game(kYaml);
  auto& counter = game.GetAsset<LongModifiableCounter>("FieldCounter");
  auto& income = game.GetAsset<ObscuredLongVariable>("FieldIncome");
  const DefaultLongModifier times2 = Long(2, ModifierCalculationType::Multiply);
  const DefaultLongModifier plus5 = Long(5, ModifierCalculationType::Add);
  const DefaultLongModifier plus1 = Long(1, ModifierCalculationType::Add);
  // The multiplier goes in first on purpose. Applied in order of addition, the result would be 10
  // * 2 + 5 + 1 = 26 and not 32.
  counter.AddModifier(times2);
  counter.AddModifier(plus5);
  counter.AddModifier(plus1);
  EXPECT_EQ(counter.GetCalculatedValue(), 32) << "(10 + 5 + 1) * 2: adds first";
  EXPECT_EQ(income.Value(), 32) << "the protected variable holds it";
  EXPECT_EQ(game.GetAsset<LongVariable>("Income").Value(), 1);

  counter.RemoveModifier(plus5, false);
  // Without plus5 this is (10 + 1) * 2. Starting from the default 10 is what keeps earlier results
  // from piling up.
  EXPECT_EQ(counter.GetCalculatedValue(), 22);
  // This modifier has a new GUID that matches no entry.
  counter.RemoveModifier(Long(7, ModifierCalculationType::Add), false);
  EXPECT_EQ(counter.GetCalculatedValue(), 22) << "an unknown modifier removes nothing";

  game.GetAsset<ScriptableAction>("AddBonus").Invoke();
  // The variable is read without asking the counter first, so the action alone has to bring it up
  // to date: (10 + 1 + 5) * 2 = 32. Removing Bonus leads back to 22.
  EXPECT_EQ(income.Value(), 32);
  game.GetAsset<ScriptableAction>("RemoveBonus").Invoke();
  EXPECT_EQ(income.Value(), 22);
  EXPECT_EQ(game.GetAsset<LongModifierContainer>("Bonus").ModifierGuid().ToString(),
            "0f8fad5b-d9cb-469f-a165-70867728950e");
}

TEST(ModifiableCounter, ABadGuidTextIsAContentError) {
  try {
    TestGame game(R"(
assets: [{ type: LongModifierContainer, name: Bonus, guid: not-a-guid }]
objects: [{ name: Anchor }]
)");
    // Reached only if the constructor did not throw. Loading happens in the constructor, so the
    // error for the bad text is caught below and its message checked.
    ADD_FAILURE() << "the content loaded";
  } catch (const std::exception& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("expected a GUID"));
  }
}

}  // namespace
}  // namespace framework
