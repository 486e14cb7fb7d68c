/*
 * Generates a staircase and a cube tower from components set up in YAML and checks the position
 * and colour of the pieces, along with the hue function that both use.
 */
#include "world/authoring/scenery_tools.h"

#include "support/test_game.h"

namespace tests {
namespace {

using world::HueColor;
using world::RainbowStaircase;
using world::TowerGenerator;

TEST(SceneryToolsTest, StairsRiseStepByStepRoundTheColourWheel) {
  TestGame game(R"(
objects:
  - { name: Stairs, position: [5, 0, 0], components: [RainbowStaircase: { steps: 4, stepHeight: 0.5, stepSpacing: 0.1, stepDepth: 1 }] }
)");
  game.Get<RainbowStaircase>("Stairs").CreateStairs();
  const SceneObject& stairs = game.Find("Stairs");
  ASSERT_EQ(stairs.Children().size(), 4u);
  const SceneObject& third = *stairs.Children()[2];
  EXPECT_EQ(third.Name(), "Step_2");
  // Step 2 rises by 2 × (0.5 + 0.1) = 1.2 and goes forward by 2 × 1. Its x is the 5 of the parent,
  // and its hue is 2 / 4 = 0.5.
  EXPECT_NEAR(third.Position().y, 1.2f, 1e-5f);
  EXPECT_NEAR(third.Position().z, 2, 1e-5f);
  EXPECT_EQ(third.Position().x, 5);
  EXPECT_EQ(third.Get<Mesh>()->color, HueColor(0.5f));
}

TEST(SceneryToolsTest, HuesGoRoundTheWheel) {
  // Hues 0 and 1 both give red, since the wheel closes on itself.
  const struct {
    float hue;
    Color color;
  } cases[] = {
      {0, {1, 0, 0, 1}}, {1.0f / 6, {1, 1, 0, 1}}, {0.5f, {0, 1, 1, 1}}, {4.0f / 6, {0, 0, 1, 1}}, {1, {1, 0, 0, 1}}};
  for (const auto& [hue, color] : cases) EXPECT_EQ(HueColor(hue), color) << hue;
}

TEST(SceneryToolsTest, TowerCubesStayInTheirColumnUnderTheContainer) {
  TestGame game(R"(
objects:
  - { name: Box }
  - { name: Tower, components: [TowerGenerator: { Container: Box, cubeCount: 30, cubeSize: 0.5, towerHeight: 8 }] }
)");
  game.Get<TowerGenerator>("Tower").GenerateTower();
  const SceneObject& box = game.Find("Box");
  ASSERT_EQ(box.Children().size(), 30u);
  for (const SceneObject* cube : box.Children()) {
    // The column's height is 8 cubes × 0.5 = 4, which also scales the hue: a cube at y = 2 gets
    // hue 0.5.
    const Vec3 at = cube->Position();
    EXPECT_LE(std::abs(at.x), 0.5f);
    EXPECT_LE(std::abs(at.z), 0.5f);
    EXPECT_GE(at.y, 0);
    EXPECT_LE(at.y, 4);
    EXPECT_EQ(cube->Get<Mesh>()->color, HueColor(at.y / 4));
  }
}

}  // namespace
}  // namespace tests
