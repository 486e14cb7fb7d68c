/*
 * Runs whole small games to check the physics as components see it: a character mover, triggers,
 * queries, rigid bodies and a hinge. A test appends its objects to the common ground and player,
 * or brings a content of its own, then moves objects or lets frames pass and looks at positions,
 * query results and the contacts reported. Contacts go through ContactProbe into one journal,
 * which Taken reads and empties, so each check covers what happened since the last one.
 */
#include "engine/physics/physics.h"

#include "support/test_game.h"

namespace tests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Shared by the probes of a whole game and not tied to it, so it would carry lines over from one
// test to the next if WithProbe did not clear it.
std::vector<std::string> journal;

/// Writes the contacts that its object gets into the journal, as "self enter other".
class ContactProbe final : public Component {
  // Each side writes for itself: two probed objects leave two lines for one contact, while a
  // contact with the ground, which has no probe, leaves one.
  void OnTriggerEnter(Collider& other) override { journal.push_back(Name() + " enter " + other.Name()); }
  void OnTriggerExit(Collider& other) override { journal.push_back(Name() + " exit " + other.Name()); }
  void OnCollisionEnter(const Collision& hit) override { journal.push_back(Name() + " hits " + hit.collider->Name()); }
  void OnCollisionExit(const Collision& hit) override { journal.push_back(Name() + " parts " + hit.collider->Name()); }
};

TestGame::Options WithProbe() {
  journal.clear();
  TestGame::Options options;
  // Content names components by type, so the probe has to be registered before the game reads its
  // objects.
  options.addTypes = [](TypeList& types) { types.Add<ContactProbe>(); };
  return options;
}

std::vector<std::string> Taken() { return std::exchange(journal, {}); }

// The text ends inside the list of objects, so tests can append entries indented by two spaces.
// The ground box is 1 high and centred at -0.5, which puts its top at y = 0. In masks, Ground is
// bit 1 and Player bit 2.
constexpr std::string_view kGround = R"(
layers: [Ground, Player]
objects:
  - { name: Ground, layer: Ground, position: [0, -0.5, 0], components: [BoxCollider: { size: [40, 1, 40] }] }
  - name: Player
    layer: Player
    components: [CharacterMover: { radius: 0.3, height: 1.6, stepOffset: 0.3, slopeLimit: 45 }, ContactProbe]
)";

/// Walks the player toward +x for two seconds with gravity, one Move a frame.
void Walk(TestGame& game, CharacterMover& mover, Vec3 step = {0.05f, 0, 0}) {
  float fall = 0;
  for (int frame = 0; frame < 120; ++frame) {
    // A steady 0.1 down keeps a grounded mover pressed to the floor, also when it walks down. In
    // the air the drop grows by 0.01 a frame, like gravity. Unhindered, 120 frames of 0.05 make 6
    // m.
    fall = mover.IsGrounded() ? 0.1f : fall + 0.01f;
    mover.Move(step - Vec3(0, fall, 0));
    game.Frames(1);
  }
}

struct Terrain {
  std::string name;
  std::string obstacle;  // one object of content
  float slope = 0;       // degrees of rise along +x, for a ramp
  bool passes;
};

