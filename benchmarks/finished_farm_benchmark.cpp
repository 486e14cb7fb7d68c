// The finished farm: the real game with every object of the base built, the eight bots of the Square walking, and two
// hundred ripe plants in the garden. Each benchmark reports what docs/performance.md promises: the frame without
// drawing (p50 and p99), the draw calls and triangles from several viewpoints, the launch on the finished save, the
// resident memory over an hour of game time, and a save beside a bare write and sync of the same bytes.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/game.h"
#include "engine/render/render.h"
#include "engine/render/renderer.h"
#include "framework/save/save_system.h"
#include "framework/services/service_locator.h"
#include "garden/scene/garden_controller.h"
#include "headless_drawing.h"
#include "platform/preferences.h"
#include "platform/window.h"
#include "shell/scenes/scene_loader.h"
#include "tycoon/objects/tycoon_object.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;
constexpr size_t kPlants = 200;

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

/// Resident memory of this process, in megabytes.
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

double Percentile(std::vector<double> times, double fraction) {
  if (times.empty()) return 0;
  std::ranges::sort(times);
  return times[std::min(times.size() - 1, static_cast<size_t>(fraction * static_cast<double>(times.size())))];
}

std::string DataFolder(const char* name) {
  std::string data = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  return data;
}

/// The shipped content, read once for every launch.
const engine::Content& ShippedContent() {
  static const engine::Content content = [] {
    engine::Content loaded;
    loaded.AddFolder(engine::Content::ShippedFolder());
    return loaded;
  }();
  return content;
}

/// Runs frames until the loading screen has brought the play scene up; the frames run.
int LoadPlayScene(app::Game& game) {
  int frames = 0;
  while ((engine::Scene::Current().Name() == app::Game::kFirstScene || shell::SceneLoader::IsLoading()) &&
         frames < 600) {
    game.Frame(kFrame);
    ++frames;
  }
  return frames;
}

void RunFor(app::Game& game, float seconds) {
  for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) game.Frame(kFrame);
}

/// Builds every object of the base and plants `plants` seeds of every kind over the garden, in rows, then lets them
/// grow until they bear fruit. Returns the number of plants the garden holds.
size_t FinishFarm(app::Game& game, size_t plants) {
  engine::Scene& scene = engine::Scene::Current();
  if (engine::SceneObject* farm = scene.Find("Farm")) {
    for (engine::SceneObject* item : farm->Children()) {
      if (auto* object = item->Get<tycoon::TycoonObject>(); object && !object->IsUnlocked()) object->Unlock();
    }
  }
  auto* controller = scene.FindComponent<garden::GardenController>();
  if (!controller || !controller->Startup()) return 0;
  garden::EcsStartup& startup = *controller->Startup();
  const auto& seeds = app::ServiceLocator::Get<garden::DescriptionsLibrary>().GetAllSeedDescriptions();
  const engine::Vec3 corner = controller->Self().Position() + engine::Vec3(-4.2f, 0.1f, -4.2f);
  // Rows of fourteen 0.6 apart cover the plots; a bigger garden keeps the spacing and grows into a square from there.
  const size_t row = std::max<size_t>(14, static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(plants)))));
  const float step = 0.6f;
  for (size_t i = 0; i < plants; ++i) {
    const engine::Vec3 at =
        corner + engine::Vec3(static_cast<float>(i % row) * step, 0, static_cast<float>(i / row) * step);
    startup.Context().builder->CreateSeed(*seeds[i % seeds.size()], at);
  }
  RunFor(game, 120);
  return startup.World()->PoolOf<garden::SeedComponent>().Size();
}

/// One launch of the finished farm on its own data folder.
struct FinishedFarm {
  explicit FinishedFarm(const char* name, size_t plantCount = kPlants) : data(DataFolder(name)) {
    game = std::make_unique<app::Game>(ShippedContent(), app::GameOptions{.dataFolder = data});
    LoadPlayScene(*game);
    plants = FinishFarm(*game, plantCount);
    fruits = Fruits();
  }
  ~FinishedFarm() {
    game.reset();
    std::filesystem::remove_all(data);
  }
  [[nodiscard]] size_t Fruits() const {
    auto* controller = engine::Scene::Current().FindComponent<garden::GardenController>();
    return controller ? controller->Startup()->World()->PoolOf<garden::FruitComponent>().Size() : 0;
  }

  std::string data;
  std::unique_ptr<app::Game> game;
  size_t plants = 0, fruits = 0;
};

