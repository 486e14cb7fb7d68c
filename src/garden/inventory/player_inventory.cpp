#include "garden/inventory/player_inventory.h"

#include <nlohmann/json.hpp>

#include "framework/helpers/debug.h"
#include "framework/identifiers/identifier_maps.h"

namespace garden {

PlayerInventory::PlayerInventory(Ref<InventorySaveStringVariable> saveStringVariable, int maxSlots)
    : saveStringVariable(std::move(saveStringVariable)), maxSlots(maxSlots) {
  Load();
  for (Event<InventoryItem&>* event : {&OnItemAdded, &OnItemChanged, &OnItemRemoved}) {
    event->AddListener(&life, [this](InventoryItem& item) { Save(item); });
  }
  TryAddItem(kShovelId, ItemTypeIdentifierMap::ToolType, 1, 0, false, true);
}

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
  item->SlotId = static_cast<int>(items.size());
  items.push_back(item);
  OnItemAdded.Invoke(*item);
  return true;
}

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
  const auto held = std::ranges::find(record->Items, item, &std::shared_ptr<InventoryItem>::get);
  if (held == record->Items.end()) return false;
  // Kept alive for the listeners until the removal has been told.
  const std::shared_ptr<InventoryItem> removed = std::move(*held);
  record->Items.erase(held);
  items.erase(items.begin() + removed->SlotId);
  if (removed == equippedItem) UnEquip();
  for (size_t index = 0; index < items.size(); ++index) {
    if (items[index]->SlotId == static_cast<int>(index)) continue;
    items[index]->SlotId = static_cast<int>(index);
    OnItemChanged.Invoke(*items[index]);
  }
  OnItemRemoved.Invoke(*removed);
  return true;
}

void PlayerInventory::ChangeItemCount(int slotId, int countChange) {
  InventoryItem* item = TryGetItemBySlot(slotId);
  if (!item) return;
  item->ChangeCount(countChange);
  if (item->Count <= 0) {
    RemoveItem(item);
  } else {
    OnItemChanged.Invoke(*item);
  }
}

void PlayerInventory::RemoveAllItemOfType(int typeId) {
  std::vector<std::shared_ptr<InventoryItem>> matching;
  for (const auto& item : items) {
    if (item->TypeId == typeId) matching.push_back(item);
  }
  for (const auto& item : matching) {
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
  const std::shared_ptr<InventoryItem> item = equippedItem;
  OnItemUnequipped.Invoke(*item);
  equippedItem = nullptr;
}

InventoryItem* PlayerInventory::TryGetItemBySlot(int slot) const {
  return slot >= 0 && slot < static_cast<int>(items.size()) ? items[static_cast<size_t>(slot)].get() : nullptr;
}

std::string PlayerInventory::ToJson() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& item : items) {
    list.push_back({{"Id", item->Id},
                    {"TypeId", item->TypeId},
                    {"SlotId", item->SlotId},
                    {"Count", item->Count},
                    {"Weight", item->Weight()},
                    {"UnitWeight", item->UnitWeight},
                    {"IsStackable", item->IsStackable}});
  }
  return list.dump();
}

void PlayerInventory::Save(InventoryItem&) {
  if (saveStringVariable) saveStringVariable->SetValue(ToJson());
}

namespace {

/// The member of that name in any case; null when there is none.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view name) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (std::ranges::equal(it.key(), name, [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
      return &*it;
    }
  }
  return nullptr;
}

template <class T>
T Read(const nlohmann::json& object, std::string_view name, T fallback) {
  const nlohmann::json* member = Member(object, name);
  return member && !member->is_null() ? member->get<T>() : fallback;
}

}  // namespace

void PlayerInventory::Load() {
  items.clear();
  typeToStorageData.clear();
  if (!saveStringVariable) return;
  const std::string text = saveStringVariable->Value();
  if (text.empty()) return;

  std::vector<std::shared_ptr<InventoryItem>> parsed;
  try {
    const nlohmann::json list = nlohmann::json::parse(text);
    if (!list.is_array()) throw std::runtime_error("the text is not a list of slots");
    for (const nlohmann::json& entry : list) {
      if (!entry.is_object()) throw std::runtime_error("a slot is not an object");
      parsed.push_back(std::make_shared<InventoryItem>(Read(entry, "Id", 0), Read(entry, "TypeId", 0),
                                                       Read(entry, "Count", 0), Read(entry, "UnitWeight", 0.0f),
                                                       Read(entry, "IsStackable", false), Read(entry, "SlotId", 0)));
    }
  } catch (const std::exception& error) {
    DebugDispatcher::LogError(fmt::format("The saved bag cannot be read ({}); it is kept under {}.bad", error.what(),
                                          saveStringVariable->Name()),
                              "PlayerInventory");
    SaveSystem::Instance().SetString(saveStringVariable->Name() + ".bad", text);
    saveStringVariable->SetValue("");
    return;
  }

  for (auto& item : parsed) {
    if (StorageData* record = Record(item->Id)) {
      if (item->IsStackable && !record->Items.empty()) {
        record->Items.front()->ChangeCount(item->Count);
      } else {
        record->Items.push_back(item);
      }
    } else {
      typeToStorageData.push_back({item->Id, {item}});
    }
  }
  for (const StorageData& record : typeToStorageData)
    items.insert(items.end(), record.Items.begin(), record.Items.end());
  // Equal numbers keep their record order; insertion sort, since a bag is small.
  for (size_t i = 1; i < items.size(); ++i) {
    for (size_t j = i; j > 0 && items[j - 1]->SlotId > items[j]->SlotId; --j) std::swap(items[j - 1], items[j]);
  }
  for (size_t index = 0; index < items.size(); ++index) items[index]->SlotId = static_cast<int>(index);
}

}  // namespace garden
