// One frame of the garden's systems over a garden of ripe plants, each carrying two grown fruits, with the crop group
// running and no player registered. Reports the time per frame; compare the cost per plant at the two sizes.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game.h"
#include "framework/services/service_locator.h"
#include "garden/ecs/garden_world.h"

namespace {

using namespace garden;

void RipeGarden(benchmark::State& state) {
  engine::Content content;
  content.AddFolder(engine::Content::ShippedFolder());
  std::string data = std::filesystem::temp_directory_path() / "garden-benchmark";
  // An empty folder keeps a save of an earlier run out of the measurement.
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  // The content is declared before the game and so destroyed after it, which Game requires.
  app::Game game(content, {.dataFolder = data});

  ItemIdentifier seedId, fruitId;
  ServiceIdentifier serviceId;
  seedId.SetName("BenchSeed");
  fruitId.SetName("BenchFruit");
  serviceId.SetName("GardenService");
  SeedDescriptionContainer seed;
  // The descriptions hold plain pointers to the identifiers above, and the library to the
  // containers, so these locals must stay in place for as long as the garden runs.
  seed.description._identifier = &seedId;
  seed.description.MinGrowTime = seed.description.MaxGrowTime = 1;
  seed.description.FruitsPerGrowthCycle = 2;
  seed.description.MaxFruitsToGrow = 1000;
  seed.description.Fruits = {{&fruitId, 1}};
  FruitDescriptionContainer fruit;
  fruit.description._identifier = &fruitId;
  fruit.description.MinGrowTime = fruit.description.MaxGrowTime = 1;
  GardenServiceDescriptionContainer service;
  service.description._identifier = &serviceId;
  auto library = std::make_shared<DescriptionsLibrary>();
  library->Descriptions = {&seed, &fruit, &service};
  library->Init();
  auto settings = std::make_shared<GameSettings>();
  settings->SaveIntervalTime = 1e9f;
  auto gardenSettings = std::make_shared<GardenSettings>();
  BoolVariable inGarden;
  gardenSettings->IsPlayerInGardenBoolVariable = &inGarden;
  ServiceLocator::SetService(library);
  ServiceLocator::SetService(settings);
  ServiceLocator::SetService(gardenSettings);
  // The explicit type registers the picker under its interface; without it the concrete class
  // would be deduced. The builder below is registered the same way.
  ServiceLocator::SetService<ILootPicker>(std::make_shared<LootPicker>());
  ServiceLocator::SetService<IGardenEntityBuilder>(std::make_shared<GardenEntityBuilder>());
  ServiceLocator::SetService(std::make_shared<PlayerInventory>(nullptr));

  EcsStartup garden;
  garden.Init();
  const auto plants = static_cast<int>(state.range(0));
  for (int i = 0; i < plants; ++i) {
    // Fifty plants to a row, one unit apart: plant 120 stands at x 20, z 2.
    garden.Context().builder->CreateSeed(seed.description,
                                         Vec3(static_cast<float>(i % 50), 0, static_cast<float>(i / 50)));
  }
  // Twenty seconds of garden time pass before the timing starts. With grow times of 1 the plants
  // and fruits ripen here, so the timed loop measures a settled garden and not its growth.
  for (int frame = 0; frame < 20 * 60; ++frame) garden.UpdateLoop(1.0f / 60);

  for (auto _ : state) garden.UpdateLoop(1.0f / 60);
  state.counters["plants"] = plants;
  state.counters["fruits"] = static_cast<double>(garden.World()->PoolOf<FruitComponent>().Size());
  // The inverted rate is the elapsed time divided by iterations times plants, so a frame of 100
  // microseconds over 200 plants reads as 0.5 microseconds. Equal figures at both sizes mean that
  // the cost grows in line with the plants.
  state.counters["per_plant"] = benchmark::Counter(
      static_cast<double>(plants), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  // Torn down while the descriptions and settings it was built on still exist.
  garden.Destroy();
}
BENCHMARK(RipeGarden)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
