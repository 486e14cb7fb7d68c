/*
 * Turns seed-shop closures into achievement progress: OnClosed filters what the popup's closed
 * event reports and passes one step on to the achievements channel.
 */
#include "garden/shops/harvest_achievement_listener.h"

namespace garden {

void HarvestAchievementListener::Describe(Schema<HarvestAchievementListener>& s) {
  s.Required("harvestPopupClosed", &HarvestAchievementListener::harvestPopupClosed);
  s.Required("achievementsEventChannel", &HarvestAchievementListener::achievementsEventChannel);
  s.Field("achievementIdentifiers", &HarvestAchievementListener::achievementIdentifiers);
  s.Field("harvestType", &HarvestAchievementListener::harvestType);
}

void HarvestAchievementListener::OnEnable() {
  ListenWhileEnabled(harvestPopupClosed->Action, &HarvestAchievementListener::OnClosed);
}

void HarvestAchievementListener::OnClosed(const UIHarvestShopPopupClosedCommand& command) {
  // The close button answers -1 and a chosen crop its id, so a crop counts from id 1 upwards.
  if (command.PlantItem < 1) return;
  if (harvestType != HarvestType::None && harvestType != command.HarvestType) return;
  achievementsEventChannel->Invoke({.Identifiers = achievementIdentifiers, .IncreaseAmount = 1});
}

void AddHarvestAchievementTypes(TypeList& types) { types.Add<HarvestAchievementListener>(); }

}  // namespace garden
