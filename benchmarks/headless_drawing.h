#pragma once

// Drawing without a window for the benchmarks: a headless graphics context and a renderer on it, or a skipped run
// that says why there are none.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/renderer.h"
#include "platform/window.h"

/// Graphics and the renderer on them; declared in this order, the renderer goes before its context.
struct HeadlessDrawing {
  std::unique_ptr<platform::GraphicsContext> graphics;
  std::unique_ptr<engine::Renderer> renderer;

  /// Empty, with the run skipped, where there are no graphics.
  static HeadlessDrawing Make(benchmark::State& state) {
    HeadlessDrawing drawing;
    try {
      drawing.graphics = platform::GraphicsContext::Headless();
      drawing.renderer = std::make_unique<engine::Renderer>();
    } catch (const std::exception& error) {
      drawing = {};
      state.SkipWithError(error.what());
    }
    return drawing;
  }
};
