/*
 * Checks where the game's camera ends up: blended between virtual cameras, held behind a target,
 * or moved by CameraClearance when scenery is in the way. The brain and follow tests build a small
 * scene, run frames and read the Main object that carries the CameraBrain. Two of the clearance
 * tests call Place directly with a look point, a direction and a time step, which lets them check
 * single steps. The last test runs the whole chain, from FollowCamera through the brain to the
 * fade of a mesh.
 */
#include "engine/camera/camera_rig.h"

#include "engine/render/render.h"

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
  // The first live camera is taken over without a blend: one frame puts Main exactly at Wide,
  // although blendTime is one second.
  game.Frames(1);
  EXPECT_EQ(main.Position(), Vec3(0, 10, 0));
  EXPECT_EQ(brain.FieldOfView(), 60);

  game.Find("Close").SetActive(true);
  game.Wait(0.5f);
  EXPECT_TRUE(brain.IsBlending());
  EXPECT_NEAR(main.Position().x, 5, 0.3f);  // halfway, by an eased curve that is symmetric
  EXPECT_NEAR(brain.FieldOfView(), 45, 2);
  // Together with the wait before it this makes 1.1 s, just past the blend time of 1 s, so the
  // values must now match Close exactly.
  game.Wait(0.6f);
  EXPECT_FALSE(brain.IsBlending());
  EXPECT_EQ(main.Position(), Vec3(10, 0, 0));
  EXPECT_EQ(brain.FieldOfView(), 30);

  // With Close off, Wide has the highest priority among the active cameras again, and the way back
  // takes a full blend too.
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
  // The camera stands at height 2 and looks at height 1 over 6 m, so it tilts down slightly: the
  // dot product is about 6 / sqrt(37) = 0.99.
  EXPECT_GT(Dot(main.Forward(), kForward), 0.9f);

  game.Find("Hero").SetPosition({0, 0, -6});  // the wall is now 3.5 m behind: closer than the camera would be
  game.Frames(1);
  // The near face of the wall is at z = -10 + 0.5 = -9.5, while the unhindered camera would stand
  // at -12. It must stop at least 0.2 m before the face, yet stay behind the hero at -6. Damping
  // is 0, so one frame is enough.
  EXPECT_GT(main.Position().z, -9.5f + 0.2f);
  EXPECT_LT(main.Position().z, -6.0f);
}

// A figure whose eyes are at 1.5 m, looked at from behind along -z; scenery of drawn shapes, colliders or both.
constexpr std::string_view kFigure = R"(
layers: [Ground]
objects:
  - name: Hero
    children: [{ name: Head, position: [0, 1.5, 0], components: [Mesh: { shape: Sphere, size: 0.5 }] }]
  - { name: Main, components: [CameraBrain] }
)";

TEST(CameraClearanceTest, StandsInFrontOfSceneryRisesOverItAndLooksPastPosts) {
  struct Case {
    const char* what;
    std::string scenery;
    float least, most;  // how far back from the eyes it may stand
    float lowest;       // how high above them, at least
  };
  const Vec3 look{0, 1.5f, 0}, back{0, 0, -1};
  // Both tall walls have their near face 4 - 0.25 = 3.75 m behind the eyes, which is the most the
  // camera may back off. The low wall ends at a height of 3, 1.5 above the eyes, and its near face
  // is only 1.25 m away, so a distance of 3.5 or more shows that the camera went over it.
  for (const auto& [what, scenery, least, most, lowest] : {
           Case{"nothing in the way", "", 6, 6, 0},
           Case{"the figure's own head", "", 6, 6, 0},
           Case{"a drawn wall too high to rise over",
                "  - { name: Wall, position: [0, 10, -4], components: [Mesh: { shape: Box, size: [30, 20, 0.5] }] }\n",
                3.5f, 3.75f, 0},
           Case{"a collider with nothing drawn",
                "  - { name: Wall, layer: Ground, position: [0, 10, -4], components: [BoxCollider: { size: [30, 20, "
                "0.5] }] }\n",
                3.25f, 3.75f, 0},
           Case{
               "a low wall close behind, risen over",
               "  - { name: Wall, position: [0, 1.5, -1.5], components: [Mesh: { shape: Box, size: [30, 3, 0.5] }] }\n",
               3.5f, 6, 2},
           Case{
               "a post on the way, looked past",
               "  - { name: Post, position: [0, 1.5, -3], components: [Mesh: { shape: Cylinder, size: [0.1, 3, 0.1] }] "
               "}\n",
               6, 6, 0},
       }) {
    SCOPED_TRACE(what);
    TestGame game(std::string(kFigure) + scenery);
    game.Frames(1);
    // A clearance remembers its distance between calls, so a new one for each case keeps the case
    // before from influencing the result.
    CameraClearance clearance;
    Vec3 forward;
    // The obstacles are left empty, yet the wall that has only a collider must still hold the
    // camera back. Hero is ignored because its own head surrounds the look point.
    const Vec3 at = clearance.Place(look, back, 6, 1.0f / 60,
                                    {.obstacles = {}, .ignore = {&game.Find("Hero")}, .radius = 0.45f}, forward);
    EXPECT_GE(Distance(at, look), least - 1e-3f);
    EXPECT_LE(Distance(at, look), most + 1e-3f);
    EXPECT_GE(at.y - look.y, lowest - 1e-3f);
    EXPECT_NEAR(Dot(forward, Normalized(look - at)), 1, 1e-4f);  // it looks at the eyes
  }
}

