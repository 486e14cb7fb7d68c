/*
 * Builds the garden's entities, steps its systems and turns the world back into a save record.
 * EcsStartup::Init takes the services, makes the world and hands it to the entity builder before
 * the systems start, as the builder throws without one. From then on UpdateLoop passes the frame
 * time through the shared GardenContext and runs the systems in the order GardenModule registers
 * them. Saving goes the other way: SnapshotGarden reads the world into records, and RefreshSave
 * puts their text into the save document. Destroy does that once more before it takes everything
 * down.
 */
#include "garden/ecs/garden_world.h"

#include "framework/services/service_locator.h"
#include "garden/ecs/systems/systems.h"
#include "shell/timers/timer.h"

namespace garden {

// Each pick draws a point on the summed chances and walks the list until the running sum reaches
// it. With chances 1 and 3 the sum is 4: a draw of 0.5 gives threshold 2, the first entry reaches
// only 1, the second reaches 4 and is picked. A count of zero or less gives an empty result.
std::vector<int> LootPicker::PickIdsByChance(const std::vector<FruitLoot>& loots, int count) {
  std::vector<int> result;
  double sum = 0;
  for (const FruitLoot& loot : loots) {
    if (std::isfinite(loot.Chance) && loot.Chance > 0) sum += loot.Chance;
  }
  // Past this check at least one entry has a usable chance, which the loop below relies on when it
  // dereferences `picked`.
  if (!(sum > 0) || !std::isfinite(sum)) return result;
  while (static_cast<int>(result.size()) < count) {
    const double threshold = sum * Random().Value();
    double running = 0;
    const FruitLoot* picked = nullptr;
    for (const FruitLoot& loot : loots) {
      if (!std::isfinite(loot.Chance) || loot.Chance <= 0) continue;
      running += loot.Chance;
      // Set before the comparison, so the last usable entry is the pick if no running sum reaches
      // the threshold.
      picked = &loot;
      if (running >= threshold) break;
    }
    result.push_back(picked->Id());
  }
  return result;
}

ecs::World& GardenEntityBuilder::RequireWorld() const {
  if (!world) throw std::runtime_error("No World");
  return *world;
}

namespace {

int64_t Now() { return shell::TimerManager::Time().ticks; }

}  // namespace

// The component keeps a pointer to the description, which must therefore outlive the plant. No
// GrowComponent is added here, and a plant without one is saved with an elapsed time of 0.
Entity GardenEntityBuilder::CreateSeed(const SeedDescription& description, Vec3 position) {
  ecs::World& w = RequireWorld();
  const Entity plant = w.Create();
  w.Add<SeedComponent>(plant, {description.Id(), &description, 0, 0, description.FruitsPerGrowthCycle, {}});
  w.Add<PositionComponent>(plant, {position});
  w.Add<PlantedAtComponent>(plant, {Now(), false});
  w.Add<WeightComponent>(plant, {0, Random().Range(description.MinPower, description.MaxPower)});
  return plant;
}

// The fruit belongs to no plant yet: the caller has to make it a plant's child, since
// SnapshotGarden finds fruits only through the parent links.
Entity GardenEntityBuilder::CreateFruit(const FruitDescription& description) {
  ecs::World& w = RequireWorld();
  const Entity fruit = w.Create();
  w.Add<FruitComponent>(fruit, {&description});
  w.Add<WeightComponent>(fruit, {0, Random().Range(description.MinWeight, description.MaxWeight)});
  w.Add<GrowComponent>(fruit, {Random().Range(description.MinGrowTime, description.MaxGrowTime), 0});
  w.Add<PlantedAtComponent>(fruit, {Now(), false});
  return fruit;
}

Entity GardenEntityBuilder::BuildSeedFromData(const SeedDescription& description, const SeedData& data) {
  ecs::World& w = RequireWorld();
  const Entity plant = w.Create();
  w.Add<SeedComponent>(plant, {data.Id, &description, 0, 0, description.FruitsPerGrowthCycle, {}});
  w.Add<PositionComponent>(plant, {Vec3(data.X, data.Y, data.Z)});
  w.Add<GrowComponent>(plant, {description.MaxGrowTime, data.ElapsedGrowthTime});
  // Keeps the saved planting time rather than the present one, with CheckOffline false, so the
  // time since then still counts as not credited.
  w.Add<PlantedAtComponent>(plant, {data.AtPlantedTime, false});
  w.Add<WeightComponent>(plant, {data.CurrentWeight, data.TargetWeight});
  return plant;
}

Entity GardenEntityBuilder::BuildFruitFromData(const FruitDescription& description, const FruitData& data) {
  ecs::World& w = RequireWorld();
  const Entity fruit = w.Create();
  w.Add<FruitComponent>(fruit, {&description});
  w.Add<WeightComponent>(fruit, {data.CurrentWeight, data.TargetWeight});
  // The total comes from the description, not from the saved RequiredGrowthTime: a fruit saved at
  // 30 of 50 seconds, with a MaxGrowTime of 80, resumes at 30 of 80.
  w.Add<GrowComponent>(fruit, {description.MaxGrowTime, data.ElapsedGrowthTime});
  w.Add<PlantedAtComponent>(fruit, {data.AtPlantedTime, false});
  return fruit;
}

void GardenModule::Init(ecs::Systems& systems) {
  systems.Add<LoadGardenDataSystem>(context);
  systems.Add<RestoreGardenFromSaveSystem>(context);
  systems.Add<AnimateFruitGrowthStepSystem>(context);
  systems.Add<AnimateSeedGrowthStepSystem>(context);
  systems.Add<HandleSeedClickInputSystem>(context);
  systems.Add<HandleFruitClickInputSystem>(context);
  GardenContext* shared = &context;
  systems.AddGroup(IsPlayerInGardenSolver(context), [shared](ecs::Systems& group) {
    group.Add<CheckCropRaduisSystem>(*shared);
    group.Add<SwitchStateCropButtonSystem>(*shared);
    group.Add<AutoCropByInteractButtonSystem>(*shared).interval = 0.1f;
  });
  systems.Add<SetDeleteTagOnFruitsSystem>(context);
  systems.Add<StartSeedGrowthSystem>(context);
  systems.Add<DelaySystem>(context);
  systems.Add<OfflineGrowthSystem>(context);
  systems.Add<GrowthSystem>(context);
  systems.Add<ChangeAnimationFruitGrowthSystem>(context);
  systems.Add<DisplaySelectFXGrowingFruitSystem>(context);
  systems.Add<CropFruitRequestHandlerSystem>(context);
  systems.Add<CreateSeedViewSystem>(context);
  systems.Add<RemoveCropFruitFromSeedSystem>(context);
  systems.Add<DeleteSeedWithoutFruitsSystem>(context);
  systems.Add<AutoPlantFruitSystem>(context);
  systems.Add<CreateFruitViewSystem>(context);
  systems.Add<AnimateFruitCropSystem>(context);
  systems.Add<AnimateJumpToTargetSystem>(context);
  systems.Add<DestroySeedViewSystem>(context);
  systems.Add<DestroyFruitViewSystem>(context);
  systems.Add<DestroySelectFruitEffectSystem>(context);
  // These removals come after the systems that handle clicks and crops, so a tap that arrives
  // between two runs is still there for the click handlers of the next.
  systems.DeleteEach<InCropRadiusTag>();
  systems.DeleteEach<ClickFruitInputEvent>();
  systems.DeleteEach<ClickPlantInputEvent>();
  systems.Add<DeleteEntitySystem>(context);
  systems.Add<AutoSaveGardenSystem>(context);
}

GardenSaveData SnapshotGarden(ecs::World& world) {
  GardenSaveData data;
  // Gives 0 for both times when the entity has no GrowComponent or has finished growing: a fruit
  // at 45 of 60 seconds is saved as 45 and 60, a grown one as 0 and 0.
  const auto elapsed = [&world](Entity entity, bool total) {
    const GrowComponent* grow = world.Find<GrowComponent>(entity);
    if (!grow || world.Has<GrowCompletedTag>(entity)) return 0.0f;
    return total ? grow->TotalGrowTime : grow->CurrentGrowTime;
  };
  for (Entity plant : world.Filter<SeedComponent, PositionComponent>()) {
    const Vec3 position = world.Get<PositionComponent>(plant).Position;
    const WeightComponent* weight = world.Find<WeightComponent>(plant);
    const PlantedAtComponent* planted = world.Find<PlantedAtComponent>(plant);
    SeedData& seed = data.Seeds.emplace_back();
    seed = {world.Get<SeedComponent>(plant).Id,
            position.x,
            position.y,
            position.z,
            elapsed(plant, false),
            planted ? planted->Timestamp : 0,
            weight ? weight->Current : 0,
            weight ? weight->Target : 0,
            {}};
    for (Entity child : world.ChildrenOf(plant)) {
      const FruitComponent* fruit = world.Find<FruitComponent>(child);
      // A cropped fruit can still be a child of its plant; saving it would bring back a fruit that
      // is already in the inventory.
      if (!fruit || world.Has<CropTag>(child)) continue;
      const WeightComponent* fruitWeight = world.Find<WeightComponent>(child);
      const PlantedAtComponent* fruitPlanted = world.Find<PlantedAtComponent>(child);
      seed.Fruits.push_back({fruit->Description->Id(), 0, fruitWeight ? fruitWeight->Current : 0,
                             fruitWeight ? fruitWeight->Target : 0, elapsed(child, false), elapsed(child, true),
                             fruitPlanted ? fruitPlanted->Timestamp : 0});
    }
  }
  return data;
}

EcsStartup::EcsStartup() = default;
EcsStartup::~EcsStartup() {
  // Without a Destroy the launch itself is ending and its services may be gone: the world goes without a word.
  listener.reset();
  systems.reset();
  module.reset();
  world.reset();
}

void EcsStartup::Init() {
  context.library = ServiceLocator::Find<DescriptionsLibrary>();
  context.inventory = ServiceLocator::Find<PlayerInventory>();
  context.gardenSettings = ServiceLocator::Find<GardenSettings>();
  context.gameSettings = ServiceLocator::Find<GameSettings>();
  context.lootPicker = ServiceLocator::Find<ILootPicker>();
  context.builder = ServiceLocator::Find<IGardenEntityBuilder>();
  // Only these three are required; the inventory and both settings may stay null in the context.
  if (!context.library || !context.lootPicker || !context.builder) {
    throw MissingService("the garden needs the descriptions library, the loot picker and the entity builder");
  }
  world = std::make_unique<ecs::World>();
  context.builder->SetWorld(world.get());
  systems = std::make_unique<ecs::Systems>(*world);
  module = std::make_unique<GardenModule>(context);
  systems->Add(*module);
  systems->Init();
  listener = std::make_unique<Object>();
  // Added only after the systems' init, so a save made during it does not replace the stored
  // garden with a half-restored one.
  SaveSystem::Instance().OnBeforeSave.AddListener(listener.get(), [this] { RefreshSave(); });
}

void EcsStartup::RegisterPlayer(SceneObject& player) {
  if (!world) return;
  world->Add<PlayerComponent>(world->Create(), {&player});
}

void EcsStartup::UpdateLoop(float deltaTime) {
  if (!systems) return;
  // Set before the run, because the systems read the frame time from the context.
  context.deltaTime = deltaTime;
  systems->Run();
}

void EcsStartup::RefreshSave() {
  // Without a world the stored text stays as it is, instead of being replaced by an empty garden.
  if (!world) return;
  context.saveData = SnapshotGarden(*world);
  SaveSystem::Instance().SetString(SaveSystem::GARDEN_SAVE_KEY, context.saveData.ToJson());
}

void EcsStartup::Destroy() {
  if (!world) return;
  // The last word on the garden: the next save of the document stores it as it was left.
  RefreshSave();
  listener.reset();
  systems.reset();
  module.reset();
  // The builder is a service that this object does not own: clearing its pointer makes later use
  // throw "No World" instead of reaching a destroyed world.
  if (context.builder) context.builder->SetWorld(nullptr);
  world.reset();
}

}  // namespace garden
