#pragma once

// The saved record of a harvest field, under "HarvestField" + the field's id: the planted crop (-1 for none), the
// whole seconds it has grown, the gold it is worth, and the spawn points whose grown items still stand. A record that
// cannot be read, or that names a crop the field cannot grow or a spawn point it does not have, is logged and the
// field starts from its default record.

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

/// The field's saved record, or its default one; `knownCrop` says whether the field can grow a crop id.
HarvestFieldStorageData LoadHarvestRecord(int fieldId, const std::function<bool(int)>& knownCrop, int spawnPoints);
/// Writes the record and saves the whole document.
void SaveHarvestRecord(const HarvestFieldStorageData& record);

/// Gold a crop is worth: the basis times its growing time and factor, in single precision, rounded half to even.
int64_t HarvestGoldIncome(int64_t basis, float growingTime, float itemModifier);

}  // namespace minigames
