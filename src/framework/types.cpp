#include "framework/channels/event_channel.h"
#include "framework/identifiers/identifier.h"
#include "framework/layer.h"
#include "framework/services/update_services.h"
#include "framework/variables/variable.h"

namespace framework {

void AddFrameworkTypes(TypeList& types) {
  types.Add<BoolVariable, IntVariable, LongVariable, FloatVariable, DoubleVariable, StringVariable,
            InventorySaveStringVariable, DateTimeVariable, ObscuredBoolVariable, ObscuredIntVariable,
            ObscuredLongVariable, ObscuredDoubleVariable, TransformVariable, InvertedBoolVariable,
            GlobalVariablesData>();
  types.Add<IdentifierContainer, AbilitiesIdentifier, ItemIdentifier, TutorialIdentifier, UiIdentifier,
            UiGroupIdentifier, VisualTypeIdentifier, CurrencyIdentifier, RarityIdentifier, ItemTypeIdentifier,
            ServiceIdentifier, AchievementIdentifier>();
  types.Add<VoidEventChannel, UIVoidEventChannel, CarpetShowCallToActionVoidEventChannel, VoidEventChannelSO,
            AnimatorEventChannel, BoolEventChannel, DrawInteractiveButtonUIEventChannel, IntEventChannel,
            AddItemToInventoryEvent, ShowInfoPopupEventChannel, ShowReceiveItemAnimationEventChannel,
            UIGroupEventChannel, UIShowHideInteractButtonEvent>();
  types.Add<UpdateLocalServiceMonoComponent>();
}

}  // namespace framework