TEST(CameraClearanceTest, ComesInAtOnceAndGoesBackOutGently) {
  TestGame game(std::string(kFigure) +
                "  - { name: Wall, position: [0, 10, -4], components: [Mesh: { shape: Box, size: [30, 20, 0.5] }] }\n");
  game.Frames(1);
  const CameraClearance::Settings settings{.obstacles = {}, .ignore = {&game.Find("Hero")}, .damping = 0.2f};
  CameraClearance clearance;
  Vec3 forward;
  const Vec3 look{0, 1.5f, 0}, back{0, 0, -1};
  // Coming in is not damped: the very first call must already be in front of the wall.
  EXPECT_LT(Distance(clearance.Place(look, back, 6, 1.0f / 60, settings, forward), look), 3.75f);
  game.Find("Wall").SetActive(false);
  // The same clearance goes on from the distance it held. One step of 1/60 s with a damping of 0.2
  // s may cover only part of the way back to 6.
  const float next = Distance(clearance.Place(look, back, 6, 1.0f / 60, settings, forward), look);
  EXPECT_GT(next, 3.75f);
  EXPECT_LT(next, 5);
  // 120 steps of 1/60 s are 2 s, ten times the damping, which leaves next to nothing of the
  // remaining distance.
  for (int frame = 0; frame < 120; ++frame) clearance.Place(look, back, 6, 1.0f / 60, settings, forward);
  EXPECT_NEAR(Distance(clearance.Place(look, back, 6, 1.0f / 60, settings, forward), look), 6, 0.01f);
}

TEST(CameraClearanceTest, TheLiveCameraFadesWhatStandsBetweenItAndItsTarget) {
  TestGame game(std::string(kFigure) + R"(
  - { name: Follow, components: [FollowCamera: { target: Hero, distance: 6, height: 1.5, lookHeight: 1.5, damping: 0 }] }
  - { name: Post, position: [0, 1, -3], components: [Mesh: { shape: Cylinder, size: [0.2, 2, 0.2] }] }
  - { name: Aside, position: [3, 1, -3], components: [Mesh: { shape: Cylinder, size: [0.2, 2, 0.2] }] }
)");
  Mesh& post = game.Get<Mesh>("Post");
  game.Frames(2);
  EXPECT_GT(post.fade, 0.5f);
  // Aside is as far back as the post but 3 m to the side of the line of sight, so it must stay
  // whole.
  EXPECT_EQ(game.Get<Mesh>("Aside").fade, 0);
  EXPECT_NEAR(Distance(game.Find("Main").Position(), {0, 1.5f, -6}), 0, 1e-3f);  // looking past the post
  // Out of the way, it comes back whole, gently.
  game.Find("Post").SetPosition({3, 1, 3});
  game.Frames(3);
  // The fade must still be under way after three frames; a jump straight back to 0 would fail
  // here.
  EXPECT_GT(post.fade, 0);
  game.Wait(0.5f);
  EXPECT_EQ(post.fade, 0);
}

}  // namespace
}  // namespace tests
