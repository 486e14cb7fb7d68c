/*
 * Holds steps with the frame each is due in; every Overlay phase counts one frame and runs the due
 * steps, and a one-time call is a step that is done after one run.
 */
#include "platform/later.h"

namespace platform {

LaterFrames::LaterFrames() { Listen(Runtime::Current().On(Phase::Overlay), &LaterFrames::Run); }

void LaterFrames::Add(std::function<void()> call) {
  Repeat([call = std::move(call)] {
    call();
    return true;
  });
}

void LaterFrames::Repeat(std::function<bool()> step) { due.push_back({frame + 1, std::move(step)}); }

void LaterFrames::Run() {
  ++frame;
  // Calls may add calls, which wait for the next frame.
  std::vector<Due> now;
  std::erase_if(due, [&](Due& call) {
    if (call.frame > frame) return false;
    now.push_back(std::move(call));
    return true;
  });
  for (Due& call : now) {
    // A step that never gets to return a value counts as done, and is not repeated.
    bool done = true;
    Guarded([&] { done = call.step(); });
    if (!done) due.push_back({frame + 1, std::move(call.step)});
  }
}

}  // namespace platform
