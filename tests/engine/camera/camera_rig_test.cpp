#include "engine/camera/camera_rig.h"

#include "support/test_game.h"

namespace tests {
namespace {

TEST(CameraBrainTest, BlendsToTheHighestPriorityCameraAndBackWhenItIsSwitchedOff) {
  TestGame game(R"(
objects:
  - { name: Wide, position: [0, 10, 0], components: [VirtualCamera: { priority: 10, fieldOfView: 60 }] }
  - { name: Close, position: [10, 0, 0], active: false, components: [VirtualCamera: { priority: 20, fieldOfView: 30 }] }
  - { name: Main, components: [CameraBrain: { blendTime: 1 }] }
)");
  SceneObject& main = game.Find("Main");
  auto& brain = game.Get<CameraBrain>("Main");
  game.Frames(1);
  EXPECT_EQ(main.Position(), Vec3(0, 10, 0));
  EXPECT_EQ(brain.FieldOfView(), 60);

  game.Find("Close").SetActive(true);
  game.Wait(0.5f);
  EXPECT_TRUE(brain.IsBlending());
  EXPECT_NEAR(main.Position().x, 5, 0.3f);  // halfway, by an eased curve that is symmetric
  EXPECT_NEAR(brain.FieldOfView(), 45, 2);
  game.Wait(0.6f);
  EXPECT_FALSE(brain.IsBlending());
  EXPECT_EQ(main.Position(), Vec3(10, 0, 0));
  EXPECT_EQ(brain.FieldOfView(), 30);

  game.Find("Close").SetActive(false);
  game.Wait(1.1f);
  EXPECT_EQ(brain.Live(), game.Find("Wide").Get<VirtualCamera>());
  EXPECT_EQ(main.Position(), Vec3(0, 10, 0));
}

TEST(FollowCameraTest, StaysBehindItsTargetAndInFrontOfWalls) {
  TestGame game(R"(
layers: [Ground]
objects:
  - { name: Hero, position: [0, 0, 0] }
  - { name: Follow, components: [FollowCamera: { target: Hero, distance: 6, height: 2, lookHeight: 1, damping: 0, obstacles: [Ground] }] }
  - { name: Main, components: [CameraBrain] }
  - { name: Wall, layer: Ground, position: [0, 2, -10], components: [BoxCollider: { size: [10, 10, 1] }] }
)");
  SceneObject& main = game.Find("Main");
  game.Frames(1);
  EXPECT_NEAR(Distance(main.Position(), Vec3(0, 2, -6)), 0, 1e-3f);
  EXPECT_GT(Dot(main.Forward(), kForward), 0.9f);

  game.Find("Hero").SetPosition({0, 0, -6});  // the wall is now 3.5 m behind: closer than the camera would be
  game.Frames(1);
  EXPECT_GT(main.Position().z, -9.5f + 0.2f);
  EXPECT_LT(main.Position().z, -6.0f);
}

}  // namespace
}  // namespace tests
