/*
 * Runs the sit, stand and hide-HUD abilities on a small bench scene and checks what they do to the
 * target's position, parent, mover and the shared lock variable. Two test components play the
 * owner and the target. Abilities are fetched through their description assets and executed with
 * that pair; sitting comes first, since standing up undoes its lock. The last part covers a call
 * without an owner.
 */
#include "world/abilities/abilities.h"

#include "engine/physics/physics.h"
#include "support/test_game.h"

namespace tests {
namespace {

using namespace world;

/// A bench: sit and stand points below it.
class Bench final : public Component, public ISitable, public IOwner {
 public:
  static void Describe(Schema<Bench>& s) {
    // Both points are mandatory, because the accessors below dereference them without a check.
    s.Required("sit", &Bench::sit);
    s.Required("stand", &Bench::stand);
  }
  [[nodiscard]] SceneObject& SitPoint() const override { return *sit; }
  [[nodiscard]] SceneObject& StandPoint() const override { return *stand; }
  [[nodiscard]] bool IsSitting() const override { return false; }
  Ref<SceneObject> sit, stand;
};

/// A target with nothing but a transform.
class Dummy final : public Component, public ITarget {
 public:
  // The component's own scene object is what the abilities move and reparent.
  [[nodiscard]] SceneObject& Transform() const override { return Self(); }
};

constexpr std::string_view kBench = R"(
assets:
  - { type: SitOnAbilityDescriptionContainer, name: Sit, ability: { playerMoveLocked: PlayerMoveLocked } }
  - { type: StandUpAbilityDescriptionContainer, name: Stand, ability: { playerMoveLocked: PlayerMoveLocked } }
  - { type: IntEventChannel, each: [HideHud, ShowHud] }
  - { type: HideAllHudAbilityDescriptionContainer, name: Hide, ability: { hideHudEvent: HideHud } }
  - { type: ShowAllHudAbilityDescriptionContainer, name: Show, ability: { showHudEvent: ShowHud } }
  - { type: CompositeAbilityDescriptionContainer, name: SitAndHide, ability: { abilities: [Sit, Hide] } }
objects:
  - name: Bench
    position: [5, 0, 0]
    rotation: [20, 90, 0]
    components: [Bench: { sit: ./Seat, stand: ./Front }]
    children:
      - { name: Seat, position: [0, 1, 0] }
      - { name: Front, position: [0, 0, 2] }
  - { name: World }
  - { name: Visitor, components: [Dummy, CharacterMover] }
)";

TEST(AbilitiesTest, SittingAndStandingMoveParentAndLockTheTargetAndHidingTheHudRaisesTheSevenGroups) {
  // Bench and Dummy exist only in this test, so they must be added to the known types before the
  // YAML can name them.
  TestGame game(kBench, {.shippedContent = true, .addTypes = [](TypeList& types) { types.Add<Bench, Dummy>(); }});
  Bench& bench = game.Get<Bench>("Bench");
  Dummy& visitor = game.Get<Dummy>("Visitor");
  std::vector<int> hidden;
  game.GetAsset<IntEventChannel>("HideHud").AddListener(&game.owner, [&](int id) { hidden.push_back(id); });

  // The same object for every caller.
  AbilityDescription& sitAndHide = game.GetAsset<AbilityDescription>("SitAndHide");
  EXPECT_EQ(&sitAndHide.GetAbility(), &sitAndHide.GetAbility());
  sitAndHide.GetAbility().Execute(&bench, &visitor);

  // Lowered straight down in world space, though the bench is tilted.
  const Vec3 seat = game.Find("Bench/Seat").Position();
  // The bench is pitched by 20 degrees. Lowering by 0.5 along the seat's own axis would land about
  // 0.17 m away from this point, far outside the tolerance.
  EXPECT_NEAR(Distance(visitor.Self().Position(), seat + Vec3(0, -0.5f, 0)), 0, 1e-4f);
  EXPECT_EQ(visitor.Self().Parent(), &game.Find("Bench/Seat"));
  EXPECT_TRUE(game.GetAsset<BoolVariable>("PlayerMoveLocked").Value());
  EXPECT_FALSE(visitor.Self().Get<CharacterMover>()->IsEnabled());
  // Compares the order of the raised ids as well as the set, and the composite must have run its
  // second ability for any to arrive.
  EXPECT_EQ(hidden, std::vector<int>(AllHudGroups().begin(), AllHudGroups().end()));
  EXPECT_EQ(hidden.size(), 7u);

  // Standing releases the lock and enables the mover again; without that the visitor could not
  // walk after sitting.
  game.GetAsset<AbilityDescription>("Stand").GetAbility().Execute(&bench, &visitor);
  EXPECT_NEAR(Distance(visitor.Self().Position(), game.Find("Bench/Front").Position()), 0, 1e-4f);
  EXPECT_FALSE(game.GetAsset<BoolVariable>("PlayerMoveLocked").Value());
  EXPECT_TRUE(visitor.Self().Get<CharacterMover>()->IsEnabled());

  // Without an owner nothing moves, and the error names what is missing.
  const Vec3 before = visitor.Self().Position();
  // The target is valid here, so the unchanged position is due to the missing owner alone.
  game.GetAsset<AbilityDescription>("Sit").GetAbility().Execute(nullptr, &visitor);
  EXPECT_EQ(visitor.Self().Position(), before);
  EXPECT_THAT(game.TakeErrors(), ::testing::ElementsAre(::testing::HasSubstr("Owner is null")));
  EXPECT_THROW((void)game.GetAsset<AbilityDescription>("Sit").Id(), std::logic_error);
}

}  // namespace
}  // namespace tests
