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
  void SetUp() override {
    try {
      graphics = platform::GraphicsContext::Headless();
      renderer = std::make_unique<Renderer>();
    } catch (const std::exception& error) {
      GTEST_SKIP() << "no OpenGL ES context can be made here: " << error.what();
    }
  }

  static std::array<int, 4> At(const Image& image, int x, int y) {
    const uint8_t* pixel = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
  }

  std::unique_ptr<platform::GraphicsContext> graphics;
  std::unique_ptr<Renderer> renderer;
};

TEST_F(RendererTest, DrawsShapesWhereTheCameraSeesThemAndTheCanvasOverThem) {
  TestGame game(kScene);
  game.Frames(1);
  CanvasBatch& batch = CanvasDrawList::Current().Batch(nullptr, {0, 0, 8, 8});  // clipped to the top left corner
  const Color white{1, 1, 1, 1};
  for (const Vec2& corner : {Vec2(0, 0), Vec2(20, 0), Vec2(20, 20), Vec2(0, 0), Vec2(20, 20), Vec2(0, 20)}) {
    batch.vertices.push_back({corner, {0, 0}, white});
  }
  renderer->Draw(64, 48);
  const Image image = renderer->ReadPixels();
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 48);
  EXPECT_EQ(At(image, 32, 24), (std::array{255, 0, 0, 255}));    // the box, unlit, in the middle
  EXPECT_EQ(At(image, 60, 44), (std::array{0, 0, 255, 255}));    // background beside it
  EXPECT_EQ(At(image, 4, 4), (std::array{255, 255, 255, 255}));  // the canvas inside its clip
  EXPECT_EQ(At(image, 12, 12), (std::array{0, 0, 255, 255}));    // and cut away outside it
  EXPECT_TRUE(CanvasDrawList::Current().Batches().empty());
  EXPECT_GE(renderer->Stats().drawCalls, 2);

  game.Find("Crate").SetPosition({0, 0, -5});  // behind the camera: culled
  renderer->Draw(64, 48);
  EXPECT_EQ(At(renderer->ReadPixels(), 32, 24), (std::array{0, 0, 255, 255}));
  EXPECT_EQ(renderer->Stats().instances, 0);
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
}

}  // namespace
}  // namespace tests
