/*
 * Checks that keys act on interface elements as fingers would, each on the element that names it.
 * Key sends a key event and runs one frame, after which a button's state, the word its click wrote
 * into Clicks, or the offsets stored by StickProbe show the result. A listener counts the pointer
 * presses that reach the world, which a key's finger must never cause. Screen size and canvas
 * scale are fixed in SetUp, because the stick's offsets are compared in pixels.
 */
#include "engine/input/input.h"
#include "engine/ui/widgets.h"
#include "support/test_game.h"

namespace tests {
namespace {

/// A stick as the interface sees it: where its finger went down and where the drag has it now, relative to its centre.
class StickProbe final : public Component, public PointerHandler {
 public:
  static void Describe(Schema<StickProbe>&) {}

  // In screen pixels, like the pointer's position, so the stored offsets are pixels too.
  [[nodiscard]] Vec2 Center() const { return Self().Get<RectTransform>()->ScreenRect().Center(); }
  // Stays set after the finger lifts, unlike at, which is empty whenever no drag is under way.
  void OnPointerDown(const UiPointer& pointer) override { down = pointer.position - Center(); }
  [[nodiscard]] bool WantsDrag() const override { return true; }
  void OnDrag(const UiPointer& pointer) override { at = pointer.position - Center(); }
  void OnEndDrag(const UiPointer&) override { at.reset(); }

  std::optional<Vec2> down, at;
};

// A button with Space under a covering panel, a button with E beside it, and a stick on WASD and the arrows.
constexpr std::string_view kScreen = R"(
objects:
  - name: Canvas
    components: [Canvas]
    children:
      - name: Covered
        components:
          - RectTransform: { position: [-200, 0], size: [200, 100] }
          - ui.Image: { color: "#4080f0" }
          - Button: { onClick: [Clicks Label.SetText covered] }
          - KeyFinger: { keys: [Space] }
      - name: Cover
        components:
          - RectTransform: { position: [-200, 0], size: [400, 300] }
          - ui.Image: { color: "#f0d8a0" }
      - name: Beside
        components:
          - RectTransform: { position: [200, 0], size: [200, 100] }
          - ui.Image: { color: "#60b040" }
          - Button: { onClick: [Clicks Label.SetText beside] }
          - KeyFinger: { keys: [E] }
      - name: Stick
        components:
          - RectTransform: { anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], position: [40, -40], size: [200, 200] }
          - ui.Image: { color: "#00000080", radius: 100 }
          - StickProbe
          - KeyFinger: { pushes: { W: [0, -60], Up: [0, -60], A: [-60, 0], S: [0, 60], D: [60, 0] } }
      - name: Clicks
        components: [RectTransform: { anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], size: [300, 60] }, Label]
)";

TestGame::Options WithStick() {
  TestGame::Options options;
  // The scene text names StickProbe, so the type has to be registered before the game loads it.
  options.addTypes = [](TypeList& types) { types.Add<StickProbe>(); };
  return options;
}

class KeyFingerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Counts presses that go on to the world; the tests expect none from keys.
    Input::Current().OnPointerDown.AddListener(&game.owner, [this](const PointerEvent&) { ++worldPointers; });
    Input::Current().SetScreenSize({1920, 1080});
    game.Frames();
  }
  void Key(std::string_view key, bool down) {
    down ? Input::Current().KeyDown(key) : Input::Current().KeyUp(key);
    game.Frames();
  }
  std::string Clicks() { return game.Get<Label>("Clicks").Shown(); }

  TestGame game{kScreen, WithStick()};
  int worldPointers = 0;
};

TEST_F(KeyFingerTest, AKeyClicksOnlyItsOwnButtonEvenWhenCovered) {
  const Vec2 covered = game.Get<RectTransform>("Covered").ScreenRect().Center();
  // Makes sure that a real finger at this place would hit the cover, or the test would prove
  // nothing about covered buttons.
  ASSERT_EQ(Interface::Current().HitTest(covered), &game.Find("Cover"));

  Key("Space", true);
  EXPECT_TRUE(game.Get<Button>("Covered").IsPressed());
  EXPECT_FALSE(game.Get<Button>("Beside").IsPressed());
  EXPECT_EQ(Clicks(), "");  // a click comes on release, as with a finger
  Key("Space", false);
  EXPECT_FALSE(game.Get<Button>("Covered").IsPressed());
  EXPECT_EQ(Clicks(), "covered");

  Key("E", true);
  Key("E", false);
  EXPECT_EQ(Clicks(), "beside");
  EXPECT_EQ(worldPointers, 0);  // nothing outside the interface sees a key's finger
}

TEST_F(KeyFingerTest, AKeyTappedBetweenTwoFramesStillClicks) {
  Input::Current().KeyDown("E");
  Input::Current().KeyUp("E");
  // Both events are in before any frame runs, so the press must not be lost to the release. Two
  // frames leave room for one after the other.
  game.Frames(2);
  EXPECT_EQ(Clicks(), "beside");
  EXPECT_FALSE(game.Get<Button>("Beside").IsPressed());
}

TEST_F(KeyFingerTest, HeldKeysOnAStickAddTheirPushes) {
  StickProbe& stick = game.Get<StickProbe>("Stick");
  const float scale = game.Get<Canvas>("Canvas").Scale();
  ASSERT_FLOAT_EQ(scale, 1.5f);

  Key("W", true);
  ASSERT_TRUE(stick.down.has_value());
  EXPECT_EQ(*stick.down, Vec2(0));  // down at the centre, then pushed
  ASSERT_TRUE(stick.at.has_value());
  // Pushes are in canvas units: 60 up at scale 1.5 is 90 pixels.
  EXPECT_EQ(*stick.at, Vec2(0, -60) * scale);
  Key("D", true);
  EXPECT_EQ(*stick.at, Vec2(60, -60) * scale);
  Key("Up", true);
  // W and Up push the same way and both count: 60 + 60 = 120 units, or 180 pixels. That is beyond
  // the stick's radius of 100, so the push is not cut to its size.
  EXPECT_EQ(*stick.at, Vec2(60, -120) * scale);
  Key("W", false);
  Key("Up", false);
  // Letting go takes away just that key's push, and the finger stays down while D is held.
  EXPECT_EQ(*stick.at, Vec2(60, 0) * scale);
  Key("D", false);
  EXPECT_FALSE(stick.at.has_value());  // the last key lifts the finger
  EXPECT_EQ(Clicks(), "");
  EXPECT_EQ(worldPointers, 0);
}

TEST_F(KeyFingerTest, AFingerDownWhenItsElementGoesAwayIsLifted) {
  Key("Space", true);
  ASSERT_TRUE(game.Get<Button>("Covered").IsPressed());
  game.Find("Covered").SetActive(false);
  // The key is still down, but the frame finds its element gone and lifts the finger without a
  // click.
  game.Frames();
  EXPECT_FALSE(game.Get<Button>("Covered").IsPressed());
  game.Find("Covered").SetActive(true);
  // The key goes up before a frame runs with the button back, so there is no new press that could
  // click.
  Key("Space", false);
  EXPECT_EQ(Clicks(), "");
  // Still held when it comes back, the key presses it anew.
  Key("Space", true);
  EXPECT_TRUE(game.Get<Button>("Covered").IsPressed());
}

}  // namespace
}  // namespace tests
