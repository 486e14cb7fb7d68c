/*
 * Checks that hiding one of two swing buttons undoes only a push that button was holding, with
 * both buttons writing to the same input asset.
 */
#include "support/test_game.h"
#include "world/seats/seats.h"

namespace tests {
namespace {

TEST(SwingsInputButton, LetsGoWhenHiddenWhileHeld) {
  TestGame game(R"(
assets: [{ type: InputData, name: SwingInput }]
objects:
  - { name: Forward, components: [SwingsInputButton: { inputData: SwingInput, direction: 1 }] }
  - { name: Back, components: [SwingsInputButton: { inputData: SwingInput, direction: -1 }] }
)");
  auto& input = game.GetAsset<InputData>("SwingInput");
  game.Get<SwingsInputButton>("Forward").OnButtonState(true);
  EXPECT_FLOAT_EQ(input.move.x, 1);
  game.Find("Back").SetActive(false);
  EXPECT_FLOAT_EQ(input.move.x, 1) << "a button that was not held leaves the move alone";
  // No OnButtonState(false) is sent here: hiding the held button must itself take the move from 1
  // back to 0.
  game.Find("Forward").SetActive(false);
  EXPECT_FLOAT_EQ(input.move.x, 0);
}

}  // namespace
}  // namespace tests
