/*
 * Keeps a grove's progress as a small record and turns it into JSON and back. RegisterLumber loads
 * the record, Resume mends it against the grove's trees and picks the state to go on from, Hit
 * turns health into logs, and Save writes it out. The free functions change the record in place,
 * so nothing they do is stored until Save runs. GetData and Save need the grove to be registered
 * first.
 */
#include "minigames/chopping/lumber.h"

#include <nlohmann/json.hpp>

#include "framework/save/save_system.h"
#include "platform/stored_json.h"

namespace minigames {

std::string LumberData::ToJson() const {
  nlohmann::ordered_json json;
  json["TreeHealth"] = TreeHealth;
  json["LockTimeRemaining"] = LockTimeRemaining;
  json["ChoppedLogs"] = ChoppedLogs;
  json["LumberId"] = LumberId;
  return json.dump();
}

// An absent key keeps its default, while a value of the wrong type throws inside and yields
// nullopt. The id comes from the caller; the LumberId in the text is not read.
std::optional<LumberData> LumberData::FromJson(std::string_view text, int lumberId) {
  const nlohmann::json json = platform::ParseStored<nlohmann::json>(text);
  if (!json.is_object()) return std::nullopt;
  LumberData data(lumberId);
  try {
    if (const auto found = json.find("TreeHealth"); found != json.end()) {
      data.TreeHealth = found->get<std::vector<int>>();
    }
    data.LockTimeRemaining = json.value("LockTimeRemaining", 0);
    data.ChoppedLogs = json.value("ChoppedLogs", 0);
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  return data;
}

int CountLogs(std::span<const TreeStock> trees) {
  int total = 0;
  for (const TreeStock& tree : trees) total += tree.maxHealth * tree.logStock;
  return total;
}

HitResult Hit(LumberData& lumber, size_t tree, int damage, int logStock) {
  int& health = lumber.TreeHealth.at(tree);
  HitResult result;
  // The inner max keeps the upper bound from falling below 0, since std::clamp needs its bounds in
  // order. Damage 5 on health 3 deals 3, which at 2 logs per point gives 6 logs; negative damage
  // deals 0.
  result.dealt = std::clamp(damage, 0, std::max(health, 0));
  health -= result.dealt;
  result.felled = health <= 0;
  result.logs = result.dealt * logStock;
  lumber.ChoppedLogs += result.logs;
  return result;
}

bool HasLivingTree(const LumberData& lumber) {
  return std::ranges::any_of(lumber.TreeHealth, [](int health) { return health > 0; });
}

void Refill(LumberData& lumber, std::span<const TreeStock> trees) {
  lumber.TreeHealth.clear();
  for (const TreeStock& tree : trees) lumber.TreeHealth.push_back(tree.maxHealth);
  lumber.LockTimeRemaining = 0;
  lumber.ChoppedLogs = 0;
}

LumberResume Resume(LumberData& lumber, std::span<const TreeStock> trees, bool& refilled) {
  refilled = false;
  // Health is matched to trees by index, so with another count the old values fit no tree and the
  // whole record is dropped, logs and regrowth included.
  if (lumber.TreeHealth.size() != trees.size()) {
    Refill(lumber, trees);
    refilled = true;
    return LumberResume::ReadyChopping;
  }
  // No tree holds more than its full health or less than none, and no grove more logs than its trees gave.
  for (size_t i = 0; i < trees.size(); ++i) {
    lumber.TreeHealth[i] = std::clamp(lumber.TreeHealth[i], 0, std::max(trees[i].maxHealth, 0));
  }
  lumber.ChoppedLogs = std::clamp(lumber.ChoppedLogs, 0, CountLogs(trees));
  // Regrowth is tested before the logs, so a record that holds both seconds and a full count goes
  // on growing and is not sent to its reward again.
  if (lumber.LockTimeRemaining > 0) return LumberResume::Growing;
  if (lumber.ChoppedLogs >= CountLogs(trees)) return LumberResume::AddReward;
  if (!HasLivingTree(lumber)) {
    // Fewer logs than the total can still earn a reward: with every tree at 0 and 12 logs kept, a
    // grove whose trees now give 18 fails the test above but is paid here.
    if (lumber.ChoppedLogs > 0) return LumberResume::AddReward;
    Refill(lumber, trees);
    refilled = true;
  }
  return LumberResume::ReadyChopping;
}

void LumberStorage::RegisterLumber(int lumberId) {
  // Loading again would replace progress made since the last Save with the older stored text.
  if (datas.contains(lumberId)) return;
  LumberData data(lumberId);
  std::string text;
  if (SaveSystem::Instance().TryGetString(Key(lumberId), text)) {
    if (std::optional<LumberData> loaded = LumberData::FromJson(text, lumberId)) {
      data = std::move(*loaded);
    } else {
      LogError("The grove {} has a record that cannot be read; it starts afresh: {}", lumberId, text);
    }
  }
  datas.emplace(lumberId, std::move(data));
}

// The reference stays valid while other groves are registered, because std::map does not move its
// elements.
LumberData& LumberStorage::GetData(int lumberId) {
  const auto found = datas.find(lumberId);
  if (found == datas.end()) throw std::out_of_range(fmt::format("the grove {} is not registered", lumberId));
  return found->second;
}

void LumberStorage::Save(int lumberId) {
  // For an unregistered grove GetData throws before SetString is called, so nothing is written.
  SaveSystem::Instance().SetString(Key(lumberId), GetData(lumberId).ToJson());
  SaveSystem::Instance().Save();
}

}  // namespace minigames
