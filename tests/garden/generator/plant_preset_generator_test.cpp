#include "garden/generator/plant_preset_generator.h"

#include "garden/ecs/components.h"
#include "garden/scene/garden_controller.h"
#include "support/test_game.h"

namespace tests {
namespace {

using garden::ClickPlantProtoActionListener;
using garden::PlantPresetGenerator;
using garden::PlantView;

/// A bush with two branches and a 1 m box, and a berry; zone 2 holds one bush and has no room for a second.
constexpr std::string_view kScatter = R"(
templates:
  - name: Bush
    components:
      - BoxCollider: { size: [1, 1, 1], trigger: true }
      - PlantView: { _branches: [./B1, ./B2] }
      - ClickPlantProtoActionListener
    children: [{ name: B1, position: [0.3, 0.5, 0] }, { name: B2, position: [-0.3, 0.5, 0] }]
  - { name: Bare, children: [{ name: Leaf }] }
  - { name: Berry }
objects:
  - name: Scatter
    position: [100, 0, 0]
    components:
      - PlantPresetGenerator:
          zone1: { center: [0, 0, 0], size: [30, 0, 30] }
          zone2: { center: [0, 0, 50], size: [1, 0, 1] }
          plantDatas: [{ plantTemplate: Bush, fruitTemplate: Berry }, { plantTemplate: Bare, fruitTemplate: Berry }]
          seed: 7
          minCount: 6
          maxCount: 6
          scaleMin: [1, 1, 1]
          scaleMax: [1.5, 1, 1]
          rotMax: [0, 360, 0]
)";

struct Placed {
  std::string name;
  Vec3 position;
  Vec3 scale;
  bool operator==(const Placed&) const = default;
};

std::vector<Placed> Layout(const PlantPresetGenerator& generator) {
  std::vector<Placed> layout;
  for (const Ref<SceneObject>& object : generator.Spawned()) {
    layout.push_back({object->Name(), object->Position(), object->LocalScale()});
  }
  return layout;
}

TEST(PlantPresetGeneratorTest, SameSeedSameLayoutAndCopiesAreInert) {
  TestGame game(kScatter);
  auto& generator = game.Get<PlantPresetGenerator>("Scatter");
  generator.Generate();
  const std::vector<Placed> first = Layout(generator);
  // Six bushes with two berries each in zone 1 and one in zone 2; the bare template has no box and is skipped.
  ASSERT_EQ(first.size(), 21u);
  std::vector<SceneObject*> bushes;
  for (const Ref<SceneObject>& object : generator.Spawned()) {
    if (object->Get<PlantView>()) bushes.push_back(object.Get());
  }
  ASSERT_EQ(bushes.size(), 7u);
  EXPECT_LT(glm::distance(bushes[6]->Position(), Vec3(100, 0, 50)), 0.5f);
  bushes.pop_back();
  for (size_t i = 0; i < bushes.size(); ++i) {
    const SceneObject& bush = *bushes[i];
    EXPECT_FALSE(bush.Get<PlantView>()->IsEnabled());
    EXPECT_FALSE(bush.Get<ClickPlantProtoActionListener>()->IsEnabled());
    EXPECT_LE(std::abs(bush.Position().x - 100), 15);
    EXPECT_LE(std::abs(bush.Position().z), 15);
    for (size_t j = 0; j < i; ++j) {
      // Keep-away: twice the half-diagonal of the scaled box.
      const float radius = 2 * glm::length(Vec3(0.5f) * bush.LocalScale().x);
      EXPECT_GE(glm::distance(bush.Position(), bushes[j]->Position()), radius - 1e-4f);
    }
  }
  // Berries hang where the branches are.
  EXPECT_EQ(first[1].position, bushes[0]->Find("B1")->Position());

  // Other draws in between change nothing: the tool reseeds.
  generator.Clear();
  game.Frames(1);
  EXPECT_TRUE(generator.Spawned().empty());
  EXPECT_TRUE(game.Find("Scatter").Children().empty());
  generator.Generate();
  EXPECT_EQ(Layout(generator), first);
  generator.seed = 8;
  generator.Generate();
  EXPECT_NE(Layout(generator), first);
}

}  // namespace
}  // namespace tests
