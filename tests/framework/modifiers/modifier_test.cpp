/*
 * Pins down how modifiers change a number, both as a list and one at a time. The list tests build
 * modifiers with Make, add and remove them by GUID, and read the total from GetCalculatedValue.
 * The last test calls GetResult directly, where percent and whole-number rounding matter.
 */
#include "framework/modifiers/modifier.h"

#include <gmock/gmock.h>

namespace framework {
namespace {

using enum ModifierCalculationType;
using enum ModifierValueType;

DefaultLongModifier Make(ModifierCalculationType calculation, int64_t value, uint64_t id) {
  DefaultLongModifier modifier;
  modifier.calculationType = calculation;
  modifier.value = value;
  modifier.guid = {0, id};
  return modifier;
}

TEST(Modifiers, ApplyAddsBeforeMultipliesWhateverTheOrderAdded) {
  ModifierLists<int64_t> lists;
  const auto twice = Make(Multiply, 2, 1), plusFive = Make(Add, 5, 2), minusOne = Make(Subtract, 1, 3);
  lists.AddModifier(twice);
  lists.AddModifier(plusFive);
  EXPECT_EQ(lists.GetCalculatedValue(10), 30);
  lists.AddModifier(plusFive);
  lists.AddModifier(minusOne);
  // Sums come before the factor, so this is (10 + 5 + 5 - 1) * 2 = 38.
  EXPECT_EQ(lists.GetCalculatedValue(10), 38);
  lists.RemoveModifier(plusFive, false);
  EXPECT_EQ(lists.GetCalculatedValue(10), 18) << "every entry with that GUID goes";
  EXPECT_TRUE(lists.isDirty);
}

TEST(Modifiers, AUniqueRemovalTakesOnlyTheFirstEntryWithThatGuid) {
  ModifierLists<int64_t> lists;
  const auto plusFive = Make(Add, 5, 1), plusSeven = Make(Add, 7, 2);
  lists.AddModifier(plusFive);
  lists.AddModifier(plusSeven);
  lists.AddModifier(plusFive);
  lists.RemoveModifier(plusFive, true);
  EXPECT_EQ(lists.GetCalculatedValue(10), 22);
  lists.RemoveModifier(plusFive, false);
  EXPECT_EQ(lists.GetCalculatedValue(10), 17);
  lists.RemoveModifier(plusSeven, false);
  EXPECT_EQ(lists.GetCalculatedValue(10), 10);
}

TEST(Modifiers, CalculateEachKindAsWritten) {
  struct Case {
    int64_t v, p;
    ModifierCalculationType calculation;
    ModifierValueType type;
    int64_t result;
  };
  // For whole numbers a percent is value / 100 * percent, divided first: 200 and 2 give 4, so
  // Multiply yields 800, while 99 / 100 is 0 and adds nothing. Dividing by a parameter of 0 or -2
  // gives -1, yet 99 with 5 percent gives 0, because there only the portion is zero.
  const Case cases[] = {
      {200, 10, Add, Percent, 220},  {200, 2, Multiply, Percent, 800},
      {200, 2, Divide, Percent, 50}, {99, 50, Add, Percent, 99},
      {99, 5, Divide, Percent, 0},   {10, 0, Divide, Value, -1},
      {10, -2, Divide, Percent, -1}, {7, 2, Divide, Value, 3},
      {10, 3, Subtract, Value, 7},   {10, 1, static_cast<ModifierCalculationType>(4), Value, -1},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(ModifiersCalculation::GetResult(test.v, test.p, test.calculation, test.type), test.result)
        << test.v << " " << test.p;
  }
  EXPECT_FLOAT_EQ(ModifiersCalculation::GetResult(200.0f, 2.0f, Multiply, Percent), 800.0f);
  EXPECT_FLOAT_EQ(ModifiersCalculation::GetResult(10.0f, 0.0f, Divide, Value), -1.0f);
}

}  // namespace
}  // namespace framework
