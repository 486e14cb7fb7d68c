#pragma once

// The garden's systems, in the order of GardenModule (see garden_world.h). Each reads the shared GardenContext.
// Systems that drive views act only where a view component is present, so the world runs the same without views.

#include "garden/ecs/garden_world.h"

namespace garden {

/// A garden system with the shared context.
class GardenSystem : public ecs::System {
 public:
  explicit GardenSystem(GardenContext& context) : context(context) {}

 protected:
  GardenContext& context;
};

/// Ripe fruits filed by their place on the ground, in square cells, so that the crop reach looks only near the player.
class CropGrid {
 public:
  struct Filed {
    Entity fruit = -1;
    Vec3 at{0};
  };

  /// Files `fruit` at `at`, taking it from where it was filed before.
  void File(Entity fruit, Vec3 at);
  void Take(Entity fruit);
  /// Adds the fruits filed in the cells that come within `distance` of `at` on the ground.
  void Near(Vec3 at, float distance, std::vector<Filed>& found) const;

 private:
  static constexpr float kCell = 1;
  static constexpr uint64_t kNone = std::numeric_limits<uint64_t>::max();

  static uint64_t Key(int x, int z) { return (uint64_t{static_cast<uint32_t>(x)} << 32) | static_cast<uint32_t>(z); }
  static int CellOf(float coordinate) { return static_cast<int>(std::floor(coordinate / kCell)); }

  std::unordered_map<uint64_t, std::vector<Filed>> cells;
  std::vector<uint64_t> keys;  // by entity: its cell, or kNone
};

#define GARDEN_SYSTEM(Name, ...)           \
  class Name final : public GardenSystem { \
   public:                                 \
    using GardenSystem::GardenSystem;      \
    __VA_ARGS__                            \
  };

GARDEN_SYSTEM(LoadGardenDataSystem, void Init(ecs::World& world) override;)
GARDEN_SYSTEM(RestoreGardenFromSaveSystem, void Init(ecs::World& world) override;)
GARDEN_SYSTEM(AnimateFruitGrowthStepSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(AnimateSeedGrowthStepSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(HandleSeedClickInputSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(HandleFruitClickInputSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(CheckCropRaduisSystem, void Run(ecs::World& world) override; private : CropGrid grid;
              std::vector<CropGrid::Filed> nearby;)
GARDEN_SYSTEM(SwitchStateCropButtonSystem, void Run(ecs::World& world) override; private : bool shown = false;)
GARDEN_SYSTEM(AutoCropByInteractButtonSystem, void Run(ecs::World& world) override; float interval = 0.1f;
              private : float timer = 0;)
GARDEN_SYSTEM(SetDeleteTagOnFruitsSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(StartSeedGrowthSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(DelaySystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(OfflineGrowthSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(GrowthSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(ChangeAnimationFruitGrowthSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(DisplaySelectFXGrowingFruitSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(CropFruitRequestHandlerSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(CreateSeedViewSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(RemoveCropFruitFromSeedSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(DeleteSeedWithoutFruitsSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(AutoPlantFruitSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(CreateFruitViewSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(AnimateFruitCropSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(AnimateJumpToTargetSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(DestroySeedViewSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(DestroyFruitViewSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(DestroySelectFruitEffectSystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(DeleteEntitySystem, void Run(ecs::World& world) override;)
GARDEN_SYSTEM(AutoSaveGardenSystem, void Init(ecs::World& world) override; void Run(ecs::World& world) override;
              float interval = 10; private : float timer = 0;)

#undef GARDEN_SYSTEM

}  // namespace garden
