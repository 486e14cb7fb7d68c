#pragma once

// Scene loading. The one SceneLoader lives for the whole launch and loads a scene by name behind its loading screen,
// reports the start and end of each load to analytics, raises the two scene-load channels, and remembers the name of
// the scene whose load finished last. While a load runs, its progress is published in two variables that a screen can
// follow: 0 to 1, and the percent as a text such as "46%".

#include "engine/ui/canvas.h"
#include "framework/channels/event_channel.h"
#include "framework/variables/variable.h"
#include "shell/layer.h"

namespace shell {

/// Loads scenes behind the loading screen; reached through Instance().
class SceneLoader final : public Component {
 public:
  static void Describe(Schema<SceneLoader>& s) {
    s.Field("OnSceneLoadStarted", &SceneLoader::OnSceneLoadStarted);
    s.Field("OnSceneLoadFinished", &SceneLoader::OnSceneLoadFinished);
    s.Field("loadingScreen", &SceneLoader::loadingScreen);
    s.Field("debugScreen", &SceneLoader::debugScreen);
    s.Field("canvasGroup", &SceneLoader::canvasGroup);
    s.Field("percentLoaded", &SceneLoader::percentLoaded);
    s.Field("slider", &SceneLoader::slider);
    s.Method("LoadScene", &SceneLoader::LoadScene);
    s.Method("ToggleDebugMenu", &SceneLoader::ToggleDebugMenu);
  }

  /// The launch's loader: the known one, else the first in the scene, else a new object made for it. It is kept across
  /// scene loads.
  static SceneLoader& Instance();
  /// The scene whose load finished last; empty before the first.
  static const std::string& CurrentSceneName();
  /// Whether any loader of the launch is between the start and the end of a load.
  static bool IsLoading();

  /// Starts loading and returns at once.
  void LoadScene(const std::string& sceneName);
  void ToggleDebugMenu(bool visible);

  /// The text of the percent for a progress from 0 to 1, halves rounded to even: 0.456 gives "46%".
  static std::string PercentText(float progress);

 private:
  void OnCreate() override;
  Task Load(std::string sceneName);

  Ref<VoidEventChannel> OnSceneLoadStarted;
  Ref<VoidEventChannel> OnSceneLoadFinished;
  Ref<SceneObject> loadingScreen;
  Ref<SceneObject> debugScreen;
  /// The loading screen's transparency, made opaque at each load's start.
  Ref<CanvasGroup> canvasGroup;
  Ref<StringVariable> percentLoaded;
  Ref<FloatVariable> slider;
};

}  // namespace shell
