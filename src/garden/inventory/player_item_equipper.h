#pragma once

// The equipped item in the player's hand. The equipper sits on the player and follows the bag: equipping shows the
// item at the hand point (a seed as its seed description's packet, any other item as its description's template, when
// it has one), unequipping takes it away. A seed whose id no description has is logged and shows nothing.

#include "garden/inventory/player_inventory.h"

namespace garden {

/// Shows the bag's equipped item at the hand point.
class PlayerItemEquipper final : public Component {
 public:
  static void Describe(Schema<PlayerItemEquipper>& s) { s.Required("itemHolder", &PlayerItemEquipper::itemHolder); }

  void EquipItem(InventoryItem* item);
  void UnequipItem(const InventoryItem& item);

 private:
  void OnStart() override;
  void DropView();

  Ref<SceneObject> itemHolder;
  Ref<SceneObject> holdingItemView;
  /// The item shown, as it was when equipped; none while nothing is.
  std::optional<InventoryItem> holdingInventoryItem;
};

}  // namespace garden
