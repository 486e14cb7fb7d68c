/*
 * Presses the on-screen buttons of a car and a swing by calling their reactions, and checks the
 * InputData they fill. Both write to the same RideInput, so the swing stays inactive until the car
 * is hidden and only one of them writes at a time.
 */
#include "support/test_game.h"
#include "world/controls/input_data.h"

namespace tests {
namespace {

using namespace world;

constexpr std::string_view kButtons = R"(
assets: [{ type: InputData, name: RideInput }, { type: BoolVariable, name: Braking }]
objects:
  - { name: Car, components: [UICarInput: { inputData: RideInput, brakeHeld: Braking }] }
  - { name: Swing, active: false, components: [UISwingsInput: { inputData: RideInput }] }
)";

TEST(RideButtonsTest, EachButtonKeepsItsOwnPressSoThatOppositesCancelAndALetGoLeavesTheOther) {
  TestGame game(kButtons);
  auto& input = game.GetAsset<InputData>("RideInput");
  auto& car = game.Get<UICarInput>("Car");
  struct Case {
    bool left, right, forward, backward;
    Vec2 move;
  };
  // Left and right give -1 and 1 on x, backward and forward the same on y, and held opposites add
  // up to 0. A diagonal is not shortened: left with backward is (-1, -1). Each row sets all four
  // buttons, so no press carries over.
  for (const auto& [left, right, forward, backward, move] : {
           Case{false, false, false, false, {0, 0}},
           Case{true, false, false, false, {-1, 0}},
           Case{true, true, false, false, {0, 0}},
           Case{false, true, true, false, {1, 1}},
           Case{false, false, true, true, {0, 0}},
           Case{true, false, false, true, {-1, -1}},
       }) {
    car.LeftButtonPressReaction(left);
    car.RightButtonPressReaction(right);
    car.ForwardButtonPressReaction(forward);
    car.BackwardButtonPressReaction(backward);
    game.Frames();
    EXPECT_EQ(input.move, move) << left << right << forward << backward;
  }
  car.BrakeButtonPressReaction(true);
  game.Frames();
  EXPECT_TRUE(input.jump);
  EXPECT_TRUE(game.GetAsset<BoolVariable>("Braking").Value());
  // Hidden while held, the buttons let go.
  game.Find("Car").SetActive(false);
  // The last row left the car at (-1, -1). No frame runs after hiding, so the reset must happen
  // within SetActive itself.
  EXPECT_EQ(input.move, Vec2(0));
  EXPECT_FALSE(game.GetAsset<BoolVariable>("Braking").Value());

  game.Find("Swing").SetActive(true);
  auto& swing = game.Get<UISwingsInput>("Swing");
  swing.HandleLeftButtonPress(true);
  swing.HandleRightButtonPress(true);
  game.Frames();
  EXPECT_EQ(input.move, Vec2(0));
  // Right was not pressed again: its own press, kept while the two cancelled, now counts alone.
  swing.HandleLeftButtonPress(false);
  game.Frames();
  EXPECT_EQ(input.move, Vec2(1, 0));
  game.Find("Swing").SetActive(false);
  EXPECT_EQ(input.move, Vec2(0));
}

}  // namespace
}  // namespace tests
