/*
 * Draws small scenes on a headless OpenGL ES context and checks the picture pixel by pixel, along
 * with the counts in the renderer's stats. A drawing test loads a scene with TestGame, runs a
 * frame, calls Draw, then looks at ReadPixels or Stats, which tell of the latest Draw. A quality
 * given to SetQuality holds for later draws until the next call. The ResolutionScaler tests need
 * no graphics: they feed in frame times and check the quality chosen, each step starting from the
 * state that the steps before it left.
 */
#include "engine/render/renderer.h"

#include "engine/render/render.h"
#include "platform/window.h"
#include "support/test_game.h"

namespace tests {
namespace {

// A camera at the origin looking along z at a red box, over a blue background, and a model to make an icon of.
constexpr std::string_view kScene = R"(
assets:
  - type: Model
    name: Ball
    parts: [{ shape: Sphere, size: 1, color: "#20c020" }]
  - type: Model
    name: Brim
    parts: [{ shape: Cylinder, size: [1, 0.05, 1], position: [0, 0.7, 0], color: "#c09040" }]
scene: Test
objects:
  - name: Eye
    components: [Camera: { fieldOfView: 60, clear: Color, background: "#0000ff" }]
  - name: Crate
    position: [0, 0, 5]
    components: [Mesh: { shape: Box, size: 2, color: "#ff0000", unlit: true }]
)";

class RendererTest : public testing::Test {
 protected:
  // Skipping here also skips the test's body, so the tests use renderer without checking it for
  // null.
  void SetUp() override {
    try {
      // The context comes first, as the renderer's OpenGL calls need one. An exception from either
      // step skips the test instead of failing it.
      graphics = platform::GraphicsContext::Headless();
      renderer = std::make_unique<Renderer>();
    } catch (const std::exception& error) {
      GTEST_SKIP() << "no OpenGL ES context can be made here: " << error.what();
    }
  }

  // Pixels are four bytes each, row by row from the top: in an image 64 wide, (32, 24) starts at
  // byte (24 * 64 + 32) * 4 = 6272. The position is not checked, so x and y must lie inside the
  // image. Returning ints lets the result compare with a plain std::array{255, 0, 0, 255}.
  static std::array<int, 4> At(const Image& image, int x, int y) {
    const uint8_t* pixel = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
  }

  // Declared before renderer, and so destroyed after it: the context outlives what was made in it.
  std::unique_ptr<platform::GraphicsContext> graphics;
  std::unique_ptr<Renderer> renderer;
};

TEST_F(RendererTest, DrawsShapesWhereTheCameraSeesThemAndTheCanvasOverThem) {
  TestGame game(kScene);
  game.Frames(1);
  CanvasBatch& batch = CanvasDrawList::Current().Batch(nullptr, {0, 0, 8, 8});  // clipped to the top left corner
  const Color white{1, 1, 1, 1};
  // Two triangles make a square of 20 by 20 pixels, larger than the clip of 8 by 8, so that (12,
  // 12) lies in the square but outside the clip.
  for (const Vec2& corner : {Vec2(0, 0), Vec2(20, 0), Vec2(20, 20), Vec2(0, 0), Vec2(20, 20), Vec2(0, 20)}) {
    batch.vertices.push_back({corner, {0, 0}, white});
  }
  renderer->Draw(64, 48);
  const Image image = renderer->ReadPixels();
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 48);
  // The box's front face is 4 m away, where a 60 degree view reaches 4 * tan(30°) = 2.31 m above
  // its middle. Its half size of 1 m thus takes about 10 of the 24 pixels from the middle to the
  // edge, which leaves (12, 12) and (60, 44) to the background.
  EXPECT_EQ(At(image, 32, 24), (std::array{255, 0, 0, 255}));    // the box, unlit, in the middle
  EXPECT_EQ(At(image, 60, 44), (std::array{0, 0, 255, 255}));    // background beside it
  EXPECT_EQ(At(image, 4, 4), (std::array{255, 255, 255, 255}));  // the canvas inside its clip
  EXPECT_EQ(At(image, 12, 12), (std::array{0, 0, 255, 255}));    // and cut away outside it
  // Drawing empties the current canvas list, so a second Draw shows no canvas unless something is
  // added again.
  EXPECT_TRUE(CanvasDrawList::Current().Batches().empty());
  EXPECT_GE(renderer->Stats().drawCalls, 2);

