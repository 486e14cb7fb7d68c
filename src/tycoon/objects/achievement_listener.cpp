/*
 * Turns object-opened events into achievement progress, filtered by tag.
 */
#include "tycoon/objects/achievement_listener.h"

namespace tycoon {

void TycoonObjectAchievementListener::Describe(Schema<TycoonObjectAchievementListener>& s) {
  s.Required("tycoonObjectOpenedEventChannel", &TycoonObjectAchievementListener::tycoonObjectOpenedEventChannel);
  s.Field("achievementsEventChannel", &TycoonObjectAchievementListener::achievementsEventChannel);
  s.Field("achievementIdentifiers", &TycoonObjectAchievementListener::achievementIdentifiers);
  s.Field("tycoonObjectTag", &TycoonObjectAchievementListener::tycoonObjectTag);
}

void TycoonObjectAchievementListener::OnEnable() {
  // Registered from OnEnable, so a component that has not been enabled counts nothing.
  ListenWhileEnabled(tycoonObjectOpenedEventChannel->Action, &TycoonObjectAchievementListener::OnOpened);
}

void TycoonObjectAchievementListener::OnOpened(const TycoonObjectOpenedEventData& data) {
  // None on the listener accepts every opening; any other tag must equal the tag of the opened
  // object.
  if (tycoonObjectTag != TycoonObjectTag::None && tycoonObjectTag != data.Tag) return;
  // The channel is optional. One event carries all identifiers, so a single opening advances each
  // by 1.
  if (achievementsEventChannel)
    achievementsEventChannel->Invoke({.Identifiers = achievementIdentifiers, .IncreaseAmount = 1});
}

void AddTycoonAchievementTypes(TypeList& types) { types.Add<TycoonObjectAchievementListener>(); }

}  // namespace tycoon
