/*
 * Checks the touch controls at two levels. First the joystick's arithmetic is called directly,
 * without a game: an offset from the base gives an output and a knob position. Then fingers press
 * and drag on a whole HUD, whose widgets pass their values through events to
 * UICanvasControllerInput, and that fills the InputData asset unless a lock holds it back. Pointer
 * events take effect over the frames run after them, so each check follows a frame.
 */
#include "world/controls/input_data.h"

#include "support/test_game.h"

namespace tests {
namespace {

using world::InputData;
using world::UIVirtualJoystick;

TEST(UIVirtualJoystickTest, TheOffsetFromTheBaseGivesTheOutputAndTheKnob) {
  UIVirtualJoystick stick;
  RectTransform base;
  base.size = {200, 200};
  stick.containerRect = &base;
  struct Case {
    Vec2 offset;  // canvas units, y down
    Vec2 output, knob;
  };
  // Full deflection is 0.4 of the base's size, 80 units; beyond it the output stays 1 long.
  for (const Case& c :
       {Case{{0, 0}, {0, 0}, {0, 0}}, Case{{40, 0}, {0.5f, 0}, {25, 0}}, Case{{0, -80}, {0, 1}, {0, -50}},
        Case{{300, 0}, {1, 0}, {50, 0}}, Case{{-300, 300}, {-0.7071f, -0.7071f}, {-35.36f, 35.36f}}}) {
    // OutputFor returns the output and writes the knob's place here, in canvas units with y down.
    // The output has y up, so the two differ in sign: an offset of (0, -80) gives an output of (0,
    // 1) and a knob at (0, -50).
    Vec2 knob{0};
    const Vec2 output = stick.OutputFor(c.offset, knob);
    EXPECT_NEAR(output.x, c.output.x, 1e-3f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(output.y, c.output.y, 1e-3f) << c.offset.x << "," << c.offset.y;
    // The knob travels at most 50 units, in proportion to the output's length: half deflection
    // gives 25, and a diagonal 50 * 0.7071 = 35.36 on each axis.
    EXPECT_NEAR(knob.x, c.knob.x, 0.05f);
    EXPECT_NEAR(knob.y, c.knob.y, 0.05f);
  }
  stick.invertYOutputValue = true;
  Vec2 knob{0};
  EXPECT_NEAR(stick.OutputFor({0, -80}, knob).y, -1, 1e-3f);
  EXPECT_NEAR(knob.y, -50, 0.05f) << "the knob is not inverted";
}

// The stick's area fills the bottom left corner, the look area the top right and the jump button
// the bottom right; the finger positions in the test depend on this. Area and Look are fully
// transparent yet still take touches. Each event entry names the object and the method it calls.
constexpr std::string_view kControls = R"(
objects:
  - name: HUD
    components: [Canvas]
    children:
      - name: Controls
        components:
          - RectTransform: { anchorMin: [0, 0], anchorMax: [1, 1], size: [0, 0] }
          - UICanvasControllerInput: { moveLocked: PlayerMoveLocked, lookLocked: PlayerLookLocked, inputData: InputData }
        children:
          - name: Area
            components:
              - RectTransform: { anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], size: [500, 400] }
              - ui.Image: { color: "#00000000" }
              - UIVirtualJoystick:
                  containerRect: ./Base
                  handleRect: ./Base/Knob
                  joystickOutputEvent: [Controls VirtualMoveInput]
            children:
              - name: Base
                components: [RectTransform: { anchorMin: [0, 1], anchorMax: [0, 1], position: [200, -200], size: [200, 200] }]
                children: [{ name: Knob, components: [RectTransform: { size: [80, 80] }] }]
          - name: Look
            components:
              - RectTransform: { anchorMin: [1, 0], anchorMax: [1, 0], pivot: [1, 0], size: [400, 400] }
              - ui.Image: { color: "#00000000" }
              - UIVirtualTouchZone:
                  multiplier: LookMultiplier
                  sensitivity: LookSensitivity
                  touchZoneOutputEvent: [Controls VirtualLookInput]
          - name: Jump
            components:
              - RectTransform: { anchorMin: [1, 1], anchorMax: [1, 1], pivot: [1, 1], size: [120, 120] }
              - ui.Image: {}
              - UIVirtualButton: { buttonStateOutputEvent: [Controls VirtualJumpInput] }
)";

TEST(OnScreenControlsTest, FingersOnStickLookAndJumpFillTheInputThroughTheLocks) {
  TestGame game(kControls, {.shippedContent = true});
  game.Frames();
  InputData& input = game.GetAsset<InputData>("InputData");
  Input& fingers = Input::Current();

  // The stick's base jumps to the finger; moving up by full deflection walks forward, and keeps doing so.
  fingers.PointerDown(1, {100, 600});
  game.Frames();
  fingers.PointerMove(1, {100, 500});
  game.Frames(3);
  // The finger went up 100, past the 80 that make full deflection, so the length is held at 1.
  EXPECT_NEAR(input.move.y, 1, 1e-3f);
  EXPECT_NEAR(input.move.x, 0, 1e-3f);

  // A second finger drags the look area meanwhile; a resting finger looks nowhere.
  const float scale =
      game.GetAsset<FloatVariable>("LookSensitivity").Value() * game.GetAsset<FloatVariable>("LookMultiplier").Value();
  fingers.PointerDown(2, {1100, 100});
  game.Frames();
  fingers.PointerMove(2, {1120, 130});
  game.Frames();
  // Look is the step since the previous frame, not the way from the press: this move gives (20,
  // 10), while the whole drag is (40, 40). With a scale of 1 the input would read (20, 5).
  fingers.PointerMove(2, {1140, 140});
  game.Frames();
  EXPECT_NEAR(input.look.x, 20 * scale, 1e-3f);
  EXPECT_NEAR(input.look.y, 10 * 0.5f * scale, 1e-3f) << "vertical look is half as quick";
  game.Frames();
  EXPECT_EQ(input.look, Vec2(0));
  EXPECT_NEAR(input.move.y, 1, 1e-3f) << "the stick still holds";

  // The move lock holds back the jump as well as the stick; the look lock only the look.
  fingers.PointerDown(3, {1220, 660});
  game.Frames();
  EXPECT_TRUE(input.jump);
  game.GetAsset<BoolVariable>("PlayerMoveLocked").SetValue(true);
  // Pressed again under the lock, with finger 1 still on the stick. The earlier jump has to be
  // cleared and the new press held back for the request to read false.
  fingers.PointerUp(3, {1220, 660});
  fingers.PointerDown(3, {1220, 660});
  game.Frames(2);
  EXPECT_FALSE(input.jump);
  EXPECT_EQ(input.move, Vec2(0));

  fingers.PointerUp(1, {100, 500});
  fingers.PointerUp(2, {1140, 140});
  fingers.PointerUp(3, {1220, 660});
  game.Frames();
  EXPECT_EQ(input.move, Vec2(0));
}

}  // namespace
}  // namespace tests
