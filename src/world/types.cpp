#include "world/abilities/abilities.h"
#include "world/carpet/carpet.h"
#include "world/character/player_controller.h"
#include "world/layer.h"
#include "world/props/props.h"
#include "world/seats/seats.h"

namespace world {

void AddWorldTypes(TypeList& types) {
  AddAbilityTypes(types);
  AddCharacterTypes(types);
  AddSeatTypes(types);
  AddCarpetTypes(types);
  AddPropTypes(types);
}

}  // namespace world
