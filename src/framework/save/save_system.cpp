/*
 * Keeps the game's saved state in memory and moves it to and from the preference store as one JSON
 * text. Construction runs Load, which settles on the stored document, the store's last good copy
 * or an empty record, and has Mend patch single damaged entries. Reads and Sets then touch the
 * in-memory record alone, until Save raises its event, copies the protected maps into their
 * snapshots and hands over to Write. Flush writes the store out, and the launch's first failure
 * there is queued as a notice, as is the restoring of an older copy.
 */
#include "framework/save/save_system.h"

#include "framework/helpers/debug.h"
#include "platform/preferences.h"

namespace framework {

namespace {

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
  // A key in both maps is answered by the live one, and its plain entry stays. With "k" at 5 in
  // the plain map alone, the first read gives 5 and moves it, after which a plain read of "k"
  // gives 0 and false. The stored text keeps the old place until the next Save.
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
  // If "K.bad" holds "a", keeping "b" for K gives "K.bad.2", while keeping "a" again gives
  // "K.bad", so loading the same damage repeatedly does not pile up copies. The loop ends at the
  // first free number at the latest.
  for (int number = 1;; ++number) {
    std::string name = number == 1 ? fmt::format("{}.bad", key) : fmt::format("{}.bad.{}", key, number);
    const std::optional<std::string> held = kept(name);
    if (!held || *held == text) return name;
  }
}

}  // namespace

SaveSystem& SaveSystem::Instance() { return PerLaunch<SaveSystem>(); }

SaveSystem::SaveSystem() { Load(); }

void SaveSystem::Load() {
  PreferenceStore& store = Store();
  const std::optional<std::string> text = store.Get(kStoreKey);
  // Emptied before the outcome is known, so that a return below that assigns nothing leaves an
  // empty record, also when Load runs again later in the launch.
  saveData = SaveData();
  // Told at once, whatever the cause: no save of this launch will be kept.
  if (store.ReadOnly() && !std::exchange(failureTold, true)) Tell(Notice::NoPermissionToSave);
  // The store's own file may have been unreadable, in which case its last good copy, or nothing, was read.
  const PreferenceStore::Found found = store.TakeFound();
  // Reads a last good copy into `older`, for the store's fall-back.
  std::vector<std::string> faults;
  std::optional<SaveData> older;
  const auto readable = [&](std::string_view copy) {
    try {
      // An earlier parse that threw may have left faults of its own, which must not be logged as
      // the copy's.
      faults.clear();
      older = SaveData::FromJson(copy, faults);
    } catch (const std::exception&) {
      return false;
    }
    return true;
  };
  if (!text) {
    // A file that reads but has lost its document, beside a last copy that holds one, is damaged like any other.
    if (store.LastCopy(kStoreKey) && store.FallBack(kStoreKey, readable)) {
      DebugDispatcher::LogError("the saved file holds no save, and the last good copy of the save is read in its place",
                                kSender);
      Warn(faults);
      saveData = std::move(*older);
      Tell(Notice::OlderSaveRestored);
      Flush();
      return;
    }
    if (found != PreferenceStore::Found::AsSaved) {
      DebugDispatcher::LogWarning("no saved file can be read, and the game starts from an empty save", kSender);
      Tell(Notice::StartedAnew);
    }
    return;
  }
  std::vector<SaveDamage> damage;
  std::string reason;
  try {
    // This overload also lists the damage, which Mend needs. The repairs stay in memory, as this
    // path does not write the store.
    saveData = SaveData::FromJson(*text, faults, damage);
    Warn(faults);
    Mend(damage);
    if (found == PreferenceStore::Found::LastCopy) {
      DebugDispatcher::LogWarning("the saved file cannot be read, and the last good copy of the save is read", kSender);
      Tell(Notice::OlderSaveRestored);
    }
    return;
  } catch (const std::exception& error) {
    reason = error.what();
  }
  // A document that cannot be read makes the store's file unreadable: its last good copy serves when that reads.
  store.FallBack(kStoreKey, readable);
  // The key is chosen and set after the fall-back, so both act on the entries that the fall-back
  // leaves. `text` is this function's own copy and still holds the unreadable document.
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
    // The text now lives under `badKey`; with the document gone from its own key, the next load
    // does not fail on the same text again.
    store.Remove(kStoreKey);
    Tell(Notice::StartedAnew);
  }
  Flush();
}

