#include "world/abilities/abilities.h"
#include "world/character/player_controller.h"
#include "world/layer.h"
#include "world/owned/owned_items.h"
#include "world/vehicles/vehicles.h"

namespace world {

void AddWorldTypes(TypeList& types) {
  AddAbilityTypes(types);
  AddCharacterTypes(types);
  AddVehicleTypes(types);
  AddOwnedTypes(types);
}

}  // namespace world
