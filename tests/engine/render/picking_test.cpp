#include "engine/render/picking.h"

#include "support/test_game.h"

namespace tests {
namespace {

// Along the z axis: a flattened ball lying as a patch of grass, a turned and scaled crate behind it, a model whose only
// part stands off its object, a wholly transparent pane, and a figure with a head of its own.
constexpr std::string_view kScene = R"(
layers: [Ground, Player]
assets:
  - type: Model
    name: Post
    parts: [{ shape: Cylinder, size: [0.4, 2, 0.4], position: [0, 0, 12], color: "#806040" }]
scene: Test
objects:
  - name: Patch
    layer: Ground
    position: [0, 0, 3]
    components: [Mesh: { shape: Sphere, size: [2, 0.4, 2] }]
  - name: Crate
    position: [0, 0, 6]
    rotation: [0, 45, 0]
    scale: [2, 1, 1]
    components: [Mesh: { shape: Box, size: 1, bevel: 0 }]
  - { name: Posts, components: [Mesh: { model: Post }] }
  - { name: Pane, position: [0, 0, 1], components: [Mesh: { shape: Box, size: [4, 4, 0.1], color: "#ffffff00" }] }
  - { name: Mirrored, position: [0, -6, 0], scale: [-1, 1, 1], components: [Mesh: { shape: Box, size: 2, bevel: 0 }] }
  - name: Figure
    layer: Player
    position: [0, 3, 0]
    components: [Mesh: { shape: Box, size: 1, bevel: 0 }]
    children: [{ name: Head, position: [0, 1, 0], components: [Mesh: { shape: Sphere, size: 0.6 }] }]
)";

TEST(PickingTest, MeetsTheDrawnSurfacesAlongARay) {
  TestGame game(kScene);
  const SceneObject& figure = game.Find("Figure");
  struct Case {
    const char* what;
    Vec3 origin, direction;
    float reach;
    PickFilter filter;
    const char* met;  // nothing met for null
    float distance;
  };
  const Vec3 along{0, 0, 1};
  for (const auto& [what, origin, direction, reach, filter, met, distance] : {
           Case{"the flattened patch, at its edge height", {0, 0, -5}, along, 100, {}, "/Patch", 7},
           // Turned 45 degrees, the crate's 2 by 1 footprint meets the axis 0.71 m before its middle.
           Case{"over the patch, the crate", {0, 0.3, -5}, along, 100, {}, "/Crate", 10.29f},
           Case{"down onto the patch's top", {0, 5, 3}, {0, -2, 0}, 100, {}, "/Patch", 4.8f},
           Case{"the model's part where it stands", {0, 0.9, 9}, along, 100, {}, "/Posts", 2.8f},
           Case{"nothing within reach", {0, 0, -5}, along, 6.9f, {}, nullptr, 0},
           Case{"only the ground's layer", {0, 0.1, -5}, along, 100, {.layers = {1u << 1}}, "/Patch", 7.13f},
           Case{"the figure's head", {0, 4, -5}, along, 100, {}, "/Figure/Head", 4.7f},
           Case{"not the figure, ignored", {0, 4, -5}, along, 100, {.ignore = {&figure}}, nullptr, 0},
       }) {
    SCOPED_TRACE(what);
    const auto hit = PickDrawn(origin, direction, reach, filter);
    if (!met) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->part.mesh->Self().Path(), met);
    EXPECT_NEAR(hit->distance, distance, 0.03f);
    EXPECT_NEAR(Distance(hit->point, origin + Normalized(direction) * hit->distance), 0, 1e-4f);
  }
}

TEST(PickingTest, MeetsOnlyTheOutsideWhenAsked) {
  TestGame game(kScene);
  // From within a box a ray meets its inside; asked for outsides only, it goes out unmet, and a mirrored pose does not
  // turn the box inside out.
  struct Case {
    const char* path;
    float top;  // metres above the middle
  };
  for (const auto& [path, top] : {Case{"Crate", 0.5f}, Case{"Mirrored", 1}}) {
    SCOPED_TRACE(path);
    const std::vector<DrawnPart> box = DrawnParts(&game.Find(path));
    const Vec3 middle = game.Find(path).Position();
    EXPECT_TRUE(PickAmong(box, middle, {0, 1, 0}, 10, Faces::Both).has_value());
    EXPECT_FALSE(PickAmong(box, middle, {0, 1, 0}, 10, Faces::Outside).has_value());
    const auto outside = PickAmong(box, middle + Vec3(0, 3, 0), {0, -1, 0}, 10, Faces::Outside);
    ASSERT_TRUE(outside.has_value());
    EXPECT_NEAR(outside->distance, 3 - top, 1e-3f);
  }
}

TEST(PickingTest, GivesEachShapeWhereItIsDrawn) {
  TestGame game(kScene);
  // The model's part lies 12 m from its object; the crate's corners span its turned, stretched size.
  const std::vector<DrawnPart> posts = DrawnParts(&game.Find("Posts"));
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_NEAR(Distance(posts[0].centre, {0, 0, 12}), 0, 1e-4f);
  Vec3 least(1e9f), most(-1e9f);
  for (const Vec3& point : DrawnCorners(DrawnParts(&game.Find("Crate"))[0])) {
    least = glm::min(least, point);
    most = glm::max(most, point);
  }
  const float half = (2 + 1) * 0.5f / std::sqrt(2.0f);
  EXPECT_NEAR(most.x - least.x, 2 * half, 1e-3f);
  EXPECT_NEAR(most.y - least.y, 1, 1e-3f);
  // Each is as thick as its least width: the crate its height, the patch its flattened one.
  EXPECT_NEAR(DrawnParts(&game.Find("Crate"))[0].thickness, 1, 1e-3f);
  EXPECT_NEAR(DrawnParts(&game.Find("Patch"))[0].thickness, 0.4f, 1e-3f);
  // The transparent pane draws nothing, and the figure's parts are its own and its head's.
  EXPECT_TRUE(DrawnParts(&game.Find("Pane")).empty());
  EXPECT_EQ(DrawnParts(&game.Find("Figure")).size(), 2u);
}

}  // namespace
}  // namespace tests
