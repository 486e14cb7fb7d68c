#pragma once

// What the interface asks the renderer to draw over the world each frame: triangles in screen pixels, batched by the
// image that they sample. The interface fills the list in the Layout phase, or shows the list that it keeps when the
// frame draws what the last did; the renderer draws it after the world and clears it. Images live in memory and are
// uploaded again whenever their version changes.

#include "engine/core/math.h"

namespace engine {

/// Straight-alpha RGBA pixels, rows from the top.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  /// Raised by whoever changes the pixels.
  uint32_t version = 0;
};

struct CanvasVertex {
  Vec2 position{0};  ///< Screen pixels from the top left.
  Vec2 uv{0};
  Color color;
};

struct CanvasBatch {
  /// Null draws the colours alone.
  const Image* image = nullptr;
  /// Pixels outside this rectangle (x, y, width, height) are cut away; none when its size is zero.
  Vec4 clip{0};
  /// Three a triangle.
  std::vector<CanvasVertex> vertices;
};

/// The launch's list of interface triangles for the coming frame, in drawing order.
class CanvasDrawList {
 public:
  static CanvasDrawList& Current();

  /// The batch to add to: the last one when it has the same image and clip, else a new one.
  CanvasBatch& Batch(const Image* image, Vec4 clip = Vec4(0));
  [[nodiscard]] const std::vector<CanvasBatch>& Batches() const { return shown ? shown->Batches() : batches; }
  void Clear() {
    batches.clear();
    shown.reset();
  }
  /// Takes the batches of a list that its filler keeps, without copying them, until the next Clear; a Batch copies
  /// them first.
  void Show(std::shared_ptr<const CanvasDrawList> kept);

 private:
  std::vector<CanvasBatch> batches;
  std::shared_ptr<const CanvasDrawList> shown;
};

}  // namespace engine
