/*
 * Advances a game frame by frame and checks which state the Animator names, how far the arm has
 * turned and how often a clip has called the Feet component. Both tests load kCharacter, and
 * WithFeet registers the Feet type that this content names. A test sets a float or a trigger, runs
 * frames so that the animator can act on it, and then reads the results.
 */
#include "engine/animation/animation.h"

#include "support/test_game.h"

namespace tests {
namespace {

/// Counts the footsteps that a walk clip calls.
class Feet final : public Component {
 public:
  static void Describe(Schema<Feet>& s) { s.Method("Step", &Feet::Step); }
  void Step() { ++steps; }
  int steps = 0;
};

// The clips hold the arm at constant angles, 0 for Idle, 90 for Walk and 60 for Wave, so the
// measured angle tells which clip plays or how far a fade has come.
constexpr std::string_view kCharacter = R"(
assets:
  - type: AnimationClip
    name: Idle
    loop: true
    tracks: [{ path: ArmL, rotation: [[0, 0, 0, 0], [1, 0, 0, 0]] }]
  - type: AnimationClip
    name: Walk
    loop: true
    tracks: [{ path: ArmL, rotation: [[0, 90, 0, 0], [1, 90, 0, 0]] }]
    events: [{ time: 0.25, method: Step }, { time: 0.75, method: Feet.Step }]
  - type: AnimationClip
    name: Wave
    loop: true
    tracks: [{ path: ArmL, rotation: [[0, 0, 0, 60], [1, 0, 0, 60]] }]
  - type: AnimatorController
    name: Walker
    floats: [speed]
    triggers: [wave]
    states: [{ name: Idle, clip: Idle }, { name: Walk, clip: Walk }, { name: Waving, clip: Idle }]
    transitions:
      - { from: Idle, to: Walk, when: [speed > 0.1], duration: 0.5 }
      - { from: Walk, to: Idle, when: [speed < 0.1], duration: 0.5 }
      - { from: Any, to: Waving, when: [wave], duration: 0 }
  - { type: AnimatorOverride, name: Friendly, controller: Walker, clips: [{ clip: Idle, with: Wave }] }
objects:
  - name: Character
    components: [Animator: { controller: Walker }, Feet]
    children: [{ name: ArmL, position: [0.3, 1, 0] }]
)";

TestGame::Options WithFeet() {
  TestGame::Options options;
  options.addTypes = [](TypeList& types) { types.Add<Feet>(); };
  return options;
}

// The angle to the identity rotation ignores the axis, so it measures Walk's turn and Wave's turn
// alike although they use different axes.
float ArmPitch(TestGame& game) { return Angle(game.Find("ArmL").LocalRotation(), Quat()); }

TEST(AnimatorTest, CrossfadesOnAParameterAndFiresClipEventsOnEveryLap) {
  TestGame game(kCharacter, WithFeet());
  auto& animator = game.Get<Animator>("Character");
  game.Frames(10, 0.05f);
  EXPECT_EQ(animator.CurrentState(), "Idle");
  EXPECT_NEAR(ArmPitch(game), 0, 0.01f);

  animator.SetFloat("speed", 1);
  game.Frames(5, 0.05f);  // half of the fade
  EXPECT_EQ(animator.CurrentState(), "Walk");
  EXPECT_NEAR(ArmPitch(game), 45, 3);
  game.Frames(5, 0.05f);
  EXPECT_NEAR(ArmPitch(game), 90, 0.1f);
  EXPECT_EQ(game.Get<Feet>("Character").steps, 1);  // at 0.25 s; 0.5 s have passed
  game.Frames(30, 0.05f);                           // to 2 s into the walk
  // Two laps of the one-second clip pass events at 0.25, 0.75, 1.25 and 1.75 s. Four steps
  // therefore need both spellings, Step and Feet.Step, to reach the component.
  EXPECT_EQ(game.Get<Feet>("Character").steps, 4);
  EXPECT_THAT(game.Find("ArmL").LocalPosition(), ::testing::Eq(Vec3(0.3f, 1, 0)));
}

TEST(AnimatorTest, ATriggerIsUsedOnceAndAnOverrideSwapsAClip) {
  TestGame game(kCharacter, WithFeet());
  auto& animator = game.Get<Animator>("Character");
  animator.SetTrigger("wave");
  game.Frames(2, 0.05f);
  EXPECT_EQ(animator.CurrentState(), "Waving");
  // Waving plays the Idle clip, so the arm stays at 0 until the override puts Wave in Idle's
  // place.
  EXPECT_NEAR(ArmPitch(game), 0, 0.01f);
  animator.SetOverrides(&game.GetAsset<AnimatorOverride>("Friendly"));
  game.Frames(1, 0.05f);
  EXPECT_EQ(animator.CurrentState(), "Waving") << "the trigger was used up";
  EXPECT_NEAR(ArmPitch(game), 60, 0.1f);
}

}  // namespace
}  // namespace tests
