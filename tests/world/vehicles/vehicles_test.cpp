#include "world/vehicles/vehicles.h"

#include "shell/ui/animations.h"
#include "support/test_game.h"

namespace tests {
namespace {

using namespace world;

/// A driver with nothing but a transform and a capsule.
class Driver final : public Component, public ITarget {
 public:
  [[nodiscard]] SceneObject& Transform() const override { return Self(); }
};

/// The shipped pickup on a wide flat floor, the car buttons, and a driver beside it.
constexpr std::string_view kFlatGround = R"(
objects:
  - { name: Floor, layer: Ground, position: [0, -0.5, 0], components: [BoxCollider: { size: [400, 1, 400] }] }
  - { name: Pickup, template: PickupCar }
  - { name: Pedals, components: [UICarInput: { inputData: InputData, brakeHeld: CarBrakeHeld }] }
  - { name: Visitor, position: [-7, 0, 0], components: [Driver, CharacterMover] }
)";

class DrivingTest : public ::testing::Test {
 protected:
  DrivingTest() {
    game.Frames(60);  // settles on its springs
    Seat().Interact(nullptr, &game.Get<Driver>("Visitor"));
  }

  [[nodiscard]] DriverSeat& Seat() const { return game.Get<DriverSeat>("Pickup/Pickup/DriverSeat"); }
  [[nodiscard]] SceneObject& Car() const { return game.Find("Pickup/Pickup"); }
  [[nodiscard]] UICarInput& Pedals() const { return game.Get<UICarInput>("Pedals"); }

  /// Runs frames, recording the car's positions and its lowest up vector's y.
  void Drive(float seconds) {
    for (int i = 0; i < RoundToInt(seconds * 60); ++i) {
      game.Frames();
      path.push_back(Car().Position());
      lowestUp = std::min(lowestUp, Car().Up().y);
    }
  }
  [[nodiscard]] float Speed() const { return Length(game.Get<Rigidbody>("Pickup/Pickup").Velocity()); }

