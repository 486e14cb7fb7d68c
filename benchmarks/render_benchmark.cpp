// Draws a field of 2,000 props (trees, rocks and fences from the shared look) with the sun's shadows, and reports the
// draw calls, triangles and time of a frame at 1280x720.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game.h"
#include "engine/render/render.h"
#include "engine/render/renderer.h"
#include "headless_drawing.h"
#include "platform/window.h"

namespace {

void DrawTwoThousandProps(benchmark::State& state) {
  const HeadlessDrawing drawing = HeadlessDrawing::Make(state);
  // Make has already marked the run as skipped, with the reason, so returning is enough.
  if (!drawing.renderer) return;
  engine::Renderer& renderer = *drawing.renderer;
  engine::Content content;
  content.AddFolder(engine::Content::ShippedFolder());
  std::string data = std::filesystem::temp_directory_path() / "render-benchmark";
  std::filesystem::create_directories(data);
  app::Game game(content, {.dataFolder = data});
  // The limit of 600 frames, ten seconds of game time, keeps a load that never finishes from
  // hanging the benchmark.
  for (int frame = 0; engine::Scene::Current().Name() != app::Game::kPlayScene && frame < 600; ++frame) {
    game.Frame(1.0f / 60);
  }
  // Fetched only after the loading frames, since they change which scene is current.
  engine::Scene& scene = engine::Scene::Current();
  // Walks a copy of the root list and hides the roots that have a mesh or children, so that the
  // props make up the picture. Cameras and the ground stay, as does a root with neither mesh nor
  // children.
  for (engine::SceneObject* root : std::vector(scene.Roots())) {
    if (root->Get<engine::Mesh>() || !root->Children().empty()) {
      if (!root->Get<engine::Camera>() && root->Name() != "Ground") root->SetActive(false);
    }
  }
  const char* models[] = {"OakTree", "PineTree", "BirchTree", "Rock", "FenceSection", "Bush"};
  auto& assets = engine::Assets::Current();
  for (int i = 0; i < 2000; ++i) {
    engine::SceneObject& prop = scene.Create(fmt::format("Prop{}", i));
    // Fifty props to a row, 3 apart, so x runs from -75 to 72 and z from -10 to 107.
    prop.SetPosition({static_cast<float>(i % 50) * 3 - 75, 0, static_cast<float>(i / 50) * 3 - 10});
    // 37 shares no factor with 360, so 360 props in a row all face different ways; prop 10 is
    // turned by 10.
    prop.SetAngles({0, static_cast<float>(i * 37 % 360), 0});
    prop.Add<engine::Mesh>().model = assets.Find<engine::Model>(models[i % 6]);
  }
  for (auto _ : state) {
    renderer.Draw(1280, 720);
    // Reading the pixels back waits for the frame to be finished, so the time covers the drawing
    // and not just handing it over.
    benchmark::DoNotOptimize(renderer.ReadPixels());
  }
  state.counters["draw_calls"] = renderer.Stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(renderer.Stats().triangles);
  state.counters["instances"] = renderer.Stats().instances;
  std::filesystem::remove_all(data);
}
BENCHMARK(DrawTwoThousandProps)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
