#pragma once

// The garden world: its save records, the services its systems use, the entity builder, and the start-up object that
// owns the world and steps its thirty systems once per frame in their fixed order:
//
//   1 LoadGardenDataSystem, 2 RestoreGardenFromSaveSystem (init only), 3 AnimateFruitGrowthStepSystem,
//   4 AnimateSeedGrowthStepSystem, 5 HandleSeedClickInputSystem, 6 HandleFruitClickInputSystem, 7 the crop group
//   (CheckCropRaduisSystem, SwitchStateCropButtonSystem, AutoCropByInteractButtonSystem) while IsPlayerInGardenSolver
//   answers true, 8 SetDeleteTagOnFruitsSystem, 9 StartSeedGrowthSystem, 10 DelaySystem, 11 OfflineGrowthSystem,
//   12 GrowthSystem, 13 ChangeAnimationFruitGrowthSystem, 14 DisplaySelectFXGrowingFruitSystem,
//   15 CropFruitRequestHandlerSystem, 16 CreateSeedViewSystem, 17 RemoveCropFruitFromSeedSystem,
//   18 DeleteSeedWithoutFruitsSystem, 19 AutoPlantFruitSystem, 20 CreateFruitViewSystem, 21 AnimateFruitCropSystem,
//   22 AnimateJumpToTargetSystem, 23 DestroySeedViewSystem, 24 DestroyFruitViewSystem,
//   25 DestroySelectFruitEffectSystem, 26-28 removal of InCropRadiusTag, ClickFruitInputEvent and ClickPlantInputEvent,
//   29 DeleteEntitySystem, 30 AutoSaveGardenSystem.
//
// The garden's text lives in the save document under GARDEN_SAVE_KEY. Every save of the document first refreshes it
// from the world, so a save made anywhere stores the garden as it is. The text is read plant by plant: a plant or fruit
// that cannot be read, or whose id no description has, is logged and left out, and the rest is restored; a text that
// is no garden at all leaves the garden empty. Either way the old text is kept, under the key with ".bad" added (or
// ".bad.2" and on, so that no later failure overwrites it).

#include "garden/ecs/components.h"
#include "garden/inventory/player_inventory.h"

namespace garden {

/// One fruit still on its plant, as saved.
struct FruitData {
  int Id = 0;
  float Weight = 0;
  float CurrentWeight = 0, TargetWeight = 0;
  float ElapsedGrowthTime = 0, RequiredGrowthTime = 0;
  int64_t AtPlantedTime = 0;
};

/// One plant, as saved.
struct SeedData {
  int Id = 0;
  float X = 0, Y = 0, Z = 0;
  float ElapsedGrowthTime = 0;
  int64_t AtPlantedTime = 0;
  float CurrentWeight = 0, TargetWeight = 0;
  std::vector<FruitData> Fruits;
};

struct GardenSaveData {
  std::vector<SeedData> Seeds;

  [[nodiscard]] std::string ToJson() const;
  /// Reads a saved text plant by plant: a plant that cannot be read (not a record, a member of the wrong type, a number
  /// out of its field's range) is left out, as is such a fruit from its plant, and `faults` tells of each; a missing or
  /// null member reads as zero. Throws std::runtime_error for a text that is not a record of plants.
  static GardenSaveData FromJson(std::string_view text, std::vector<std::string>& faults);
};

/// Picks fruit ids by weighted chance, with replacement. Chances that are not finite or not above 0 are passed over;
/// with none left the result is empty.
class ILootPicker {
 public:
  virtual ~ILootPicker() = default;
  virtual std::vector<int> PickIdsByChance(const std::vector<FruitLoot>& loots, int count) = 0;
};

class LootPicker final : public ILootPicker {
 public:
  std::vector<int> PickIdsByChance(const std::vector<FruitLoot>& loots, int count) override;
};

/// Makes plants and fruits in the garden world.
class IGardenEntityBuilder {
 public:
  virtual ~IGardenEntityBuilder() = default;
  virtual void SetWorld(ecs::World* world) = 0;
  /// Throws "No World" before SetWorld.
  virtual Entity CreateSeed(const SeedDescription& description, Vec3 position) = 0;
  virtual Entity CreateFruit(const FruitDescription& description) = 0;
  /// A restored entity grows again over the description's maximum time, from its saved elapsed time.
  virtual Entity BuildSeedFromData(const SeedDescription& description, const SeedData& data) = 0;
  virtual Entity BuildFruitFromData(const FruitDescription& description, const FruitData& data) = 0;
};

class GardenEntityBuilder final : public IGardenEntityBuilder {
 public:
  void SetWorld(ecs::World* world) override { this->world = world; }
  Entity CreateSeed(const SeedDescription& description, Vec3 position) override;
  Entity CreateFruit(const FruitDescription& description) override;
  Entity BuildSeedFromData(const SeedDescription& description, const SeedData& data) override;
  Entity BuildFruitFromData(const FruitDescription& description, const FruitData& data) override;

 private:
  ecs::World& RequireWorld() const;

  ecs::World* world = nullptr;
};

/// What the garden's systems share: services, the frame time, the save record and the signals they raise.
struct GardenContext {
  DescriptionsLibrary* library = nullptr;
  PlayerInventory* inventory = nullptr;
  GardenSettings* gardenSettings = nullptr;
  GameSettings* gameSettings = nullptr;
  ILootPicker* lootPicker = nullptr;
  IGardenEntityBuilder* builder = nullptr;
  /// Scaled seconds of the frame being run.
  float deltaTime = 0;
  GardenSaveData saveData;

  /// Show (true) or hide the crop button.
  Event<bool> SwitchStateCropButtonSignal;
  /// A fruit of that id went into the inventory from that world position.
  Event<int, Vec3> OnFruitCropSignal;
  Event<std::string> ShowMessageSignal;
};

/// The crop group's condition: true whenever the garden settings hold a player-in-garden variable; the variable's
/// value is not read.
class IsPlayerInGardenSolver {
 public:
  explicit IsPlayerInGardenSolver(const GardenContext& context) : context(&context) {}
  bool operator()() const { return context->gardenSettings && context->gardenSettings->IsPlayerInGardenBoolVariable; }

 private:
  const GardenContext* context;
};

/// Registers the garden's thirty systems in their order.
class GardenModule final : public ecs::Module {
 public:
  explicit GardenModule(GardenContext& context) : context(context) {}
  void Init(ecs::Systems& systems) override;

 private:
  GardenContext& context;
};

/// Owns the garden world for the life of the garden scene.
class EcsStartup {
 public:
  EcsStartup();
  ~EcsStartup();

  /// Takes the services from the ServiceLocator, makes the world and runs every system's init. Throws what an init
  /// throws.
  void Init();
  void RegisterPlayer(SceneObject& player);
  /// One frame of `deltaTime` scaled seconds; nothing once destroyed.
  void UpdateLoop(float deltaTime);
  void UpdateLoop() { UpdateLoop(Time::Delta()); }
  void Destroy();

  /// Writes the world into the garden's text in the save document, without saving the document.
  void RefreshSave();

  [[nodiscard]] ecs::World* World() const { return world.get(); }
  [[nodiscard]] GardenContext& Context() { return context; }

 private:
  GardenContext context;
  std::unique_ptr<ecs::World> world;
  std::unique_ptr<ecs::Systems> systems;
  std::unique_ptr<GardenModule> module;
  /// Owns the listener that refreshes the garden's text before each save of the document.
  std::unique_ptr<Object> listener;
};

/// The garden's text for the world as it is; cropped fruits are left out.
GardenSaveData SnapshotGarden(ecs::World& world);

}  // namespace garden
