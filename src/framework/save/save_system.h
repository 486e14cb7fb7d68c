#pragma once

// The saved state of the game: one SaveData record per launch, read from the preference store under "SaveData" on
// first use and written back, as one compact JSON text, only by Save and Reset. Features read and write typed values
// by a string key (mostly an asset's name) or, for achievements, by an integer id; a Set changes memory only.
//
// The text holds "timestamp" and then each map, in the order of SaveData's fields, as {"_serializedList":[...]} with
// one {"Key":K,"Value":V} per entry in the order in which the entries were first added. A map or an entry that cannot
// be read takes its value from the store's last good copy where that holds it readable, and is reset where not; its
// text is kept as a string entry "MAP.KEY.bad" (a whole map's as "MAP.bad"), and a key listed twice takes its later
// value, each logged. A text that cannot be read, or holds no map of the game's or nothing but damage, is logged and
// kept under "SaveData.bad", and the store counts as unreadable: the launch reads the last good copy of the store when
// that copy's document reads, and otherwise starts from an empty record; either way the player is told once.
// A missing map is empty, an unknown member is ignored, and a value that is not a finite number is written as null and
// read back as 0.

#include "framework/layer.h"

namespace framework {

/// A map that lists its entries in the order in which they were first added.
template <class Key, class Value>
class SaveMap {
 public:
  using KeyType = Key;

  [[nodiscard]] const Value* Find(const Key& key) const {
    const auto found = index.find(key);
    return found == index.end() ? nullptr : &entries[found->second].second;
  }
  void Set(const Key& key, Value value) {
    if (const auto found = index.find(key); found != index.end()) {
      entries[found->second].second = std::move(value);
    } else {
      index.emplace(key, entries.size());
      entries.emplace_back(key, std::move(value));
    }
  }
  void Erase(const Key& key) {
    const auto found = index.find(key);
    if (found == index.end()) return;
    entries.erase(entries.begin() + static_cast<ptrdiff_t>(found->second));
    index.clear();
    for (size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].first, i);
  }
  void Clear() { entries.clear(), index.clear(); }
  [[nodiscard]] bool Empty() const { return entries.empty(); }
  [[nodiscard]] const std::vector<std::pair<Key, Value>>& Entries() const { return entries; }

 private:
  std::vector<std::pair<Key, Value>> entries;
  std::map<Key, size_t> index;
};

/// An achievement's progress.
struct AchievementSaveData {
  int Progress = 0;
  int State = 0;

  bool operator==(const AchievementSaveData&) const = default;
};

/// A map or an entry of a saved text that could not be read.
struct SaveDamage {
  /// The map's name in the text.
  std::string map;
  /// An entry of the map, or else the whole map.
  bool entry = false;
  /// The entry's key, an achievement's id in decimal; none when the key itself cannot be read.
  std::optional<std::string> key;
  /// The damaged text, whole.
  std::string text;
};

/// The whole saved state. The first fifteen members are the text's, in its order; the six live protected maps behind
/// them are copied into their snapshots at each Save and out of them at each load.
struct SaveData {
  int64_t timestamp = 0;
  SaveMap<std::string, int> intSaveDict;
  SaveMap<std::string, bool> boolSaveDict;
  SaveMap<std::string, float> floatSaveDict;
  SaveMap<std::string, std::string> stringSaveDict;
  SaveMap<std::string, int64_t> longSaveDict;
  SaveMap<std::string, double> doubleSaveDict;
  SaveMap<std::string, DateTime> dateTimeSaveDict;
  SaveMap<int, AchievementSaveData> achievementsSaveDict;
  SaveMap<std::string, int> obscuredIntSaveDict;
  SaveMap<std::string, bool> obscuredBoolSaveDict;
  SaveMap<std::string, float> obscuredFloatSaveDict;
  SaveMap<std::string, std::string> obscuredStringSaveDict;
  SaveMap<std::string, int64_t> obscuredLongSaveDict;
  SaveMap<std::string, double> obscuredDoubleSaveDict;

  SaveMap<std::string, int> obscuredIntDict;
  SaveMap<std::string, bool> obscuredBoolDict;
  SaveMap<std::string, float> obscuredFloatDict;
  SaveMap<std::string, std::string> obscuredStringDict;
  SaveMap<std::string, int64_t> obscuredLongDict;
  SaveMap<std::string, double> obscuredDoubleDict;

  /// Copies the live protected maps into their snapshots, as each Save does.
  void SnapshotProtected();
  /// Copies the snapshots into the live protected maps, as each load does.
  void RestoreProtected();

