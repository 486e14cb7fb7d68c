/*
 * Runs a whole interface from a scene text and checks where elements are placed, what pointers
 * hit, and how much work each frame repeats. Input goes in through Input::Current(), and a frame
 * has to pass before layout, presses and labels reflect it. Button clicks write a word into the
 * label of Hits, so reading that label tells which button was clicked last. For the caching tests,
 * See takes a snapshot of everything drawn, placed and hit, and SeenAfresh takes the same after a
 * forced layout; a difference between them means that something kept was out of date.
 */
#include "engine/ui/canvas.h"

#include "engine/input/input.h"
#include "engine/ui/particles.h"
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
  // In canvas units, whereas ScreenCenter gives screen pixels, which is what pointers and HitTest
  // take. The two differ by the canvas's scale.
  Rect Placed(std::string_view path) { return game.Get<RectTransform>(path).Placed(); }
  Vec2 ScreenCenter(std::string_view path) { return game.Get<RectTransform>(path).ScreenRect().Center(); }
  // The press and the release get a frame each, so the button is seen held before it is let go,
  // and the click has been handled when Tap returns.
  void Tap(Vec2 at, int id = 0) {
    Input::Current().PointerDown(id, at);
    game.Frames();
    Input::Current().PointerUp(id, at);
    game.Frames();
  }
  std::string Shown() { return game.Get<Label>("Hits").Shown(); }

  /// What the interface shows and how pointers find it: the draw list, and each element's place and what a pointer
  /// at its centre hits.
  struct Seen {
    // Copies the vertices as plain floats, so the defaulted comparison covers position, texture
    // coordinates and colour exactly, and a snapshot stays unchanged when the draw list is
    // rebuilt. The image is compared by address.
    struct Batch {
      const Image* image;
      Vec4 clip;
      std::vector<std::array<float, 8>> vertices;
      bool operator==(const Batch&) const = default;
    };
    std::vector<Batch> batches;
    std::vector<std::pair<Vec2, Vec2>> placed;
    // Needed beside the picture: a group that starts to block pointers changes what is hit and
    // nothing that is drawn.
    std::vector<const SceneObject*> hits;
    bool operator==(const Seen&) const = default;
  };
  Seen See() {
    Seen seen;
    for (const CanvasBatch& batch : CanvasDrawList::Current().Batches()) {
      // Starts with no vertices, as the braceless aggregate leaves them out. The reference holds
      // until the next batch is added, which may move the vector's elements.
      Seen::Batch& copy = seen.batches.emplace_back(batch.image, batch.clip);
      for (const CanvasVertex& v : batch.vertices) {
        copy.vertices.push_back(
            {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
      }
    }
    for (const RectTransform* rect : Scene::Current().FindComponents<RectTransform>()) {
      seen.placed.emplace_back(rect->Placed().min, rect->Placed().max);
      // Tests each element at its own centre, so the entry names whatever lies on top there, which
      // may be another element.
      seen.hits.push_back(Interface::Current().HitTest(rect->ScreenRect().Center()));
    }
    return seen;
  }
  /// The same after laying everything out afresh, as a new screen size does.
  Seen SeenAfresh() {
    Input& input = Input::Current();
    const Vec2 screen = input.ScreenSize();
    // One pixel more in each direction makes the size a new one. The second change and layout
    // bring back the original size, without which the snapshot could not be compared with one
    // taken before.
    input.SetScreenSize(screen + Vec2(1));
    Interface::Current().Layout();
    input.SetScreenSize(screen);
    Interface::Current().Layout();
    return See();
  }
  // Gives objects placed first and graphics drawn second, as a pair, so one expectation checks
  // both and (0, 0) stands for an idle frame.
  [[nodiscard]] static std::pair<int, int> Work() {
    const Interface::Work& work = Interface::Current().LastWork();
    return {work.placed, work.drawn};
  }

  TestGame game{kScreen};
};

TEST_F(CanvasTest, LaysOutFrom4By3To21By9WithNothingCutOff) {
  struct Case {
    Vec2 screen;
    float scale;
    Vec2 canvas;
  };
  // The expected scale is the smaller of width / 1280 and height / 720, so at least 1280 by 720
  // units fit. At 2520 by 1080 that is min(1.97, 1.5) = 1.5, and the canvas grows wider: 2520 /
  // 1.5 = 1680 units.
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
    // The margin in pixels grows with the scale: at 1920 by 1080 the 20 units are 30 pixels, so
    // the corner ends at (1890, 1050).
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
  // Panel, Under and Overlay share one centre. Overlay comes later and covers both, so Under is
  // found only because the group lets pointers through.
  EXPECT_EQ(Interface::Current().HitTest(ScreenCenter("Panel")), &game.Find("Under"));
  Tap(ScreenCenter("Panel"));  // through the overlay, which lets pointers pass
  EXPECT_EQ(Shown(), "under");
  Tap(ScreenCenter("Corner"));
  EXPECT_EQ(Shown(), "corner");

  // Once it blocks, the overlay takes the press, and nothing clicks.
  game.Get<CanvasGroup>("Overlay").blocksRaycasts = true;
  game.Frames();
  EXPECT_EQ(Interface::Current().HitTest(ScreenCenter("Panel")), &game.Find("Overlay"));
  // Overlay has no button, so the label keeps the word from the tap before.
  Tap(ScreenCenter("Panel"));
  EXPECT_EQ(Shown(), "corner");

  // A group that is not interactable still covers but does not click.
  game.Get<CanvasGroup>("Overlay").blocksRaycasts = false;
  // The group sits on the parent, yet it has to stop the button of its child Under. A click would
  // have written "under".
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
  // Pointer 1 stays down until the end of the test, so whatever pointer 2 does in between must not
  // release or cancel the button.
  input.PointerDown(1, cornerAt);
  game.Frames();
  EXPECT_TRUE(corner.IsPressed());
  EXPECT_LT(game.Find("Corner").LocalScale().x, 1.0f);

  // Content of 320 units in a view of 200: it scrolls by at most 120.
  const Vec2 start = ScreenCenter("Row1");
  input.PointerDown(2, start);
  // Moves upwards by 30 pixels a frame, measured from the start, to 300 in all. That is meant to
  // go well past the limit, so that the clamping shows.
  for (int step = 1; step <= 10; ++step) {
    input.PointerMove(2, start - Vec2(0, 30.0f * static_cast<float>(step)));
    game.Frames();
  }
  // Three rows of 100 and two gaps of 10 make 320, less the view's 200. Normalized is 1 at this
  // far end.
  EXPECT_FLOAT_EQ(game.Get<RectTransform>("Content").position.y, -120);
  EXPECT_FLOAT_EQ(game.Get<ScrollView>("Scroll").Normalized(), 1);
  EXPECT_TRUE(corner.IsPressed());
  input.PointerUp(2, start);
  game.Frames();
  // The first row has left the view: it is clipped away and takes no pointer there.
  EXPECT_NE(Interface::Current().HitTest(ScreenCenter("Row1")), &game.Find("Row1"));

  // Lifting the first finger clicks, although another finger has been dragged and lifted since it
  // went down.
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
  // The pointer is still down here. The next frame has to release the button, or it would come
  // back pressed and shrunken.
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
  // With wrapping off the line cannot break, so a smaller size than the 30 of the scene is the one
  // way left to fit the box.
  label.SetText("A long line that cannot fit");
  label.wrap = false;
  label.shrinkToFit = true;
  game.Frames();
  EXPECT_TRUE(label.LastLayout().fits);
  EXPECT_LT(label.LastLayout().shownSize, 30);
}

TEST_F(CanvasTest, ALabelKeepsItsLayoutWhileNothingChangesAndFollowsEveryChange) {
  Label& label = game.Get<Label>("Hits");
  // Returns a copy, as a lambda without a stated return type does, so before keeps its old values
  // when the label is laid out again.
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
  // The pivot is at the left edge, so the box grows to the right alone and centred text moves by
  // half the growth: (500 - 300) / 2 = 100.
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

TEST_F(CanvasTest, ABurstIsDrawnAtEveryFrameWhileItsDotsLiveThenNoMoreAndPointersPassThrough) {
  SceneObject& object = Scene::Current().Create("Burst", &game.Find("Canvas"));
  object.Add<RectTransform>().size = {10, 10};
  auto& burst = object.Add<ui::Particles>();
  burst.lifetime = 0.5f;
  burst.burst = 12;
  // Counts the vertices of the whole draw list. The rest of the screen does not change, so a
  // difference from still comes from the burst.
  const auto dots = [] {
    size_t vertices = 0;
    for (const CanvasBatch& batch : CanvasDrawList::Current().Batches()) vertices += batch.vertices.size();
    return vertices;
  };
  // The first frame places the new object; the second shows that nothing is left to do.
  game.Frames(2);
  const size_t still = dots();
  EXPECT_EQ(Work(), std::pair(0, 0)) << "a burst that was never played draws nothing";
  burst.Play();
  for (int frame = 0; frame < 5; ++frame) {
    game.Frames();
    // Living dots move, so their graphic is drawn again at each frame, but no other graphic may
    // be. How many objects are placed is left open.
    EXPECT_EQ(Work().second, 1) << "frame " << frame;
    EXPECT_GT(dots(), still) << "frame " << frame;
  }
  EXPECT_NE(Interface::Current().HitTest(game.Get<RectTransform>("Burst").ScreenRect().Center()), &object);
  // The wait covers the full lifetime. Of the two frames after it, the first may still clear the
  // last dots, and the second has to be idle.
  game.Wait(0.5f);
  game.Frames(2);
  EXPECT_EQ(burst.Count(), 0u);
  EXPECT_EQ(Work(), std::pair(0, 0)) << "the dots are gone and nothing is drawn again";
  EXPECT_EQ(dots(), still);
}

TEST_F(CanvasTest, AFrameRedoesOnlyWhatChangedAndShowsEveryChangeAtOnce) {
  game.Frames(2);
  EXPECT_EQ(Work(), std::pair(0, 0)) << "a frame in which nothing changed";
  Label& label = game.Get<Label>("Hits");
  // Looks the component up at each call. The stated reference type matters: without it the lambda
  // would return a copy, and changes would be lost.
  const auto image = [&](std::string_view path) -> ui::Image& { return game.Get<ui::Image>(path); };
  const auto rect = [&](std::string_view path) -> RectTransform& { return game.Get<RectTransform>(path); };
  // Set by the case that creates the canvas and used by the one after it, so those two have to
  // stay in this order.
  SceneObject* cover = nullptr;
  struct Case {
    std::string_view change;
    // Kept as a function so that the snapshot before the change can be taken first.
    std::function<void()> make;
    // Objects placed and graphics drawn in the frame after it.
    int placed, drawn;
  };
  // The changes add up, so each count depends on the cases before it. A change of content draws
  // one graphic and places nothing. Moving Panel redoes it and Under: 2, 2. Scrolling places
  // Content and three rows but draws three, as Content has no graphic. With Row1 hidden, that is
  // 3, 2; destroying Row3 then leaves Content and Row2: 2, 1. Disabling a graphic or changing the
  // sort order reuses what was drawn: 0, 0.
  const Case cases[] = {
      {"the language", [] { Localisation::Current().SetLanguage("Russian"); }, 0, 1},
      {"a label's text", [&] { label.SetText("changed"); }, 0, 1},
      {"a label's font size", [&] { label.size = 24; }, 0, 1},
      {"a graphic's colour", [&] { image("Bar").color = {1, 0, 0, 1}; }, 0, 1},
      {"a pressed button's tint", [&] { image("Corner").tint = {0.85f, 0.85f, 0.85f, 1}; }, 0, 1},
      {"an image's fill",
       [&] {
         image("Under").fill = ui::Fill::Horizontal;
         image("Under").fillAmount = 0.5f;
       },
       0, 1},
      {"an image's sprite", [&] { image("Dot").sprite = Sprite{"⭐", {}}; }, 0, 1},
      {"a graphic disabled", [&] { image("Bar").SetEnabled(false); }, 0, 0},
      {"and enabled again", [&] { image("Bar").SetEnabled(true); }, 0, 1},
      {"a panel moved", [&] { rect("Panel").position = {40, 10}; }, 2, 2},
      {"anchors", [&] { rect("Bar").anchorMin.x = 0.1f; }, 1, 1},
      {"a pivot", [&] { rect("Corner").pivot = {0.5f, 0.5f}; }, 1, 1},
      {"a size", [&] { rect("Hits").size = {320, 90}; }, 1, 1},
      {"a scale, as a tween sets it", [&] { game.Find("Panel").SetLocalScale({1.1f, 1.1f, 1}); }, 2, 2},
      {"a child hidden", [&] { game.Find("Under").SetActive(false); }, 1, 1},
      {"and shown again", [&] { game.Find("Under").SetActive(true); }, 2, 2},
      {"a group's fade", [&] { game.Get<CanvasGroup>("Overlay").alpha = 0.2f; }, 2, 2},
      {"a group that now blocks pointers", [&] { game.Get<CanvasGroup>("Overlay").blocksRaycasts = true; }, 2, 2},
      {"a scroll view's offset", [&] { game.Get<ScrollView>("Scroll").SetNormalized(0.5f); }, 4, 3},
      {"a row's child grown, which the fitted row grows by", [&] { rect("Row2").size = {180, 150}; }, 4, 3},
      {"a row's child hidden", [&] { game.Find("Row1").SetActive(false); }, 3, 2},
      {"a new child",
       [&] {
         // Panel is redone together with both of its children, Under and the new one, which makes
         // three of each.
         SceneObject& added = Scene::Current().Create("Added", &game.Find("Panel"));
         added.Add<RectTransform>().size = {50, 50};
         added.Add<ui::Image>();
       },
       3, 3},
      {"a child destroyed", [&] { game.Find("Row3").DestroyNow(); }, 2, 1},
      {"a canvas over the rest",
       [&] {
         // Has no parent and so is a root of its own. It counts as placed but has no graphic,
         // hence two placed and one drawn with Sheet.
         cover = &Scene::Current().Create("Cover");
         cover->Add<Canvas>().sortOrder = 1;
         SceneObject& sheet = Scene::Current().Create("Sheet", cover);
         RectTransform& area = sheet.Add<RectTransform>();
         area.anchorMin = Vec2(0);
         area.anchorMax = Vec2(1);
         sheet.Add<ui::Image>().color = {0, 0, 0, 0.5f};
       },
       2, 1},
      {"its sort order, now under the rest", [&] { cover->Get<Canvas>()->sortOrder = -1; }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const Seen before = See();
    c.make();
    game.Frames();
    // Has to be read before SeenAfresh, whose own layouts replace the counts of the last work.
    EXPECT_EQ(Work(), std::pair(c.placed, c.drawn));
    const Seen kept = See();
    EXPECT_NE(kept, before) << "the change shows";
    EXPECT_EQ(kept, SeenAfresh()) << "and nothing kept is stale";
    // One more frame without a change must cost nothing, so no change may leave an element marked
    // to be redone for good.
    game.Frames();
    EXPECT_EQ(Work(), std::pair(0, 0));
  }

  // A new screen size lays out and draws everything.
  Input::Current().SetScreenSize({1600, 900});
  game.Frames();
  const auto [placed, drawn] = Work();
  // The two are Canvas and Cover, which are placed as well but have no RectTransform to be counted
  // by.
  EXPECT_EQ(placed, 2 + static_cast<int>(Scene::Current().FindComponents<RectTransform>().size()));
  EXPECT_EQ(drawn, static_cast<int>(Scene::Current().FindComponents<Graphic>().size()));
}

}  // namespace
}  // namespace tests