TEST(CharacterMoverTest, ClimbsLowStepsAndGentleSlopesAndStopsAtWallsAndSteepOnes) {
  // The limits are those of kGround's mover: tops at 0.2 and 0.5 lie on either side of stepOffset
  // 0.3, and 25 and 60 degrees on either side of slopeLimit 45.
  const std::vector<Terrain> table = {
      {"low step",
       "{ name: Obstacle, layer: Ground, position: [4, 0.1, 0], components: [BoxCollider: { size: [4, 0.2, 4] }] }", 0,
       true},
      {"high step",
       "{ name: Obstacle, layer: Ground, position: [4, 0.25, 0], components: [BoxCollider: { size: [4, 0.5, 4] }] }", 0,
       false},
      {"wall",
       "{ name: Obstacle, layer: Ground, position: [2.5, 1, 0], components: [BoxCollider: { size: [1, 2, 4] }] }", 0,
       false},
      {"gentle slope", "{ name: Obstacle, layer: Ground, components: [BoxCollider: { size: [8, 0.2, 4] }] }", 25, true},
      {"steep slope", "{ name: Obstacle, layer: Ground, components: [BoxCollider: { size: [8, 0.2, 4] }] }", 60, false},
  };
  for (const Terrain& terrain : table) {
    SCOPED_TRACE(terrain.name);
    TestGame game(std::string(kGround) + "  - " + terrain.obstacle + "\n", WithProbe());
    if (terrain.slope > 0) {
      // A ramp whose lower end meets the ground at x = 1 and rises toward +x.
      Quat turn = AngleAxis(terrain.slope, kForward);
      // Picks the sign by its result, so the ramp rises toward +x whichever way AngleAxis turns.
      if ((turn * kRight).y < 0) turn = AngleAxis(-terrain.slope, kForward);
      SceneObject& ramp = game.Find("Obstacle");
      ramp.SetRotation(turn);
      // The ramp's upper edge at the near end is (-4, 0.1, 0) from its centre. The offset of (4,
      // -0.1, 0), turned alike, cancels it and puts that edge exactly at (1, 0, 0).
      ramp.SetPosition(Vec3(1, 0, 0) + turn * Vec3(4, -0.1f, 0));
    }
    auto& mover = game.Get<CharacterMover>("Player");
    Walk(game, mover);
    const Vec3 at = game.Find("Player").Position();
    if (terrain.passes) {
      EXPECT_GT(at.x, 3.0f);
      EXPECT_GT(at.y, 0.15f);
    } else {
      // The high step and the wall begin at x = 2, so a mover of radius 0.3 stops near 1.7; the
      // steep ramp begins at 1 and must not be climbed.
      EXPECT_LT(at.x, 1.8f);
      EXPECT_LT(at.y, 0.35f);
    }
    EXPECT_TRUE(mover.IsGrounded());
  }
}

TEST(CharacterMoverTest, SlidesAlongAWallAndIgnoresMovesWhileDisabledAndKeepsAWrittenPosition) {
  TestGame game(std::string(kGround) +
                    "  - { name: Wall, layer: Ground, position: [1, 1, 0], components: [BoxCollider: { size: [0.5, 2, "
                    "10] }] }\n",
                WithProbe());
  auto& mover = game.Get<CharacterMover>("Player");
  SceneObject& player = game.Find("Player");
  Walk(game, mover, {0.05f, 0, 0.02f});
  EXPECT_LT(player.Position().x, 0.75f);
  // 120 frames of 0.02 make 2.4 m along z, so little of the motion along the wall may be lost.
  EXPECT_GT(player.Position().z, 2.0f);  // slid along the wall

  mover.SetEnabled(false);
  const Vec3 before = player.Position();
  mover.Move({1, 0, 0});
  EXPECT_EQ(player.Position(), before);

  mover.SetEnabled(true);
  player.SetPosition({-5, 0, 0});
  game.Frames(3);
  // A position written from outside has to win over the one the mover keeps; the comparison is
  // exact, so frames without a Move may not nudge it.
  EXPECT_EQ(player.Position(), Vec3(-5, 0, 0));
  mover.Move({-0.1f, -0.1f, 0});
  EXPECT_NEAR(player.Position().x, -5.1f, 1e-3f);
}

