#include "framework/save/save_system.h"

#include <nlohmann/json.hpp>

#include "framework/helpers/debug.h"
#include "framework/save/save_json.h"
#include "platform/preferences.h"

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
          fmt::format("an entry of the saved map {} cannot be read, and is left out: {}", name, SavedText(entry)));
      continue;
    }
    map.Set(key, std::move(value));
  }
}

template <class Key, class Value>
void CopyInto(SaveMap<Key, Value>& target, const SaveMap<Key, Value>& source) {
  target.Clear();
  for (const auto& [key, value] : source.Entries()) target.Set(key, value);
}

template <class Key, class Value>
bool TryGet(const SaveMap<Key, Value>& map, const Key& key, Value& value) {
  if (const Value* found = map.Find(key)) {
    value = *found;
    return true;
  }
  value = Value{};
  return false;
}

// The protected read: the live map first, then the plain map, whose entry then moves over.
template <class Value>
bool TryGetMoving(SaveMap<std::string, Value>& live, SaveMap<std::string, Value>& plain, std::string_view key,
                  Value& value) {
  const std::string name(key);
  if (TryGet(live, name, value)) return true;
  if (!TryGet(plain, name, value)) return false;
  plain.Erase(name);
  live.Set(name, value);
  return true;
}

PreferenceStore& Store() { return PerLaunch<PreferenceStore>(); }

constexpr std::string_view kSender = "SaveSystem";

void Warn(const std::vector<std::string>& faults) {
  for (const std::string& fault : faults) DebugDispatcher::LogWarning(fault, kSender);
}

