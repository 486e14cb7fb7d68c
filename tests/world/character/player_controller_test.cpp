/*
 * Feeds the player controller through the shared InputData asset and checks the body, figure and
 * camera that come of it. A test writes a stick, jump or look, runs frames at 60 a second, then
 * reads the hero's transform, the controller, the Animator flags or the shared variables. Stick
 * and look keep their last value until written again, and the steps of one test build on the yaw,
 * height and locks left by the steps before, so their order matters.
 */
#include "world/character/player_controller.h"

#include "support/test_game.h"

namespace tests {
namespace {

using world::InputData;
using world::KelvanPlayerController;

/// The shipped player's assets, a floor, and a player with its own capsule, figure and follow root.
constexpr std::string_view kMeadow = R"(
objects:
  - { name: Floor, layer: Ground, position: [0, -0.5, 0], components: [BoxCollider: { size: [60, 1, 60] }] }
  - name: Hero
    layer: Player
    components:
      - CharacterMover
      - KelvanPlayerController:
          characterVisual: ./Figure
          cameraDistance: CameraDistance
          isThirdPersonViewActive: IsThirdPersonViewActive
          firstPersonBottomClamp: -60
          CameraFollowRoot: ./Root
          GroundLayers: [Ground]
          animator: ./Figure
          settingsCameraDistance: SettingsCameraDistance
          isGamePaused: IsGamePaused
          inputData: InputData
          isMobile: IsMobile
          playerSpeedCounter: PlayerSpeedCounter
          playerMoveLocked: PlayerMoveLocked
          playerRotateLocked: PlayerRotateLocked
          playerLookLocked: PlayerLookLocked
          playerInteractionLocked: PlayerInteractionLocked
    children:
      - { name: Figure, template: Character, components: [Animator: { controller: CharacterAnimator }, CharacterAnimationEvents: { controller: .. }] }
      - { name: Root, position: [0, 1.5, 0] }
)";

class PlayerControllerTest : public ::testing::Test {
 protected:
  PlayerControllerTest() {
    // The pitch test relies on this flag: with it on, a look of 30 turns the camera 30 degrees in
    // one frame.
    game.GetAsset<BoolVariable>("IsMobile").SetValue(true);
    game.Frames(10);  // settles on the floor
  }

  [[nodiscard]] SceneObject& Hero() const { return game.Find("Hero"); }
  [[nodiscard]] KelvanPlayerController& Controller() const { return game.Get<KelvanPlayerController>("Hero"); }
  [[nodiscard]] InputData& Input() const { return game.GetAsset<InputData>("InputData"); }
  /// Runs frames and gives the highest point reached.
  float Highest(int frames) {
    // Starts from the present height, so a body that only falls gives that height back. The frames
    // run are spent: two calls in a row measure two successive stretches, not the same one twice.
    float top = Hero().Position().y;
    for (int i = 0; i < frames; ++i) {
      game.Frames();
      top = std::max(top, Hero().Position().y);
    }
    return top;
  }

