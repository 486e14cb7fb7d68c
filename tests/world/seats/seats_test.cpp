/*
 * Swings a seat on a hinge in the physics simulation and compares how wide it goes with a button
 * held and without. Input passes from InputData to SwingsController, which heeds it only while
 * told to listen, and the result is read back as the hinge's angle.
 */
#include "world/seats/seats.h"

#include "support/test_game.h"
#include "world/controls/input_data.h"

namespace tests {
namespace {

using world::InputData;
using world::SwingsController;

/// The shipped swing's body and controller, alone: a seat hung 2 m under a hinge across x.
constexpr std::string_view kSwing = R"(
assets:
  - { type: InputData, name: SwingInput }
objects:
  - name: Body
    position: [0, 2.6, 0]
    components:
      - Rigidbody: { mass: 1, angularDrag: 0.05 }
      - HingeJoint: { axis: [1, 0, 0], limits: true, minAngle: -80, maxAngle: 80 }
      - SwingsController: { inputData: SwingInput, body: ., joint: ., impulseStrength: 0.5, impulseByVelocityMultiplier: 1.6, angleLimits: 80, jointSpring: 6, jointDamper: 0.3 }
      - BoxCollider: { size: [1.0, 1.2, 1.0], center: [0, -1.6, 0] }
)";

/// The widest angle either way over `seconds`, sampled every frame.
float Widest(TestGame& game, float seconds) {
  // Counts both sides alike, so -30 is as wide as 30. Running this moves the game on, so
  // successive calls cover successive stretches of time.
  float widest = 0;
  for (int frame = 0; frame < RoundToInt(seconds * 60); ++frame) {
    game.Frames(1);
    widest = std::max(widest, std::abs(game.Get<HingeJoint>("Body").Angle()));
  }
  return widest;
}

TEST(SwingsControllerTest, AButtonHeldPumpsItHigherAndItSettlesWithoutOne) {
  TestGame game(kSwing);
  auto& swing = game.Get<SwingsController>("Body");
  auto& input = game.GetAsset<InputData>("SwingInput");
  game.Wait(0.5f);
  EXPECT_LT(Widest(game, 2), 0.5f) << "nobody sits on it, so it hangs still";

  for (const float direction : {1.0f, -1.0f}) {
    swing.SetListenToInput(true);
    input.OnMove({direction, 0});
    const float early = Widest(game, 3);
    // Covers seconds 3 to 7 of the same push, so a wider swing here means the held button keeps
    // adding to it.
    const float later = Widest(game, 4);
    EXPECT_GT(early, 5.0f) << "direction " << direction;
    EXPECT_GT(later, early) << "direction " << direction;

    input.OnMove({0, 0});
    swing.SetListenToInput(false);
    game.Wait(20);
    // Measured against this direction's own peak: after 40 degrees it must be under 10. The long
    // wait also lets the second direction start from a nearly still seat.
    EXPECT_LT(Widest(game, 2), later / 4) << "direction " << direction;
  }
}

}  // namespace
}  // namespace tests
