/*
 * Times one growth step over 10,000 entities in three ways: looking up both components for each
 * entity that a filter yields, letting the filter pass the components to a callback, and walking
 * parallel vectors with no world at all. The two world benchmarks share Populate, while the packed
 * loop repeats its formulas by hand, so a change to the starting values or to the share left out
 * belongs in both places or the figures stop being comparable.
 */
#include <benchmark/benchmark.h>

#include "engine/ecs/world.h"

namespace {

using engine::ecs::Entity;
using engine::ecs::World;

struct Grow {
  float total = 0, current = 0;
};
struct Weight {
  float current = 0, target = 0;
};
struct Done {};

constexpr int kEntities = 10'000;
constexpr float kStep = 1.0f / 60;

/// One growth step: time goes on, and the weight follows the share of time grown.
inline void Step(Grow& grow, Weight& weight) {
  grow.current += kStep;
  // The time itself runs on past the total; only the share is capped. With a total of 100 and a
  // target of 2, a current of 50 gives weight 1, and from 100 on it stays at 2.
  weight.current = weight.target * std::min(grow.current / grow.total, 1.0f);
}

/// Every tenth entity is done and left out.
void Populate(World& world) {
  for (int i = 0; i < kEntities; ++i) {
    const Entity e = world.Create();
    world.Add<Grow>(e, {100.0f + static_cast<float>(i % 7), 0});
    world.Add<Weight>(e, {0, 2.0f + static_cast<float>(i % 5)});
    if (i % 10 == 0) world.Add<Done>(e);
  }
}

void BM_WorldFilter(benchmark::State& state) {
  World world;
  Populate(world);
  for (auto _ : state) {
    for (Entity e : world.Filter<Grow, Weight>().Exclude<Done>()) Step(world.Get<Grow>(e), world.Get<Weight>(e));
    // Makes the compiler treat the components as read from outside, so it cannot drop the writes
    // of a pass.
    benchmark::ClobberMemory();
  }
  // Counts the 1,000 skipped entities too, as the other two benchmarks do.
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_WorldFilter);

void BM_WorldEach(benchmark::State& state) {
  World world;
  Populate(world);
  for (auto _ : state) {
    world.Filter<Grow, Weight>().Exclude<Done>().Each([](Entity, Grow& grow, Weight& weight) { Step(grow, weight); });
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_WorldEach);

void BM_PackedLoop(benchmark::State& state) {
  std::vector<Grow> grows;
  std::vector<Weight> weights;
  std::vector<bool> done;
  for (int i = 0; i < kEntities; ++i) {
    grows.push_back({100.0f + static_cast<float>(i % 7), 0});
    weights.push_back({0, 2.0f + static_cast<float>(i % 5)});
    done.push_back(i % 10 == 0);
  }
  for (auto _ : state) {
    for (size_t i = 0; i < grows.size(); ++i) {
      if (!done[i]) Step(grows[i], weights[i]);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_PackedLoop);

}  // namespace
