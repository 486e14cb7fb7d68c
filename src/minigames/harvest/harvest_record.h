#pragma once

// The saved record of a harvest field, under "HarvestField" + the field's id (the hash of its identifier's name): the
// planted crop (-1 for none), the whole seconds it has grown, the gold it is worth, and the spawn points whose items
// still stand, every one from the planting on, so that a crop picked and owed its gold is the only one that lists
// none. A record that cannot be read, or that names a crop the field cannot grow or a spawn point it does not have, is
// logged and the field starts from its default record. Each field keeps its record through its own
// HarvestSaveLoadDataService.

#include "minigames/layer.h"

namespace minigames {

struct HarvestFieldStorageData {
  [[nodiscard]] std::string ToJson() const;
  static std::optional<HarvestFieldStorageData> FromJson(std::string_view text);
  void Reset() { PlantItemId = -1, RemainingTime = 0, Income = 0, NotCollectedItems.clear(); }
  bool operator==(const HarvestFieldStorageData&) const = default;

  int FieldId = -1;
  int PlantItemId = -1;
  /// Counts up, the name notwithstanding.
  float RemainingTime = 0;
  int64_t Income = 0;
  std::vector<int> NotCollectedItems;
};

constexpr std::string_view kHarvestFieldKey = "HarvestField";

/// How a field reads and writes its record.
class IHarvestSaveLoadDataService {
 public:
  virtual ~IHarvestSaveLoadDataService() = default;
  /// Writes the record under its field's key and saves the whole document.
  virtual void Save(const HarvestFieldStorageData& record) = 0;
  /// The record saved under the field's key, parsed; false when there is none, or when it cannot be read, which is
  /// logged.
  virtual bool TryLoadHarvestFieldStorage(int fieldId, HarvestFieldStorageData& record) = 0;
};

/// The save store's "HarvestField" + id entries.
class HarvestSaveLoadDataService final : public IHarvestSaveLoadDataService {
 public:
  static constexpr std::string_view JsonDataKey = kHarvestFieldKey;
  static std::string Key(int fieldId);

  void Save(const HarvestFieldStorageData& record) override;
  bool TryLoadHarvestFieldStorage(int fieldId, HarvestFieldStorageData& record) override;
};

/// The field's saved record, or its default one; `knownCrop` says whether the field can grow a crop id.
HarvestFieldStorageData LoadHarvestRecord(IHarvestSaveLoadDataService& service, int fieldId,
                                          const std::function<bool(int)>& knownCrop, int spawnPoints);

/// Gold a crop is worth: the basis times its growing time and factor, in single precision, rounded half to even.
int64_t HarvestGoldIncome(int64_t basis, float growingTime, float itemModifier);

}  // namespace minigames