TEST(TriggerTest, EntersAndLeavesOnBothSidesByShapeAfterTeleportsAndWhenATriggerAppears) {
  TestGame game(std::string(kGround) + R"(
  - { name: Zone, position: [10, 1, 0], components: [SphereCollider: { radius: 1, trigger: true }, ContactProbe] }
  - { name: Late, position: [-10, 1, 0], active: false, components: [BoxCollider: { size: 4, trigger: true }, ContactProbe] }
)",
                WithProbe());
  SceneObject& player = game.Find("Player");
  game.Frames(2);
  EXPECT_THAT(Taken(), IsEmpty());

  // The boxes around the capsule and the sphere overlap here; the shapes do not.
  player.SetPosition({10.95f, 1.2f, 0.95f});
  game.Frames(2);
  EXPECT_THAT(Taken(), IsEmpty());

  player.SetPosition({10, 0.5f, 0});
  game.Frames(2);
  EXPECT_THAT(Taken(), UnorderedElementsAre("Zone enter Player", "Player enter Zone"));
  // Staying inside must not report the entry again.
  game.Frames(5);
  EXPECT_THAT(Taken(), IsEmpty());

  // Late's box is 4 wide around this spot but inactive, so just the exit from Zone is reported.
  player.SetPosition({-10, 0, 0});
  game.Frames(2);
  EXPECT_THAT(Taken(), UnorderedElementsAre("Zone exit Player", "Player exit Zone"));

  // The player stands still here; the trigger's appearance alone has to bring the entry.
  game.Find("Late").SetActive(true);
  game.Frames(2);
  EXPECT_THAT(Taken(), UnorderedElementsAre("Late enter Player", "Player enter Late"));

  game.Find("Late").SetActive(false);
  game.Frames(2);
  EXPECT_THAT(Taken(), IsEmpty()) << "a trigger that goes away leaves silently";
}

TEST(RaycastTest, HonoursLayerMasksAndHitsTriggersOnlyWhenAsked) {
  TestGame game(std::string(kGround) + R"(
  - { name: Crate, layer: Player, position: [5, 1, 0], components: [BoxCollider: { size: 1 }] }
  - { name: Zone, position: [5, 3, 0], components: [BoxCollider: { size: 1, trigger: true }] }
)",
                WithProbe());
  Physics& physics = Physics::Current();
  const auto nameOf = [](const std::optional<RaycastHit>& hit) { return hit ? hit->collider->Name() : "nothing"; };
  const Vec3 above{5, 10, 0}, down{0, -1, 0};
  EXPECT_EQ(nameOf(physics.Raycast(above, down)), "Crate");
  const std::optional<RaycastHit> crate = physics.Raycast(above, down);
  // The crate's top is at 1.5 and the ray starts at 10, hence 8.5.
  EXPECT_NEAR(crate->distance, 8.5f, 1e-3f);
  EXPECT_NEAR(crate->normal.y, 1, 1e-3f);
  EXPECT_EQ(nameOf(physics.Raycast(above, down, 100, LayerMask{1u << 1})), "Ground");
  // Zone reaches up to 3.5, above the crate, so it comes first once triggers count; the calls
  // before looked through it.
  EXPECT_EQ(nameOf(physics.Raycast(above, down, 100, {}, Triggers::Hit)), "Zone");
  // Five metres down from 10 ends at y = 5, above everything.
  EXPECT_EQ(nameOf(physics.Raycast(above, down, 5)), "nothing");
  EXPECT_EQ(nameOf(physics.SphereCast({5, 1, -5}, 0.4f, {0, 0, 1}, 10)), "Crate");

  // A pose written a moment ago is seen at once.
  game.Find("Crate").SetPosition({20, 1, 0});
  EXPECT_EQ(nameOf(physics.Raycast(above, down)), "Ground");
  // No frame has run since the move. With the top at 1.5, a sphere of 0.5 reaches down to 1.4 here
  // and to 1.6 in the next line.
  EXPECT_TRUE(physics.CheckSphere({20, 1.9f, 0}, 0.5f, LayerMask{1u << 2}));
  EXPECT_FALSE(physics.CheckSphere({20, 2.1f, 0}, 0.5f, LayerMask{1u << 2}));
  // A capsule looking for ground under itself passes over itself, and sees the rest.
  const auto& player = game.Get<CharacterMover>("Player");
  // This sphere ends at y = 0.2, clear of the ground, so what it finds is the player. The last
  // check goes down to -0.2 and still finds the ground with the player passed over.
  EXPECT_TRUE(physics.CheckSphere({0, 0.5f, 0}, 0.3f, {}, Triggers::Ignore));
  EXPECT_FALSE(physics.CheckSphere({0, 0.5f, 0}, 0.3f, LayerMask{1u << 2}, Triggers::Ignore, &player));
  EXPECT_TRUE(physics.CheckSphere({0, 0.1f, 0}, 0.3f, {}, Triggers::Ignore, &player));
}

