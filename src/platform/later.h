#pragma once

#include "platform/layer.h"

namespace platform {

/// Runs calls on a later frame, the way outside services answer: in the Overlay phase, which runs also while frames are
/// held. A call made during a frame runs in the next one; one made before the first frame runs in the first.
class LaterFrames final : public Object {
 public:
  LaterFrames();

  void Add(std::function<void()> call);
  /// Each frame until `step` returns true, beginning with the next.
  void Repeat(std::function<bool()> step);

 private:
  void Run();

  struct Due {
    int64_t frame;
    std::function<bool()> step;
  };
  std::vector<Due> due;
  int64_t frame = 0;
};

}  // namespace platform
