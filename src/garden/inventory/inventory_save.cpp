/*
 * Turns the bag's slots into JSON text and back. SlotsJson writes an array with one object per
 * slot, and ReadSlots parses such a text, looks up the members of each entry through Field and
 * Member, and builds a new InventoryItem from them. A damaged entry costs just that entry, while a
 * text that is no array throws, so the caller has to handle both outcomes. Neither direction
 * touches a bag's own state.
 */
#include <nlohmann/json.hpp>

#include "framework/save/save_json.h"
#include "garden/inventory/player_inventory.h"

namespace garden {

namespace {

using Json = nlohmann::json;

/// The member of that name in any case; null when there is none.
const Json* Member(const Json& object, std::string_view name) {
  // Json iterates its keys in sorted order, so with both "Count" and "count" present the
  // capitalised one is found first and wins.
  for (auto it = object.begin(); it != object.end(); ++it) {
    // The parameters are unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    const auto same = [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); };
    if (std::ranges::equal(it.key(), name, same)) {
      return &*it;
    }
  }
  return nullptr;
}

bool Field(const Json& object, std::string_view name, auto& field) {
  return ReadSavedMember(Member(object, name), field);
}

}  // namespace

std::vector<std::shared_ptr<InventoryItem>> PlayerInventory::ReadSlots(std::string_view text,
                                                                       std::vector<std::string>& faults) {
  const Json list = ParseSaved<Json>(text);
  if (list.is_discarded()) throw std::runtime_error("the text is not JSON");
  if (!list.is_array()) throw std::runtime_error("the text is not a list of slots");
  std::vector<std::shared_ptr<InventoryItem>> slots;
  for (const Json& entry : list) {
    InventoryItem item(0, 0, 0, 0, false);
    // The chain stops at the first member that fails; the half-filled item is then dropped whole,
    // never added with some fields left at zero.
    if (entry.is_object() && Field(entry, "Id", item.Id) && Field(entry, "TypeId", item.TypeId) &&
        Field(entry, "SlotId", item.SlotId) && Field(entry, "Count", item.Count) &&
        Field(entry, "UnitWeight", item.UnitWeight) && Field(entry, "IsStackable", item.IsStackable)) {
      slots.push_back(std::make_shared<InventoryItem>(item));
    } else {
      faults.push_back(fmt::format("A saved slot cannot be read, and is left out: {}", SavedPrefix(entry)));
    }
  }
  return slots;
}

std::string PlayerInventory::SlotsJson(const std::vector<std::shared_ptr<InventoryItem>>& slots) {
  // ordered_json writes the members in the order given below, and starting from array() makes an
  // empty bag "[]" rather than "null".
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& item : slots) {
    // Weight is derived, so ReadSlots does not read it back: 3 items of unit weight 0.5 are
    // written with Weight 1.5, and loading recomputes it from Count and UnitWeight.
    list.push_back({{"Id", item->Id},
                    {"TypeId", item->TypeId},
                    {"SlotId", item->SlotId},
                    {"Count", item->Count},
                    {"Weight", item->Weight()},
                    {"UnitWeight", item->UnitWeight},
                    {"IsStackable", item->IsStackable}});
  }
  return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace garden
