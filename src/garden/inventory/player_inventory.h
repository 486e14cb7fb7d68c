#pragma once

// The player's bag: an ordered list of at most `maxSlots` slots holding seeds, fruits and the shovel, with at most one
// item equipped. Every add, change and removal writes the whole list as JSON into the saved string variable, which
// reaches the store with the next save of the document. The item at list index i has SlotId i, also after a load, which
// renumbers whatever the text held. The text is read slot by slot: a slot that cannot be read is logged and left out,
// and the rest loads; a text that is no list leaves the bag to start over with the shovel. Either way the old text is
// kept under its key with ".bad" added (or ".bad.2" and on, so that no later failure overwrites it). Equipping is not
// saved.

#include "framework/variables/variable.h"
#include "garden/layer.h"

namespace garden {

/// One slot's content, shared by reference between the slot list and the listeners.
class InventoryItem {
 public:
  InventoryItem(int id, int typeId, int count, float unitWeight, bool isStackable, int slotId = 0)
      : Id(id), TypeId(typeId), SlotId(slotId), Count(count), UnitWeight(unitWeight), IsStackable(isStackable) {}

  [[nodiscard]] float Weight() const { return UnitWeight * static_cast<float>(Count); }
  /// Stops at the ends of the count's range rather than wrap.
  void ChangeCount(int amount) {
    Count = static_cast<int>(
        std::clamp<int64_t>(int64_t{Count} + amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
  void SetSlotId(int slotId) { SlotId = slotId; }

  int Id, TypeId, SlotId, Count;
  float UnitWeight;
  bool IsStackable;
};

class PlayerInventory {
 public:
  static constexpr int kShovelId = -1986565366;
  static constexpr int kMaxSlots = 24;

  /// Loads the saved text, then puts in the shovel unless the bag holds one.
  PlayerInventory(Ref<InventorySaveStringVariable> saveStringVariable, int maxSlots = kMaxSlots);
  PlayerInventory(const PlayerInventory&) = delete;
  PlayerInventory& operator=(const PlayerInventory&) = delete;

  [[nodiscard]] const std::vector<std::shared_ptr<InventoryItem>>& Items() const { return items; }
  [[nodiscard]] InventoryItem* EquippedItem() const { return equippedItem.get(); }
  [[nodiscard]] bool IsFull() const { return static_cast<int>(items.size()) >= maxSlots; }

  /// A stackable item joins the first held item of its id, even in a full bag; a unique one is refused while held.
  bool TryAddItem(int itemId, int typeId, int count, float unitWeight, bool isStackable, bool isUnique);
  [[nodiscard]] bool CanAddItem(int itemId, bool isStackable, bool isUnique) const;
  /// False when this very item is not in the bag.
  bool RemoveItem(const InventoryItem* item);
  /// A count that falls to 0 or below removes the item.
  void ChangeItemCount(int slotId, int countChange);
  void RemoveAllItemOfType(int typeId);
  /// Equipping the equipped item again raises both events for it.
  void Equip(int slotId);
  void UnEquip();
  [[nodiscard]] InventoryItem* TryGetItemBySlot(int slot) const;

  /// The bag's text as it is saved.
  [[nodiscard]] std::string ToJson() const;
  /// The saved text of these slots, in their order.
  [[nodiscard]] static std::string SlotsJson(const std::vector<std::shared_ptr<InventoryItem>>& slots);
  /// A saved text's slots in its order, read slot by slot: a slot that cannot be read (not a record, a member of the
  /// wrong type, a number out of its field's range) is left out and `faults` tells of it. Members match by name in any
  /// case; a missing or null one reads as zero. Throws std::runtime_error for a text that is not a list.
  static std::vector<std::shared_ptr<InventoryItem>> ReadSlots(std::string_view text, std::vector<std::string>& faults);

  Event<InventoryItem&> OnItemAdded, OnItemRemoved, OnItemChanged, OnItemEquipped, OnItemUnequipped;

 private:
  struct StorageData {
    int ItemID;
    std::vector<std::shared_ptr<InventoryItem>> Items;
  };

  void Load();
  void Save(InventoryItem&);
  StorageData* Record(int itemId);
  [[nodiscard]] const StorageData* Record(int itemId) const;

  std::vector<std::shared_ptr<InventoryItem>> items;
  std::vector<StorageData> typeToStorageData;  // in the order the records were made
  std::shared_ptr<InventoryItem> equippedItem;
  Ref<InventorySaveStringVariable> saveStringVariable;
  int maxSlots;
  Object life;
};

}  // namespace garden
