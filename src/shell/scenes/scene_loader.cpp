/*
 * Runs each scene load as a coroutine that wraps the engine's own load in analytics events,
 * channel raises and the loading screen. The current scene name and the number of running loads
 * live in one per-launch record shared by all loaders, so the static queries need no instance.
 * Instance and OnCreate both fill the same launch-wide reference, and whichever comes first
 * decides the loader.
 */
#include "shell/scenes/scene_loader.h"

namespace shell {

namespace {

struct SceneLoading {
  std::string currentSceneName;
  // A count and not a flag, so that loads may overlap: with two running, the first to finish
  // lowers it to 1 and IsLoading stays true.
  int running = 0;
};

SceneLoading& Loading() { return PerLaunch<SceneLoading>(); }

std::string Upper(std::string text) {
  // std::toupper is undefined for negative values other than EOF, which a plain char can hold for
  // non-ASCII bytes, hence the cast to unsigned char first.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void SendDesignEvent(const std::string& name) {
  if (AnalyticsService* analytics = ServiceLocator::Find<AnalyticsService>()) analytics->NewDesignEvent(name);
}

}  // namespace

SceneLoader& SceneLoader::Instance() {
  Ref<SceneLoader>& instance = InstanceOf<SceneLoader>();
  if (!instance) {
    SceneLoader* found = Scene::Current().FindComponent<SceneLoader>(true);
    if (!found) found = &Scene::Current().Create("shell.SceneLoader (Singleton)").Add<SceneLoader>();
    found->Self().KeepAcrossScenes();
    instance = Ref<SceneLoader>(found);
  }
  return *instance;
}

const std::string& SceneLoader::CurrentSceneName() { return Loading().currentSceneName; }

bool SceneLoader::IsLoading() { return Loading().running > 0; }

void SceneLoader::OnCreate() {
  Ref<SceneLoader>& instance = InstanceOf<SceneLoader>();
  if (!instance) {
    instance = Ref<SceneLoader>(this);
    Self().KeepAcrossScenes();
  }
}

void SceneLoader::LoadScene(const std::string& sceneName) { Run(Load(sceneName)); }

void SceneLoader::ToggleDebugMenu(bool visible) {
  if (debugScreen) debugScreen->SetActive(visible);
}

std::string SceneLoader::PercentText(float progress) {
  // A progress of 0.125 becomes 12.5 and, being a half, goes to the even neighbour: "12%".
  return fmt::format("{}%", RoundToInt(static_cast<double>(progress) * 100));
}

// Takes the name by value because the coroutine goes on after LoadScene has returned, when the
// caller's string may be gone.
Task SceneLoader::Load(std::string sceneName) {
  ++Loading().running;
  SendDesignEvent("SCENE_LOAD_STARTED:" + Upper(sceneName));
  if (OnSceneLoadStarted) OnSceneLoadStarted->Invoke();
  if (loadingScreen) loadingScreen->SetActive(true);
  if (canvasGroup) canvasGroup->alpha = 1;
  const std::shared_ptr<const Scene::Loading> loading = Scene::Current().Load(sceneName);
  while (!loading->isDone) {
    if (percentLoaded) percentLoaded->SetValue(PercentText(loading->progress));
    if (slider) slider->SetValue(loading->progress);
    co_await NextFrame();
  }
  SendDesignEvent("SCENE_LOAD_ENDED:" + Upper(sceneName));
  // Stored before the channel is raised, so listeners already read the new name. The running count
  // drops only at the end, so IsLoading is still true for them.
  Loading().currentSceneName = sceneName;
  if (OnSceneLoadFinished) OnSceneLoadFinished->Invoke();
  if (loadingScreen) loadingScreen->SetActive(false);
  --Loading().running;
}

}  // namespace shell
