/*
 * Registers the shell's types in the TypeList that the caller passes in, in batches that roughly
 * follow the areas of the module, from startup and timers to screens, counters, animations and
 * buttons. The last call adds no type but attaches a check to AudioSource.
 */
#include "shell/audio/music.h"
#include "shell/debug/performance.h"
#include "shell/layer.h"
#include "shell/pause/pause_manager.h"
#include "shell/scenes/scene_loader.h"
#include "shell/services/service_locator_initializer.h"
#include "shell/startup/initializable.h"
#include "shell/timers/timer.h"
#include "shell/ui/animations.h"
#include "shell/ui/buttons.h"
#include "shell/ui/counters.h"
#include "shell/ui/language.h"
#include "shell/ui/shell_views.h"

namespace shell {

// A new shell type goes into one of these batches, and its header into the includes above. Plain
// structs held by value inside a component, such as ItemIdToTarget in UIRewardItemsAnimation, have
// a Describe of their own but are not listed here; neither is VoidScriptableAction, the base that
// EndTimerAction inherits its fields from.
void AddShellTypes(TypeList& types) {
  types.Add<GameInitializer, EnvironmentSetter, InitializeOnlineServices, SOInitializer, GameReadyHandler, Singletoner,
            GlobalVariablesReference, ServiceLocatorInitializer, PlayTimeServiceRegistration, SceneLoader, PauseManager,
            Timer, TimerManager, EndTimerAction, MusicManager, SoundPlayer, VolumeChanger, UISound, PerformanceManager,
            DebugEnabler, DebugInterAdTrigger, DebugFPSSwitcher>();
  types.Add<UIScreen, UIPopup, UIController, InfoPopup, SaveNoticePopup, UIHud, UIDismissibleHud, HUDController>();
  types.Add<UICurrencyCounter, UILongCurrencyCounter, UIIntVariableCounter, UIIntCounter, UIFloatCounter,
            UIApplicationVersionCounter, UIIntAlarmCounter, UIIntGroupAlarmCounter, IncomeWidget, UIFloatVariableSlider,
            ImageColorChanger, BoolVariableToggler, ToggleUIElements, UIPCDestroyer, UIMobileDestroyer,
            UIObjectRotator>();
  types.Add<UIRewardItemsAnimation, RotateAnimation, TooltipMessage, MessageAnimatorListener,
            CallToActionMessageAnimation, CarpetCallToActionTime, UIBaseIconItemView, UIItemDroperAnimation, RawImage,
            ImageScroller>();
  types.Add<InteractiveUIButton, UIInteractButton, InteractiveButtonInitializer, ClickableButton, HoldableButton,
            UIToggleVirtualButton, UICursorHider>();
  types.Add<LanguageContainer, LocalizationData, UILanguageButton, UILanguagePopup, UISettingsScreen>();
  types.Add<UISceneLoadButton, UILoadingScreen, UIClickRelay, UITimerCounter, UITimerAlarm, SecretButton>();
  // Attaches to AudioSource, which is not among the types added above.
  types.AddRule<AudioSource>(&CheckFollowsAVolume);
}

}  // namespace shell