TEST(RaycastTest, SeesAMoveOfAParentAndAScaleAtOnceBetweenQueriesOfOneFrame) {
  TestGame game(std::string(kGround) + R"(
  - name: Cart
    position: [0, 0, 10]
    children: [{ name: Crate, layer: Player, position: [0, 1, 0], components: [BoxCollider: { size: 1 }] }]
)",
                WithProbe());
  Physics& physics = Physics::Current();
  const LayerMask crates{1u << 2};
  SceneObject& cart = game.Find("Cart");
  EXPECT_TRUE(physics.CheckSphere({0, 1, 10}, 0.1f, crates));
  EXPECT_TRUE(physics.CheckSphere({0, 1, 10}, 0.1f, crates)) << "a query with nothing moved since";
  // Just the parent is written; the crate's collider has to follow before the next query, with no
  // frame between.
  cart.SetPosition({5, 0, 10});
  EXPECT_FALSE(physics.CheckSphere({0, 1, 10}, 0.1f, crates));
  EXPECT_TRUE(physics.CheckSphere({5, 1, 10}, 0.1f, crates));
  EXPECT_FALSE(physics.CheckSphere({5, 5.8f, 10}, 0.1f, crates));
  cart.SetLocalScale(Vec3(4));  // the crate now stands 4 up, 4 wide
  // The crate now spans 2 to 6 in height, so 5.8 is inside it; before the scaling its top was at
  // 1.5.
  EXPECT_TRUE(physics.CheckSphere({5, 5.8f, 10}, 0.1f, crates));
  // The parent's scale also stretches the offset: -1 becomes -4, which takes the crate to x = 1
  // with its top at 2.
  game.Find("Crate").SetLocalPosition({-1, 0, 0});
  EXPECT_FALSE(physics.CheckSphere({5, 5.8f, 10}, 0.1f, crates));
  EXPECT_TRUE(physics.CheckSphere({1, 1.8f, 10}, 0.1f, crates));
  game.Frames(2);
  EXPECT_TRUE(physics.CheckSphere({1, 1.8f, 10}, 0.1f, crates)) << "and after the steps";

  // Grown from nothing, as a plant is, and shrunk back to nothing and grown again: the ground stays where it was.
  for (const float scale : {0.0f, 2.0f, 0.0f, 1.0f}) {
    cart.SetLocalScale(Vec3(scale));
    // The point is chosen to lie in the crate at both sizes: at scale 2 it spans 2 to 4 in x, at
    // scale 1 from 3.5 to 4.5. At scale 0 there must be nothing to hit.
    EXPECT_EQ(physics.CheckSphere({3.8f, 0.3f, 10}, 0.1f, crates), scale > 0) << scale;
    game.Frames(1);
    // This ray passes far from the cart, so it shows whether a collider of no size upsets the rest
    // of the world.
    const std::optional<RaycastHit> ground = physics.Raycast({10, 5, -5}, {0, -1, 0});
    ASSERT_TRUE(ground) << scale;
    EXPECT_NEAR(ground->distance, 5, 1e-3f);
  }
}

TEST(RigidbodyTest, FallsOntoTheGroundAndRestsThereAndStopsWhenMadeKinematic) {
  TestGame game(std::string(kGround) + R"(
  - { name: Ball, position: [0, 5, 3], components: [SphereCollider: { radius: 0.5 }, Rigidbody: { mass: 2 }, ContactProbe] }
  - { name: Crate, position: [3, 5, 3], components: [BoxCollider: { size: 1 }, Rigidbody, ContactProbe] }
)",
                WithProbe());
  game.Wait(0.5f);
  auto& ball = game.Get<Rigidbody>("Ball");
  EXPECT_LT(ball.Velocity().y, -3.0f);
  game.Wait(2.5f);
  EXPECT_NEAR(game.Find("Ball").Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(ball.Velocity().y, 0, 0.1f);
  // One line for each body: settling and resting on the ground must not count as new hits.
  EXPECT_THAT(Taken(), UnorderedElementsAre("Ball hits Ground", "Crate hits Ground"));

  auto& crate = game.Get<Rigidbody>("Crate");
  crate.SetKinematic(true);
  // Lifted by hand off the ground, the kinematic crate must hang there, and the contact it had
  // must be reported as ended.
  game.Find("Crate").SetPosition({3, 4, 3});
  game.Wait(1);
  EXPECT_NEAR(game.Find("Crate").Position().y, 4, 1e-4f);
  EXPECT_THAT(Taken(), ElementsAre("Crate parts Ground"));
  crate.SetKinematic(false);
  crate.AddForce({0, 0, 500}, ForceMode::Impulse);
  game.Wait(0.2f);
  EXPECT_GT(crate.Velocity().z, 100.0f);
}

