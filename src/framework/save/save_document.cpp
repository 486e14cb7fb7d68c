#include <charconv>
#include <nlohmann/json.hpp>

#include "framework/save/save_json.h"
#include "framework/save/save_system.h"

namespace framework {

namespace {

using Json = nlohmann::ordered_json;

// Floats are written by their shortest text, so that 0.1 stays "0.1" and not its widened double.
Json NumberJson(float value) {
  if (!std::isfinite(value)) return nullptr;
  return std::stod(fmt::format("{}", value));
}
Json NumberJson(double value) {
  if (!std::isfinite(value)) return nullptr;
  return value;
}

Json ValueJson(int value) { return value; }
Json ValueJson(bool value) { return value; }
Json ValueJson(float value) { return NumberJson(value); }
Json ValueJson(double value) { return NumberJson(value); }
Json ValueJson(int64_t value) { return value; }
Json ValueJson(const std::string& value) { return value; }
Json ValueJson(DateTime value) { return value.ticks; }
Json ValueJson(const AchievementSaveData& value) { return Json{{"Progress", value.Progress}, {"State", value.State}}; }

// Each reader takes the value or says that it cannot.
template <class Value>
bool ReadValue(const Json& json, Value& value) {
  return ReadSaved(json, value);
}
bool ReadValue(const Json& json, DateTime& value) { return ReadSaved(json, value.ticks); }
bool ReadValue(const Json& json, AchievementSaveData& value) {
  if (!json.is_object()) return false;
  const auto progress = json.find("Progress"), state = json.find("State");
  return (progress == json.end() || ReadValue(*progress, value.Progress)) &&
         (state == json.end() || ReadValue(*state, value.State));
}

template <class Key, class Value>
Json MapJson(const SaveMap<Key, Value>& map) {
  Json list = Json::array();
  for (const auto& [key, value] : map.Entries()) list.push_back(Json{{"Key", key}, {"Value", ValueJson(value)}});
  return Json{{"_serializedList", std::move(list)}};
}

/// The key of an entry as the damage record names it: the text itself, or an achievement's id in decimal.
std::string KeyName(const std::string& key) { return key; }
std::string KeyName(int key) { return std::to_string(key); }

/// Reads one map of the document. Every entry that reads is set, a key listed twice taking its later value; what does
/// not read goes into `faults` and, with its whole text, into `damage`.
template <class Key, class Value>
void ReadMap(const Json& document, std::string_view name, SaveMap<Key, Value>& map, std::vector<std::string>& faults,
             std::vector<SaveDamage>& damage, size_t& read, bool& present) {
  const auto member = document.find(name);
  if (member == document.end() || member->is_null()) return;
  const Json* list =
      member->is_object() && member->contains("_serializedList") ? &(*member)["_serializedList"] : nullptr;
  if (!list || !list->is_array()) {
    faults.push_back(fmt::format("the saved map {} has no list of entries: {}", name, SavedPrefix(*member)));
    damage.push_back({std::string(name), false, std::nullopt, SavedText(*member)});
    return;
  }
  present = true;
  for (const Json& entry : *list) {
    Key key{};
    Value value{};
    const bool keyed = entry.is_object() && entry.contains("Key") && ReadValue(entry["Key"], key);
    if (!keyed || !entry.contains("Value") || !ReadValue(entry["Value"], value)) {
      faults.push_back(fmt::format("an entry of the saved map {} cannot be read: {}", name, SavedPrefix(entry)));
      damage.push_back(
          {std::string(name), true, keyed ? std::optional<std::string>(KeyName(key)) : std::nullopt, SavedText(entry)});
      continue;
    }
    if (map.Find(key)) {
      faults.push_back(fmt::format("the key {} is listed twice in the saved map {}; its later entry is read",
                                   SavedPrefix(entry["Key"]), name));
    }
    map.Set(key, std::move(value));
    ++read;
  }
}

/// Calls `visit(name, map...)` with the maps of that name of each record, for each map of the text in its order.
template <class Visit, class... Data>
void EachMap(Visit visit, Data&... data) {
  visit("intSaveDict", data.intSaveDict...);
  visit("boolSaveDict", data.boolSaveDict...);
  visit("floatSaveDict", data.floatSaveDict...);
  visit("stringSaveDict", data.stringSaveDict...);
  visit("longSaveDict", data.longSaveDict...);
  visit("doubleSaveDict", data.doubleSaveDict...);
  visit("dateTimeSaveDict", data.dateTimeSaveDict...);
  visit("achievementsSaveDict", data.achievementsSaveDict...);
  visit("obscuredIntSaveDict", data.obscuredIntSaveDict...);
  visit("obscuredBoolSaveDict", data.obscuredBoolSaveDict...);
  visit("obscuredFloatSaveDict", data.obscuredFloatSaveDict...);
  visit("obscuredStringSaveDict", data.obscuredStringSaveDict...);
  visit("obscuredLongSaveDict", data.obscuredLongSaveDict...);
  visit("obscuredDoubleSaveDict", data.obscuredDoubleSaveDict...);
}

bool KeyFrom(const std::string& name, std::string& key) {
  key = name;
  return true;
}
bool KeyFrom(const std::string& name, int& key) {
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), key);
  return error == std::errc() && end == name.data() + name.size();
}

}  // namespace