  game.Find("Crate").SetPosition({0, 0, -5});  // behind the camera: culled
  renderer->Draw(64, 48);
  EXPECT_EQ(At(renderer->ReadPixels(), 32, 24), (std::array{0, 0, 255, 255}));
  EXPECT_EQ(renderer->Stats().instances, 0);
}

TEST_F(RendererTest, AFadedMeshLeavesOutPixelsInAnEvenPatternToShowWhatIsBehind) {
  TestGame game(kScene);
  game.Frames(1);
  Mesh& crate = game.Get<Mesh>("Crate");
  struct Case {
    float fade;
    int kept;  // of the 64 pixels of a block of 8 by 8 in the box's middle
  };
  // The kept pixels fall evenly, 64 - 48 * fade: 40 at a half, and 16 at a full fade, which still
  // leaves a quarter of the mesh showing.
  for (const auto& [fade, kept] : {Case{0, 64}, Case{0.5f, 40}, Case{1, 16}}) {
    SCOPED_TRACE(fade);
    crate.fade = fade;
    renderer->Draw(64, 48);
    const Image image = renderer->ReadPixels();
    int red = 0, blue = 0;
    for (int y = 20; y < 28; ++y) {
      for (int x = 28; x < 36; ++x) {
        red += At(image, x, y) == std::array{255, 0, 0, 255} ? 1 : 0;
        blue += At(image, x, y) == std::array{0, 0, 255, 255} ? 1 : 0;
      }
    }
    // Red and blue together must make up all 64 pixels, so a blended colour anywhere in the block
    // fails the test: a pixel is either kept whole or left out.
    EXPECT_EQ(red, kept);
    EXPECT_EQ(blue, 64 - kept);
  }
}

TEST_F(RendererTest, AtAResolutionScaleTheWorldIsStretchedToTheTargetAndTheCanvasStaysSharp) {
  TestGame game(kScene);
  game.Frames(1);
  renderer->SetQuality({.scale = 0.5f});
  CanvasBatch& batch = CanvasDrawList::Current().Batch(nullptr);
  const Color white{1, 1, 1, 1};
  // The odd side of 5 matters: were the canvas drawn at half scale too, its edge would fall at 2.5
  // pixels, and (4, 4) and (5, 5) could not both come out pure.
  for (const Vec2& corner : {Vec2(0, 0), Vec2(5, 0), Vec2(5, 5), Vec2(0, 0), Vec2(5, 5), Vec2(0, 5)}) {
    batch.vertices.push_back({corner, {0, 0}, white});
  }
  renderer->Draw(64, 48);
  const Image image = renderer->ReadPixels();
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 48);
  EXPECT_EQ(At(image, 32, 24), (std::array{255, 0, 0, 255}));
  EXPECT_EQ(At(image, 60, 44), (std::array{0, 0, 255, 255}));
  EXPECT_EQ(At(image, 4, 4), (std::array{255, 255, 255, 255}));  // a pixel of the canvas, to its very edge
  EXPECT_EQ(At(image, 5, 5), (std::array{0, 0, 255, 255}));

  renderer->SetQuality({});
  renderer->Draw(64, 48);
  EXPECT_EQ(At(renderer->ReadPixels(), 32, 24), (std::array{255, 0, 0, 255}));
}

