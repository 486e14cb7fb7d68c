#include "progression/boosters/boosters.h"
#include "progression/layer.h"
#include "progression/skin_packs/skin_packs.h"
#include "progression/skins/skin_handlers.h"

namespace progression {

void AddProgressionTypes(TypeList& types) {
  AddBoosterTypes(types);
  AddSkinPackTypes(types);
  AddSkinTypes(types);
  AddSkinHandlerTypes(types);
}

}  // namespace progression
