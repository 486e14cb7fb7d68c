#include "shell/audio/music.h"
#include "shell/debug/performance.h"
#include "shell/layer.h"
#include "shell/pause/pause_manager.h"
#include "shell/scenes/scene_loader.h"
#include "shell/services/service_locator_initializer.h"
#include "shell/startup/initializable.h"
#include "shell/timers/timer.h"

namespace shell {

void AddShellTypes(TypeList& types) {
  types.Add<GameInitializer, EnvironmentSetter, InitializeOnlineServices, SOInitializer, GameReadyHandler, Singletoner,
            ServiceLocatorInitializer, SceneLoader, PauseManager, Timer, TimerManager, EndTimerAction, MusicManager,
            SoundPlayer, VolumeChanger, UISound, PerformanceManager, DebugEnabler, DebugInterAdTrigger,
            DebugFPSSwitcher>();
}

}  // namespace shell
