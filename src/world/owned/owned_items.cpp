/*
 * Turns an owned-id list into placed scene objects and keeps that list in the save. Control runs
 * one way: a scene load or an added id reaches the manager, which looks the id up in the
 * collection and sends a SpawnCommand over a channel, and a listening spawner instantiates the
 * template. The manager lives across scenes while spawners listen from creation to destruction, so
 * the whole list is sent again after a scene load. Manager and spawner each check for duplicates
 * themselves, one by owned ids and the other by placed objects.
 */
#include "world/owned/owned_items.h"

#include <charconv>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "framework/helpers/debug.h"
#include "framework/save/save_system.h"

namespace world {

// A linear search that skips empty entries; with duplicate ids the first one in the collection
// wins.
const AssetItemConfig* AssetItemCollection::TryGetItemById(int id) const {
  for (const Ref<AssetItemConfig>& config : value) {
    if (config && config->Id() == id) return config.Get();
  }
  DebugDispatcher::LogError(fmt::format("No Item In AssetCollection. ID{}", id));
  return nullptr;
}

std::string HashSetConverter::HashSetToString(const std::vector<int>& set) {
  return fmt::format("{}", fmt::join(set, ","));
}

// Walks the text comma by comma, trims each piece and keeps the first occurrence of an id, so " 3,
// 7,,3" gives 3 and 7. Empty text makes one pass over an empty piece and returns an empty list.
std::vector<int> HashSetConverter::StringToHashSet(std::string_view text) {
  std::vector<int> set;
  size_t start = 0;
  while (start <= text.size()) {
    // After the last comma find gives npos, which min cuts to the text's length; start then
    // becomes length + 1 and ends the loop.
    const size_t end = std::min(text.find(',', start), text.size());
    std::string_view piece = text.substr(start, end - start);
    while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front()))) piece.remove_prefix(1);
    while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back()))) piece.remove_suffix(1);
    if (!piece.empty()) {
      int id = 0;
      const auto [at, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
      // from_chars stops quietly at the first character it cannot use, so the end pointer is
      // checked too: "12a" is rejected, not read as 12.
      if (error != std::errc() || at != piece.data() + piece.size()) {
        const std::string_view reason = error == std::errc::result_out_of_range
                                            ? "Value was either too large or too small for an Int32."
                                            : "Input string was not in a correct format.";
        DebugDispatcher::LogError(fmt::format("Ошибка преобразования элемента: {}, {}", piece, reason));
      } else if (std::ranges::find(set, id) == set.end()) {
        set.push_back(id);
      }
    }
    start = end + 1;
  }
  return set;
}

void InventoryPlayerManager::Init() {
  sceneLoadFinished->AddListener(this, &InventoryPlayerManager::OnSceneLoadFinished);
  addItemToInventoryEvent->AddListener(this, &InventoryPlayerManager::AddItemHandler);
  Self().KeepAcrossScenes();
  isInitialized = true;
}

void InventoryPlayerManager::OnSceneLoadFinished() {
  LoadPlayerItems();
  CreateItemOnScene();
}

// When the key exists, the saved list replaces the one in memory, which loses nothing because
// TryAddItem saves after an add. Starting items are granted only when there is no saved key and
// nothing is owned yet.
void InventoryPlayerManager::LoadPlayerItems() {
  loaded = true;
  std::string text;
  if (SaveSystem::Instance().TryGetString(kSaveKey, text)) {
    playerItems = HashSetConverter::StringToHashSet(text);
    if (RenewFormerIds()) SaveItems();
    return;
  }
  if (!playerItems.empty() || startingItems.empty()) return;
  for (const Ref<ItemIdentifier>& item : startingItems) {
    if (item && std::ranges::find(playerItems, item->Id()) == playerItems.end()) playerItems.push_back(item->Id());
  }
  SaveItems();
}

