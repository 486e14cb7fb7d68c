#include "progression/boosters/boosters.h"
#include "progression/layer.h"
#include "progression/skins/skin_handlers.h"

namespace progression {

void AddProgressionTypes(TypeList& types) {
  AddBoosterTypes(types);
  AddSkinTypes(types);
  AddSkinHandlerTypes(types);
}

}  // namespace progression
