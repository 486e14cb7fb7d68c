#pragma once

// World items that the player owns for good, such as the reward cars. The manager keeps the owned ids, saves them as
// "PlayerCars" (decimal ids joined by commas), reads an item's former ids as its own (and saves them anew), and after
// every scene load asks the scene's spawners to place each owned item; an item added on its channel is placed at once,
// with the spawn effect, and saved. An id already owned is neither added nor placed again, and a spawner places an id
// at most once.

#include "framework/channels/event_channel.h"
#include "framework/helpers/collision_provider.h"
#include "framework/identifiers/identifier.h"
#include "framework/services/initializable.h"

namespace world {

using namespace framework;

/// One item that can be owned: its id and what is placed in the world.
class AssetItemConfig final : public Asset {
 public:
  static void Describe(Schema<AssetItemConfig>& s) {
    s.Required("identifierContainer", &AssetItemConfig::identifierContainer);
    s.Required("itemTemplate", &AssetItemConfig::itemTemplate);
    s.Field("formerIds", &AssetItemConfig::formerIds);
  }
  [[nodiscard]] int Id() const { return identifierContainer->Id(); }
  [[nodiscard]] const Template& ItemTemplate() const { return *itemTemplate; }

  Ref<ItemIdentifier> identifierContainer;
  Ref<Template> itemTemplate;
  /// Ids that older saves hold this item under, from before its identifier was renamed; read as this item's id.
  std::vector<int> formerIds;
};

/// Every item that can be owned.
class AssetItemCollection final : public Asset {
 public:
  static void Describe(Schema<AssetItemCollection>& s) { s.Field("value", &AssetItemCollection::value); }
  /// Null, with an error logged, when no item has the id.
  [[nodiscard]] const AssetItemConfig* TryGetItemById(int id) const;

  std::vector<Ref<AssetItemConfig>> value;
};

struct SpawnCommand {
  static void Describe(Schema<SpawnCommand>& s) {
    s.Field("ItemConfig", &SpawnCommand::ItemConfig);
    s.Field("FirstSpawn", &SpawnCommand::FirstSpawn);
    s.Field("Spawn", &SpawnCommand::Spawn);
  }
  Ref<AssetItemConfig> ItemConfig;
  bool FirstSpawn = false;  ///< just acquired: play the spawn effect
  bool Spawn = false;
};

class OnSpawnAssetItemEvent final : public GenericEventChannel<SpawnCommand> {};

/// The texts of id sets as saved: "3,7,12"; blank pieces are dropped and a piece that is no integer is logged and
/// skipped.
struct HashSetConverter {
  [[nodiscard]] static std::string HashSetToString(const std::vector<int>& set);
  [[nodiscard]] static std::vector<int> StringToHashSet(std::string_view text);
};

/// The owned-items manager; a start-up step kept across scene loads. See the file's head.
class InventoryPlayerManager final : public Component, public IInitializable {
 public:
  static constexpr std::string_view kSaveKey = "PlayerCars";

  static void Describe(Schema<InventoryPlayerManager>& s) {
    s.Required("addItemToInventoryEvent", &InventoryPlayerManager::addItemToInventoryEvent);
    s.Required("_onSpawnAssetItemEvent", &InventoryPlayerManager::_onSpawnAssetItemEvent);
    s.Required("sceneLoadFinished", &InventoryPlayerManager::sceneLoadFinished);
    s.Required("itemCollection", &InventoryPlayerManager::itemCollection);
    s.Field("startingItems", &InventoryPlayerManager::startingItems);
  }

  void Init() override;
  void OnSceneLoadFinished();
  void AddItemHandler(int itemId);
  bool TryAddItem(int id);
  [[nodiscard]] const std::vector<int>& PlayerItems() const { return playerItems; }

  Ref<AddItemToInventoryEvent> addItemToInventoryEvent;
  Ref<OnSpawnAssetItemEvent> _onSpawnAssetItemEvent;
  Ref<VoidEventChannel> sceneLoadFinished;
  Ref<AssetItemCollection> itemCollection;
  /// Owned by a save that has no "PlayerCars" yet; the rewards take this over once they grant the items.
  std::vector<Ref<ItemIdentifier>> startingItems;

 private:
  void LoadPlayerItems();
  /// Puts each item's own id in place of a former one; whether any was.
  bool RenewFormerIds();
  void CreateItemOnScene();
  void SendCommandToSpawn(const SpawnCommand& command);
  void SaveItems();

  std::vector<int> playerItems;  // in the order they were acquired
  bool loaded = false;           // the saved items have been read this launch
};

/// Places owned items under `container` at `LocalPosition`; each item's template offsets it into its own place. An
/// item's first placing plays the spawn effect: at the effect spawner's points, or where the item stands when it has
/// none.
class SceneSpawnerComponent final : public Component {
 public:
  static void Describe(Schema<SceneSpawnerComponent>& s) {
    s.Field("LocalPosition", &SceneSpawnerComponent::LocalPosition);
    s.Field("effectSpawner", &SceneSpawnerComponent::effectSpawner);
    s.Required("_onSpawnAssetItemEvent", &SceneSpawnerComponent::_onSpawnAssetItemEvent);
    s.Required("container", &SceneSpawnerComponent::container);
  }
  void Handler(const SpawnCommand& command);
  [[nodiscard]] SceneObject* Placed(int id) const;

  Vec3 LocalPosition{0};
  Ref<EffectSpawnerComponent> effectSpawner;
  Ref<OnSpawnAssetItemEvent> _onSpawnAssetItemEvent;
  Ref<SceneObject> container;

 private:
  void OnCreate() override;
  void OnDestroy() override;

  std::map<int, Ref<SceneObject>> items;
};

void AddOwnedTypes(TypeList& types);

}  // namespace world
