/*
 * Keeps the bag in two views that share the same items: the slot list, where position equals
 * SlotId, and one record per item id, used to find stacks and unique items. Adding and removing
 * update both views before the event for that item is raised, and the listeners set up in the
 * constructor answer each add, change or removal by saving the whole list. Load rebuilds both
 * views from the saved text without raising events. Code that changes one view must change the
 * other and keep the slot numbers gapless.
 */
#include "garden/inventory/player_inventory.h"

#include "framework/helpers/debug.h"
#include "framework/identifiers/identifier_maps.h"

namespace garden {

PlayerInventory::PlayerInventory(Ref<InventorySaveStringVariable> saveStringVariable, int maxSlots)
    : saveStringVariable(std::move(saveStringVariable)), maxSlots(maxSlots) {
  // Loading comes first so that the shovel below is checked against the saved bag, and the
  // listeners are attached before it so that a newly added shovel is saved at once.
  Load();
  for (Event<InventoryItem&>* event : {&OnItemAdded, &OnItemChanged, &OnItemRemoved}) {
    event->AddListener(&life, [this](InventoryItem& item) { Save(item); });
  }
  TryAddItem(kShovelId, ItemTypeIdentifierMap::ToolType, 1, 0, false, true);
}

// The pointer leads into a vector, so adding a record can invalidate it. A record outlives its
// last item, which is why callers test Items for empty before using front().
PlayerInventory::StorageData* PlayerInventory::Record(int itemId) {
  const auto found = std::ranges::find(typeToStorageData, itemId, &StorageData::ItemID);
  return found == typeToStorageData.end() ? nullptr : &*found;
}

const PlayerInventory::StorageData* PlayerInventory::Record(int itemId) const {
  return const_cast<PlayerInventory*>(this)->Record(itemId);
}

bool PlayerInventory::TryAddItem(int itemId, int typeId, int count, float unitWeight, bool isStackable, bool isUnique) {
  auto item = std::make_shared<InventoryItem>(itemId, typeId, count, unitWeight, isStackable);
  if (StorageData* record = Record(itemId)) {
    if (isUnique && !record->Items.empty() && record->Items.front()->Count > 0) return false;
    if (isStackable && !record->Items.empty()) {
      InventoryItem& held = *record->Items.front();
      // Joining a stack takes no slot, so the full-bag test is not reached. The held item keeps
      // its own type and unit weight, and the new object is discarded.
      held.ChangeCount(count);
      OnItemChanged.Invoke(held);
      return true;
    }
    if (IsFull()) return false;
    record->Items.push_back(item);
  } else {
    if (IsFull()) return false;
    typeToStorageData.push_back({itemId, {item}});
  }
  // The size before the push is the index the item is about to get: with 3 items held, the new one
  // gets SlotId 3.
  item->SetSlotId(static_cast<int>(items.size()));
  items.push_back(item);
  OnItemAdded.Invoke(*item);
  return true;
}

// Repeats the decisions of TryAddItem without changing anything; a rule changed in one must be
// changed in the other.
bool PlayerInventory::CanAddItem(int itemId, bool isStackable, bool isUnique) const {
  if (const StorageData* record = Record(itemId)) {
    if (isUnique && !record->Items.empty() && record->Items.front()->Count > 0) return false;
    if (isStackable && !record->Items.empty()) return true;
  }
  return !IsFull();
}

bool PlayerInventory::RemoveItem(const InventoryItem* item) {
  if (!item) return false;
  StorageData* record = Record(item->Id);
  if (!record) return false;
  // The search is by address, not by id, since a record can hold several items that do not stack.
  const auto held = std::ranges::find(record->Items, item, &std::shared_ptr<InventoryItem>::get);
  if (held == record->Items.end()) return false;
  // Kept alive for the listeners until the removal has been told.
  const std::shared_ptr<InventoryItem> removed = std::move(*held);
  record->Items.erase(held);
  // This relies on SlotId still being the list index, so it has to run before the renumbering
  // below.
  items.erase(items.begin() + removed->SlotId);
  if (removed == equippedItem) UnEquip();
  // Closes the gap: removing slot 1 of 4 turns slots 2 and 3 into 1 and 2, with a change event for
  // each. Removing the last slot renumbers nothing, and then OnItemRemoved alone triggers the
  // save.
  for (size_t index = 0; index < items.size(); ++index) {
    if (items[index]->SlotId == static_cast<int>(index)) continue;
    items[index]->SetSlotId(static_cast<int>(index));
    OnItemChanged.Invoke(*items[index]);
  }
  OnItemRemoved.Invoke(*removed);
  return true;
}

void PlayerInventory::ChangeItemCount(int slotId, int countChange) {
  InventoryItem* item = TryGetItemBySlot(slotId);
  if (!item) return;
  item->ChangeCount(countChange);
  // A count of 1 changed by -1 gives 0, and listeners then hear of a removal instead of a change
  // to this item.
  if (item->Count <= 0) {
    RemoveItem(item);
  } else {
    OnItemChanged.Invoke(*item);
  }
}

void PlayerInventory::RemoveAllItemOfType(int typeId) {
  // The matches are collected first because RemoveItem erases from the list being walked and
  // renumbers it.
  std::vector<std::shared_ptr<InventoryItem>> matching;
  for (const auto& item : items) {
    if (item->TypeId == typeId) matching.push_back(item);
  }
  for (const auto& item : matching) {
    // Unequipping here lets the listeners hear of it while the item still has its slot; RemoveItem
    // by itself would raise that event after taking the item out.
    if (item == equippedItem) UnEquip();
    RemoveItem(item.get());
  }
}

void PlayerInventory::Equip(int slotId) {
  if (slotId < 0 || slotId >= static_cast<int>(items.size())) return;
  if (equippedItem) OnItemUnequipped.Invoke(*equippedItem);
  equippedItem = items[static_cast<size_t>(slotId)];
  OnItemEquipped.Invoke(*equippedItem);
}

void PlayerInventory::UnEquip() {
  if (!equippedItem) return;
  // The local copy keeps the item alive through the event. The field is cleared only afterwards,
  // so EquippedItem() still returns the item while listeners run.
  const std::shared_ptr<InventoryItem> item = equippedItem;
  OnItemUnequipped.Invoke(*item);
  equippedItem = nullptr;
}

InventoryItem* PlayerInventory::TryGetItemBySlot(int slot) const {
  return slot >= 0 && slot < static_cast<int>(items.size()) ? items[static_cast<size_t>(slot)].get() : nullptr;
}

std::string PlayerInventory::ToJson() const { return SlotsJson(items); }

void PlayerInventory::Save(InventoryItem&) {
  if (saveStringVariable) saveStringVariable->SetValue(ToJson());
}

void PlayerInventory::Load() {
  items.clear();
  typeToStorageData.clear();
  if (!saveStringVariable) return;
  const std::string text = saveStringVariable->Value();
  if (text.empty()) return;

  std::vector<std::string> faults;
  std::vector<std::shared_ptr<InventoryItem>> parsed;
  try {
    parsed = ReadSlots(text, faults);
  } catch (const std::exception& error) {
    // A text that fails as a whole leaves `parsed` empty and joins the faults, so the steps below
    // treat it like a text with damaged slots.
    faults.push_back(fmt::format("The saved bag cannot be read ({})", error.what()));
  }
  if (!faults.empty()) {
    // The old text must be put aside before SetValue at the end of this function replaces it.
    const std::string kept = SaveSystem::Instance().KeepUnreadable(saveStringVariable->Name(), text);
    for (const std::string& fault : faults) {
      DebugDispatcher::LogError(fmt::format("{}; the bag's text is kept under {}", fault, kept), "PlayerInventory");
    }
  }

  for (auto& item : parsed) {
    if (StorageData* record = Record(item->Id)) {
      // Stackable entries of one id are merged into the first: counts 3 and 4 become one item of 7
      // in the first entry's slot.
      if (item->IsStackable && !record->Items.empty()) {
        record->Items.front()->ChangeCount(item->Count);
      } else {
        record->Items.push_back(item);
      }
    } else {
      typeToStorageData.push_back({item->Id, {item}});
    }
  }
  // The records group items by id, which loses the slot order, so the list is sorted by saved
  // SlotId and then numbered afresh: saved slots 0, 5, 5 become 0, 1, 2.
  for (const StorageData& record : typeToStorageData)
    items.insert(items.end(), record.Items.begin(), record.Items.end());
  // Equal numbers keep their record order; insertion sort, since a bag is small.
  for (size_t i = 1; i < items.size(); ++i) {
    for (size_t j = i; j > 0 && items[j - 1]->SlotId > items[j]->SlotId; --j) std::swap(items[j - 1], items[j]);
  }
  for (size_t index = 0; index < items.size(); ++index) items[index]->SetSlotId(static_cast<int>(index));
  // What was read is saved in place of the damaged text.
  if (!faults.empty()) saveStringVariable->SetValue(ToJson());
}

}  // namespace garden
