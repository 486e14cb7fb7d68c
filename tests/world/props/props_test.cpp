#include "world/props/props.h"

#include "support/test_game.h"

namespace tests {
namespace {

using world::FogController;
using world::Teleportation;

/// Two portals 50 m apart, each putting the player 3 m in front of the other, a land that one shows and the other
/// hides, and a sky that starts on the meadow's look.
constexpr std::string_view kPortals = R"(
layers: [Ground]
assets:
  - { type: BoolVariable, name: FogHidden, _defaultValue: false }
  - { type: BoolVariable, name: Guide, _defaultValue: true }
  - { type: SkyBox, name: Meadow, look: { top: "#4d95e6", horizon: "#d6ecf8" }, other: { top: "#2a3f7a" } }
  - { type: SkyBox, name: Spooky, look: { top: "#07050f", horizon: "#1c1524" }, other: { top: "#0d0820" } }
objects:
  - { name: Floor, layer: Ground, position: [25, -0.5, 0], components: [BoxCollider: { size: [80, 1, 20] }] }
  - name: Player
    components: [CharacterMover: { radius: 0.35, height: 1.6 }]
  - name: Camera
    components: [Sky: { look: { top: "#4d95e6", horizon: "#d6ecf8" }, other: { top: "#2a3f7a" } }, FogController: { isFogHide: FogHidden, sky: . }]
  - { name: Land, active: false, position: [50, 0, 0] }
  - { name: ThereArrival, position: [50, 0, 3] }
  - { name: BackArrival, position: [0, 0, -3] }
  - name: ToLand
    position: [0, 1.2, 0]
    components:
      - BoxCollider: { size: [1.6, 2.4, 0.6], trigger: true }
      - Teleportation: { teleportTarget: ThereArrival, player: Player, controller: Player, eventLand: Land, navigationActive: Guide, originalSkybox: Meadow, eventSkybox: Spooky, sky: Camera, fogController: Camera, isTeleportToEventLand: true }
  - name: Back
    position: [50, 1.2, 6]
    components:
      - BoxCollider: { size: [1.6, 2.4, 0.6], trigger: true }
      - Teleportation: { teleportTarget: BackArrival, player: Player, controller: Player, eventLand: Land, navigationActive: Guide, originalSkybox: Meadow, eventSkybox: Spooky, sky: Camera, fogController: Camera }
)";

/// Walks the player north by `step` a frame until something carries them more than a metre in one frame; false if
/// nothing does within `seconds`.
bool WalkUntilCarried(TestGame& game, float step, float seconds) {
  SceneObject& player = game.Find("Player");
  for (int frame = 0; frame < RoundToInt(seconds * 60); ++frame) {
    const Vec3 before = player.Position();
    game.Get<CharacterMover>("Player").Move({0, 0, step});
    game.Frames(1);
    if (Length(player.Position() - before) > 1) return true;
  }
  return false;
}

float FlatDistance(Vec3 a, Vec3 b) { return Length(Vec2(a.x - b.x, a.z - b.z)); }

TEST(TeleportationTest, EachPortalCarriesThePlayerOutsideTheOtherAndSwitchesLandSkyAndFog) {
  TestGame game(kPortals);
  const SceneObject& player = game.Find("Player");
  const Sky& sky = game.Get<Sky>("Camera");
  game.Find("Player").SetPosition({0, 0, -3});
  game.Frames(2);

  ASSERT_TRUE(WalkUntilCarried(game, 0.05f, 2));  // north into the portal there
  EXPECT_LT(FlatDistance(player.Position(), game.Find("ThereArrival").Position()), 0.5f);
  EXPECT_TRUE(game.Find("Land").IsActive());
  EXPECT_EQ(sky.look.top, *Color::FromHex("#07050f"));
  EXPECT_EQ(sky.other.top, *Color::FromHex("#0d0820"));
  EXPECT_EQ(sky.look.horizon, *Color::FromHex("#1C1524")) << "the fog colour is the horizon's";
  EXPECT_FLOAT_EQ(sky.look.fogEnd, 35);
  EXPECT_FALSE(game.GetAsset<BoolVariable>("Guide").Value());

  game.Wait(3);  // standing on the target long after the portals re-arm: not carried back
  EXPECT_LT(FlatDistance(player.Position(), game.Find("ThereArrival").Position()), 0.5f);
  EXPECT_TRUE(game.Find("Land").IsActive());

  ASSERT_TRUE(WalkUntilCarried(game, 0.05f, 2));  // on north into the portal back
  EXPECT_LT(FlatDistance(player.Position(), game.Find("BackArrival").Position()), 0.5f);
  EXPECT_FALSE(game.Find("Land").IsActive());
  EXPECT_EQ(sky.look.top, *Color::FromHex("#4d95e6"));
  EXPECT_FLOAT_EQ(sky.look.fogStart, 80);
  EXPECT_TRUE(game.Get<Teleportation>("ToLand").CanTeleport());
  EXPECT_FALSE(game.Get<Teleportation>("Back").CanTeleport()) << "it re-arms only a second later";
}

TEST(FogControllerTest, ABadColourLogsAndChangesNothing) {
  TestGame game(kPortals);
  auto& fog = game.Get<FogController>("Camera");
  const Sky& sky = game.Get<Sky>("Camera");
  fog.SetFogSettings("#123456", 5, 50);
  for (const std::string_view bad : {"#12345", "green-ish", ""}) {
    fog.SetFogSettings(bad, 1, 2);
    EXPECT_THAT(game.TakeErrors(), testing::ElementsAre("Invalid HEX color: " + std::string(bad)));
    EXPECT_EQ(sky.look.horizon, *Color::FromHex("#123456")) << bad;
    EXPECT_FLOAT_EQ(sky.look.fogEnd, 50) << bad;
  }
}

}  // namespace
}  // namespace tests