  // Built before the constructor's body runs, which already uses it, and anew for each test. The
  // shipped content supplies assets that kMeadow names without declaring, such as InputData and
  // the locks.
  TestGame game{kMeadow, {.shippedContent = true}};
};

TEST_F(PlayerControllerTest, TheStickDeflectionSetsTheSpeedAndTheBodyFacesTheWay) {
  const float speed = game.GetAsset<FloatVariable>("PlayerSpeed").Value();
  struct Case {
    Vec2 stick;
    Vec3 along;
    float share;
  };
  // Sixty frames are one second, so the metres covered equal the speed: a stick of 0.5 to the
  // right gives half of PlayerSpeed. Rest has to come last, after the walk to the right, for the
  // final yaw check to find 90.
  for (const Case& c : {Case{{0, 1}, kForward, 1}, Case{{0.5f, 0}, kRight, 0.5f}, Case{{0, 0}, kForward, 0}}) {
    const Vec3 start = Hero().Position();
    Input().OnMove(c.stick);
    game.Frames(60);
    const Vec3 moved = Hero().Position() - start;
    EXPECT_NEAR(Dot(moved, c.along), speed * c.share, 0.25f) << c.stick.x << "," << c.stick.y;
    EXPECT_NEAR(moved.y, 0, 0.05f);
    EXPECT_TRUE(Controller().Grounded());
  }
  // Standing still keeps the last yaw: it faced right.
  EXPECT_NEAR(Hero().Angles().y, 90, 3);
}

TEST_F(PlayerControllerTest, AJumpReachesItsHeightAndAHeldJumpWaitsForTheTimeoutAfterLanding) {
  Input().OnJump(true);
  const float ground = Hero().Position().y;
  EXPECT_NEAR(Highest(60) - ground, 1.2f, 0.15f);
  EXPECT_TRUE(Controller().Grounded());
  EXPECT_FALSE(Input().jump) << "the airborne mover clears the request";

  // Landed: a new request waits half a second.
  Input().OnJump(true);
  EXPECT_LT(Highest(20) - ground, 0.05f);
  // These are frames 21 to 60 after the request. It was made once and not repeated, so the jump
  // seen here is the waiting one.
  EXPECT_GT(Highest(40) - ground, 1);
}

TEST_F(PlayerControllerTest, TheFigureFallsOnlyAfterTheFallTimeoutInTheAirAndStandsOnLanding) {
  auto& figure = game.Get<engine::Animator>("Hero/Figure");
  EXPECT_TRUE(figure.GetBool("Grounded"));
  Input().OnJump(true);
  game.Frames(6);  // 0.1 s up: under the 0.15 s fall timeout
  EXPECT_FALSE(figure.GetBool("Grounded"));
  EXPECT_FALSE(figure.GetBool("FreeFall"));
  // Now 18 frames, or 0.3 s, since the request: past the timeout, so the fall flag is up.
  game.Frames(12);
  EXPECT_TRUE(figure.GetBool("FreeFall"));
  game.Frames(60);
  EXPECT_TRUE(figure.GetBool("Grounded"));
  EXPECT_FALSE(figure.GetBool("FreeFall"));
  EXPECT_EQ(figure.CurrentState(), "Idle");
}

TEST_F(PlayerControllerTest, TheMoveLockHoldsTheBodyEvenInTheAirAndTheFallResumesAfter) {
  Input().OnJump(true);
  game.Frames(20);
  const Vec3 held = Hero().Position();
  // On the ground the checks below would prove nothing about gravity, so the test stops here
  // unless the body is well up.
  ASSERT_GT(held.y, 0.5f);
  game.GetAsset<BoolVariable>("PlayerMoveLocked").SetValue(true);
  Input().OnMove({0, 1});
  game.Frames(30);
  EXPECT_EQ(Hero().Position(), held);
  game.GetAsset<BoolVariable>("PlayerMoveLocked").SetValue(false);
  game.Frames(2);
  // Two frames from rest would drop it only about a centimetre at 10 m/s². More than 0.1 m takes a
  // speed of some 3 m/s, which must have built up under the lock.
  EXPECT_LT(Hero().Position().y, held.y - 0.1f) << "falls with the speed gathered meanwhile";
}

TEST_F(PlayerControllerTest, PitchStaysWithinTheClampsOfTheViewAndLookLockAndIsActiveAreHonoured) {
  Input().OnLook({0, -500});
  game.Frames();
  EXPECT_FLOAT_EQ(Controller().CameraPitch(), -15);
  // The pitch is stored clamped: from -15, adding 500 ends at the upper limit of 70. Had the
  // excess of the first look been kept, -500 + 500 would give about 0.
  Input().OnLook({30, 500});
  game.Frames();
  EXPECT_FLOAT_EQ(Controller().CameraPitch(), 70);
  EXPECT_FLOAT_EQ(Controller().CameraYaw(), 30);

  // No sideways look here, so the yaw stays at 30 for the last check. The lower limit of -60 comes
  // from firstPersonBottomClamp in kMeadow.
  Input().OnLook({0, -500});
  game.GetAsset<BoolVariable>("IsThirdPersonViewActive").SetValue(false);
  game.Frames();
  EXPECT_FLOAT_EQ(Controller().CameraPitch(), -60);
  EXPECT_FALSE(game.Find("Hero/Figure").IsActiveSelf()) << "the body is hidden in first person";
  EXPECT_FLOAT_EQ(game.GetAsset<FloatVariable>("CameraDistance").Value(), 0);

  // Another mover owns the body: the camera turns, the body neither falls nor moves.
  Controller().IsActive = false;
  Hero().SetPosition({0, 3, 0});
  Input().OnMove({0, 1});
  Input().OnLook({10, 0});
  // The look of 10 is added again in each of the 30 frames, which makes the 300 degrees expected
  // below.
  game.Frames(30);
  EXPECT_EQ(Hero().Position(), Vec3(0, 3, 0));
  EXPECT_FLOAT_EQ(Controller().CameraYaw(), 30 + 300);
}

}  // namespace
}  // namespace tests