  TestGame game{kFlatGround, {.shippedContent = true, .addTypes = [](TypeList& types) { types.Add<Driver>(); }}};
  std::vector<Vec3> path;
  float lowestUp = 1;
};

TEST_F(DrivingTest, ThePickupDrivesForwardTurnsReversesAndBrakesUpright) {
  ASSERT_TRUE(Seat().IsSitting());
  ASSERT_TRUE(game.GetAsset<BoolVariable>("PlayerInteractionLocked").Value());
  const Vec3 start = Car().Position();
  const Vec3 forward = Car().Forward();

  // Forward: cruising speed within three seconds, straight ahead.
  Pedals().ForwardButtonPressReaction(true);
  Drive(3);
  EXPECT_GE(Seat().Vehicle()->Velocity().z, 10) << "speed " << Speed();
  EXPECT_GT(Dot(Car().Position() - start, forward), 15);
  EXPECT_LT(std::abs(Dot(Car().Position() - start, Car().Right())), 2) << "drifted sideways";

  // The brake stops it from that speed within a car's length or two.
  Pedals().ForwardButtonPressReaction(false);
  Pedals().BrakeButtonPressReaction(true);
  const Vec3 braking = Car().Position();
  Drive(3);
  Pedals().BrakeButtonPressReaction(false);
  EXPECT_LT(Speed(), 0.5f);
  EXPECT_LT(Distance(Car().Position(), braking), 12);

  // A held turn from standing goes round in a tight circle: once the car has swung into it, the path keeps within
  // 10 m of its own centre and spans more than a few metres each way.
  Pedals().ForwardButtonPressReaction(true);
  Pedals().RightButtonPressReaction(true);
  Drive(1);
  path.clear();
  Drive(8);
  Pedals().RightButtonPressReaction(false);
  Pedals().ForwardButtonPressReaction(false);
  Vec3 centre(0), low = path.front(), high = path.front();
  for (const Vec3& at : path) {
    centre += at / static_cast<float>(path.size());
    low = glm::min(low, at);
    high = glm::max(high, at);
  }
  float widest = 0;
  for (const Vec3& at : path) widest = std::max(widest, Distance(Vec3(at.x, 0, at.z), Vec3(centre.x, 0, centre.z)));
  EXPECT_LE(widest, 10);
  EXPECT_GT(std::min(high.x - low.x, high.z - low.z), 4) << "did not turn";
  Pedals().BrakeButtonPressReaction(true);
  Drive(3);
  Pedals().BrakeButtonPressReaction(false);

  // Reverse moves backwards along the car's own forward.
  const Vec3 parked = Car().Position();
  const Vec3 facing = Car().Forward();
  Pedals().BackwardButtonPressReaction(true);
  Drive(2);
  Pedals().BackwardButtonPressReaction(false);
  EXPECT_LT(Seat().Vehicle()->Velocity().z, -1);
  EXPECT_LT(Dot(Car().Position() - parked, facing), -2);

  EXPECT_GT(lowestUp, 0.9f) << "the body leaned or flipped";
}

// On its wheels the car turns about its origin with the ground's drag; lifted into the air, about its centre-of-mass
// point with the air's drag, the angular one kept where the car says so; and on landing, about its origin again. Its
// roof stays where the model has it throughout.
TEST_F(DrivingTest, TheCentreOfMassAndTheDragFollowTheGroundAndTheAir) {
  auto& controller = game.Get<VehicleController>("Pickup/Pickup");
  auto& body = game.Get<Rigidbody>("Pickup/Pickup");
  const Vec3 air = game.Find("Pickup/Pickup/CentreOfMass").LocalPosition();
  ASSERT_GT(Length(air), 0.1f);
  const auto expectRoofOnTheModel = [&] {
    const Vec3 at = Car().Position();
    const std::optional<RaycastHit> roof = Physics::Current().Raycast(at + Car().Up() * 4.0f, -Car().Up(), 4);
    ASSERT_TRUE(roof.has_value());
    EXPECT_NEAR(Dot(roof->point - at, Car().Up()), 1.625f, 0.02f) << "the cab's top";
  };
  for (const bool keepsAngularDrag : {false, true}) {
    SCOPED_TRACE(keepsAngularDrag ? "air drag kept" : "air drag");
    controller.airDrag = keepsAngularDrag;
    Drive(1);
    ASSERT_TRUE(controller.IsGrounded());
    EXPECT_EQ(body.centerOfMass, Vec3(0));
    EXPECT_FLOAT_EQ(controller.LinearDrag(), 5) << "standing still";
    EXPECT_NEAR(controller.AngularDrag(), 4, 0.01f);
    expectRoofOnTheModel();

    Car().SetPosition(Car().Position() + Vec3(0, 3, 0));
    body.SetVelocity(Vec3(0));
    Drive(0.1f);
    ASSERT_FALSE(controller.IsGrounded());
    EXPECT_EQ(body.centerOfMass, air);
    EXPECT_FLOAT_EQ(controller.LinearDrag(), 0.1f);
    EXPECT_NEAR(controller.AngularDrag(), keepsAngularDrag ? 4 : 0.1f, 0.01f);
    expectRoofOnTheModel();

    Drive(3);
    ASSERT_TRUE(controller.IsGrounded());
    EXPECT_EQ(body.centerOfMass, Vec3(0));
    EXPECT_GT(Car().Up().y, 0.99f) << "landed on its wheels, lowest " << lowestUp;
  }
}

TEST_F(DrivingTest, WithNothingPressedTheCarStaysPut) {
  const Vec3 start = Car().Position();
  Drive(3);
  EXPECT_LT(Distance(Car().Position(), start), 0.1f);
  EXPECT_GT(lowestUp, 0.99f);
}

TEST_F(DrivingTest, WithDebugInputTheKeysDriveAndTheInputAssetIsNotRead) {
  Seat().useDebugInput = true;
  const Vec3 start = Car().Position();
  Pedals().BackwardButtonPressReaction(true);  // the asset says reverse, the keys say forward
  Input::Current().KeyDown("W");
  Drive(2);
  EXPECT_GT(Dot(Car().Position() - start, Car().Forward()), 1);
  Input::Current().KeyUp("W");
  Input::Current().KeyDown("Space");
  Drive(3);
  EXPECT_LT(Speed(), 0.5f) << "Space brakes";
}

/// The shipped pickup boxed in: walls a hand's breadth from each side, behind and in front, and a ceiling over its
/// roof.
constexpr std::string_view kBoxedIn = R"(
objects:
  - { name: Floor, layer: Ground, position: [0, -0.5, 0], components: [BoxCollider: { size: [40, 1, 40] }] }
  - { name: Pickup, template: PickupCar }
  - name: Box
    layer: Ground
    children:
      - { name: DriverSide, position: [-4.95, 1.5, 0], components: [BoxCollider: { size: [1, 3, 6] }] }
      - { name: OtherSide, position: [-2.05, 1.5, 0], components: [BoxCollider: { size: [1, 3, 6] }] }
      - { name: Behind, position: [-3.5, 1.5, -2.55], components: [BoxCollider: { size: [4, 3, 1] }] }
      - { name: Ahead, position: [-3.5, 1.5, 2.55], components: [BoxCollider: { size: [4, 3, 1] }] }
      - { name: Ceiling, position: [-3.5, 2.5, 0], components: [BoxCollider: { size: [4, 1, 6] }] }
  - { name: Visitor, position: [-7, 0, 0], components: [Driver, CharacterMover] }
)";

