#include <nlohmann/json.hpp>

#include "framework/save/save_json.h"
#include "garden/ecs/garden_world.h"

namespace garden {

namespace {

/// A number as the JSON writer spells it: the shortest text that reads back to the same double, a whole number with
/// ".0", and null for what is not finite.
void Number(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  const size_t start = out.size();
  fmt::format_to(std::back_inserter(out), "{}", value);
  if (out.find_first_of(".en", start) == std::string::npos) out += ".0";
}

}  // namespace

// Written straight as text (the record of a full garden is saved often): the same text as a JSON tree would dump,
// keys in this order.
std::string GardenSaveData::ToJson() const {
  std::string out;
  out.reserve(64 + Seeds.size() * 200);
  out += "{\"Seeds\":[";
  for (const SeedData& seed : Seeds) {
    if (&seed != Seeds.data()) out += ',';
    fmt::format_to(std::back_inserter(out), "{{\"Id\":{},\"X\":", seed.Id);
    Number(out, seed.X);
    out += ",\"Y\":";
    Number(out, seed.Y);
    out += ",\"Z\":";
    Number(out, seed.Z);
    out += ",\"ElapsedGrowthTime\":";
    Number(out, seed.ElapsedGrowthTime);
    fmt::format_to(std::back_inserter(out), ",\"AtPlantedTime\":{},\"CurrentWeight\":", seed.AtPlantedTime);
    Number(out, seed.CurrentWeight);
    out += ",\"TargetWeight\":";
    Number(out, seed.TargetWeight);
    out += ",\"Fruits\":[";
    for (const FruitData& fruit : seed.Fruits) {
      if (&fruit != seed.Fruits.data()) out += ',';
      fmt::format_to(std::back_inserter(out), "{{\"Id\":{},\"Weight\":", fruit.Id);
      Number(out, fruit.Weight);
      out += ",\"CurrentWeight\":";
      Number(out, fruit.CurrentWeight);
      out += ",\"TargetWeight\":";
      Number(out, fruit.TargetWeight);
      out += ",\"ElapsedGrowthTime\":";
      Number(out, fruit.ElapsedGrowthTime);
      out += ",\"RequiredGrowthTime\":";
      Number(out, fruit.RequiredGrowthTime);
      fmt::format_to(std::back_inserter(out), ",\"AtPlantedTime\":{}}}", fruit.AtPlantedTime);
    }
    out += "]}";
  }
  out += "]}";
  return out;
}

namespace {

using Json = nlohmann::json;

bool Member(const Json& object, const char* name, auto& field) {
  const auto found = object.find(name);
  return ReadSavedMember(found == object.end() ? nullptr : &*found, field);
}

/// No garden lies farther than this from the world's origin, in metres along any axis.
constexpr float kGardenReach = 10'000;
/// The last tick of year 9999, the latest moment of a date-time.
constexpr int64_t kLastTick = 3'155'378'975'999'999'999;

/// A time at which something can have been planted: from the start of year 1 on.
bool PlantedTime(int64_t ticks) { return ticks >= 0 && ticks <= kLastTick; }

bool ReadFruit(const Json& entry, FruitData& fruit) {
  return entry.is_object() && Member(entry, "Id", fruit.Id) && Member(entry, "Weight", fruit.Weight) &&
         Member(entry, "CurrentWeight", fruit.CurrentWeight) && Member(entry, "TargetWeight", fruit.TargetWeight) &&
         Member(entry, "ElapsedGrowthTime", fruit.ElapsedGrowthTime) &&
         Member(entry, "RequiredGrowthTime", fruit.RequiredGrowthTime) &&
         Member(entry, "AtPlantedTime", fruit.AtPlantedTime) && PlantedTime(fruit.AtPlantedTime);
}

bool ReadSeed(const Json& entry, SeedData& seed) {
  return entry.is_object() && Member(entry, "Id", seed.Id) && Member(entry, "X", seed.X) &&
         Member(entry, "Y", seed.Y) && Member(entry, "Z", seed.Z) &&
         Member(entry, "ElapsedGrowthTime", seed.ElapsedGrowthTime) &&
         Member(entry, "AtPlantedTime", seed.AtPlantedTime) && Member(entry, "CurrentWeight", seed.CurrentWeight) &&
         Member(entry, "TargetWeight", seed.TargetWeight) && PlantedTime(seed.AtPlantedTime) &&
         std::abs(seed.X) <= kGardenReach && std::abs(seed.Y) <= kGardenReach && std::abs(seed.Z) <= kGardenReach;
}

}  // namespace

GardenSaveData GardenSaveData::FromJson(std::string_view text, std::vector<std::string>& faults) {
  const Json root = ParseSaved<Json>(text);
  if (root.is_discarded()) throw std::runtime_error("the garden is not JSON");
  if (!root.is_object()) throw std::runtime_error("the garden is not a record");
  GardenSaveData data;
  const auto seeds = root.find("Seeds");
  if (seeds == root.end() || seeds->is_null()) return data;
  if (!seeds->is_array()) throw std::runtime_error("the garden's plants are not a list");
  for (const Json& entry : *seeds) {
    SeedData seed;
    if (!ReadSeed(entry, seed)) {
      faults.push_back(fmt::format("A saved plant cannot be read, and is left out: {}", SavedPrefix(entry)));
      continue;
    }
    const auto fruits = entry.find("Fruits");
    if (fruits != entry.end() && !fruits->is_null() && !fruits->is_array()) {
      faults.push_back(
          fmt::format("The fruits of a saved plant are not a list, and are left out: {}", SavedPrefix(*fruits)));
    } else if (fruits != entry.end() && fruits->is_array()) {
      for (const Json& item : *fruits) {
        FruitData fruit;
        if (ReadFruit(item, fruit)) {
          seed.Fruits.push_back(fruit);
        } else {
          faults.push_back(fmt::format("A saved fruit cannot be read, and is left out: {}", SavedPrefix(item)));
        }
      }
    }
    data.Seeds.push_back(std::move(seed));
  }
  return data;
}

}  // namespace garden
