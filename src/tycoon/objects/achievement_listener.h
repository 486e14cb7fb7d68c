#pragma once

// Tycoon objects opened count towards achievements: each opening whose tag matches raises the achievements channel.

#include "tycoon/objects/tycoon_object.h"

namespace tycoon {

/// Raises its identifiers by one for each opened object of its tag, or of any tag when its tag is None.
class TycoonObjectAchievementListener final : public Component {
 public:
  static void Describe(Schema<TycoonObjectAchievementListener>& s);

 private:
  void OnEnable() override;
  void OnOpened(const TycoonObjectOpenedEventData& data);

  Ref<TycoonObjectOpenedEventChannel> tycoonObjectOpenedEventChannel;
  Ref<AchievementsEventChannel> achievementsEventChannel;
  std::vector<Ref<AchievementIdentifier>> achievementIdentifiers;
  TycoonObjectTag tycoonObjectTag = TycoonObjectTag::None;
};

void AddTycoonAchievementTypes(TypeList& types);

}  // namespace tycoon
