#include "engine/ui/legibility.h"

#include "engine/input/input.h"
#include "engine/render/render.h"
#include "support/test_game.h"

namespace tests {
namespace {

// Two labels of the world ahead, one behind the other, and a small wall that a case puts before the near one; on the
// canvas two buttons with their own labels, and, each switched on by a case, a label astray over a button, a panel over
// part of one and one over the whole of the other, a text shrunk in a small box, a text past the screen's edge, a
// button over the world's labels and a dimmed backdrop over everything.
constexpr std::string_view kScreen = R"(
scene: Test
objects:
  - name: Eye
    components: [Camera: { fieldOfView: 60, clear: Color }]
  - name: Near
    position: [0, 0, 6]
    components: [WorldText: { text: "Near sign", size: 0.5 }]
  - name: Far
    position: [0.6, 0, 12]
    components: [WorldText: { text: "Far sign", size: 0.5 }]
  - name: Wall
    active: false
    position: [0, 0, 5]
    components: [BoxCollider: { size: [0.4, 0.4, 0.1] }]
  - name: Canvas
    components: [Canvas]
    children:
      - name: Left
        components:
          - RectTransform: { anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], position: [40, -40], size: [200, 100] }
          - ui.Image: { color: "#40a040" }
          - Button
        children:
          - name: Label
            components: [RectTransform: { anchorMin: [0, 0], anchorMax: [1, 1], size: [0, 0] }, Label: { text: Go, size: 40 }]
      - name: Right
        components:
          - RectTransform: { anchorMin: [1, 1], anchorMax: [1, 1], pivot: [1, 1], position: [-40, -40], size: [200, 100] }
          - ui.Image: { color: "#40a040" }
          - Button
      - name: Stray
        active: false
        components:
          - RectTransform: { anchorMin: [1, 1], anchorMax: [1, 1], pivot: [1, 1], position: [-100, -100], size: [300, 60] }
          - Label: { text: Astray, size: 40 }
      - name: Lid
        active: false
        components:
          - RectTransform: { anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], position: [140, -40], size: [300, 300] }
          - ui.Image: { color: "#f0d8a0" }
      - name: Plate
        active: false
        components:
          - RectTransform: { anchorMin: [1, 1], anchorMax: [1, 1], pivot: [1, 1], position: [-30, -30], size: [220, 120] }
          - ui.Image: { color: "#f0d8a0" }
      - name: Cramped
        active: false
        components:
          - RectTransform: { position: [0, -250], size: [220, 40] }
          - Label: { text: "A long, long word", size: 36, shrinkToFit: true, wrap: false }
      - name: Edge
        active: false
        components:
          - RectTransform: { anchorMin: [1, 0.5], anchorMax: [1, 0.5], pivot: [0, 0.5], position: [-100, 0], size: [300, 60] }
          - Label: { text: Outside, size: 40, wrap: false }
      - name: Middle
        active: false
        components:
          - RectTransform: { size: [400, 200] }
          - ui.Image: { color: "#4080f0" }
          - Button
      - name: Dim
        active: false
        components:
          - RectTransform: { anchorMin: [0, 0], anchorMax: [1, 1], size: [0, 0] }
          - ui.Image: { color: "#00000080" }
        children:
          - name: Panel
            components: [RectTransform: { size: [300, 200] }, ui.Image: { color: "#ffffff" }]
)";

class LegibilityTest : public ::testing::Test {
 protected:
  LegibilityTest() { Input::Current().SetScreenSize({1280, 720}); }

  std::vector<std::string> FaultsWith(const std::vector<std::string>& shown) {
    for (const std::string& path : shown) game.Find(path).SetActive(true);
    game.Frames(2);
    return LegibilityFaults();
  }
  bool Crowded(std::string_view path) { return game.Get<WorldText>(path).crowded; }

  TestGame game{kScreen};
};

TEST_F(LegibilityTest, NamesWhatOverlapsIsCoveredCutOffOrShrunkAndNothingElse) {
  using ::testing::ElementsAre;
  using ::testing::HasSubstr;
  using ::testing::IsEmpty;
  struct Case {
    std::vector<std::string> shown;
    std::vector<std::string> faults;
  };
  const Case cases[] = {
      // A label on its own button, and buttons apart: all can be read.
      {{}, {}},
      {{"Stray"}, {R"-("/Canvas/Right" overlaps "/Canvas/Stray (Astray)")-"}},
      {{"Lid"},
       {R"-("/Canvas/Left" is partly covered by "/Canvas/Lid")-", R"-("/Canvas/Left/Label (Go)" is partly covered)-"}},
      // A small panel over the whole of a button hides it as a player sees it: no backdrop of a popup does that.
      {{"Plate"}, {R"-("/Canvas/Right" is hidden by "/Canvas/Plate")-"}},
      {{"Cramped"}, {R"-("/Canvas/Cramped" (A long, long word) shrinks to)-"}},
      {{"Edge"}, {R"-("/Canvas/Edge" (Outside) is cut off by the screen's edge)-"}},
      // Under a dimmed backdrop nothing waiting beneath counts, but what it holds does.
      {{"Stray", "Lid", "Dim"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown.empty() ? "nothing more" : c.shown[0]);
    const std::vector<std::string> found = FaultsWith(c.shown);
    ASSERT_EQ(found.size(), c.faults.size()) << ::testing::PrintToString(found);
    for (size_t i = 0; i < found.size(); ++i) EXPECT_THAT(found[i], HasSubstr(c.faults[i]));
    for (const std::string& path : c.shown) game.Find(path).SetActive(false);
  }
}

TEST_F(LegibilityTest, AWorldLabelOnTheInterfaceOrBehindANearerOneIsNotDrawnAndWouldOverlapIt) {
  EXPECT_THAT(FaultsWith({}), ::testing::IsEmpty());
  EXPECT_FALSE(Crowded("Near"));
  EXPECT_TRUE(Crowded("Far"));
  // Drawn all the same, the far one would stack under the near one.
  game.Get<WorldText>("Far").crowded = false;
  EXPECT_THAT(LegibilityFaults(),
              ::testing::ElementsAre(::testing::HasSubstr(R"-("/Near (Near sign)" overlaps "/Far (Far sign)")-")));
  // A button over both leaves neither drawn; moved aside, the nearer one is drawn again.
  FaultsWith({"Middle"});
  EXPECT_TRUE(Crowded("Near"));
  EXPECT_TRUE(Crowded("Far"));
  game.Find("Middle").SetActive(false);
  game.Frames(1);
  EXPECT_FALSE(Crowded("Near"));
  EXPECT_TRUE(Crowded("Far"));
  // Behind a wall the near one takes no room, and stacks on nothing: the far one is drawn.
  EXPECT_THAT(FaultsWith({"Wall"}), ::testing::IsEmpty());
  EXPECT_FALSE(Crowded("Far"));
}

}  // namespace
}  // namespace tests
