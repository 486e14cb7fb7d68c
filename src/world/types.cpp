/*
 * Builds the full list of world component types by passing the caller's one TypeList through each
 * area's own Add function in turn, so a type added inside an area needs no change here.
 */
#include "world/abilities/abilities.h"
#include "world/authoring/scenery_tools.h"
#include "world/bots/bots.h"
#include "world/carpet/carpet.h"
#include "world/character/player_controller.h"
#include "world/layer.h"
#include "world/owned/camera_director.h"
#include "world/owned/owned_items.h"
#include "world/props/props.h"
#include "world/seats/seats.h"
#include "world/vehicles/vehicles.h"

namespace world {

void AddWorldTypes(TypeList& types) {
  AddAbilityTypes(types);
  AddCharacterTypes(types);
  AddSeatTypes(types);
  AddCarpetTypes(types);
  AddPropTypes(types);
  AddVehicleTypes(types);
  AddOwnedTypes(types);
  AddCameraDirectorTypes(types);
  AddBotTypes(types);
  AddAuthoringTypes(types);
}

}  // namespace world
