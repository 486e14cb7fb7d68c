#pragma once

// Planting counts towards achievements: a seed-shop popup closed with a plant chosen raises the achievements channel.

#include "garden/shops/seed_shop.h"

namespace garden {

/// Raises its identifiers by one for each closing of the seed shop that planted something, of its harvest type or of
/// any when its type is None.
class HarvestAchievementListener final : public Component {
 public:
  static void Describe(Schema<HarvestAchievementListener>& s);

 private:
  void OnEnable() override;
  void OnClosed(const UIHarvestShopPopupClosedCommand& command);

  Ref<UIHarvestShopPopupClosedEvent> harvestPopupClosed;
  Ref<AchievementsEventChannel> achievementsEventChannel;
  std::vector<Ref<AchievementIdentifier>> achievementIdentifiers;
  HarvestType harvestType = HarvestType::None;
};

void AddHarvestAchievementTypes(TypeList& types);

}  // namespace garden
