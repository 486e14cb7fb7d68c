#pragma once

#include <gmock/gmock.h>

#include "app/game.h"

namespace tests {

using namespace app;

/// A launch of the game on content written in the test and a data folder of its own. Objects of the scene "Test" are
/// loaded; there is no window. The test fails if an error is logged that it does not take.
class TestGame {
 public:
  struct Options {
    /// Lays the text over the shipped content, whose templates and assets it can then use.
    bool shippedContent = false;
    /// Adds the test's own components and assets.
    std::function<void(TypeList&)> addTypes;
    /// Runs at each launch before the assets load, to provide services.
    std::function<void()> beforeLoad;
    /// The preference store's file calls at each launch.
    std::shared_ptr<platform::FileCalls> fileCalls = std::make_shared<platform::FileCalls>();
    /// The scene that the launch begins with; a shipped one, such as "Bootstrap", plays the game's own start-up.
    std::string firstScene = "Test";
    /// Hears each line as it is logged, while the game is as it was when it logged it.
    std::function<void(std::string_view)> onLog;
  };

  explicit TestGame(std::string_view yaml = "") : TestGame(yaml, Options()) {}
  TestGame(std::string_view yaml, Options options);
  ~TestGame();

  /// Kills the game, moves the clock, and launches again.
  void Relaunch(double secondsLater = 0);
  void Frames(int count = 1, float seconds = 1.0f / 60);
  void Wait(float seconds) { Frames(RoundToInt(seconds * 60)); }

  /// These throw when there is no such thing.
  [[nodiscard]] SceneObject& Find(std::string_view path) const;
  template <class T>
  [[nodiscard]] T& Get(std::string_view path) const {
    return *Ref<T>(Find(path).Get<T>());
  }
  template <class T>
  [[nodiscard]] T& GetAsset(std::string_view name) const {
    return *Ref<T>(Assets::Current().Find<T>(name));
  }

  /// The errors logged since the last call.
  std::vector<std::string> TakeErrors() { return std::exchange(errors, {}); }
  /// Every line logged so far, without its level.
  std::vector<std::string> log;
  /// An owner for the test's own listeners and callbacks.
  Object owner;

 private:
  void Launch(DateTime clock);

  Options options;
  std::vector<std::string> errors;
  LogSink sink;
  TypeList types;
  Content content;
  std::string dataFolder;
  std::unique_ptr<Game> game;
};

}  // namespace tests
