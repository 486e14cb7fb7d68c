/*
 * Mirrors the bag's equip events as an object in the player's hand. OnStart subscribes to the
 * inventory; EquipItem clears the hand, finds a template through the descriptions library and
 * attaches an instance to the holder, and UnequipItem clears the hand again. The held item is
 * remembered as a copy, so it stays valid after the bag lets go of its own.
 */
#include "garden/inventory/player_item_equipper.h"

#include "framework/helpers/debug.h"
#include "framework/identifiers/identifier_maps.h"
#include "garden/descriptions/descriptions.h"

namespace garden {

void PlayerItemEquipper::OnStart() {
  PlayerInventory* inventory = ServiceLocator::Find<PlayerInventory>();
  if (!inventory) return;
  inventory->OnItemEquipped.AddListener(this, [this](InventoryItem& item) { EquipItem(&item); });
  inventory->OnItemUnequipped.AddListener(this, [this](InventoryItem& item) { UnequipItem(item); });
}

void PlayerItemEquipper::EquipItem(InventoryItem* item) {
  if (!item) return DropView();
  // The comparison is by id, so a second stack of the item already in hand keeps the present view.
  if (holdingInventoryItem && holdingInventoryItem->Id == item->Id) return;
  DropView();
  const DescriptionsLibrary* library = ServiceLocator::Find<DescriptionsLibrary>();
  if (!library) return;
  const Template* shape = nullptr;
  if (item->TypeId == ItemTypeIdentifierMap::Seed) {
    const SeedDescription* seed = library->FindSeedDescription(item->Id);
    if (!seed) {
      DebugDispatcher::LogError(fmt::format("No seed description has the id {}; nothing is shown in hand", item->Id),
                                Name());
      return;
    }
    shape = seed->SeedTemplate();
  } else if (const IDescription* description = library->TryGetDescription(item->Id)) {
    shape = description->ItemTemplate();
  }
  // Recorded before the template test, so an item without a template still counts as held, with no
  // view.
  holdingInventoryItem = *item;
  if (!shape) return;
  SceneObject& view = shape->Instantiate(itemHolder->Position(), Quat(1, 0, 0, 0));
  view.SetParent(itemHolder.Get());
  // Once parented, the local rotation and position are reset so that the view takes the holder's
  // pose exactly.
  view.SetLocalRotation(Quat(1, 0, 0, 0));
  view.SetLocalPosition(Vec3(0));
  holdingItemView = Ref<SceneObject>(&view);
}

void PlayerItemEquipper::UnequipItem(const InventoryItem& item) {
  // An event for some other item must not clear what is in hand now.
  if (holdingInventoryItem && holdingInventoryItem->Id == item.Id) DropView();
}

void PlayerItemEquipper::DropView() {
  if (holdingItemView) holdingItemView->Destroy();
  holdingItemView = nullptr;
  holdingInventoryItem.reset();
}

}  // namespace garden