// Overlapping scenery is never tested against itself each step; what moves still meets it, whether pushed by the solver
// or moved by hand.
TEST(RigidbodyTest, MovingBodiesMeetOverlappingSceneryAndKinematicOnesWhileSceneryMeetsNothing) {
  TestGame game(std::string(kGround) + R"(
  - { name: Pile, position: [0, 0.5, 8], components: [BoxCollider: { size: 2 }, ContactProbe] }
  - { name: Post, position: [0.5, 0.5, 8], components: [SphereCollider: { radius: 0.8 }, ContactProbe] }
  - { name: Patch, position: [0, 0.5, 8.5], components: [BoxCollider: { size: 2, trigger: true }, ContactProbe] }
  - { name: Lift, position: [-6, 1, 0], components: [BoxCollider: { size: [2, 0.2, 2] }, Rigidbody: { kinematic: true }, ContactProbe] }
  - { name: Crate, position: [-6, 3, 0], components: [BoxCollider: { size: 0.5 }, Rigidbody, ContactProbe] }
  - { name: Cart, position: [6, 1, 0], components: [BoxCollider: { size: 0.5 }, Rigidbody: { kinematic: true }, ContactProbe] }
)",
                WithProbe());
  game.Wait(2);
  // The lift's top is at 1.1 and the crate is half of 0.5 high above its centre, which makes 1.35.
  EXPECT_NEAR(game.Find("Crate").Position().y, 1.35f, 0.05f) << "a dynamic body rests on a kinematic one";
  EXPECT_THAT(Taken(), UnorderedElementsAre("Crate hits Lift", "Lift hits Crate"));

  // The cart's front reaches z = 7.05, just into Pile, which begins at 7, and stops short of Patch
  // at 7.5 and of Post at 7.2.
  game.Find("Cart").SetPosition({0, 0.5f, 6.8f});
  game.Frames(2);
  EXPECT_THAT(Taken(), UnorderedElementsAre("Cart hits Pile", "Pile hits Cart"));
  // Now it spans 9.35 to 9.85: past the end of Pile at 9, but inside Patch, which ends at 9.5.
  game.Find("Cart").SetPosition({0, 0.5f, 9.6f});
  game.Frames(2);
  EXPECT_THAT(Taken(),
              UnorderedElementsAre("Cart parts Pile", "Pile parts Cart", "Cart enter Patch", "Patch enter Cart"));
}

