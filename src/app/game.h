#pragma once

// One launch of the whole game on a data folder: the Runtime, the platform services, the content's assets, and the
// first scene (`Bootstrap` when the content has it, else `FarmMain`). Ending it is a kill: nothing extra is saved.

#include "app/layer.h"
#include "platform/services.h"

namespace app {

struct GameOptions {
  LaunchOptions launch;
  std::string dataFolder;
  /// The components and assets that content can name; the game's own when not given. Must outlive the game.
  const TypeList* types = nullptr;
  /// The scene to begin with, in place of the usual first one.
  std::string firstScene;
  /// Runs once the platform is there and before the assets load.
  std::function<void()> beforeLoad;
  /// The preference store's file calls; tests fail them.
  std::shared_ptr<platform::FileCalls> fileCalls = std::make_shared<platform::FileCalls>();
};

class Game {
 public:
  /// Throws ContentError for bad content and FolderInUse when another game holds the folder. `content` must outlive
  /// the game.
  Game(const Content& content, const GameOptions& options);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game();

  void Frame(float seconds) { runtime->Frame(seconds); }
  [[nodiscard]] Runtime& GetRuntime() const { return *runtime; }

  static constexpr std::string_view kFirstScene = "Bootstrap", kPlayScene = "FarmMain";

 private:
  std::unique_ptr<Runtime> runtime;
};

/// Whether a file of the content places objects in that scene.
bool HasScene(const Content& content, std::string_view scene);

/// Where the game keeps its data when not told: $XDG_DATA_HOME/brambleton, else ~/.local/share/brambleton.
std::string DefaultDataFolder();

}  // namespace app