std::string SaveData::ToJson() const {
  Json document{{"timestamp", timestamp}};
  EachMap([&](std::string_view name, const auto& map) { document[std::string(name)] = MapJson(map); }, *this);
  return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

SaveData SaveData::FromJson(std::string_view text, std::vector<std::string>& faults) {
  std::vector<SaveDamage> damage;
  return FromJson(text, faults, damage);
}

SaveData SaveData::FromJson(std::string_view text, std::vector<std::string>& faults, std::vector<SaveDamage>& damage) {
  const Json document = ParseSaved<Json>(text);
  if (document.is_discarded()) throw std::runtime_error("the saved text is not JSON");
  if (!document.is_object()) throw std::runtime_error("the saved text is not a JSON object");
  SaveData data;
  if (const auto stamp = document.find("timestamp"); stamp != document.end() && !ReadValue(*stamp, data.timestamp)) {
    faults.push_back(fmt::format("the saved timestamp {} cannot be read, and is taken as 0", SavedPrefix(*stamp)));
  }
  const size_t before = damage.size();
  size_t read = 0;
  bool present = false;
  EachMap([&](std::string_view name, auto& map) { ReadMap(document, name, map, faults, damage, read, present); }, data);
  // A text with no map the game writes, or whose every map and entry is damaged, is no save of this game: taking it as
  // an empty one would start a new game over the player's progress.
  if (read == 0 && (!present || damage.size() > before)) {
    damage.resize(before);
    throw std::runtime_error("the saved text holds no map or entry that the game can read");
  }
  data.RestoreProtected();
  return data;
}

bool SaveData::Mend(const SaveDamage& damaged, const SaveData& copy) {
  bool mended = false;
  EachMap(
      [&](std::string_view name, auto& map, const auto& older) {
        if (name != damaged.map) return;
        if (!damaged.entry) {
          map = older;
          mended = !older.Empty();
          return;
        }
        typename std::remove_cvref_t<decltype(map)>::KeyType key{};
        if (!damaged.key || !KeyFrom(*damaged.key, key)) return;
        if (const auto* value = older.Find(key)) {
          map.Set(key, *value);
          mended = true;
        }
      },
      *this, copy);
  return mended;
}

namespace {

/// Calls `copy(live, snapshot)` for each protected map.
template <class Copy>
void EachProtected(SaveData& data, Copy copy) {
  copy(data.obscuredIntDict, data.obscuredIntSaveDict);
  copy(data.obscuredBoolDict, data.obscuredBoolSaveDict);
  copy(data.obscuredFloatDict, data.obscuredFloatSaveDict);
  copy(data.obscuredStringDict, data.obscuredStringSaveDict);
  copy(data.obscuredLongDict, data.obscuredLongSaveDict);
  copy(data.obscuredDoubleDict, data.obscuredDoubleSaveDict);
}

}  // namespace

void SaveData::SnapshotProtected() {
  EachProtected(*this, [](const auto& live, auto& snapshot) { snapshot = live; });
}

void SaveData::RestoreProtected() {
  EachProtected(*this, [](auto& live, const auto& snapshot) { live = snapshot; });
}

}  // namespace framework
