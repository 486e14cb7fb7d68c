#pragma once

// Start-up. The Bootstrap scene holds one GameInitializer and the objects that it starts, one at a time and in the
// authored order: each carries a component that is an IInitializable, whose Init may report ready at once or frames
// later. When the last one is ready the play scene is loaded. A listed object without such a component, or an Init
// that throws, ends the start-up with the error in the log; no later step runs and no scene is loaded.

#include "framework/channels/event_channel.h"
#include "framework/services/initializable.h"
#include "framework/variables/variable.h"
#include "shell/layer.h"

namespace shell {

/// A data asset that the start-up initialises through an SOInitializer.
class InitializableSO : public Asset {
 public:
  virtual void Init() = 0;
};

/// Runs the start-up list when enabled, then asks the scene loader for `loadSceneName`.
class GameInitializer final : public Component {
 public:
  static void Describe(Schema<GameInitializer>& s) {
    s.Field("initializableObjectList", &GameInitializer::initializableObjectList);
    s.Required("loadSceneName", &GameInitializer::loadSceneName);
  }

 private:
  void OnLoaded(Checks& checks) override;
  void OnEnable() override;
  Task Initialize();

  std::vector<Ref<SceneObject>> initializableObjectList;
  std::string loadSceneName;
};

/// Puts every input consumer on its phone path.
class EnvironmentSetter final : public Component, public IInitializable {
 public:
  static void Describe(Schema<EnvironmentSetter>& s) { s.Required("isMobile", &EnvironmentSetter::isMobile); }
  void Init() override;

 private:
  Ref<BoolVariable> isMobile;
};

/// Starts the core of the online services. A failure is logged and the step reports ready all the same.
class InitializeOnlineServices final : public Component, public IInitializable {
 public:
  static void Describe(Schema<InitializeOnlineServices>& s) {
    s.Field("environment", &InitializeOnlineServices::environment);
  }
  void Init() override;

 private:
  std::string environment = "production";
};

/// Initialises data assets in the authored order.
class SOInitializer final : public Component, public IInitializable {
 public:
  static void Describe(Schema<SOInitializer>& s) {
    s.Field("initializableAssets", &SOInitializer::initializableAssets);
  }
  void Init() override;

 private:
  std::vector<Ref<InitializableSO>> initializableAssets;
};

/// Survives into the play scene, sets `gameReady` at the first scene-load finish, and then removes itself.
class GameReadyHandler final : public Component, public IInitializable {
 public:
  static void Describe(Schema<GameReadyHandler>& s) {
    s.Required("OnSceneLoadFinished", &GameReadyHandler::OnSceneLoadFinished);
  }
  void Init() override;
  [[nodiscard]] bool IsGameReady() const { return gameReady; }

 private:
  void OnGameReady();

  Ref<VoidEventChannel> OnSceneLoadFinished;
  bool gameReady = false;
};

/// Keeps its object across scene loads.
class Singletoner final : public Component {
 private:
  void OnCreate() override { Self().KeepAcrossScenes(); }
};

/// Holds the registry of variables in a scene; it does nothing with it.
class GlobalVariablesReference final : public Component {
 public:
  static void Describe(Schema<GlobalVariablesReference>& s) { s.Field("data", &GlobalVariablesReference::data); }

 private:
  Ref<GlobalVariablesData> data;
};

}  // namespace shell
