/*
 * Gathers the minigames' types into the caller's list by handing it to each part's own
 * registration function in turn.
 */
#include "minigames/chopping/wood_chopping.h"
#include "minigames/fishing/fishing_hud.h"
#include "minigames/frame/popups.h"
#include "minigames/harvest/harvest_field.h"
#include "minigames/layer.h"

namespace minigames {

void AddMinigamesTypes(TypeList& types) {
  AddFrameTypes(types);
  AddChoppingTypes(types);
  AddFishingTypes(types);
  AddFishingHudTypes(types);
  AddHarvestTypes(types);
}

}  // namespace minigames
