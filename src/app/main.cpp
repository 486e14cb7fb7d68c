// brambleton: plays the game.

#include <CLI/CLI.hpp>
#include <csignal>
#include <thread>

#include "app/game.h"
#include "engine/render/renderer.h"
#include "platform/window.h"

namespace {

// A signal handler may portably write only to such a type. The loop tests it once a frame, so a
// signal lets the current frame finish and the destructors run.
volatile std::sig_atomic_t stopping = 0;

void Stop(int) { stopping = 1; }

}  // namespace

int main(int argc, char** argv) {
  using namespace app;
  CLI::App cli("Brambleton, a farm and tycoon game", "brambleton");
  std::string data = DefaultDataFolder(), size = "1280x720";
  bool fullscreen = false;
  cli.add_option("--data", data, "The folder of the saved game and settings");
  cli.add_option("--size", size, "The window's size")->check([](const std::string& text) -> std::string {
    const auto parts = Split(text, 'x');
    // Text that is not a number becomes 0, so one test refuses both 1280xabc and 1280x0.
    const bool good =
        parts.size() == 2 && ParseNumber<int>(parts[0]).value_or(0) > 0 && ParseNumber<int>(parts[1]).value_or(0) > 0;
    return good ? "" : "expected WIDTHxHEIGHT, such as 1280x720";
  });
  cli.add_flag("--fullscreen", fullscreen, "Fill the screen");
  cli.set_version_flag("--version", std::string(Runtime::Version()));
  // Returns from main by itself on a bad argument, and after printing the help or the version.
  CLI11_PARSE(cli, argc, argv);

  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  const auto parts = Split(size, 'x');
  // The numbers are dereferenced without a test because the check on --size has passed them, and
  // the default is well formed.
  platform::WindowOptions windowOptions{
      .width = *ParseNumber<int>(parts[0]), .height = *ParseNumber<int>(parts[1]), .fullscreen = fullscreen};
  // The renderer is declared after the window so that it is destroyed first, while the window
  // still exists. The game lives in the inner block and goes before both.
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<Renderer> renderer;
  try {
    window = std::make_unique<platform::Window>(windowOptions);
    renderer = std::make_unique<Renderer>();
  } catch (const std::exception& error) {
    LogError("{}", error.what());
    return 1;
  }
  try {
    Content content;
    content.AddFolder(Content::ShippedFolder());
    Game game(content, {.dataFolder = data});
    LogInfo("Brambleton {} on {}", Runtime::Version(), data);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now(), next = last;
    // Where drawing is slow (no graphics card), the world is drawn more coarsely to keep 30 frames a second.
    ResolutionScaler scaler;
    while (!stopping && window->Poll()) {
      const auto now = Clock::now();
      // After a stall of two seconds the game moves on by only 0.1, and two very close frames
      // still give a step above zero.
      const float seconds = std::clamp(std::chrono::duration<float>(now - last).count(), 0.001f, 0.1f);
      last = now;
      game.Frame(seconds);
      const Vec2 pixels = window->DrawableSize();
      renderer->Draw(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
      renderer->Present(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
      const int rate = game.GetRuntime().targetFrameRate;
      // The flag is true only without a target rate, which is also when the loop does not sleep
      // below.
      window->Present(rate <= 0);
      // The measured time covers the update, the drawing and the presenting, but not the sleep.
      const DrawingQuality& quality = scaler.Frame(std::chrono::duration<float>(Clock::now() - now).count());
      if (quality != renderer->Quality()) {
        LogInfo("the world is drawn at {}", quality.Text());
        renderer->SetQuality(quality);
      }
      if (rate > 0) {
        const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        // The deadline moves by whole frames and not from the present moment, so a frame that runs
        // 3 ms late is made up by a shorter sleep. The reset below also catches a deadline left
        // behind while no target rate was set.
        next += frame;
        if (Clock::now() > next + frame * 10) next = Clock::now();  // after a stall, do not race to catch up
        std::this_thread::sleep_until(next);
      }
    }
    LogInfo("stopped");
  } catch (const ContentError& error) {
    for (const std::string& fault : error.faults) LogError("{}", fault);
    // Exit code 2 sets bad content apart from the other failures, which give 1.
    return 2;
  } catch (const std::exception& error) {
    LogError("{}", error.what());
    return 1;
  }
  return 0;
}
