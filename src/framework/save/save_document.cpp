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

template <class Key, class Value>
void ReadMap(const Json& document, std::string_view name, SaveMap<Key, Value>& map, std::vector<std::string>& faults) {
  const auto member = document.find(name);
  if (member == document.end() || member->is_null()) return;
  const Json* list =
      member->is_object() && member->contains("_serializedList") ? &(*member)["_serializedList"] : nullptr;
  if (!list || !list->is_array()) {
    faults.push_back(fmt::format("the saved map {} has no list of entries, and is read as empty", name));
    return;
  }
  for (const Json& entry : *list) {
    Key key{};
    Value value{};
    const bool read = entry.is_object() && entry.contains("Key") && ReadValue(entry["Key"], key) &&
                      entry.contains("Value") && ReadValue(entry["Value"], value);
    if (!read) {
      faults.push_back(
          fmt::format("an entry of the saved map {} cannot be read, and is left out: {}", name, SavedPrefix(entry)));
      continue;
    }
    map.Set(key, std::move(value));
  }
}

}  // namespace

std::string SaveData::ToJson() const {
  const Json document{
      {"timestamp", timestamp},
      {"intSaveDict", MapJson(intSaveDict)},
      {"boolSaveDict", MapJson(boolSaveDict)},
      {"floatSaveDict", MapJson(floatSaveDict)},
      {"stringSaveDict", MapJson(stringSaveDict)},
      {"longSaveDict", MapJson(longSaveDict)},
      {"doubleSaveDict", MapJson(doubleSaveDict)},
      {"dateTimeSaveDict", MapJson(dateTimeSaveDict)},
      {"achievementsSaveDict", MapJson(achievementsSaveDict)},
      {"obscuredIntSaveDict", MapJson(obscuredIntSaveDict)},
      {"obscuredBoolSaveDict", MapJson(obscuredBoolSaveDict)},
      {"obscuredFloatSaveDict", MapJson(obscuredFloatSaveDict)},
      {"obscuredStringSaveDict", MapJson(obscuredStringSaveDict)},
      {"obscuredLongSaveDict", MapJson(obscuredLongSaveDict)},
      {"obscuredDoubleSaveDict", MapJson(obscuredDoubleSaveDict)},
  };
  return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

SaveData SaveData::FromJson(std::string_view text, std::vector<std::string>& faults) {
  const Json document = ParseSaved<Json>(text);
  if (document.is_discarded()) throw std::runtime_error("the saved text is not JSON");
  if (!document.is_object()) throw std::runtime_error("the saved text is not a JSON object");
  SaveData data;
  if (const auto stamp = document.find("timestamp"); stamp != document.end() && !ReadValue(*stamp, data.timestamp)) {
    faults.push_back(fmt::format("the saved timestamp {} cannot be read, and is taken as 0", SavedPrefix(*stamp)));
  }
  ReadMap(document, "intSaveDict", data.intSaveDict, faults);
  ReadMap(document, "boolSaveDict", data.boolSaveDict, faults);
  ReadMap(document, "floatSaveDict", data.floatSaveDict, faults);
  ReadMap(document, "stringSaveDict", data.stringSaveDict, faults);
  ReadMap(document, "longSaveDict", data.longSaveDict, faults);
  ReadMap(document, "doubleSaveDict", data.doubleSaveDict, faults);
  ReadMap(document, "dateTimeSaveDict", data.dateTimeSaveDict, faults);
  ReadMap(document, "achievementsSaveDict", data.achievementsSaveDict, faults);
  ReadMap(document, "obscuredIntSaveDict", data.obscuredIntSaveDict, faults);
  ReadMap(document, "obscuredBoolSaveDict", data.obscuredBoolSaveDict, faults);
  ReadMap(document, "obscuredFloatSaveDict", data.obscuredFloatSaveDict, faults);
  ReadMap(document, "obscuredStringSaveDict", data.obscuredStringSaveDict, faults);
  ReadMap(document, "obscuredLongSaveDict", data.obscuredLongSaveDict, faults);
  ReadMap(document, "obscuredDoubleSaveDict", data.obscuredDoubleSaveDict, faults);
  data.RestoreProtected();
  return data;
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