// A red box turned on its corner, so that its edges cross the pixels, under a sun.
constexpr std::string_view kTurnedBoxScene = R"(
scene: Test
objects:
  - name: Eye
    components: [Camera: { fieldOfView: 60, clear: Color, background: "#0000ff" }]
  - name: Sun
    rotation: [50, 30, 0]
    components: [Sun: {}]
  - name: Crate
    position: [0, 0, 5]
    rotation: [0, 0, 30]
    components: [Mesh: { shape: Box, size: 2, color: "#ff0000", unlit: true }]
)";

TEST_F(RendererTest, ACoarserQualityShrinksTheShadowMapWithTheShareAndCanLeaveTheEdgesUnsmoothed) {
  TestGame game(kTurnedBoxScene);
  game.Frames(1);
  // The box is unlit and the background flat, so a pixel that is neither pure red nor pure blue
  // can only come from a smoothed edge. Each call draws anew, with the quality set last.
  const auto blended = [&] {
    renderer->Draw(64, 48);
    const Image image = renderer->ReadPixels();
    int found = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const auto pixel = At(image, x, y);
        found += pixel != std::array{255, 0, 0, 255} && pixel != std::array{0, 0, 255, 255} ? 1 : 0;
      }
    }
    return found;
  };
  EXPECT_GT(blended(), 20);
  EXPECT_EQ(renderer->Stats().shadowSize, 2048);
  renderer->SetQuality({.scale = 0.5f});
  renderer->Draw(64, 48);
  EXPECT_EQ(renderer->Stats().shadowSize, 1024);
  // SetQuality replaces the whole quality rather than adding to it: scale, not named here, goes
  // back to 1, and the shadow map back to 2048.
  renderer->SetQuality({.smoothEdges = false});
  EXPECT_EQ(blended(), 0);
  EXPECT_EQ(renderer->Stats().shadowSize, 2048);
  renderer->SetQuality({});
  EXPECT_GT(blended(), 20);
}

TEST(ResolutionScalerTest, StepsDownWhenFramesRunLongAndBackUpOnlyWhereTheLargerShareStillFits) {
  // The shares are multiples of 0.125, which floats hold exactly, so they can be compared with
  // EXPECT_EQ.
  ResolutionScaler scaler({.frameSeconds = 0.03f, .lowest = 0.5f, .step = 0.125f, .frames = 10});
  const auto run = [&](float seconds, int frames) {
    for (int frame = 0; frame < frames; ++frame) scaler.Frame(seconds);
    return scaler.Quality().scale;
  };
  EXPECT_EQ(run(0.02f, 30), 1);
  // The 30 frames before filled three whole runs of ten, so these nine leave the fourth one frame
  // short, and the next call completes it.
  EXPECT_EQ(run(0.2f, 9), 1) << "judged over a run of frames";
  EXPECT_EQ(run(0.2f, 1), 0.5f) << "far over: down by several steps at once, to the lowest";
  EXPECT_EQ(run(0.02f, 10), 0.5f) << "0.02 s at a half would be 0.036 s at five eighths";
  // Cost goes by pixels, the square of the share: 0.015 * (0.625 / 0.5)² = 0.0234 s, which fits
  // the budget of 0.03 s.
  EXPECT_EQ(run(0.015f, 10), 0.625f);
  EXPECT_EQ(run(0.03f, 10), 0.5f) << "a step down when just over";
  // Four steps of 0.125 lead from 0.5 to 1, one for each run of ten frames.
  EXPECT_EQ(run(0.005f, 40), 1);
  EXPECT_EQ(run(0.028f, 10), 1) << "just within the budget: stays";
}

