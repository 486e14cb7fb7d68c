/*
 * Adds the framework's types to the list that the caller passes in, one call for each group of
 * related types. It keeps no state of its own, so the whole result is in that list. Types are
 * named one by one, and nothing here finds them by itself: a new framework class has to be named
 * here too before this function puts it in the list.
 */
#include "framework/actions/scriptable_action.h"
#include "framework/channels/event_channel.h"
#include "framework/channels/event_listeners.h"
#include "framework/conditions/scriptable_condition.h"
#include "framework/helpers/collision_provider.h"
#include "framework/identifiers/identifier.h"
#include "framework/layer.h"
#include "framework/modifiers/modifiable_counter.h"
#include "framework/pools/scriptable_pool.h"
#include "framework/save/save_components.h"
#include "framework/services/update_services.h"
#include "framework/variables/variable.h"

namespace framework {

void AddFrameworkTypes(TypeList& types) {
  // Just the concrete variable classes are named, not the templates ScriptableVariable,
  // SavedVariable and ReferenceVariable beneath them. BoolVariable and ObscuredBoolVariable both
  // hold a bool but are separate entries, because they save through different SaveSystem
  // operations. GlobalVariablesData is a plain asset that lists variables and has no value of its
  // own.
  types.Add<BoolVariable, IntVariable, LongVariable, FloatVariable, DoubleVariable, StringVariable,
            InventorySaveStringVariable, DateTimeVariable, ObscuredBoolVariable, ObscuredIntVariable,
            ObscuredLongVariable, ObscuredDoubleVariable, TransformVariable, InvertedBoolVariable,
            GlobalVariablesData>();
  // The garden's records take their ids from assets of these types, such as ItemIdentifier and
  // RarityIdentifier.
  types.Add<IdentifierContainer, AbilitiesIdentifier, ItemIdentifier, TutorialIdentifier, UiIdentifier,
            UiGroupIdentifier, VisualTypeIdentifier, CurrencyIdentifier, RarityIdentifier, ItemTypeIdentifier,
            ServiceIdentifier, AchievementIdentifier>();
  types.Add<VoidEventChannel, UIVoidEventChannel, CarpetShowCallToActionVoidEventChannel, VoidEventChannelSO,
            AnimatorEventChannel, BoolEventChannel, DrawInteractiveButtonUIEventChannel, IntEventChannel,
            AddItemToInventoryEvent, ShowInfoPopupEventChannel, ShowReceiveItemAnimationEventChannel,
            UIGroupEventChannel, UIShowHideInteractButtonEvent, AchievementsEventChannel>();
  types.Add<UpdateLocalServiceMonoComponent>();
  types.Add<SaveCallback, UISaveButton, UISaveInfo>();
  types.Add<CollisionProvider, EffectSpawnerComponent>();
  types.Add<EventListener, EventTrigger, VoidEventInvoker, VoidEventListener>();
  types.Add<CurrencyDefinition, LongCurrencyDefinition, SceneObjectPool>();
  types.Add<CompositeAction, AddCurrencyScriptableAction, AddLongCurrencyScriptableAction, ShortcutAction,
            IntEventInvokeAction, UIGroupAction, SaveAction, ResetSaveAction, SetBoolVariableValue,
            ToggleBoolVariableAction, MultiplyFloatVariable, HalveFloatVariable, MultiplyDoubleVariable,
            MultiplyLongVariable, HalveLongVariable, MultiplyObscuredLongVariable, HalveObscuredLongVariable,
            MultiplyObscuredDoubleVariable, OpenURLAction, UIShowSceneObject, TurnOffSticky>();
  types.Add<FloatModifierContainer, LongModifierContainer, FloatModifiableCounter, DoubleModifiableCounter,
            LongModifiableCounter, SetFloatModifierAction, SetLongModifierAction, RemoveLongModifierAction>();
  types.Add<AndCondition, OrCondition, CanReviewCondition, CanAddShortcutCondition, ConditionListener>();
}

}  // namespace framework
