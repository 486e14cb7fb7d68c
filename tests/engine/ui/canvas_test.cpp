#include "engine/ui/canvas.h"

#include "engine/input/input.h"
#include "engine/ui/widgets.h"
#include "support/test_game.h"

namespace tests {
namespace {

// A stretched bar with a corner button over it, a panel with a button under a pass-through overlay, and a scroll view.
constexpr std::string_view kScreen = R"(
languages: [English, Russian]
terms: { ui.ok: [OK, Ладно] }
objects:
  - name: Canvas
    components: [Canvas]
    children:
      - name: Bar
        components:
          - RectTransform: { anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], size: [-40, 60] }
          - ui.Image: { color: "#ffffff" }
      - name: Corner
        components:
          - RectTransform: { anchorMin: [1, 1], anchorMax: [1, 1], pivot: [1, 1], position: [-20, -20], size: [120, 80] }
          - ui.Image: { color: "#60b040", radius: 16, lip: 6 }
          - Button: { onClick: [Hits Label.SetText corner] }
      - name: Hits
        components:
          - RectTransform: { anchorMin: [0, 0.5], anchorMax: [0, 0.5], pivot: [0, 0.5], position: [20, 0], size: [300, 80] }
          - Label: { term: ui.ok, size: 30, outline: 2 }
      - name: Panel
        components:
          - RectTransform: { position: [0, 0], size: [300, 200] }
          - ui.Image: { color: "#f0d8a0", radius: 20 }
        children:
          - name: Under
            components:
              - RectTransform: { size: [200, 100] }
              - ui.Image: { color: "#4080f0" }
              - Button: { onClick: [Hits Label.SetText under] }
      - name: Overlay
        components:
          - RectTransform: { size: [600, 400] }
          - CanvasGroup: { alpha: 0.5, blocksRaycasts: false }
          - ui.Image: { color: "#000000" }
        children:
          - { name: Dot, components: [RectTransform: { anchorMin: [0, 0], anchorMax: [0, 0], size: [40, 30] }, ui.Image] }
      - name: Scroll
        components:
          - RectTransform: { anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], position: [20, 120], size: [200, 200] }
          - ui.Image: { color: "#ffffff" }
          - ScrollView: { content: ./Content }
        children:
          - name: Content
            components:
              - RectTransform: { anchorMin: [0, 0], anchorMax: [1, 0], pivot: [0, 0], size: [0, 0] }
              - RowLayout: { vertical: true, spacing: 10, fitContent: true }
            children:
              - { name: Row1, components: [RectTransform: { size: [180, 100] }, ui.Image: { color: "#ff0000" }] }
              - { name: Row2, components: [RectTransform: { size: [180, 100] }, ui.Image: { color: "#00ff00" }] }
              - { name: Row3, components: [RectTransform: { size: [180, 100] }, ui.Image: { color: "#0000ff" }] }
)";

class CanvasTest : public ::testing::Test {
 protected:
  Rect Placed(std::string_view path) { return game.Get<RectTransform>(path).Placed(); }
  Vec2 ScreenCenter(std::string_view path) { return game.Get<RectTransform>(path).ScreenRect().Center(); }
  void Tap(Vec2 at, int id = 0) {
    Input::Current().PointerDown(id, at);
    game.Frames();
    Input::Current().PointerUp(id, at);
    game.Frames();
  }
  std::string Shown() { return game.Get<Label>("Hits").Shown(); }

  TestGame game{kScreen};
};

TEST_F(CanvasTest, LaysOutFrom4By3To21By9WithNothingCutOff) {
  struct Case {
    Vec2 screen;
    float scale;
    Vec2 canvas;
  };
  for (const Case& c : {Case{{1024, 768}, 0.8f, {1280, 960}}, Case{{1920, 1080}, 1.5f, {1280, 720}},
                        Case{{2520, 1080}, 1.5f, {1680, 720}}}) {
    SCOPED_TRACE(c.screen.x);
    Input::Current().SetScreenSize(c.screen);
    game.Frames();
    const Canvas& canvas = game.Get<Canvas>("Canvas");
    EXPECT_FLOAT_EQ(canvas.Scale(), c.scale);
    EXPECT_EQ(canvas.Size(), c.canvas);
    // The corner button keeps its margin from the lower right corner, at its size.
    const Rect corner = Placed("Corner");
    EXPECT_EQ(corner.max, c.canvas - Vec2(20));
    EXPECT_EQ(corner.Size(), Vec2(120, 80));
    EXPECT_EQ(game.Get<RectTransform>("Corner").ScreenRect().max, c.screen - Vec2(20 * c.scale));
    // The bar stretches along the bottom, less its margins.
    EXPECT_EQ(Placed("Bar").min, Vec2(20, c.canvas.y - 60));
    EXPECT_EQ(Placed("Bar").max, c.canvas - Vec2(20, 0));
    EXPECT_EQ(Placed("Panel").Center(), c.canvas / 2.0f);
  }
  EXPECT_FALSE(CanvasDrawList::Current().Batches().empty());
}