// Rebuilds the list in its order, dropping repeats that renaming creates: if item 3 has former id
// 7, a saved "7,3" becomes just 3.
bool InventoryPlayerManager::RenewFormerIds() {
  bool renewed = false;
  std::vector<int> items;
  for (int id : playerItems) {
    for (const Ref<AssetItemConfig>& config : itemCollection->value) {
      if (config && std::ranges::find(config->formerIds, id) != config->formerIds.end()) {
        id = config->Id();
        renewed = true;
        break;
      }
    }
    if (std::ranges::find(items, id) == items.end()) items.push_back(id);
  }
  playerItems = std::move(items);
  return renewed;
}

void InventoryPlayerManager::CreateItemOnScene() {
  // These commands carry FirstSpawn false, so no effect plays for items owned before. An id
  // without a config is passed over but stays in the list.
  for (const int id : playerItems) {
    for (const Ref<AssetItemConfig>& config : itemCollection->value) {
      if (!config || config->Id() != id) continue;
      SendCommandToSpawn({config, false, true});
      break;
    }
  }
}

void InventoryPlayerManager::AddItemHandler(int itemId) {
  if (TryAddItem(itemId)) DebugDispatcher::Log(fmt::format("Добавили итем в инвентарь{}", itemId));
}

bool InventoryPlayerManager::TryAddItem(int id) {
  // An add before the launch's first load joins the saved items rather than save over them.
  if (!loaded) LoadPlayerItems();
  // Checked before the lookup, so an owned id returns false without an error being logged.
  if (std::ranges::find(playerItems, id) != playerItems.end()) return false;
  const AssetItemConfig* config = itemCollection->TryGetItemById(id);
  if (!config) return false;
  playerItems.push_back(id);
  // The lookup returns a pointer to const while the command holds a mutable Ref, hence the cast.
  SendCommandToSpawn({Ref<AssetItemConfig>(const_cast<AssetItemConfig*>(config)), true, true});
  SaveItems();
  return true;
}

void InventoryPlayerManager::SendCommandToSpawn(const SpawnCommand& command) {
  if (_onSpawnAssetItemEvent) _onSpawnAssetItemEvent->Invoke(command);
}

void InventoryPlayerManager::SaveItems() {
  SaveSystem& save = SaveSystem::Instance();
  save.SetString(kSaveKey, HashSetConverter::HashSetToString(playerItems));
  save.Save();
}

void SceneSpawnerComponent::OnCreate() { _onSpawnAssetItemEvent->AddListener(this, &SceneSpawnerComponent::Handler); }

void SceneSpawnerComponent::OnDestroy() {
  _onSpawnAssetItemEvent->RemoveListener(this, &SceneSpawnerComponent::Handler);
}

SceneObject* SceneSpawnerComponent::Placed(int id) const {
  const auto found = items.find(id);
  return found == items.end() ? nullptr : found->second.Get();
}

void SceneSpawnerComponent::Handler(const SpawnCommand& command) {
  if (!command.Spawn || !command.ItemConfig) return;
  const int id = command.ItemConfig->Id();
  // An item already placed stays as it is: a second one would stand in the same bay.
  if (Placed(id)) return;
  SceneObject& item = command.ItemConfig->ItemTemplate().Instantiate(container.Get());
  item.SetLocalPosition(LocalPosition);
  item.SetRotation(container->Rotation());
  // Recorded before the effect code, which has early returns; without the entry, the command sent
  // after the next scene load would not find the item in Placed.
  items[id] = &item;
  if (!command.FirstSpawn || !effectSpawner) return;
  if (!effectSpawner->spawnPoints.empty()) return effectSpawner->OnSpawn();
  // Without points of its own the effect plays where the item stands: on its body, which its template offsets.
  const auto* body = item.GetInChildren<Rigidbody>();
  effectSpawner->SpawnAt(body ? body->Self().Position() : item.Position());
}

void AddOwnedTypes(TypeList& types) {
  // Owned-item ids arrive on the framework's own AddItemToInventoryEvent, which this list must not shadow.
  types.Add<AssetItemConfig, AssetItemCollection, OnSpawnAssetItemEvent, InventoryPlayerManager,
            SceneSpawnerComponent>();
}

}  // namespace world
