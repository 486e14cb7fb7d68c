#include "progression/achievements/achievements.h"
#include "progression/layer.h"
#include "progression/rewards/daily_rewards.h"
#include "progression/skins/skin_handlers.h"

namespace progression {

void AddProgressionTypes(TypeList& types) {
  AddSkinTypes(types);
  AddSkinHandlerTypes(types);
  AddAchievementTypes(types);
  AddRewardTypes(types);
  AddDailyRewardTypes(types);
}

}  // namespace progression