TEST(DriverSeatTest, WithNoRoomOnAnySideTheDriverStaysInAndIsToldSoAndAnOpenedSideLetsThemOut) {
  TestGame game(kBoxedIn, {.shippedContent = true, .addTypes = [](TypeList& types) { types.Add<Driver>(); }});
  auto& seat = game.Get<DriverSeat>("Pickup/Pickup/DriverSeat");
  auto& driver = game.Get<Driver>("Visitor");
  std::vector<std::string> told;
  Signal<shell::ShowMessageSignal>().AddListener(&game.owner, [&](const std::string& text) { told.push_back(text); });
  game.Frames(30);
  seat.Interact(nullptr, &driver);
  ASSERT_TRUE(seat.IsSitting());

  // Every way out is walled off, the roof too: the driver stays at the wheel.
  seat.Interact(nullptr, &driver);
  game.Frames(5);
  EXPECT_TRUE(seat.IsSitting());
  EXPECT_EQ(driver.Self().Parent(), &game.Find("Pickup/Pickup/DriverSeat/SitPoint"));
  EXPECT_TRUE(game.GetAsset<BoolVariable>("PlayerMoveLocked").Value());
  EXPECT_THAT(told, ::testing::ElementsAre("No room to get out"));

  // With the far side open the driver gets out there, not into the wall by the door.
  game.Find("Box/OtherSide").SetActive(false);
  seat.Interact(nullptr, &driver);
  game.Frames(5);
  EXPECT_FALSE(seat.IsSitting());
  const Vec3 car = game.Find("Pickup/Pickup").Position();
  EXPECT_GT(Dot(driver.Self().Position() - car, game.Find("Pickup/Pickup").Right()), 1.5f);
  EXPECT_FALSE(game.GetAsset<BoolVariable>("PlayerMoveLocked").Value());
  EXPECT_EQ(told.size(), 1u);
}

/// A driver seat with no vehicle, unless an instance gives one.
constexpr std::string_view kSeatsWithoutCar = R"(
templates:
  - name: Seat
    components:
      - DriverSeat:
          abilityDescription: EnterCarAbility
          sitPoint: ./Sit
          standUpAbilityDescription: LeaveCarAbility
          standPoint: ./Stand
          driverCamera: ./Camera
          playerInteractionLocked: PlayerInteractionLocked
          inputData: InputData
    children:
      - { name: Sit, position: [0, 1, 0] }
      - { name: Stand, position: [2, 0, 0] }
      - { name: Camera, components: [OrbitCamera: { target: .., enabled: false }] }
objects:
  - { name: Floor, layer: Ground, position: [0, -0.5, 0], components: [BoxCollider: { size: [40, 1, 40] }] }
  - name: Crate
    position: [0, 0.5, 0]
    components: [Rigidbody: { mass: 50 }, BoxCollider: { size: [1, 1, 1] }]
    children: [{ name: CrateSeat, template: Seat, components: [DriverSeat: { vehicleObject: .. }] }]
  - { name: LooseSeat, template: Seat, position: [6, 0, 0] }
  - { name: Visitor, position: [3, 0, 0], components: [Driver, CharacterMover] }
)";

TEST(DriverSeatTest, ASeatWithoutAVehicleLogsItOnceAndIgnoresEveryClick) {
  TestGame game(kSeatsWithoutCar, {.shippedContent = true, .addTypes = [](TypeList& types) { types.Add<Driver>(); }});
  EXPECT_THAT(game.TakeErrors(), ::testing::UnorderedElementsAre(::testing::HasSubstr("Vehicle Crate"),
                                                                 ::testing::HasSubstr("LooseSeat")));
  SceneObject& visitor = game.Find("Visitor");
  const Vec3 before = visitor.Position();
  for (const std::string_view path : {"Crate/CrateSeat", "LooseSeat"}) {
    DriverSeat& seat = game.Get<DriverSeat>(path);
    for (int click = 0; click < 2; ++click) {
      seat.Interact(nullptr, &game.Get<Driver>("Visitor"));
      game.Frames(5);
      EXPECT_FALSE(seat.IsSitting()) << path;
      EXPECT_FALSE(game.GetAsset<BoolVariable>("PlayerInteractionLocked").Value()) << path;
      EXPECT_FALSE(game.GetAsset<BoolVariable>("PlayerMoveLocked").Value()) << path;
      EXPECT_EQ(visitor.Parent(), nullptr) << path;
      EXPECT_NEAR(Distance(visitor.Position(), before), 0, 0.05f) << path;
    }
    // Reported once, not again when the seat is enabled anew.
    seat.Self().SetActive(false);
    seat.Self().SetActive(true);
    EXPECT_THAT(game.TakeErrors(), ::testing::IsEmpty()) << path;
  }
}

}  // namespace
}  // namespace tests