TEST(ResolutionScalerTest, AtTheLowestShareGivesUpTheSmoothEdgesThenTrianglesAndTakesThemBackWhereTheyWouldFit) {
  ResolutionScaler scaler({.frameSeconds = 0.03f, .lowest = 0.5f, .step = 0.125f, .frames = 10});
  struct Case {
    float seconds;
    DrawingQuality then;
    const char* why;
  };
  const DrawingQuality lowest{.scale = 0.5f}, unsmoothed{.scale = 0.5f, .smoothEdges = false},
      halved{.scale = 0.5f, .smoothEdges = false, .triangleShare = 0.5f},
      quartered{.scale = 0.5f, .smoothEdges = false, .triangleShare = 0.25f};
  // The order matters, as each row is one run of ten frames and starts from the quality of the row
  // before. What was given up last comes back first, judged by the ratio seen when it went: the
  // edges took 0.04 s to 0.025 s, a factor of 1.6, so 0.012 s with them would be 0.0192 s.
  const Case cases[] = {
      {0.2f, lowest, "far over: straight to the lowest share, and no further at once"},
      {0.04f, unsmoothed, "still over"},
      {0.025f, unsmoothed, "the edges made 0.04 s into 0.025 s: back with them would be over"},
      {0.03f, halved, "just over again"},
      {0.02f, halved, "the triangles made 0.03 s into 0.02 s"},
      {0.03f, quartered, "over again: a quarter of them"},
      {0.02f, quartered, "which made 0.03 s into 0.02 s"},
      {0.03f, quartered, "nothing more to give up"},
      {0.016f, quartered, "0.016 s with half the triangles would be 0.024 s: within the budget, not within the margin"},
      {0.012f, halved, "0.012 s with half the triangles would be 0.018 s"},
      {0.012f, unsmoothed, "and with all of them 0.018 s"},
      {0.012f, lowest, "and with smooth edges 0.0192 s"},
      {0.012f, {.scale = 0.625f}, "then the shares by their pixels again"},
  };
  for (const Case& step : cases) {
    for (int frame = 0; frame < 10; ++frame) scaler.Frame(step.seconds);
    EXPECT_EQ(scaler.Quality(), step.then) << step.why;
  }
}

TEST_F(RendererTest, AModelsIconIsLitOnAClearBackground) {
  TestGame game(kScene);
  const Image* icon = game.GetAsset<Model>("Ball").Thumbnail(32);
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->width, 32);
  EXPECT_EQ(At(*icon, 0, 0)[3], 0);
  const auto middle = At(*icon, 16, 16);
  EXPECT_EQ(middle[3], 255);
  EXPECT_GT(middle[1], middle[0] + 40);  // green, and lit
  EXPECT_GT(middle[1], 60);

  // A flat brim, set high above its origin, is framed by its surface: it spans most of its icon's width.
  const Image* brim = game.GetAsset<Model>("Brim").Thumbnail(64);
  ASSERT_NE(brim, nullptr);
  // These starting values make an icon with no opaque pixel fail: right - left would be -65.
  int left = 64, right = -1;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      if (At(*brim, x, y)[3] < 128) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  EXPECT_GT(right - left, 48);
  EXPECT_GT(left, 0);  // and nothing is cut at the edges
  EXPECT_LT(right, 63);
}

// White text and an emoji before the camera, over the blue background, and a wall that can be moved in front of them.
constexpr std::string_view kWorldTextScene = R"(
scene: Test
objects:
  - name: Eye
    components: [Camera: { fieldOfView: 60, clear: Color, background: "#0000ff" }]
  - name: Label
    position: [0, 0.6, 5]
    components: [WorldText: { text: "HHHH", size: 1, color: "#ffffff", outline: 0, faceCamera: false }]
  - name: Marker
    position: [0, -1.2, 5]
    components: [WorldSprite: { sprite: "🍎", size: 1 }]
  - name: Wall
    position: [0, 0, -5]
    components: [Mesh: { shape: Box, size: [8, 8, 0.2], color: "#ff0000", unlit: true }]
)";