/// A minute of frames without drawing, the player standing in the garden among the plants.
void FinishedFarmFrame(benchmark::State& state) {
  FinishedFarm farm("finished-farm-frame");
  auto& scene = engine::Scene::Current();
  if (auto* player = scene.FindWithTag("Player")) player->SetPosition({-2.5f, 0, -11.5f});
  RunFor(*farm.game, 2);
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = Clock::now();
    farm.game->Frame(kFrame);
    times.push_back(Milliseconds(Clock::now() - start));
  }
  state.counters["p50_ms"] = Percentile(times, 0.5);
  state.counters["p99_ms"] = Percentile(times, 0.99);
  state.counters["max_ms"] = Percentile(times, 1.0);
  state.counters["plants"] = static_cast<double>(farm.plants);
  state.counters["fruits"] = static_cast<double>(farm.Fruits());
  state.counters["objects"] = static_cast<double>(scene.ObjectCount());
}
BENCHMARK(FinishedFarmFrame)->Unit(benchmark::kMillisecond)->Iterations(3600);

/// The frames of `FinishedFarmFrame` with the garden's plant count as its argument, for counting instructions:
/// under callgrind started with `--instr-atstart=no` (scripts/frame-instructions), only the measured frames are
/// instrumented and counted. Outside valgrind it times them like the frame benchmark.
void FinishedFarmFrameInstructions(benchmark::State& state) {
  FinishedFarm farm("finished-farm-instructions", static_cast<size_t>(state.range(0)));
  if (auto* player = engine::Scene::Current().FindWithTag("Player")) player->SetPosition({-2.5f, 0, -11.5f});
  RunFor(*farm.game, 2);
  CALLGRIND_START_INSTRUMENTATION;
  CALLGRIND_ZERO_STATS;
  for (auto _ : state) farm.game->Frame(kFrame);
  CALLGRIND_DUMP_STATS_AT("frames");
  CALLGRIND_STOP_INSTRUMENTATION;
  state.counters["plants"] = static_cast<double>(farm.plants);
  state.counters["fruits"] = static_cast<double>(farm.Fruits());
}
BENCHMARK(FinishedFarmFrameInstructions)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(300);

/// Where the camera looks from: the player stands at `stand` and the follow camera settles, or, with `fly`, the main
/// camera is put at `eye` looking down at `stand`.
struct Viewpoint {
  const char* name;
  engine::Vec3 stand;
  bool fly = false;
  engine::Vec3 eye{};
};

/// The draw calls and triangles of a 1280x720 frame, shadows and interface included, from each viewpoint in turn, and
/// the median time to draw and read it back. With FINISHED_FARM_PNG set to a folder, the last frame of each is saved
/// there as a PNG; with FINISHED_FARM_SCALE set, the world is drawn at that share of the resolution.
void FinishedFarmDraw(benchmark::State& state) {
  const std::array<Viewpoint, 6> viewpoints{{{"Square", {0, 0, 1}},
                                             {"Garden", {-2.5f, 0, -11.5f}},
                                             {"Base", {0, 0, 40}},
                                             {"CarPark", {-32, 0, 4}},
                                             {"OverBase", {0, 0, 40}, true, {0, 45, 0}},
                                             {"OverFarm", {-5, 0, 10}, true, {25, 40, -40}}}};
  const Viewpoint& viewpoint = viewpoints[static_cast<size_t>(state.range(0))];
  state.SetLabel(viewpoint.name);
  const HeadlessDrawing drawing = HeadlessDrawing::Make(state);
  if (!drawing.renderer) return;
  engine::Renderer& renderer = *drawing.renderer;
  FinishedFarm farm("finished-farm-draw");
  auto& scene = engine::Scene::Current();
  if (auto* player = scene.FindWithTag("Player")) player->SetPosition(viewpoint.stand);
  RunFor(*farm.game, 3);
  engine::SceneObject* camera = scene.Find("MainCamera");
  if (const char* scale = std::getenv("FINISHED_FARM_SCALE")) renderer.SetQuality({.scale = std::stof(scale)});
  std::vector<double> times;
  for (auto _ : state) {
    farm.game->Frame(kFrame);
    if (viewpoint.fly && camera) {
      camera->SetPosition(viewpoint.eye);
      camera->LookAt(viewpoint.stand);
    }
    const auto start = Clock::now();
    renderer.Draw(1280, 720);
    benchmark::DoNotOptimize(renderer.ReadPixels());
    times.push_back(Milliseconds(Clock::now() - start));
  }
  if (const char* folder = std::getenv("FINISHED_FARM_PNG")) {  // the frames, for a look by eye
    engine::SavePng(renderer.ReadPixels(), fmt::format("{}/{}.png", folder, viewpoint.name));
  }
  state.counters["draw_calls"] = renderer.Stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(renderer.Stats().triangles);
  state.counters["instances"] = renderer.Stats().instances;
  state.counters["draw_ms"] = Percentile(times, 0.5);
}
BENCHMARK(FinishedFarmDraw)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(5);