// A body's colliders stay where its object puts them wherever its centre of mass lies, and when that moves later: the
// crate's box rests on the ground with its object at the box's foot, and a ray from above meets the box's top 1 m up.
TEST(RigidbodyTest, CollidersAndObjectAgreeForAnyCentreOfMassAtRestAndAfterItMoves) {
  struct Case {
    Vec3 first, then;
  };
  for (const auto& [first, then] :
       {Case{{0, 0, 0}, {0, 0.3f, 0}}, Case{{0, 0.3f, 0}, {0, 0, 0}}, Case{{0.2f, -0.3f, 0.1f}, {-0.1f, 0.4f, 0.2f}}}) {
    SCOPED_TRACE(fmt::format("from ({}, {}, {}) to ({}, {}, {})", first.x, first.y, first.z, then.x, then.y, then.z));
    TestGame game(std::string(kGround) + R"(
  - { name: Crate, position: [0, 0.5, 3], components: [BoxCollider: { size: 1, center: [0, 0.5, 0] }, Rigidbody: { mass: 50 }] }
)",
                  WithProbe());
    auto& crate = game.Get<Rigidbody>("Crate");
    // Set before the first frame, so the body starts out with this centre.
    crate.centerOfMass = first;
    const auto expectRestingAtItsFoot = [&](const char* when) {
      SCOPED_TRACE(when);
      const Vec3 at = game.Find("Crate").Position();
      EXPECT_NEAR(at.y, 0, 0.03f);
      const std::optional<RaycastHit> top = Physics::Current().Raycast(at + Vec3(0, 3, 0), -kUp, 5);
      // A failed ASSERT returns from this lambda alone, which keeps the lines below from reading
      // an empty hit; the test itself goes on.
      ASSERT_TRUE(top.has_value());
      EXPECT_EQ(top->collider->Name(), "Crate");
      EXPECT_NEAR(top->point.y - at.y, 1, 0.01f);
      // Moving the centre of mass must not give the resting body a kick either.
      EXPECT_NEAR(Length(crate.Velocity()), 0, 0.05f);
    };
    game.Wait(2);
    expectRestingAtItsFoot("at rest");
    crate.centerOfMass = then;
    game.Frames(1);
    expectRestingAtItsFoot("just after the centre moves");
    game.Wait(1);
    expectRestingAtItsFoot("a second after");
  }

  // A push through the new centre of a floating body moves it without turning it; through the old one, it turns.
  TestGame game(R"(
objects:
  - { name: Float, components: [BoxCollider: { size: 1 }, Rigidbody: { useGravity: false }] }
)");
  auto& body = game.Get<Rigidbody>("Float");
  game.Frames(1);
  body.centerOfMass = {0.4f, 0, 0};
  // TransformPoint turns the local centre into the world position that the call takes, so the push
  // has no lever arm.
  body.AddForceAtPosition({0, 0, 50}, game.Find("Float").TransformPoint(body.centerOfMass));
  game.Frames(1);
  EXPECT_GT(body.Velocity().z, 0.5f);
  EXPECT_NEAR(Length(body.AngularVelocity()), 0, 0.01f);
  // The object's origin now lies 0.4 beside the centre of mass, so the same push turns the body.
  body.AddForceAtPosition({0, 0, 50}, game.Find("Float").Position());
  game.Frames(1);
  EXPECT_GT(Length(body.AngularVelocity()), 1.0f);
}

TEST(HingeJointTest, ASwingSwingsBothWaysAboutItsAxisWithoutStretching) {
  TestGame game(R"(
objects:
  - name: Seat
    position: [0, 1, 0]
    components: [BoxCollider: { size: [0.6, 0.1, 0.4] }, Rigidbody: { mass: 5 }, HingeJoint: { anchor: [0, 2, 0], axis: [1, 0, 0] }]
)");
  SceneObject& seat = game.Find("Seat");
  // The seat hangs at y = 1 and its anchor is 2 above it, which gives the pivot and the length of
  // 2 checked below. The axis is x, so the swing stays in the plane of y and z.
  const Vec3 pivot{0, 3, 0};
  game.Frames(1);
  // With gravity near 9.8, a speed of 3 lifts the seat by about 9 / 19.6 = 0.46, which on an arm
  // of 2 is some 40 degrees; 20 leaves room for losses.
  game.Get<Rigidbody>("Seat").SetVelocity({0, 0, 3});
  // shortest starts far above the real length, so the first frame replaces it; the angles start at
  // 0, so each extreme has to be reached on its own side.
  float lowest = 0, highest = 0, longest = 0, shortest = 10;
  for (int frame = 0; frame < 240; ++frame) {
    game.Frames(1);
    const float angle = game.Get<HingeJoint>("Seat").Angle();
    lowest = std::min(lowest, angle);
    highest = std::max(highest, angle);
    const float length = Distance(seat.Position(), pivot);
    longest = std::max(longest, length);
    shortest = std::min(shortest, length);
    EXPECT_NEAR(seat.Position().x, 0, 0.01f);
  }
  EXPECT_LT(lowest, -20.0f);
  EXPECT_GT(highest, 20.0f);
  EXPECT_NEAR(longest, 2, 0.03f);
  EXPECT_NEAR(shortest, 2, 0.03f);
}

}  // namespace
}  // namespace tests
