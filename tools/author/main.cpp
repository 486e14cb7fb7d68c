// author: the content author's tools. `author check` loads and validates all content and prints each fault.

#include <CLI/CLI.hpp>

#include "app/game.h"

namespace {

/// Every fault of the shipped content with the overlays laid over it, as "file:line: message".
std::vector<std::string> CheckContent(const std::vector<std::string>& overlays) {
  using namespace app;
  Content content;
  try {
    content.AddFolder(Content::ShippedFolder());
    for (const std::string& overlay : overlays) content.AddFolder(overlay);
  } catch (const ContentError& error) {
    return error.faults;
  }
  Runtime runtime;
  Assets& assets = Assets::Current();
  try {
    assets.Load(content, ContentTypes());
  } catch (const ContentError& error) {
    return error.faults;
  }
  return assets.CheckScenesAndTemplates();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli("Brambleton's content tools", "author");
  cli.require_subcommand(1);
  std::vector<std::string> overlays;
  CLI::App* check = cli.add_subcommand("check", "Load and validate all content");
  check->add_option("--content", overlays, "A folder laid over the shipped content")->allow_extra_args(false);
  CLI11_PARSE(cli, argc, argv);

  if (check->parsed()) {
    const std::vector<std::string> faults = CheckContent(overlays);
    for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
    if (!faults.empty()) return 1;
    std::printf("content is good\n");
  }
  return 0;
}
