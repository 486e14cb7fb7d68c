/*
 * Turns a harvest field's record into JSON text and back and keeps it in the save store. A load
 * passes three checks in turn: the store holds the key, the text parses into the expected types,
 * and LoadHarvestRecord finds the crop and spawn points valid. Failing one of them yields a
 * default record that carries the field's id.
 */
#include "minigames/harvest/harvest_record.h"

#include <nlohmann/json.hpp>

#include "framework/save/save_system.h"
#include "platform/stored_json.h"

namespace minigames {

std::string HarvestFieldStorageData::ToJson() const {
  nlohmann::ordered_json json;
  json["FieldId"] = FieldId;
  json["PlantItemId"] = PlantItemId;
  json["RemainingTime"] = RemainingTime;
  json["Income"] = Income;
  json["NotCollectedItems"] = NotCollectedItems;
  return json.dump();
}

std::optional<HarvestFieldStorageData> HarvestFieldStorageData::FromJson(std::string_view text) {
  const nlohmann::json json = platform::ParseStored<nlohmann::json>(text);
  if (!json.is_object()) return std::nullopt;
  HarvestFieldStorageData data;
  try {
    // A missing key takes its default, while a value of the wrong kind, such as text for a number,
    // throws and rejects the whole record.
    data.FieldId = json.value("FieldId", -1);
    data.PlantItemId = json.value("PlantItemId", -1);
    data.RemainingTime = json.value("RemainingTime", 0.0f);
    data.Income = json.value("Income", int64_t{0});
    if (const auto found = json.find("NotCollectedItems"); found != json.end()) {
      data.NotCollectedItems = found->get<std::vector<int>>();
    }
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  // A number such as 1e300 fits JSON's double but turns infinite as a float.
  if (!std::isfinite(data.RemainingTime)) return std::nullopt;
  return data;
}

HarvestFieldStorageData LoadHarvestRecord(IHarvestSaveLoadDataService& service, int fieldId,
                                          const std::function<bool(int)>& knownCrop, int spawnPoints) {
  HarvestFieldStorageData fallback;
  fallback.FieldId = fieldId;
  HarvestFieldStorageData loaded;
  if (!service.TryLoadHarvestFieldStorage(fieldId, loaded)) return fallback;
  // -1 means nothing is planted, so knownCrop is not asked about it.
  if (loaded.PlantItemId != -1 && !knownCrop(loaded.PlantItemId)) {
    LogError("The field {} names the unknown crop {}; it starts afresh", fieldId, loaded.PlantItemId);
    return fallback;
  }
  for (int index : loaded.NotCollectedItems) {
    if (index < 0 || index >= spawnPoints) {
      LogError("The field {} names the unknown spawn point {}; it starts afresh", fieldId, index);
      return fallback;
    }
  }
  // The id asked for wins over the stored one, because Save builds the key from it; a text without
  // FieldId would otherwise leave -1 here.
  loaded.FieldId = fieldId;
  return loaded;
}

std::string HarvestSaveLoadDataService::Key(int fieldId) { return fmt::format("{}{}", JsonDataKey, fieldId); }

void HarvestSaveLoadDataService::Save(const HarvestFieldStorageData& record) {
  SaveSystem::Instance().SetString(Key(record.FieldId), record.ToJson());
  SaveSystem::Instance().Save();
}

bool HarvestSaveLoadDataService::TryLoadHarvestFieldStorage(int fieldId, HarvestFieldStorageData& record) {
  std::string text;
  if (!SaveSystem::Instance().TryGetString(Key(fieldId), text)) return false;
  std::optional<HarvestFieldStorageData> loaded = HarvestFieldStorageData::FromJson(text);
  if (!loaded) {
    LogError("The field {} has a record that cannot be read; it starts afresh: {}", fieldId, text);
    return false;
  }
  record = *loaded;
  return true;
}

int64_t HarvestGoldIncome(int64_t basis, float growingTime, float itemModifier) {
  // 10 * 1.5 * 1.5 gives 22.5, which rounds to 22. A float holds whole numbers exactly only up to
  // 16777216, so a larger basis may lose its last digits.
  const float value = static_cast<float>(basis) * growingTime * itemModifier;
  return static_cast<int64_t>(std::nearbyint(value));
}

}  // namespace minigames
