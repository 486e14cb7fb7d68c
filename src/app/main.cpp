// brambleton: plays the game.

#include <CLI/CLI.hpp>
#include <csignal>
#include <thread>

#include "app/game.h"

namespace {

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
    const bool good =
        parts.size() == 2 && ParseNumber<int>(parts[0]).value_or(0) > 0 && ParseNumber<int>(parts[1]).value_or(0) > 0;
    return good ? "" : "expected WIDTHxHEIGHT, such as 1280x720";
  });
  cli.add_flag("--fullscreen", fullscreen, "Fill the screen");
  cli.set_version_flag("--version", std::string(Runtime::Version()));
  CLI11_PARSE(cli, argc, argv);

  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  try {
    Content content;
    content.AddFolder(Content::ShippedFolder());
    Game game(content, {.dataFolder = data});
    LogInfo("Brambleton {} on {}", Runtime::Version(), data);
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    auto next = Clock::now();
    while (!stopping) {
      game.Frame(1.0f / 60);
      next += frame;
      if (Clock::now() > next + frame * 10) next = Clock::now();  // after a stall, do not race to catch up
      std::this_thread::sleep_until(next);
    }
    LogInfo("stopped");
  } catch (const ContentError& error) {
    for (const std::string& fault : error.faults) LogError("{}", fault);
    return 2;
  } catch (const std::exception& error) {
    LogError("{}", error.what());
    return 1;
  }
  return 0;
}
