/*
 * Starts a launch in a fixed order: the runtime, the platform services on it, the caller's hook,
 * the assets, and last the first scene, which needs the assets in place. Two helpers answer which
 * scenes the content holds and where the data is kept.
 */
#include "app/game.h"

#include <cstdlib>

namespace app {

Game::Game(const Content& content, const GameOptions& options) : runtime(std::make_unique<Runtime>(options.launch)) {
  ProvidePlatform(*runtime, {.dataFolder = options.dataFolder, .fileCalls = options.fileCalls});
  if (options.beforeLoad) options.beforeLoad();
  Assets& assets = Assets::Current();
  assets.Load(content, options.types ? *options.types : ContentTypes());
  assets.Enable();
  std::string first = options.firstScene;
  if (first.empty()) first = HasScene(content, kFirstScene) ? kFirstScene : kPlayScene;
  Scene::Current().LoadNow(first);
}

Game::~Game() = default;

bool HasScene(const Content& content, std::string_view scene) {
  return std::ranges::any_of(content.Files(), [&](const Content::File& file) {
    // A file whose root is not a map, or whose scene is not plain text, counts as no match and not
    // as an error.
    const Node* name = file.root.IsMap() ? file.root.Find("scene") : nullptr;
    return name && name->IsScalar() && name->Text() == scene;
  });
}

std::string DefaultDataFolder() {
  // A variable that is set but empty counts as unset; without a home either, the path starts at
  // the working folder.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/brambleton";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/brambleton";
}

}  // namespace app
