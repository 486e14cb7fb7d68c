#include "engine/animation/animation.h"
#include "support/test_game.h"

namespace tests {
namespace {

// The shipped character, idling through its controller.
constexpr std::string_view kScene = R"(
scene: Test
objects:
  - { template: Character, name: Figure, components: [Animator: { controller: CharacterAnimator }] }
)";

struct PartPose {
  Vec3 position;
  Quat rotation;
};

TEST(CharacterTest, IdleMovesArmsAndLegsAboutTheJointsThatTheTemplateGives) {
  TestGame game(kScene, {.shippedContent = true});
  const char* parts[] = {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"};
  std::map<std::string, PartPose> rest;
  for (const char* part : parts) rest[part] = {game.Find(part).LocalPosition(), game.Find(part).LocalRotation()};
  const auto sample = [&] {
    std::map<std::string, PartPose> now;
    for (const char* part : parts) now[part] = {game.Find(part).LocalPosition(), game.Find(part).LocalRotation()};
    return now;
  };
  const auto turned = [](const PartPose& a, const PartPose& b) {
    return glm::degrees(glm::angle(glm::inverse(a.rotation) * b.rotation));
  };
  std::vector<std::map<std::string, PartPose>> poses;  // every quarter of a second for three seconds
  for (int step = 0; step < 12; ++step) {
    game.Wait(0.25f);
    poses.push_back(sample());
  }
  float armsMost = 0, legsMost = 0;
  for (size_t i = 0; i + 4 < poses.size(); ++i) {  // each moment against one a second later
    const auto& early = poses[i];
    const auto& late = poses[i + 4];
    const float arms = std::max(turned(early.at("ArmL"), late.at("ArmL")), turned(early.at("ArmR"), late.at("ArmR")));
    const float legs = std::max(turned(early.at("LegL"), late.at("LegL")), turned(early.at("LegR"), late.at("LegR")));
    EXPECT_GT(std::max(arms, legs), 4.0f) << "at " << i;  // something visibly moved
    armsMost = std::max(armsMost, arms);
    legsMost = std::max(legsMost, legs);
    for (const char* part : parts) {
      // Joints stay within a few centimetres of their place, so the figure holds together.
      EXPECT_LT(Length(late.at(part).position - rest.at(part).position), 0.05f) << part;
    }
  }
  EXPECT_GT(armsMost, 8.0f);
  EXPECT_GT(legsMost, 8.0f);
  EXPECT_EQ(game.Find("Figure").Get<Animator>()->CurrentState(), "Idle");
}

}  // namespace
}  // namespace tests