/// The key under which an unreadable text of `key` is kept: "KEY.bad", else "KEY.bad.2" and on, the first that is free
/// or already holds that very text.
std::string UnreadableKey(std::string_view key, std::string_view text,
                          const std::function<std::optional<std::string>(const std::string&)>& kept) {
  for (int number = 1;; ++number) {
    std::string name = number == 1 ? fmt::format("{}.bad", key) : fmt::format("{}.bad.{}", key, number);
    const std::optional<std::string> held = kept(name);
    if (!held || *held == text) return name;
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
  const Json document = Json::parse(text, nullptr, false);
  if (document.is_discarded()) throw std::runtime_error("the saved text is not JSON");
  if (!document.is_object()) throw std::runtime_error("the saved text is not a JSON object");
  SaveData data;
  if (const auto stamp = document.find("timestamp"); stamp != document.end() && !ReadValue(*stamp, data.timestamp)) {
    faults.push_back(fmt::format("the saved timestamp {} cannot be read, and is taken as 0", SavedText(*stamp)));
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
  CopyInto(data.obscuredIntDict, data.obscuredIntSaveDict);
  CopyInto(data.obscuredBoolDict, data.obscuredBoolSaveDict);
  CopyInto(data.obscuredFloatDict, data.obscuredFloatSaveDict);
  CopyInto(data.obscuredStringDict, data.obscuredStringSaveDict);
  CopyInto(data.obscuredLongDict, data.obscuredLongSaveDict);
  CopyInto(data.obscuredDoubleDict, data.obscuredDoubleSaveDict);
  return data;
}

SaveSystem& SaveSystem::Instance() { return PerLaunch<SaveSystem>(); }

SaveSystem::SaveSystem() { Load(); }

void SaveSystem::Load() {
  PreferenceStore& store = Store();
  const std::optional<std::string> text = store.Get(kStoreKey);
  saveData = SaveData();
  if (!text || text->empty()) return;
  std::vector<std::string> faults;
  std::string reason;
  try {
    saveData = SaveData::FromJson(*text, faults);
    Warn(faults);
    return;
  } catch (const std::exception& error) {
    reason = error.what();
  }
  // A document that cannot be read makes the store's file unreadable: its last good copy serves when that reads.
  std::optional<SaveData> older;
  store.FallBack(kStoreKey, [&](std::string_view copy) {
    try {
      faults.clear();
      older = SaveData::FromJson(copy, faults);
    } catch (const std::exception&) {
      return false;
    }
    return true;
  });
  const std::string badKey = UnreadableKey(kStoreKey, *text, [&](const std::string& key) { return store.Get(key); });
  store.Set(badKey, *text);
  if (older) {
    DebugDispatcher::LogError(
        fmt::format("{}; it is kept under {}, and the last good copy of the save is read in its place", reason, badKey),
        kSender);
    Warn(faults);
    saveData = std::move(*older);
    Tell(Notice::OlderSaveRestored);
  } else {
    DebugDispatcher::LogError(
        fmt::format("{}; it is kept under {} and the game starts from an empty save", reason, badKey), kSender);
    store.Remove(kStoreKey);
    Tell(Notice::StartedAnew);
  }
  Flush();
}

std::string SaveSystem::KeepUnreadable(std::string_view key, std::string text) {
  std::string name = UnreadableKey(key, text, [this](const std::string& kept) -> std::optional<std::string> {
    std::string held;
    if (!TryGetString(kept, held)) return std::nullopt;
    return held;
  });
  SetString(name, std::move(text));
  return name;
}

void SaveSystem::Tell(Notice notice) {
  notices.push_back(notice);
  OnNotice.Invoke();
}

bool SaveSystem::TryGetInt(std::string_view key, int& value) const {
  return TryGet(saveData.intSaveDict, std::string(key), value);
}
bool SaveSystem::TryGetBool(std::string_view key, bool& value) const {
  return TryGet(saveData.boolSaveDict, std::string(key), value);
}
bool SaveSystem::TryGetFloat(std::string_view key, float& value) const {
  return TryGet(saveData.floatSaveDict, std::string(key), value);
}
bool SaveSystem::TryGetString(std::string_view key, std::string& value) const {
  return TryGet(saveData.stringSaveDict, std::string(key), value);
}
bool SaveSystem::TryGetLong(std::string_view key, int64_t& value) const {
  return TryGet(saveData.longSaveDict, std::string(key), value);
}
bool SaveSystem::TryGetDouble(std::string_view key, double& value) const {
  return TryGet(saveData.doubleSaveDict, std::string(key), value);
}
bool SaveSystem::TryGetDateTime(std::string_view key, DateTime& value) const {
  return TryGet(saveData.dateTimeSaveDict, std::string(key), value);
}
bool SaveSystem::TryGetAchievement(int achievementId, AchievementSaveData& value) const {
  return TryGet(saveData.achievementsSaveDict, achievementId, value);
}
bool SaveSystem::TryGetObscuredInt(std::string_view key, int& value) {
  return TryGetMoving(saveData.obscuredIntDict, saveData.intSaveDict, key, value);
}
bool SaveSystem::TryGetObscuredBool(std::string_view key, bool& value) {
  return TryGetMoving(saveData.obscuredBoolDict, saveData.boolSaveDict, key, value);
}
bool SaveSystem::TryGetObscuredFloat(std::string_view key, float& value) {
  return TryGetMoving(saveData.obscuredFloatDict, saveData.floatSaveDict, key, value);
}
bool SaveSystem::TryGetObscuredLong(std::string_view key, int64_t& value) {
  return TryGetMoving(saveData.obscuredLongDict, saveData.longSaveDict, key, value);
}
bool SaveSystem::TryGetObscuredDouble(std::string_view key, double& value) {
  return TryGetMoving(saveData.obscuredDoubleDict, saveData.doubleSaveDict, key, value);
}

void SaveSystem::SetInt(std::string_view key, int value) { saveData.intSaveDict.Set(std::string(key), value); }
void SaveSystem::SetBool(std::string_view key, bool value, bool) { saveData.boolSaveDict.Set(std::string(key), value); }
void SaveSystem::SetFloat(std::string_view key, float value) { saveData.floatSaveDict.Set(std::string(key), value); }
void SaveSystem::SetString(std::string_view key, std::string value) {
  saveData.stringSaveDict.Set(std::string(key), std::move(value));
}
void SaveSystem::SetLong(std::string_view key, int64_t value) { saveData.longSaveDict.Set(std::string(key), value); }
void SaveSystem::SetDouble(std::string_view key, double value) { saveData.doubleSaveDict.Set(std::string(key), value); }
void SaveSystem::SetDateTime(std::string_view key, DateTime value) {
  saveData.dateTimeSaveDict.Set(std::string(key), value);
}
void SaveSystem::SetAchievement(int achievementId, AchievementSaveData value) {
  saveData.achievementsSaveDict.Set(achievementId, value);
}
void SaveSystem::SetObscuredInt(std::string_view key, int value) {
  saveData.obscuredIntDict.Set(std::string(key), value);
}
void SaveSystem::SetObscuredBool(std::string_view key, bool value, bool) {
  saveData.obscuredBoolDict.Set(std::string(key), value);
}
void SaveSystem::SetObscuredFloat(std::string_view key, float value) {
  saveData.obscuredFloatDict.Set(std::string(key), value);
}
void SaveSystem::SetObscuredLong(std::string_view key, int64_t value) {
  saveData.obscuredLongDict.Set(std::string(key), value);
}
void SaveSystem::SetObscuredDouble(std::string_view key, double value) {
  saveData.obscuredDoubleDict.Set(std::string(key), value);
}

void SaveSystem::Save() {
  ++SavesCount;
  OnBeforeSave.Invoke();
  saveData.timestamp = DateTime::Now().ticks;
  DebugDispatcher::Log("Save", "SaveSystem");
  CopyInto(saveData.obscuredIntSaveDict, saveData.obscuredIntDict);
  CopyInto(saveData.obscuredBoolSaveDict, saveData.obscuredBoolDict);
  CopyInto(saveData.obscuredFloatSaveDict, saveData.obscuredFloatDict);
  CopyInto(saveData.obscuredStringSaveDict, saveData.obscuredStringDict);
  CopyInto(saveData.obscuredLongSaveDict, saveData.obscuredLongDict);
  CopyInto(saveData.obscuredDoubleSaveDict, saveData.obscuredDoubleDict);
  Write();
}

void SaveSystem::Reset() {
  saveData = SaveData();
  Write();
}

void SaveSystem::Write() {
  Store().Set(kStoreKey, saveData.ToJson());
  Flush();
}

void SaveSystem::Flush() {
  if (!Store().Save() && !std::exchange(failureTold, true)) Tell(Notice::SaveFailed);
}

}  // namespace framework
