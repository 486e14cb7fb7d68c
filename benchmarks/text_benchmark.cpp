// Lays out a tycoon plate's income line as the world draws it, once a frame per plate: with the income coin as an
// inline sprite of the content's set, and, to compare, with the emoji and the plain text it replaces.

#include <benchmark/benchmark.h>

#include "engine/content/content.h"
#include "engine/core/runtime.h"
#include "engine/engine.h"
#include "engine/text/text.h"

namespace {

void LayOutIncomeLine(benchmark::State& state, std::string_view text) {
  engine::Runtime runtime;
  engine::TypeList types;
  engine::AddEngineTypes(types);
  engine::Content content;
  content.AddText(R"(assets: [{ type: SpriteSet, name: TextSprites, sprites: ["🪙", "🪙", "💎"] }])");
  engine::Assets::Current().Load(content, types);
  engine::Assets::Current().Enable();
  engine::Fonts& fonts = engine::Fonts::Current();
  const engine::TextStyle style{.size = 64, .outline = 10, .align = engine::TextAlign::TopLeft, .wrap = false};
  for (auto _ : state) benchmark::DoNotOptimize(fonts.Layout(text, engine::Vec2(1e5f), style));
}
BENCHMARK_CAPTURE(LayOutIncomeLine, sprite, "(+1.5K<sprite=1>)")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LayOutIncomeLine, emoji, "(+1.5K 🪙/s)")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LayOutIncomeLine, plain, "(+1.5K)")->Unit(benchmark::kMicrosecond);

}  // namespace
