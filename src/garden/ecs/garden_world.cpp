#include "garden/ecs/garden_world.h"

#include <nlohmann/json.hpp>

#include "framework/services/service_locator.h"
#include "garden/ecs/systems/systems.h"
#include "shell/timers/timer.h"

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

template <class T>
T Read(const nlohmann::json& object, const char* name) {
  const auto found = object.find(name);
  return found == object.end() || found->is_null() ? T{} : found->get<T>();
}

}  // namespace

GardenSaveData GardenSaveData::FromJson(std::string_view text) {
  const nlohmann::json root = nlohmann::json::parse(text);
  if (!root.is_object()) throw std::runtime_error("the garden is not a record");
  GardenSaveData data;
  const auto seeds = root.find("Seeds");
  if (seeds == root.end() || seeds->is_null()) return data;
  for (const nlohmann::json& entry : seeds->get_ref<const nlohmann::json::array_t&>()) {
    SeedData& seed = data.Seeds.emplace_back();
    seed.Id = Read<int>(entry, "Id");
    seed.X = Read<float>(entry, "X");
    seed.Y = Read<float>(entry, "Y");
    seed.Z = Read<float>(entry, "Z");
    seed.ElapsedGrowthTime = Read<float>(entry, "ElapsedGrowthTime");
    seed.AtPlantedTime = Read<int64_t>(entry, "AtPlantedTime");
    seed.CurrentWeight = Read<float>(entry, "CurrentWeight");
    seed.TargetWeight = Read<float>(entry, "TargetWeight");
    const auto fruits = entry.find("Fruits");
    if (fruits == entry.end() || fruits->is_null()) continue;
    for (const nlohmann::json& item : fruits->get_ref<const nlohmann::json::array_t&>()) {
      FruitData& fruit = seed.Fruits.emplace_back();
      fruit.Id = Read<int>(item, "Id");
      fruit.Weight = Read<float>(item, "Weight");
      fruit.CurrentWeight = Read<float>(item, "CurrentWeight");
      fruit.TargetWeight = Read<float>(item, "TargetWeight");
      fruit.ElapsedGrowthTime = Read<float>(item, "ElapsedGrowthTime");
      fruit.RequiredGrowthTime = Read<float>(item, "RequiredGrowthTime");
      fruit.AtPlantedTime = Read<int64_t>(item, "AtPlantedTime");
    }
  }
  return data;
}

std::vector<int> LootPicker::PickIdsByChance(const std::vector<FruitLoot>& loots, int count) {
  std::vector<int> result;
  double sum = 0;
  for (const FruitLoot& loot : loots) {
    if (std::isfinite(loot.Chance) && loot.Chance > 0) sum += loot.Chance;
  }
  if (!(sum > 0) || !std::isfinite(sum)) return result;
  while (static_cast<int>(result.size()) < count) {
    const double threshold = sum * Random().Value();
    double running = 0;
    const FruitLoot* picked = nullptr;
    for (const FruitLoot& loot : loots) {
      if (!std::isfinite(loot.Chance) || loot.Chance <= 0) continue;
      running += loot.Chance;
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

Entity GardenEntityBuilder::CreateSeed(const SeedDescription& description, Vec3 position) {
  ecs::World& w = RequireWorld();
  const Entity plant = w.Create();
  w.Add<SeedComponent>(plant, {description.Id(), &description, 0, 0, description.FruitsPerGrowthCycle, {}});
  w.Add<PositionComponent>(plant, {position});
  w.Add<PlantedAtComponent>(plant, {Now(), false});
  w.Add<WeightComponent>(plant, {0, Random().Range(description.MinPower, description.MaxPower)});
  return plant;
}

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
  w.Add<PlantedAtComponent>(plant, {data.AtPlantedTime, false});
  w.Add<WeightComponent>(plant, {data.CurrentWeight, data.TargetWeight});
  return plant;
}

Entity GardenEntityBuilder::BuildFruitFromData(const FruitDescription& description, const FruitData& data) {
  ecs::World& w = RequireWorld();
  const Entity fruit = w.Create();
  w.Add<FruitComponent>(fruit, {&description});
  w.Add<WeightComponent>(fruit, {data.CurrentWeight, data.TargetWeight});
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
  systems.AddGroup(
      // The player-in-garden variable's presence is the condition; its value is not read.
      [shared] { return shared->gardenSettings && shared->gardenSettings->IsPlayerInGardenBoolVariable; },
      [shared](ecs::Systems& group) {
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
  systems.DeleteEach<InCropRadiusTag>();
  systems.DeleteEach<ClickFruitInputEvent>();
  systems.DeleteEach<ClickPlantInputEvent>();
  systems.Add<DeleteEntitySystem>(context);
  systems.Add<AutoSaveGardenSystem>(context);
}

GardenSaveData SnapshotGarden(ecs::World& world) {
  GardenSaveData data;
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
  SaveSystem::Instance().OnBeforeSave.AddListener(listener.get(), [this] { RefreshSave(); });
}

void EcsStartup::RegisterPlayer(SceneObject& player) {
  if (!world) return;
  world->Add<PlayerComponent>(world->Create(), {&player});
}

void EcsStartup::UpdateLoop(float deltaTime) {
  if (!systems) return;
  context.deltaTime = deltaTime;
  systems->Run();
}

void EcsStartup::RefreshSave() {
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
  if (context.builder) context.builder->SetWorld(nullptr);
  world.reset();
}

}  // namespace garden
