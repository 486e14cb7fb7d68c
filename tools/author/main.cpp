// author: the content author's tools. `author check` loads and validates all content and prints each fault;
// `author run` runs an authoring command on a scene object or an asset and prints the result as content;
// `author generate` writes the description containers and the descriptions library text.

#include <CLI/CLI.hpp>

#include "app/game.h"
#include "engine/content/command.h"
#include "engine/scene/scene_builder.h"
#include "garden/generator/description_code.h"

namespace {

using namespace app;

/// The shipped content with the overlays laid over it; throws ContentError.
Content ReadContent(const std::vector<std::string>& overlays) {
  Content content;
  content.AddFolder(Content::ShippedFolder());
  for (const std::string& overlay : overlays) content.AddFolder(overlay);
  return content;
}

/// Every fault of the shipped content with the overlays laid over it, as "file:line: message".
std::vector<std::string> CheckContent(const std::vector<std::string>& overlays) {
  Runtime runtime;
  Assets& assets = Assets::Current();
  try {
    assets.Load(ReadContent(overlays), ContentTypes());
  } catch (const ContentError& error) {
    return error.faults;
  }
  return assets.CheckScenesAndTemplates();
}

/// A launch fit for running commands: a scratch data folder, and a log that keeps warnings and errors only, so that
/// standard output holds nothing but content.
struct CommandLaunch {
  CommandLaunch() : folder(ScratchFolder()) { platform::ProvidePlatform(runtime, {folder}); }
  ~CommandLaunch() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  static std::string ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "author-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    return pattern;
  }

  LogSink quiet{[](LogLevel level, std::string_view text) {
    if (level != LogLevel::Info) std::fprintf(stderr, "%s\n", LogLine(level, text).c_str());
  }};
  std::string folder;
  Runtime runtime;
};

/// Runs the command and prints the objects or the asset it leaves. Returns the exit status.
int RunCommand(const std::vector<std::string>& overlays, const std::string& asset,
               const std::vector<std::string>& words) {
  const size_t wanted = asset.empty() ? 3 : 1;
  if (words.size() != wanted) {
    std::fprintf(stderr, "%s\n",
                 asset.empty() ? "author run SCENE PATH Component.Command" : "author run --asset NAME Type.Command");
    return 2;
  }
  CommandLaunch launch;
  Assets& assets = Assets::Current();
  try {
    assets.Load(ReadContent(overlays), ContentTypes());
    assets.Enable();
    if (!asset.empty()) {
      const auto named = assets.Named(asset);
      if (named.empty()) throw CommandError(fmt::format("no asset is called \"{}\"", asset));
      const std::string& typed = words[0];
      const std::string typeName = typed.substr(0, typed.rfind('.'));
      Asset* target = named.front();
      for (Asset* candidate : named) {
        if (const TypeInfo* type = assets.Types().TypeFor(*candidate); type && type->name == typeName)
          target = candidate;
      }
      engine::RunCommand(*target, typed, assets.Types());
      std::printf("assets:\n%s", YamlText(Node::List({WriteAsset(*target, assets.Types())}), 2).c_str());
      return 0;
    }
    const std::string& scene = words[0];
    const std::vector<Node> roots = assets.ExpandScene(scene);
    SceneBuilder(assets).Build(roots, nullptr);
    const std::vector<SceneObject*> found = Scene::Current().FindAll(words[1]);
    if (found.size() != 1) {
      throw CommandError(found.empty()
                             ? fmt::format("no object at \"{}\" in the scene {}", words[1], scene)
                             : fmt::format("{} objects at \"{}\" in the scene {}", found.size(), words[1], scene));
    }
    engine::RunCommand(*found[0], words[2], assets.Types());
    std::printf("# Made by `author run %s %s %s`.\nscene: %s\nobjects:\n%s", scene.c_str(), words[1].c_str(),
                words[2].c_str(), scene.c_str(),
                YamlText(Node::List({WriteObject(*found[0], assets.Types())}), 2).c_str());
    return 0;
  } catch (const ContentError& error) {
    // An unknown scene is one fault; bad content may be many.
    for (const std::string& fault : error.faults) std::fprintf(stderr, "%s\n", fault.c_str());
  } catch (const CommandError& error) {
    std::fprintf(stderr, "%s\n", error.what());
  }
  return 1;
}

/// Writes the generated files into `folder`. Returns the exit status.
int Generate(const std::string& folder) {
  std::error_code failed;
  std::filesystem::create_directories(folder, failed);
  for (const auto& [name, text] : garden::DescriptionCodeGenerator::Registered().GenerateAll()) {
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file.flush()) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli("Brambleton's content tools", "author");
  cli.require_subcommand(1);
  std::vector<std::string> overlays;
  CLI::App* check = cli.add_subcommand("check", "Load and validate all content");
  check->add_option("--content", overlays, "A folder laid over the shipped content")->allow_extra_args(false);
  CLI::App* run = cli.add_subcommand("run", "Run an authoring command and print the resulting objects as content");
  std::string asset;
  std::vector<std::string> words;
  run->add_option("--asset", asset, "Run it on the data asset of this name");
  run->add_option("--content", overlays, "A folder laid over the shipped content")->allow_extra_args(false);
  run->add_option("words", words, "SCENE PATH Component.Command, or Type.Command with --asset");
  CLI::App* generate = cli.add_subcommand("generate", "Write the description containers and the library text");
  std::string folder;
  generate->add_option("DIR", folder, "Where the files go")->required();
  CLI11_PARSE(cli, argc, argv);

  if (check->parsed()) {
    const std::vector<std::string> faults = CheckContent(overlays);
    for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
    if (!faults.empty()) return 1;
    std::printf("content is good\n");
  }
  if (run->parsed()) return RunCommand(overlays, asset, words);
  if (generate->parsed()) return Generate(folder);
  return 0;
}