  /// The record as the stored text.
  [[nodiscard]] std::string ToJson() const;
  /// Reads a stored text, live protected maps included, entry by entry: a map or an entry that cannot be read is left
  /// out, `faults` tells of it and `damage` lists it. Throws std::runtime_error when the text is not a document, or
  /// holds no map the game writes, or nothing but damage.
  static SaveData FromJson(std::string_view text, std::vector<std::string>& faults, std::vector<SaveDamage>& damage);
  static SaveData FromJson(std::string_view text, std::vector<std::string>& faults);
  /// Takes what was damaged from an older record: the whole map, or the entry of that key. Returns false when the older
  /// record holds none of it. The live protected maps are left as they are.
  bool Mend(const SaveDamage& damaged, const SaveData& copy);
};

/// The launch's save document and its way to the preference store. Each TryGet gives the value and true, or the type's
/// zero and false; the protected reads move a key found only in the plain map of their type into the protected map.
class SaveSystem : public Object {
 public:
  static constexpr std::string_view kStoreKey = "SaveData", kBadKey = "SaveData.bad";
  static constexpr std::string_view GARDEN_SAVE_KEY = "GARDEN_SAVE_KEY";

  /// The launch's save system, which loads the document on first use.
  static SaveSystem& Instance();

  SaveSystem();

  bool TryGetInt(std::string_view key, int& value) const;
  bool TryGetBool(std::string_view key, bool& value) const;
  bool TryGetFloat(std::string_view key, float& value) const;
  bool TryGetString(std::string_view key, std::string& value) const;
  bool TryGetLong(std::string_view key, int64_t& value) const;
  bool TryGetDouble(std::string_view key, double& value) const;
  bool TryGetDateTime(std::string_view key, DateTime& value) const;
  bool TryGetAchievement(int achievementId, AchievementSaveData& value) const;
  bool TryGetObscuredInt(std::string_view key, int& value);
  bool TryGetObscuredBool(std::string_view key, bool& value);
  bool TryGetObscuredFloat(std::string_view key, float& value);
  bool TryGetObscuredLong(std::string_view key, int64_t& value);
  bool TryGetObscuredDouble(std::string_view key, double& value);

  void SetInt(std::string_view key, int value);
  /// `sync` has no effect.
  void SetBool(std::string_view key, bool value, bool sync = false);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string value);
  void SetLong(std::string_view key, int64_t value);
  void SetDouble(std::string_view key, double value);
  void SetDateTime(std::string_view key, DateTime value);
  void SetAchievement(int achievementId, AchievementSaveData value);
  void SetObscuredInt(std::string_view key, int value);
  void SetObscuredBool(std::string_view key, bool value, bool sync = false);
  void SetObscuredFloat(std::string_view key, float value);
  void SetObscuredLong(std::string_view key, int64_t value);
  void SetObscuredDouble(std::string_view key, double value);

  /// Raises OnBeforeSave, stamps the document with the time, and writes it to the store.
  void Save();
  /// Replaces the document with an empty one and writes that at once, without OnBeforeSave, count or stamp.
  void Reset();
  /// Reads the document from the store again.
  void Load();

  /// Keeps a text of `key` that could not be read, as a string entry "KEY.bad", or "KEY.bad.2" and on when that holds
  /// another text, so that no later failure overwrites an earlier one; a text already kept is not kept twice. Returns
  /// the key that holds it.
  std::string KeepUnreadable(std::string_view key, std::string text);

  /// What the player is to be told about the saves, each once.
  enum class Notice {
    OlderSaveRestored,   ///< the document could not be read, and the last good copy was
    StartedAnew,         ///< the document could not be read, nor any copy of it
    SaveFailed,          ///< the store could not be written; told once a launch, while every save tries again
    NoRoomToSave,        ///< as SaveFailed, for want of room on the disk
    NoPermissionToSave,  ///< as SaveFailed, the folder may not be written; told at the launch when it cannot be
  };
  /// The notices not yet taken, in the order they came.
  std::vector<Notice> TakeNotices() { return std::exchange(notices, {}); }
  /// Raised when a notice comes.
  Event<> OnNotice;

  /// The time of the last Save of the current document; the zero date-time when it was never saved.
  [[nodiscard]] DateTime LastSave() const { return DateTime{saveData.timestamp}; }
  [[nodiscard]] const SaveData& Data() const { return saveData; }

  Event<> OnBeforeSave;
  /// Saves since the launch began.
  int SavesCount = 0;

 private:
  /// Takes each damaged map or entry from the last good copy where that holds it, and keeps each damaged text.
  void Mend(const std::vector<SaveDamage>& damage);
  void Write();
  /// Writes the store, telling of the first failure of the launch.
  void Flush();
  /// Tells of the store's failure, by its cause, once a launch.
  void TellFailure();
  void Tell(Notice notice);

  SaveData saveData;
  std::vector<Notice> notices;
  bool failureTold = false;
};

}  // namespace framework
