/*
 * Walks the start-up list in a coroutine, calling Init on each object's step and waiting until
 * that step reports ready, then hands over to the scene loader. The steps below share the contract
 * of setting `isInitialized` themselves, either inside Init or from a later callback. An error
 * found on the way ends the coroutine before the scene is requested.
 */
#include "shell/startup/initializable.h"

#include "engine/content/loader.h"
#include "platform/services.h"
#include "shell/scenes/scene_loader.h"

namespace shell {

void GameInitializer::OnLoaded(Checks& checks) {
  for (const Ref<SceneObject>& step : initializableObjectList) {
    // An empty entry passes this check, and the message is built either way, so the name is read
    // only when there is an object. Initialize deals with empty entries when their turn comes.
    checks.Expect(!step || step->Get<IInitializable>(), "initializableObjectList",
                  step ? fmt::format("{} has no start-up step", step->Name()) : std::string());
  }
}

void GameInitializer::OnEnable() { Run(Initialize()); }

Task GameInitializer::Initialize() {
  DebugDispatcher::Log(fmt::format("Brambleton v{}", Runtime::Version()));
  for (const Ref<SceneObject>& object : initializableObjectList) {
    if (!object) {
      DebugDispatcher::LogError("a start-up object is gone; the start-up stops", Name());
      co_return;
    }
    DebugDispatcher::Log(fmt::format("Initialization Start: {}", object->Name()), Name());
    IInitializable* step = object->Get<IInitializable>();
    if (!step) {
      DebugDispatcher::LogError(fmt::format("{} has no start-up step; the start-up stops", object->Name()), Name());
      co_return;
    }
    try {
      step->Init();
    } catch (const std::exception& error) {
      DebugDispatcher::LogError(fmt::format("{} failed to start: {}", object->Name(), error.what()), Name());
      co_return;
    }
    // The list goes no further until the step is ready, so a new step must set `isInitialized` on
    // every path that should let the start-up continue, including its failure paths.
    co_await Until([step] { return step->IsInitialized(); });
    DebugDispatcher::Log(fmt::format("Initialized: {}", object->Name()), Name());
  }
  SceneLoader::Instance().LoadScene(loadSceneName);
}

void EnvironmentSetter::Init() {
  // PerformanceManager reads this variable once, in its Init, to choose the target frame rate, so
  // this step has to be listed before it to count there.
  isMobile->SetValue(true);
  isInitialized = true;
}

void InitializeOnlineServices::Init() {
  DebugDispatcher::Log("Online services start", Name());
  PerLaunch<OnlineServices>().Initialise(environment, Callback<std::string>(this, [this](const std::string& error) {
                                           if (error.empty()) {
                                             DebugDispatcher::Log("Online services initialized", Name());
                                           } else {
                                             DebugDispatcher::LogError(fmt::format("Online services failed: {}", error),
                                                                       Name());
                                           }
                                           DebugDispatcher::Log("Online services start finished", Name());
                                           // Set in the callback and not at the end of Init, so
                                           // the next step waits for the services' answer.
                                           isInitialized = true;
                                         }));
}

void SOInitializer::Init() {
  // An asset that throws leaves the loop before readiness is set; Initialize catches the exception
  // and stops the start-up.
  for (const Ref<InitializableSO>& asset : initializableAssets) asset->Init();
  isInitialized = true;
}

void GameReadyHandler::Init() {
  // The object has to outlive the scene it started in, because the event it waits for comes only
  // when the next scene has loaded.
  Self().KeepAcrossScenes();
  OnSceneLoadFinished->AddListener(this, &GameReadyHandler::OnGameReady);
  isInitialized = true;
}

void GameReadyHandler::OnGameReady() {
  gameReady = true;
  // Unsubscribes before the object goes, so that later scene loads do not call this handler again.
  OnSceneLoadFinished->RemoveListener(this, &GameReadyHandler::OnGameReady);
  Self().Destroy();
}

}  // namespace shell
