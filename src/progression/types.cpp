/*
 * Gathers the progression layer's types by handing one list to each feature's own Add function in
 * turn. A new feature needs its call here as well as its own function, since types that never
 * reach the list are unknown to its reader.
 */
#include "progression/achievements/achievements.h"
#include "progression/boosters/boosters.h"
#include "progression/cases/cases.h"
#include "progression/layer.h"
#include "progression/promo/promo.h"
#include "progression/rewards/daily_rewards.h"
#include "progression/rewards/playtime_rewards.h"
#include "progression/roulette/roulette.h"
#include "progression/skin_packs/skin_packs.h"
#include "progression/skins/skin_handlers.h"
#include "progression/tutorial/tutorial.h"

namespace progression {

void AddProgressionTypes(TypeList& types) {
  AddBoosterTypes(types);
  AddSkinPackTypes(types);
  AddSkinTypes(types);
  AddSkinHandlerTypes(types);
  AddSkinsScreenTypes(types);
  AddCaseTypes(types);
  AddAchievementTypes(types);
  AddRewardTypes(types);
  AddDailyRewardTypes(types);
  AddPlaytimeRewardTypes(types);
  AddRouletteTypes(types);
  AddPromoTypes(types);
  AddTutorialTypes(types);
}

}  // namespace progression