void SaveSystem::Mend(const std::vector<SaveDamage>& damage) {
  if (damage.empty()) return;
  std::optional<SaveData> copy;
  // Without a last copy, or with one that throws, `copy` stays empty and each damaged piece counts
  // as reset; its text is kept all the same.
  if (const std::optional<std::string> older = Store().LastCopy(kStoreKey)) {
    try {
      std::vector<std::string> faults;
      copy = SaveData::FromJson(*older, faults);
    } catch (const std::exception&) {
    }
  }
  for (const SaveDamage& damaged : damage) {
    const bool mended = copy && saveData.Mend(damaged, *copy);
    const std::string what = !damaged.entry ? fmt::format("the saved map {}", damaged.map)
                             : damaged.key
                                 ? fmt::format("the entry \"{}\" of the saved map {}", *damaged.key, damaged.map)
                                 : fmt::format("an entry of the saved map {}", damaged.map);
    // An entry whose key was lost is filed under its map's name, just as a whole map is. Two such
    // entries of map M with different texts therefore end up under "M.bad" and "M.bad.2".
    const std::string kept = KeepUnreadable(
        damaged.entry && damaged.key ? fmt::format("{}.{}", damaged.map, *damaged.key) : damaged.map, damaged.text);
    DebugDispatcher::LogWarning(fmt::format("{} {}; its text is kept under {}", what,
                                            mended ? "takes its value from the last good copy" : "is reset", kept),
                                kSender);
  }
  // SaveData::Mend repairs the snapshots but leaves the live protected maps alone, so they are
  // copied afresh once all repairs are in. Without this, protected reads would miss the mended
  // values.
  saveData.RestoreProtected();
}

std::string SaveSystem::KeepUnreadable(std::string_view key, std::string text) {
  // The search compares against `text` through a view, so it has to finish before the text is
  // moved into the map below. The entry reaches the store with the next Save.
  std::string name = UnreadableKey(key, text, [this](const std::string& kept) -> std::optional<std::string> {
    std::string held;
    if (!TryGetString(kept, held)) return std::nullopt;
    return held;
  });
  SetString(name, std::move(text));
  return name;
}

void SaveSystem::Tell(Notice notice) {
  // Queued before the event, so that a handler calling TakeNotices already finds it. During
  // construction nobody can be listening yet, and the queue holds the notice until it is taken.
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
// The protected setters write the live map and leave a plain entry of the same key in place. With
// "k" at 3 in the plain map, setting 7 here makes the protected read give 7, while the plain read
// still gives 3.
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
  // Raised before the stamp, the snapshot and the write, so values that handlers set now are part
  // of this save. SavesCount already includes it, and counts a save whose write fails too.
  OnBeforeSave.Invoke();
  saveData.timestamp = DateTime::Now().ticks;
  DebugDispatcher::Log("Save", "SaveSystem");
  saveData.SnapshotProtected();
  Write();
}

void SaveSystem::Reset() {
  // The timestamp returns to 0 with the rest, so LastSave gives the zero date-time. SavesCount,
  // pending notices and `failureTold` lie outside the record and keep their values.
  saveData = SaveData();
  Write();
}

void SaveSystem::Write() {
  Store().Set(kStoreKey, saveData.ToJson());
  Flush();
}

void SaveSystem::Flush() {
  if (!Store().Save()) TellFailure();
}

void SaveSystem::TellFailure() {
  // The flag is shared with the read-only check in Load: a launch already told there that it may
  // not save gets no second notice here, whatever the later cause.
  if (std::exchange(failureTold, true)) return;
  switch (Store().LastFailure()) {
    case SaveFailure::NoRoom:
      return Tell(Notice::NoRoomToSave);
    case SaveFailure::NoPermission:
      return Tell(Notice::NoPermissionToSave);
    default:
      return Tell(Notice::SaveFailed);
  }
}

}  // namespace framework
