/*
 * Holds one list of batches per launch, either its own or a borrowed one that the first Batch
 * after Show copies.
 */
#include "engine/render/canvas_draw.h"

#include "engine/core/runtime.h"

namespace engine {

CanvasDrawList& CanvasDrawList::Current() { return PerLaunch<CanvasDrawList>(); }

CanvasBatch& CanvasDrawList::Batch(const Image* image, Vec4 clip) {
  // The exchanged pointer lives until the copy is done, so the kept list cannot vanish halfway.
  if (shown) batches = std::exchange(shown, nullptr)->Batches();
  if (batches.empty() || batches.back().image != image || batches.back().clip != clip) {
    batches.push_back({image, clip, {}});
  }
  return batches.back();
}

void CanvasDrawList::Show(std::shared_ptr<const CanvasDrawList> kept) {
  batches.clear();
  shown = std::move(kept);
}

}  // namespace engine
