// playtest: runs a script on the game with no window. Exit status 0 passed, 1 failed, 2 bad script or content.

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "playtest/runner.h"

namespace {

// Throws without naming the path, so the caller has to add it. ParseScript is handed this function
// too, as its way to read files.
std::string ReadText(const std::string& path) {
  std::stringstream text;
  if (path == "-") {
    text << std::cin.rdbuf();
    return text.str();
  }
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read it");
  text << file.rdbuf();
  return text.str();
}

/// A folder of its own for a run without --data, removed afterwards.
struct TemporaryFolder {
  TemporaryFolder() {
    // mkdtemp makes the folder and writes its real name over the six X's in place, so the path is
    // taken from the pattern after the call, not before.
    std::string pattern = (std::filesystem::temp_directory_path() / "playtest-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
    path = pattern;
  }
  ~TemporaryFolder() {
    // The overload with an error code does not throw, as a destructor must not; a folder that
    // cannot be removed is left behind.
    std::error_code error;
    std::filesystem::remove_all(path, error);
  }
  std::string path;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace playtest;
  // A playtest mixes its sound for nobody: no sound card is opened, and none is missed.
  setenv("ALSOFT_DRIVERS", "null", 0);
  CLI::App cli("Plays a script on the game with no window", "playtest");
  std::string scriptPath, data, clock, size = "1280x720";
  std::vector<std::string> overlays;
  uint64_t seed = 1;
  cli.add_option("SCRIPT", scriptPath, "The script, or - for standard input")->required();
  cli.add_option("--data", data, "The data folder; a temporary one by default");
  cli.add_option("--content", overlays, "A folder laid over the shipped content")->take_all()->allow_extra_args(false);
  cli.add_option("--seed", seed, "The seed of the game's random sources");
  cli.add_option("--clock", clock, "The local time at launch, such as 2025-01-01T12:00:00");
  cli.add_option("--size", size, "The screen's size, WIDTHxHEIGHT");
  bool legible = false;
  cli.add_flag("--legible", legible, "Every screenshot also fails on what cannot be read, as the legible command does");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // A request for help also arrives as a ParseError, with exit code 0. CLI11's other codes all
    // become 2, which stands for a bad call here, as 1 means a failed run.
    return cli.exit(error) == 0 ? 0 : 2;
  }

  RunOptions options{.seed = seed, .legible = legible};
  if (!clock.empty()) {
    options.clock = DateTime::Parse(clock);
    if (!options.clock) {
      std::fprintf(stderr, "--clock: expected a time such as 2025-01-01T12:00:00, not \"%s\"\n", clock.c_str());
      return 2;
    }
  }
  const auto screen = ParseSize(size);
  if (!screen) {
    std::fprintf(stderr, "--size: expected WIDTHxHEIGHT, such as 1280x720, not \"%s\"\n", size.c_str());
    return 2;
  }
  std::tie(options.width, options.height) = *screen;
  std::vector<ScriptLine> script;
  try {
    std::string text;
    try {
      text = ReadText(scriptPath);
    } catch (const std::exception& error) {
      // Turns a failed read into a ScriptError with the path in front, so that the outer handler
      // reports it like a fault in the script and returns 2.
      throw ScriptError(fmt::format("{}: {}", scriptPath, error.what()));
    }
    script = ParseScript(text, scriptPath == "-" ? "stdin" : scriptPath, ReadText);
  } catch (const ScriptError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
  }

  Content content;
  try {
    content.AddFolder(Content::ShippedFolder());
    // The shipped folder goes in first and the overlays follow in the order given on the command
    // line.
    for (const std::string& overlay : overlays) content.AddFolder(overlay);
  } catch (const ContentError& error) {
    for (const std::string& fault : error.faults) std::fprintf(stderr, "%s\n", fault.c_str());
    return 2;
  }
  // Declared out here so that the folder outlasts Run: it is removed when main returns, after the
  // game that writes to it has ended. With --data it stays empty and nothing is removed.
  std::optional<TemporaryFolder> temporary;
  if (data.empty()) data = temporary.emplace().path;
  options.dataFolder = data;
  // The values of Status serve as the exit status, so their numbers are part of the tool's
  // interface.
  return static_cast<int>(Run(script, content, options, std::cout));
}