/// From the game's construction to the play scene, on the finished farm's save, without a window.
void FinishedFarmLaunch(benchmark::State& state) {
  std::string data;
  {
    FinishedFarm farm("finished-farm-launch");
    app::SaveSystem::Instance().Save();
    data = DataFolder("finished-farm-launch-copy");
    std::filesystem::copy(farm.data, data, std::filesystem::copy_options::recursive);
  }
  std::filesystem::remove(data + "/lock");
  // The save, for a launch in a window (scripts/window-frame-rate's DATA).
  if (const char* keep = std::getenv("FINISHED_FARM_SAVE")) {
    std::filesystem::remove_all(keep);
    std::filesystem::copy(data, keep, std::filesystem::copy_options::recursive);
  }
  std::vector<double> times;
  double resident = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    app::Game game(ShippedContent(), {.dataFolder = data});
    LoadPlayScene(game);
    times.push_back(Milliseconds(Clock::now() - start));
    resident = ResidentMegabytes();
  }
  state.counters["best_ms"] = Percentile(times, 0);
  state.counters["worst_ms"] = Percentile(times, 1);
  state.counters["resident_mb"] = resident;
  std::filesystem::remove_all(data);
}
BENCHMARK(FinishedFarmLaunch)->Unit(benchmark::kMillisecond)->Iterations(5);

/// Resident memory after the launch and after each quarter of an hour of game time, at 60 frames a second.
void FinishedFarmHour(benchmark::State& state) {
  for (auto _ : state) {
    FinishedFarm farm("finished-farm-hour");
    state.counters["start_mb"] = ResidentMegabytes();
    for (int quarter = 1; quarter <= 4; ++quarter) {
      RunFor(*farm.game, 15 * 60);
      state.counters[fmt::format("after_{}min_mb", quarter * 15)] = ResidentMegabytes();
    }
    state.counters["fruits"] = static_cast<double>(farm.Fruits());
    state.counters["objects"] = static_cast<double>(engine::Scene::Current().ObjectCount());
  }
}
BENCHMARK(FinishedFarmHour)->Unit(benchmark::kSecond)->Iterations(1);

/// The game's save of the finished farm beside a bare write and sync of the bytes it wrote.
void FinishedFarmSave(benchmark::State& state) {
  FinishedFarm farm("finished-farm-save");
  app::SaveSystem& save = app::SaveSystem::Instance();
  const std::string path = farm.data + "/preferences.json";
  std::vector<double> saves, bare, texts, hooks, stores;
  auto& store = farm.game->GetRuntime().Get<platform::PreferenceStore>();
  size_t bytes = 0;
  for (auto _ : state) {
    save.SetInt("BenchmarkTick", static_cast<int>(saves.size()));  // a change, so that the store writes
    auto start = Clock::now();
    save.Save();
    saves.push_back(Milliseconds(Clock::now() - start));
    start = Clock::now();
    benchmark::DoNotOptimize(save.Data().ToJson());
    texts.push_back(Milliseconds(Clock::now() - start));
    start = Clock::now();
    save.OnBeforeSave.Invoke();
    hooks.push_back(Milliseconds(Clock::now() - start));
    store.Set("BenchmarkTick", std::to_string(saves.size()));
    start = Clock::now();
    store.Save();
    stores.push_back(Milliseconds(Clock::now() - start));

    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    bytes = text.size();
    const std::string copy = farm.data + "/bare.json";
    start = Clock::now();
    const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || ::fsync(fd) != 0) {
      state.SkipWithError("the bare write failed");
    }
    if (fd >= 0) ::close(fd);
    bare.push_back(Milliseconds(Clock::now() - start));
  }
  const double saveMs = Percentile(saves, 0.5), bareMs = Percentile(bare, 0.5);
  state.counters["save_ms"] = saveMs;
  state.counters["bare_ms"] = bareMs;
  state.counters["document_ms"] = Percentile(texts, 0.5);
  state.counters["before_save_ms"] = Percentile(hooks, 0.5);
  state.counters["store_ms"] = Percentile(stores, 0.5);
  state.counters["ratio"] = bareMs > 0 ? saveMs / bareMs : 0;
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(FinishedFarmSave)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