TEST_F(CanvasTest, PointersHitTheTopMostElementThroughPassThroughGroups) {
  game.Frames();
  EXPECT_EQ(Shown(), "OK");
  // What lies under a group that lets pointers through keeps its own place and size.
  const Rect dot = game.Get<RectTransform>("Dot").Placed();
  EXPECT_FLOAT_EQ(dot.Size().x, 40);
  EXPECT_FLOAT_EQ(dot.Size().y, 30);
  EXPECT_EQ(Interface::Current().HitTest(ScreenCenter("Panel")), &game.Find("Under"));
  Tap(ScreenCenter("Panel"));  // through the overlay, which lets pointers pass
  EXPECT_EQ(Shown(), "under");
  Tap(ScreenCenter("Corner"));
  EXPECT_EQ(Shown(), "corner");

  // Once it blocks, the overlay takes the press, and nothing clicks.
  game.Get<CanvasGroup>("Overlay").blocksRaycasts = true;
  game.Frames();
  EXPECT_EQ(Interface::Current().HitTest(ScreenCenter("Panel")), &game.Find("Overlay"));
  Tap(ScreenCenter("Panel"));
  EXPECT_EQ(Shown(), "corner");

  // A group that is not interactable still covers but does not click.
  game.Get<CanvasGroup>("Overlay").blocksRaycasts = false;
  game.Find("Panel").Add<CanvasGroup>().interactable = false;
  game.Frames();
  Tap(ScreenCenter("Panel"));
  EXPECT_EQ(Shown(), "corner");
}

TEST_F(CanvasTest, OneFingerHoldsAButtonWhileAnotherDragsTheScrollView) {
  game.Frames();
  Input& input = Input::Current();
  const Button& corner = game.Get<Button>("Corner");
  const Vec2 cornerAt = ScreenCenter("Corner");
  input.PointerDown(1, cornerAt);
  game.Frames();
  EXPECT_TRUE(corner.IsPressed());
  EXPECT_LT(game.Find("Corner").LocalScale().x, 1.0f);

  // Content of 320 units in a view of 200: it scrolls by at most 120.
  const Vec2 start = ScreenCenter("Row1");
  input.PointerDown(2, start);
  for (int step = 1; step <= 10; ++step) {
    input.PointerMove(2, start - Vec2(0, 30.0f * static_cast<float>(step)));
    game.Frames();
  }
  EXPECT_FLOAT_EQ(game.Get<RectTransform>("Content").position.y, -120);
  EXPECT_FLOAT_EQ(game.Get<ScrollView>("Scroll").Normalized(), 1);
  EXPECT_TRUE(corner.IsPressed());
  input.PointerUp(2, start);
  game.Frames();
  // The first row has left the view: it is clipped away and takes no pointer there.
  EXPECT_NE(Interface::Current().HitTest(ScreenCenter("Row1")), &game.Find("Row1"));

  input.PointerUp(1, cornerAt);
  game.Frames();
  EXPECT_FALSE(corner.IsPressed());
  EXPECT_EQ(Shown(), "corner");
  EXPECT_FLOAT_EQ(game.Find("Corner").LocalScale().x, 1.0f);
}

TEST_F(CanvasTest, AnElementDeactivatedWhilePressedGetsItsPointerUp) {
  game.Frames();
  const Vec2 at = ScreenCenter("Corner");
  Input::Current().PointerDown(0, at);
  game.Frames();
  ASSERT_TRUE(game.Get<Button>("Corner").IsPressed());
  game.Find("Corner").SetActive(false);
  game.Frames();
  EXPECT_FALSE(game.Get<Button>("Corner").IsPressed());
  EXPECT_FLOAT_EQ(game.Find("Corner").LocalScale().x, 1.0f);
  game.Find("Corner").SetActive(true);
  Input::Current().PointerUp(0, at);
  game.Frames();
  EXPECT_EQ(Shown(), "OK");  // no click from a press that was cut off
}

TEST_F(CanvasTest, LabelsFollowTheLanguageAndShrinkToFit) {
  game.Frames();
  Localisation::Current().SetLanguage("Russian");
  game.Frames();
  EXPECT_EQ(Shown(), "Ладно");
  Label& label = game.Get<Label>("Hits");
  label.SetText("A long line that cannot fit");
  label.wrap = false;
  label.shrinkToFit = true;
  game.Frames();
  EXPECT_TRUE(label.LastLayout().fits);
  EXPECT_LT(label.LastLayout().shownSize, 30);
}

TEST_F(CanvasTest, ALabelKeepsItsLayoutWhileNothingChangesAndFollowsEveryChange) {
  Label& label = game.Get<Label>("Hits");
  const auto first = [&] { return label.LastLayout().quads.at(0); };
  game.Frames();
  const TextQuad before = first();
  const size_t quads = label.LastLayout().quads.size();
  game.Frames(3);
  EXPECT_EQ(first().min, before.min);
  EXPECT_EQ(label.LastLayout().quads.size(), quads);

  Localisation::Current().SetLanguage("Russian");
  game.Frames();
  EXPECT_NE(label.LastLayout().quads.size(), quads) << "the term's other text";
  const Vec2 russian = first().min;
  game.Get<RectTransform>("Hits").size = {500, 80};
  game.Frames();
  EXPECT_NEAR(first().min.x - russian.x, 100, 0.5f) << "centred in the wider box";
  label.color = {1, 0, 0, 1};
  game.Frames();
  EXPECT_EQ(label.LastLayout().quads.back().color, (Color{1, 0, 0, 1}));
  label.SetText("OK");
  game.Frames();
  EXPECT_EQ(label.LastLayout().quads.size(), quads);
}

}  // namespace
}  // namespace tests