TEST_F(RendererTest, WorldTextAndEmojiShowWhereTheyStandAndHideBehindWhatIsInFront) {
  TestGame game(kWorldTextScene);
  game.Frames(1);
  // Counts the pixels that pass keep in the rows from top up to, but not including, bottom. It
  // draws again on each call, so a wall moved between calls is seen.
  const auto count = [&](int top, int bottom, auto&& keep) {
    renderer->Draw(160, 120);
    const Image image = renderer->ReadPixels();
    int found = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < image.width; ++x) found += keep(At(image, x, y)) ? 1 : 0;
    }
    return found;
  };
  const auto white = [](const std::array<int, 4>& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  const auto notBlue = [](const std::array<int, 4>& p) { return p[0] > 120 || p[1] > 120; };
  // The text lies in the upper half of the picture, the apple in the lower, and neither elsewhere.
  EXPECT_GT(count(30, 60, white), 100);
  // At 5 m the view's half height is 2.89 m over 60 pixels, about 21 pixels a metre. The text's
  // middle, 0.6 m up, is thus near row 47, and the apple's, 1.2 m down, near row 85.
  EXPECT_EQ(count(0, 20, white) + count(62, 120, white), 0);
  EXPECT_GT(count(62, 100, notBlue), 100);

  // At 3 m the view is about 3.5 m high and 4.6 m wide, so the wall of 8 by 8 m fills it, in front
  // of both the text and the apple at 5 m.
  game.Find("Wall").SetPosition({0, 0, 3});
  EXPECT_EQ(count(0, 120, white), 0);
  EXPECT_EQ(count(0, 120, [](const std::array<int, 4>& p) { return p[2] > 60; }), 0);  // the red wall everywhere
}

// Four hundred balls crowd the view: within a budget the renderer draws every one of them, coarser.
TEST_F(RendererTest, ACrowdedViewKeepsWithinTheTriangleBudgetAndDropsNothing) {
  std::string scene =
      "scene: Test\nobjects:\n  - name: Eye\n    components: [Camera: { fieldOfView: 60, clear: Color }]\n";
  // A grid of 20 by 20 balls, 1 m apart and 0.3 to 0.9 m across. At 12 m the view reaches only 6.9
  // m up and 9.2 m sideways, so the outer ones are culled, and the test asks for 250 instances,
  // not 400.
  for (int i = 0; i < 400; ++i) {
    scene += "  - name: Ball" + std::to_string(i) + "\n    position: [" + std::to_string(i % 20 - 10) + ", " +
             std::to_string(i / 20 - 10) +
             ", 12]\n    components: [Mesh: { shape: Sphere, size: " + std::to_string(0.3 + 0.1 * (i % 7)) + " }]\n";
  }
  TestGame game(scene);
  game.Frames(1);
  renderer->Draw(1280, 960);
  // Kept as a copy, since the renderer it came from is destroyed on the next line.
  const FrameStats roomy = renderer->Stats();
  renderer.reset();
  Renderer::Options options;
  options.triangleBudget = 10'000;
  renderer = std::make_unique<Renderer>(options);
  renderer->Draw(1280, 960);
  const FrameStats tight = renderer->Stats();
  EXPECT_GT(roomy.triangles, 10'000);
  EXPECT_LE(tight.triangles, 10'000);
  EXPECT_GT(tight.triangles, 2 * 8 * tight.instances);  // coarser by steps, not all at once to 8-triangle specks
  EXPECT_EQ(tight.instances, roomy.instances);
  EXPECT_GE(tight.instances, 250);

  // Half the triangles is half of those that the view takes, not of a budget that it is far within.
  renderer = std::make_unique<Renderer>();
  renderer->SetQuality({.triangleShare = 0.5f});
  renderer->Draw(1280, 960);
  EXPECT_LE(renderer->Stats().triangles, roomy.triangles / 2);
  EXPECT_GT(renderer->Stats().triangles, roomy.triangles / 4);
  EXPECT_EQ(renderer->Stats().instances, roomy.instances);
}

}  // namespace
}  // namespace tests
