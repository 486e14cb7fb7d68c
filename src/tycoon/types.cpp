/*
 * Adds the tycoon layer's components, assets and service step to the given type list, then has the
 * achievement types added to the same list.
 */
#include "tycoon/income/tycoon_income.h"
#include "tycoon/layer.h"
#include "tycoon/lockers/lockers.h"
#include "tycoon/navigation/tycoon_navigation.h"
#include "tycoon/objects/achievement_listener.h"
#include "tycoon/objects/tycoon_door.h"

namespace tycoon {

void AddTycoonTypes(TypeList& types) {
  // TycoonObjectsService is not among them, because TycoonServiceRegistration creates it directly
  // in code when that step runs.
  types.Add<TycoonObjectOpenedEventChannel, TycoonObjectListSO, TycoonServiceRegistration, TycoonButton, TycoonObject,
            TycoonObjectCombinatorTycoonObjectCombinator, CheckTycoonObjectUnlock, TycoonStorageListSO, TycoonManager,
            TycoonStorageButton, TycoonWalletStorage, TycoonSaver, BillboardText, TycoonRewardManager,
            PlayerStartPositionManager, TycoonNavigationSystem, TycoonProgressZoneLockerController, LobbyModel,
            LobbyLockerView, LobbyLockerController, TycoonDoor>();
  AddTycoonAchievementTypes(types);
}

}  // namespace tycoon
