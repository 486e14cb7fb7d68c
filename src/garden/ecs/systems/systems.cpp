/*
 * Runs a garden as a set of systems over one ECS world: it restores saved plants and fruits, grows
 * them by weight, gives them views, crops them and deletes them. The systems do not call one
 * another; they hand work on through components and tags, and share a context with the library,
 * builder, inventory and signals. A crop goes from CropSelfRequestComponent to CropTag and
 * DeleteEntityTag, then through a jump to DestroyViewRequest and ViewDestroyedTag, after which the
 * entity is deleted. Loading must come before restoring, since restoring reads the save data that
 * loading puts in the context.
 */
#include "garden/ecs/systems/systems.h"

#include "framework/helpers/debug.h"
#include "shell/timers/timer.h"

namespace garden {

namespace {

constexpr std::string_view kSender = "Garden";

bool ShovelEquipped(const GardenContext& context) {
  const InventoryItem* item = context.inventory ? context.inventory->EquippedItem() : nullptr;
  return item && item->Id == PlayerInventory::kShovelId;
}

// Removal takes two marks: DestroyViewRequest has the view taken down, which ends in
// ViewDestroyedTag, and DeleteEntityTag then lets DeleteEntitySystem delete the entity. Both are
// guarded, so retiring the same entity twice changes nothing.
void Retire(ecs::World& world, Entity entity) {
  if (!world.Has<DestroyViewRequest>(entity)) world.Add<DestroyViewRequest>(entity);
  if (!world.Has<DeleteEntityTag>(entity)) world.Add<DeleteEntityTag>(entity);
}

// For marks that several systems may set on the same entity; a component that is already there
// keeps its values.
template <class T>
void AddOnce(ecs::World& world, Entity entity) {
  if (!world.Has<T>(entity)) world.Add<T>(entity);
}

/// The fruits' views were made, taken away or moved: the crop reach files them again where they are.
void Unfile(ecs::World& world, std::span<const Entity> fruits) {
  // Only the tag goes. The grid keeps its old entry until CropGrid::File replaces it or
  // CheckCropRaduisSystem meets it and takes it out.
  for (Entity fruit : fruits) world.Remove<InCropGridTag>(fruit);
}

}  // namespace

// Leaves context.saveData empty when there is no save or when parsing throws. Faults that FromJson
// lists without throwing are logged but do not discard its result.
void LoadGardenDataSystem::Init(ecs::World&) {
  std::string text;
  if (!SaveSystem::Instance().TryGetString(SaveSystem::GARDEN_SAVE_KEY, text)) {
    DebugDispatcher::Log("No Save:", kSender);
    context.saveData = {};
    return;
  }
  DebugDispatcher::Log(fmt::format("Save result:{}", text), kSender);
  std::vector<std::string> faults;
  try {
    context.saveData = GardenSaveData::FromJson(text, faults);
  } catch (const std::exception& error) {
    faults.push_back(fmt::format("The saved garden cannot be read ({})", error.what()));
    context.saveData = {};
  }
  if (faults.empty()) return;
  // The raw text is put aside whole, so what could not be read is not lost with the parsed data;
  // each log line below names the key it went to.
  const std::string kept = SaveSystem::Instance().KeepUnreadable(SaveSystem::GARDEN_SAVE_KEY, text);
  for (const std::string& fault : faults) {
    DebugDispatcher::LogError(fmt::format("{}; the garden's text is kept under {}", fault, kept), kSender);
  }
}

// Builds each plant before its fruits, because a fruit needs the plant as its parent and a place
// in its list. Ids the library does not know are logged and left out, and an unknown plant takes
// its fruits with it.
void RestoreGardenFromSaveSystem::Init(ecs::World& world) {
  bool skipped = false;
  for (const SeedData& seedData : context.saveData.Seeds) {
    const SeedDescription* seed = context.library->FindSeedDescription(seedData.Id);
    if (!seed) {
      DebugDispatcher::LogError(fmt::format("A saved plant has the unknown seed id {}; it is left out", seedData.Id),
                                kSender);
      skipped = true;
      continue;
    }
    const Entity plant = context.builder->BuildSeedFromData(*seed, seedData);
    for (const FruitData& fruitData : seedData.Fruits) {
      const FruitDescription* fruit = context.library->FindFruitDescription(fruitData.Id);
      if (!fruit) {
        DebugDispatcher::LogError(fmt::format("A saved fruit has the unknown id {}; it is left out", fruitData.Id),
                                  kSender);
        skipped = true;
        continue;
      }
      const Entity entity = context.builder->BuildFruitFromData(*fruit, fruitData);
      // Fetched after each build rather than held across the loop, as building a fruit adds to the
      // world in between.
      SeedComponent& seedComponent = world.Get<SeedComponent>(plant);
      seedComponent.FruitsGrownCount += 1;
      // The link is kept both ways: the Fruits list drives stock counts and deletion, while the
      // parent is how a fruit finds its plant's position and view.
      seedComponent.Fruits.push_back(world.RefTo(entity));
      world.SetParent(entity, plant);
    }
  }
  // What was left out has no entity in the world, so the saved text is read again and put aside,
  // once however many entries were skipped.
  if (skipped) {
    std::string text;
    SaveSystem::Instance().TryGetString(SaveSystem::GARDEN_SAVE_KEY, text);
    SaveSystem::Instance().KeepUnreadable(SaveSystem::GARDEN_SAVE_KEY, std::move(text));
  }
}

namespace {

const GardenServiceDescription& Tuning(const GardenContext& context) {
  return context.library->GetGardenServiceDescription(GardenServiceDescription::kGardenServiceId);
}

/// Sets a view to the size of its weight. A grown one is set again each frame at the size it has: writing that would
/// move it and every fruit on it.
void ScaleByWeight(ecs::World& world, const GardenContext& context, Entity entity, SceneObject& view) {
  const Vec3 scale(Tuning(context).GetScaleByWeight(world.Get<WeightComponent>(entity).Current));
  if (view.LocalScale() != scale) view.SetLocalScale(scale);
}

/// One step of a growing view: it jumps to the size of its weight once every StepDuration. A grown view is left alone
/// once it has its grown size and has been `seen` grown: a fruit's view only after ChangeAnimationFruitGrowthSystem
/// has marked it so, which its highlight waits for.
void StepGrowth(ecs::World& world, const GardenContext& context, Entity entity, SceneObject& view, bool seen = true) {
  AnimateStepComponent* step = world.Find<AnimateStepComponent>(entity);
  if (!step && world.Has<GrowCompletedTag>(entity)) {
    // A new step would jump at once and be taken away again later this frame (ChangeAnimationFruitGrowthSystem), and
    // so again each frame at the same size: the jump is made once.
    ScaleByWeight(world, context, entity, view);
    // Takes the entity out of the filters of both growth step systems until a new view clears the
    // tag.
    if (seen) world.Add<GrownSizeTag>(entity);
    return;
  }
  if (!step) step = &world.Add<AnimateStepComponent>(entity);
  step->Timer += context.deltaTime;
  // With a StepDuration of 0.5 and frames of 0.2 s the timer reads 0.2, 0.4, 0.6: the view jumps
  // on the third frame, and the 0.1 left over is dropped when the timer goes back to 0.
  if (step->StepDuration <= step->Timer) step->UpdateAnimation = true;
  if (!step->UpdateAnimation) return;
  const GardenServiceDescription& tuning = Tuning(context);
  ScaleByWeight(world, context, entity, view);
  step->UpdateAnimation = false;
  step->Timer = 0;
  // The pause until the next jump depends on how far growth has come, so it is worked out anew
  // after each one. Once GrowComponent is gone the last duration stays.
  if (const GrowComponent* grow = world.Find<GrowComponent>(entity)) {
    step->StepDuration = tuning.GetStep(grow->CurrentGrowTime, grow->TotalGrowTime);
  }
}

}  // namespace

void AnimateFruitGrowthStepSystem::Run(ecs::World& world) {
  for (Entity fruit : world.Filter<FruitComponent, FruitViewComponent, WeightComponent>()
                          .Exclude<DestroyViewRequest, GrownSizeTag>()
                          .Kept()) {
    // A fruit that was grown when its view was made, as a restored one is, is marked grown after its first step.
    const FruitViewComponent& shown = world.Get<FruitViewComponent>(fruit);
    if (shown.Fruit) StepGrowth(world, context, fruit, shown.Fruit->Self(), shown.IsAnimationGrowthCompleted);
  }
}

void AnimateSeedGrowthStepSystem::Run(ecs::World& world) {
  for (Entity plant : world.Filter<SeedComponent, SeedViewComponent, WeightComponent>()
                          .Exclude<DestroyViewRequest, GrownSizeTag>()
                          .Kept()) {
    PlantView* view = world.Get<SeedViewComponent>(plant).View;
    if (!view) continue;
    // Copied before the step, so that the comparison below can tell whether this frame made a
    // jump. On the frames between jumps the fruits stay filed.
    const Vec3 scale = view->Self().LocalScale();
    StepGrowth(world, context, plant, view->Self());
    // The fruits on it move as it grows: they are filed again for the crop reach.
    if (view->Self().LocalScale() != scale) Unfile(world, world.ChildrenOf(plant));
  }
}

// A click on a plant has an effect only with the shovel in hand. The view's entity reference is
// resolved first, because the plant may be gone by the time the event is handled.
void HandleSeedClickInputSystem::Run(ecs::World& world) {
  for (Entity event : world.Filter<ClickPlantInputEvent>()) {
    const PlantView* view = world.Get<ClickPlantInputEvent>(event).Target;
    const std::optional<Entity> plant = view ? world.Resolve(view->PackedEntity) : std::nullopt;
    if (!plant || world.Has<DeleteEntityTag>(*plant)) continue;
    if (ShovelEquipped(context)) Retire(world, *plant);
  }
}

// With the shovel, a click on a fruit counts as one on its plant and retires the plant. Otherwise
// a grown fruit gets a crop request and an unripe one ignores the click. A negative parent means
// the fruit has none.
void HandleFruitClickInputSystem::Run(ecs::World& world) {
  for (Entity event : world.Filter<ClickFruitInputEvent>()) {
    const FruitView* view = world.Get<ClickFruitInputEvent>(event).Target;
    const std::optional<Entity> fruit = view ? world.Resolve(view->PackedEntity) : std::nullopt;
    if (!fruit) continue;
    const Entity plant = world.ParentOf(*fruit);
    if (ShovelEquipped(context) && plant >= 0) {
      Retire(world, plant);
      continue;
    }
    if (world.Has<GrowCompletedTag>(*fruit)) AddOnce<CropSelfRequestComponent>(world, *fruit);
  }
}

namespace {

// Prefers the place of the fruit's own view, then the position of its plant. With neither it
// returns nothing and the caller decides: the crop reach leaves the fruit unfiled and tries again
// on its next run, while a crop falls back to the origin.
std::optional<Vec3> WorldPositionOf(ecs::World& world, Entity fruit) {
  if (const FruitViewComponent* view = world.Find<FruitViewComponent>(fruit); view && view->Fruit) {
    return view->Fruit->Self().Position();
  }
  const Entity plant = world.ParentOf(fruit);
  if (plant >= 0) {
    if (const PositionComponent* position = world.Find<PositionComponent>(plant)) return position->Position;
  }
  return std::nullopt;
}

}  // namespace

// Takes out any earlier entry first, so a fruit is held in one cell at most. Height plays no part
// in the choice of cell.
void CropGrid::File(Entity fruit, Vec3 at) {
  Take(fruit);
  const auto index = static_cast<size_t>(fruit);
  // The key table is indexed by entity and at least doubles, so rising ids do not resize it each
  // time: with 100 slots, fruit 100 grows it to 200, and fruit 500 then grows it to 501. New slots
  // hold kNone, meaning not filed.
  if (index >= keys.size()) keys.resize(std::max(index + 1, keys.size() * 2), kNone);
  keys[index] = Key(CellOf(at.x), CellOf(at.z));
  cells[keys[index]].push_back({fruit, at});
}

void CropGrid::Take(Entity fruit) {
  const auto index = static_cast<size_t>(fruit);
  if (index >= keys.size() || keys[index] == kNone) return;
  // The slot is set to kNone as its old key is read out, so a second Take returns early. A cell
  // left empty stays in the map.
  std::vector<Filed>& cell = cells[std::exchange(keys[index], kNone)];
  std::erase_if(cell, [fruit](const Filed& filed) { return filed.fruit == fruit; });
}

// Gathers whole cells touched by the square around the point, so entries may lie beyond the
// distance and the caller must measure them. It appends copies without clearing the list, which
// lets the caller take fruits out of the grid while walking the result.
void CropGrid::Near(Vec3 at, float distance, std::vector<Filed>& found) const {
  for (int x = CellOf(at.x - distance); x <= CellOf(at.x + distance); ++x) {
    for (int z = CellOf(at.z - distance); z <= CellOf(at.z + distance); ++z) {
      if (const auto cell = cells.find(Key(x, z)); cell != cells.end()) {
        found.insert(found.end(), cell->second.begin(), cell->second.end());
      }
    }
  }
}

void CheckCropRaduisSystem::Run(ecs::World& world) {
  const float reach = context.gardenSettings ? context.gardenSettings->DistanceToAutoCrop : 1.0f;
  // A fruit that ripened, or moved, since the last frame is filed where it is now.
  for (Entity fruit : world.Filter<FruitComponent, GrowCompletedTag>()
                          .Exclude<CropTag, CropSelfRequestComponent, InCropGridTag>()
                          .Kept()) {
    if (const std::optional<Vec3> position = WorldPositionOf(world, fruit)) {
      // Filing and tagging go together: the tag keeps a fruit from being filed again each frame,
      // and taking the tag away is what brings it back here to be filed at its new place.
      grid.File(fruit, *position);
      world.Add<InCropGridTag>(fruit);
    }
  }
  for (Entity player : world.Filter<PlayerComponent>()) {
    const SceneObject* object = world.Get<PlayerComponent>(player).Player;
    if (!object) continue;
    const Vec3 at = object->Position();
    nearby.clear();
    grid.Near(at, reach, nearby);
    for (const CropGrid::Filed& filed : nearby) {
      const Entity fruit = filed.fruit;
      // Filed fruits that were deleted, cropped or asked for since are taken out as they are met.
      if (!world.IsAlive(fruit) || !world.Has<InCropGridTag>(fruit)) {
        grid.Take(fruit);
        continue;
      }
      if (world.Has<CropTag>(fruit) || world.Has<CropSelfRequestComponent>(fruit)) {
        grid.Take(fruit);
        world.Remove<InCropGridTag>(fruit);
        continue;
      }
      if (world.Has<InCropRadiusTag>(fruit)) continue;
      const float dx = filed.at.x - at.x, dz = filed.at.z - at.z;
      // Distance is measured flat and compared squared. With a reach of 1, offsets of 0.6 and 0.7
      // give 0.85 and are in reach, while 0.9 and 0.9 give 1.62 and are not, though Near returns
      // such a fruit.
      if (dx * dx + dz * dz <= reach * reach) world.Add<InCropRadiusTag>(fruit);
    }
  }
}

// One fruit in reach is enough, so the walk stops at the first. The signal is sent only when the
// answer differs from the one last sent.
void SwitchStateCropButtonSystem::Run(ecs::World& world) {
  bool any = false;
  for ([[maybe_unused]] Entity fruit : world.Filter<InCropRadiusTag>().Exclude<CropTag, CropSelfRequestComponent>()) {
    any = true;
    break;
  }
  if (any != shown) {
    shown = any;
    context.SwitchStateCropButtonSignal.Invoke(shown);
  }
}

void AutoCropByInteractButtonSystem::Run(ecs::World& world) {
  BoolVariable* button = context.gardenSettings ? context.gardenSettings->CropButtonVariable.Get() : nullptr;
  if (!button || !button->Value()) return;
  // Time counts only while the button is held and goes back to 0 only when a fruit was asked for.
  // After a wait with nothing in reach, the next fruit to come near is therefore asked for at
  // once, and then one per interval.
  timer += context.deltaTime;
  if (timer <= interval) return;
  for (Entity fruit : world.Filter<InCropRadiusTag>().Exclude<CropTag, CropSelfRequestComponent>()) {
    world.Add<CropSelfRequestComponent>(fruit);
    timer = 0;
    break;
  }
}

// Passes a plant's deletion on to the fruits in its list; references that no longer resolve are
// skipped.
void SetDeleteTagOnFruitsSystem::Run(ecs::World& world) {
  for (Entity plant : world.Filter<SeedComponent, DeleteEntityTag>()) {
    for (const EntityRef& ref : world.Get<SeedComponent>(plant).Fruits) {
      if (const std::optional<Entity> fruit = world.Resolve(ref)) AddOnce<DeleteEntityTag>(world, *fruit);
    }
  }
}

// A plant with neither component has not begun to grow. Excluding both means the random total time
// is drawn once, not again each frame or after the plant has grown.
void StartSeedGrowthSystem::Run(ecs::World& world) {
  for (Entity plant : world.Filter<SeedComponent>().Exclude<GrowComponent, GrowCompletedTag>().Kept()) {
    const SeedDescription& seed = *world.Get<SeedComponent>(plant).Description;
    world.Add<GrowComponent>(plant, {Random().Range(seed.MinGrowTime, seed.MaxGrowTime), 0});
  }
}

// GrowthSystem passes over entities that have a DelayComponent, so a newly planted fruit gains no
// weight until this system removes it.
void DelaySystem::Run(ecs::World& world) {
  for (Entity entity : world.Filter<DelayComponent>()) {
    DelayComponent& delay = world.Get<DelayComponent>(entity);
    delay.TimerDelay += context.deltaTime;
    if (delay.TimerDelay >= delay.Delay) world.Remove<DelayComponent>(entity);
  }
}

void OfflineGrowthSystem::Run(ecs::World& world) {
  const int64_t now = shell::TimerManager::Time().ticks;
  world.Filter<PlantedAtComponent, GrowComponent>().Exclude<OfflineCheckedTag>().Kept().Each(
      [&](Entity entity, PlantedAtComponent& planted, GrowComponent& grow) {
        // The tag takes the entity out of this filter, while CheckOffline stays on the component
        // itself: an entity that arrives with it set is tagged but credited nothing.
        world.Add<OfflineCheckedTag>(entity);
        if (planted.CheckOffline) return;
        planted.CheckOffline = true;
        // A clock set back credits nothing.
        const double elapsed = std::max(
            0.0, (static_cast<double>(now) - static_cast<double>(planted.Timestamp)) / DateTime::kTicksPerSecond);
        // With 10 of 100 s grown, an absence of 60 s gives 70 and growth goes on from there; one
        // of 120 s gives 130 and is capped at 100. The weight and GrowCompletedTag are left to
        // GrowthSystem.
        const double sum = grow.CurrentGrowTime + elapsed;
        if (sum >= grow.TotalGrowTime) {
          grow.CurrentGrowTime = grow.TotalGrowTime;
          DebugDispatcher::Log("Entity grow Offline");
        } else {
          grow.CurrentGrowTime = static_cast<float>(sum);
        }
      });
}

void GrowthSystem::Run(ecs::World& world) {
  const float delta = context.deltaTime;
  world.Filter<GrowComponent, WeightComponent>().Exclude<DelayComponent>().Each(
      [&](Entity entity, GrowComponent& grow, WeightComponent& weight) {
        grow.CurrentGrowTime += delta;
        float t = std::clamp(grow.CurrentGrowTime / grow.TotalGrowTime, 0.0f, 1.0f);
        // A total time of 0 with no time run divides 0 by 0, and clamp lets the NaN through. Such
        // an entity counts as grown instead of passing NaN on to its weight.
        if (std::isnan(t)) t = 1;
        // Weight follows the share of time evenly: 15 of 60 s gives t = 0.25, so a target of 2
        // gives 0.5.
        weight.Current = weight.Target * t;
        if (t >= 1) {
          // Trading GrowComponent for GrowCompletedTag ends growth here and lets the entity into
          // the systems for grown plants and fruits. Its weight has already reached the target
          // above.
          world.Add<GrowCompletedTag>(entity);
          world.Remove<GrowComponent>(entity);
        }
      });
}

void ChangeAnimationFruitGrowthSystem::Run(ecs::World& world) {
  // A fruit whose view has taken its grown size was marked so on an earlier frame (StepGrowth waits for the mark).
  for (Entity fruit :
       world.Filter<FruitComponent, FruitViewComponent, GrowCompletedTag>().Exclude<GrownSizeTag>().Kept()) {
    world.Get<FruitViewComponent>(fruit).IsAnimationGrowthCompleted = true;
    // With the step gone, StepGrowth takes its grown branch and sets the final size at once
    // instead of waiting out the StepDuration.
    if (world.Has<AnimateStepComponent>(fruit)) world.Remove<AnimateStepComponent>(fruit);
  }
  for (Entity plant : world.Filter<SeedComponent, SeedViewComponent, GrowCompletedTag, AnimateStepComponent>().Kept()) {
    world.Remove<AnimateStepComponent>(plant);
  }
}

void DisplaySelectFXGrowingFruitSystem::Run(ecs::World& world) {
  const Template* effect = context.gardenSettings ? context.gardenSettings->SelectGrowthFruitEffect.Get() : nullptr;
  if (!effect) return;
  for (Entity fruit : world.Filter<FruitComponent, FruitViewComponent, WeightComponent, GrowCompletedTag>()
                          .Exclude<DisplayGrowthFruitComponent, CropTag, DeleteEntityTag>()
                          .Kept()) {
    const FruitViewComponent& viewComponent = world.Get<FruitViewComponent>(fruit);
    const FruitView* view = viewComponent.Fruit;
    if (!view || !viewComponent.IsAnimationGrowthCompleted) continue;
    const SceneObject& centre = view->CenterPoint ? *view->CenterPoint : view->Self();
    SceneObject& instance = effect->Instantiate(centre.Position(), Quat(1, 0, 0, 0));
    // Taken from the view's size at this moment and not followed afterwards: a view at scale 2
    // gives an effect at 1.5.
    instance.SetLocalScale(view->Self().LocalScale() * 0.75f);
    // Holds the instance for DestroySelectFruitEffectSystem and also keeps the fruit out of this
    // filter, so it gets one highlight.
    world.Add<DisplayGrowthFruitComponent>(fruit, {&instance});
  }
}

// Settles each request in one run: either the inventory takes the fruit, or a message is shown and
// the fruit stays as it was. The request is removed in both cases, so a refusal is reported once
// per request and not every frame.
void CropFruitRequestHandlerSystem::Run(ecs::World& world) {
  for (Entity fruit :
       world.Filter<FruitComponent, GrowCompletedTag, CropSelfRequestComponent>().Exclude<DeleteEntityTag>()) {
    const FruitDescription& description = *world.Get<FruitComponent>(fruit).Description;
    const float weight = world.Get<WeightComponent>(fruit).Current;
    if (context.inventory &&
        context.inventory->TryAddItem(description.Id(), description.Type(), 1, weight, false, false)) {
      Vec3 position = WorldPositionOf(world, fruit).value_or(Vec3(0));
      if (FruitViewComponent* view = world.Find<FruitViewComponent>(fruit); view && view->Fruit) {
        const Entity plant = world.ParentOf(fruit);
        SeedViewComponent* plantView = plant >= 0 ? world.Find<SeedViewComponent>(plant) : nullptr;
        // Gets the view off the plant before its jump. The plant is asked to unlink the branch
        // recorded when the view was made; without a plant view, or when it refuses, the view is
        // unparented directly.
        if (!plantView || !plantView->View || !plantView->View->Unlink(view->IndexBranch)) {
          view->Fruit->Self().SetParent(nullptr);
        }
        position = view->Fruit->Self().Position();
      }
      // CropTag beside DeleteEntityTag keeps DestroyFruitViewSystem from taking the view at once,
      // which leaves time for the jump.
      world.Add<CropTag>(fruit);
      context.OnFruitCropSignal.Invoke(description.Id(), position);
      world.Add<DeleteEntityTag>(fruit);
    } else {
      context.ShowMessageSignal.Invoke(context.gardenSettings ? context.gardenSettings->NoItemsInInventoryMessage()
                                                              : std::string());
    }
    world.Remove<CropSelfRequestComponent>(fruit);
  }
}

void CreateSeedViewSystem::Run(ecs::World& world) {
  for (Entity plant :
       world.Filter<SeedComponent, PositionComponent>().Exclude<SeedViewComponent, DeleteEntityTag>().Kept()) {
    const Template* shape = world.Get<SeedComponent>(plant).Description->ItemTemplate();
    if (!shape) continue;
    const Quat turn = Euler(Vec3(0, Random().Range(0.0f, 360.0f), 0));
    SceneObject& object = shape->Instantiate(world.Get<PositionComponent>(plant).Position, turn);
    object.SetLocalScale(Vec3(0));
    // The new view starts at zero size. A mark left from an earlier view would make the step
    // system pass it over, and it would stay at zero.
    if (world.Has<GrownSizeTag>(plant)) world.Remove<GrownSizeTag>(plant);
    PlantView* view = object.Get<PlantView>();
    if (view) {
      view->SetEntity(world, world.RefTo(plant));
    }
    // Added even when the object has no PlantView, or the plant would be instantiated again each
    // frame. Readers of View must therefore check it for null.
    world.Add<SeedViewComponent>(plant, {view});
  }
}

void RemoveCropFruitFromSeedSystem::Run(ecs::World& world) {
  // Only a plant that lost a fruit has anything to take off its list. A cropped fruit stays the plant's child until it
  // is taken off, and marks the plant each frame until then, also while the plant grows again (restored) and is
  // passed over.
  for (Entity fruit : world.Filter<CropTag>()) {
    if (const Entity plant = world.ParentOf(fruit); plant >= 0) AddOnce<FruitsChangedTag>(world, plant);
  }
  for (Entity plant : world.Filter<SeedComponent, GrowCompletedTag, FruitsChangedTag>().Exclude<NoFruitsLeftTag>()) {
    world.Remove<FruitsChangedTag>(plant);
    SeedComponent& seed = world.Get<SeedComponent>(plant);
    if (seed.Fruits.empty()) continue;
    // Walked from the back, so an erase does not shift the entries still to be looked at.
    // References that no longer resolve are dropped without counting as cropped.
    for (size_t i = seed.Fruits.size(); i-- > 0;) {
      const std::optional<Entity> fruit = world.Resolve(seed.Fruits[i]);
      if (fruit && !world.Has<CropTag>(*fruit)) continue;
      if (fruit) {
        seed.CropFruitCount += 1;
        world.SetParent(*fruit, -1);
      }
      seed.Fruits.erase(seed.Fruits.begin() + static_cast<ptrdiff_t>(i));
      // A place is free again, so AutoPlantFruitSystem must be able to see this plant.
      if (world.Has<FullStockTag>(plant)) world.Remove<FullStockTag>(plant);
    }
    const int limit = seed.Description->MaxFruitsToGrow;
    // A limit of 0 or less means no limit. With a limit of 5, the fifth cropped fruit sets the
    // tag, which stops planting and has DeleteSeedWithoutFruitsSystem retire the plant.
    if (limit > 0 && seed.CropFruitCount >= limit) {
      world.Add<NoFruitsLeftTag>(plant);
      DebugDispatcher::Log("Не выращиваем на этом кусте, собрано максимальное количество", kSender);
    }
  }
}

void DeleteSeedWithoutFruitsSystem::Run(ecs::World& world) {
  for (Entity plant : world.Filter<SeedComponent, NoFruitsLeftTag, GrowCompletedTag>().Exclude<DeleteEntityTag>()) {
    Retire(world, plant);
    // The fruits still on it go with it, views and highlights included.
    for (const EntityRef& ref : world.Get<SeedComponent>(plant).Fruits) {
      if (const std::optional<Entity> fruit = world.Resolve(ref)) AddOnce<DeleteEntityTag>(world, *fruit);
    }
  }
}

void AutoPlantFruitSystem::Run(ecs::World& world) {
  for (Entity plant : world.Filter<SeedComponent, GrowCompletedTag>()
                          .Exclude<NoFruitsLeftTag, DeleteEntityTag, FullStockTag>()
                          .Kept()) {
    SeedComponent& seed = world.Get<SeedComponent>(plant);
    const auto held = static_cast<int>(seed.Fruits.size());
    // A full plant is tagged so that it is not checked each frame; RemoveCropFruitFromSeedSystem
    // takes the tag off when a fruit leaves the list.
    if (held >= seed.MaxStockFruits) {
      world.Add<FullStockTag>(plant);
      continue;
    }
    // Passes on the number of free places: 1 when 4 fruits are allowed and 3 are held. If the
    // picks do not fill the plant, it has no FullStockTag and comes round again on the next run.
    const std::vector<int> ids =
        context.lootPicker->PickIdsByChance(seed.Description->Fruits, seed.MaxStockFruits - held);
    const GardenServiceDescription* service = nullptr;
    for (int id : ids) {
      const FruitDescription* description = context.library->FindFruitDescription(id);
      if (!description) continue;
      if (!service) service = &context.library->GetGardenServiceDescription(GardenServiceDescription::kGardenServiceId);
      const Entity fruit = context.builder->CreateFruit(*description);
      world.Add<DelayComponent>(fruit, {service->GetDelayGrowFruits(), 0});
      world.SetParent(fruit, plant);
      // Looked up again because the new fruit and its components were added after `seed` was
      // taken.
      SeedComponent& owner = world.Get<SeedComponent>(plant);
      owner.Fruits.push_back(world.RefTo(fruit));
      owner.FruitsGrownCount += 1;
    }
  }
}

void CreateFruitViewSystem::Run(ecs::World& world) {
  for (Entity fruit : world.Filter<FruitComponent>().Exclude<FruitViewComponent, DeleteEntityTag>().Kept()) {
    const Entity plant = world.ParentOf(fruit);
    const SeedViewComponent* plantView = plant >= 0 ? world.Find<SeedViewComponent>(plant) : nullptr;
    const Template* shape = world.Get<FruitComponent>(fruit).Description->ItemTemplate();
    // A fruit waits here, run after run, until its plant has a view to hang it on.
    if (!shape || !plantView || !plantView->View) continue;
    PlantView& branches = *plantView->View;
    int branch = -1;
    branches.TryGetFreeBranch(branch);
    SceneObject& object = shape->Instantiate();
    FruitView* view = object.Get<FruitView>();
    // The branch is recorded because the crop must later unlink the same one.
    world.Add<FruitViewComponent>(fruit, {view, branch, false});
    // While it had no view, a grown fruit may have been filed at its plant's position; it is filed
    // again at the view's.
    Unfile(world, {&fruit, 1});
    if (world.Has<GrownSizeTag>(fruit)) world.Remove<GrownSizeTag>(fruit);
    object.SetLocalScale(Vec3(0));
    object.SetLocalPosition(Vec3(0));
    object.SetLocalRotation(Euler(Vec3(0, Random().Range(0.0f, 360.0f), 0)));
    // With every branch taken the link is refused and the view hangs on nothing.
    branches.Link(branch, &object);
    if (view) {
      view->SetEntity(world, world.RefTo(fruit));
    }
  }
}

void AnimateFruitCropSystem::Run(ecs::World& world) {
  // The jump component is gone once the jump ends, so the two view tags are what keep a landed
  // fruit from being sent up a second time.
  for (Entity fruit :
       world.Filter<CropTag>().Exclude<JumpToTargetAnimationComponent, DestroyViewRequest, ViewDestroyedTag>()) {
    const FruitViewComponent* view = world.Find<FruitViewComponent>(fruit);
    if (!view || !view->Fruit) {
      // There is nothing to animate, but the request is still needed: DestroyFruitViewSystem
      // answers it with the ViewDestroyedTag that deletion waits for.
      world.Add<DestroyViewRequest>(fruit);
      continue;
    }
    // The fruit hops up and back down on the spot.
    const Vec3 start = view->Fruit->Self().Position();
    world.Add<JumpToTargetAnimationComponent>(fruit, {start, start, 0.6f, 0, 2});
    // Holds off DeleteEntitySystem until the jump is over.
    AddOnce<ViewBusyTag>(world, fruit);
  }
}

void AnimateJumpToTargetSystem::Run(ecs::World& world) {
  for (Entity fruit : world.Filter<JumpToTargetAnimationComponent>()) {
    AddOnce<ViewBusyTag>(world, fruit);
    JumpToTargetAnimationComponent& jump = world.Get<JumpToTargetAnimationComponent>(fruit);
    jump.TimeElapsed += context.deltaTime;
    // A duration of 0 or less counts as a finished jump, which also avoids dividing by it.
    const float t = jump.Duration > 0 ? std::clamp(jump.TimeElapsed / jump.Duration, 0.0f, 1.0f) : 1.0f;
    // The arc goes from 0 up to 1 at half time and back to 0, so a JumpHeight of 2 lifts the fruit
    // by 2 at t = 0.5.
    const float arc = std::sin(t * std::numbers::pi_v<float>);
    if (const FruitViewComponent* view = world.Find<FruitViewComponent>(fruit); view && view->Fruit) {
      SceneObject& object = view->Fruit->Self();
      object.SetPosition(jump.StartPosition + (jump.TargetPosition - jump.StartPosition) * t +
                         kUp * (arc * jump.JumpHeight));
      const WeightComponent* weight = world.Find<WeightComponent>(fruit);
      const float swell = Tuning(context).GetScaleJumpFactorAnimation(weight ? weight->Current : 0);
      // The size starts and ends at zero: the factor on `swell` is about 0.53 at t = 0.25, 0.5 at
      // t = 0.5 and about 0.18 at t = 0.75.
      object.SetLocalScale(Vec3((1 - t) * arc * swell));
    }
    if (t >= 1) {
      world.Remove<JumpToTargetAnimationComponent>(fruit);
      world.Remove<ViewBusyTag>(fruit);
      AddOnce<DestroyViewRequest>(world, fruit);
    }
  }
}

void DestroySeedViewSystem::Run(ecs::World& world) {
  for (Entity plant : world.Filter<SeedComponent, DestroyViewRequest>()) {
    if (SeedViewComponent* view = world.Find<SeedViewComponent>(plant)) {
      if (view->View) view->View->Self().Destroy();
      world.Remove<SeedViewComponent>(plant);
      Unfile(world, world.ChildrenOf(plant));
    }
    world.Remove<DestroyViewRequest>(plant);
    // Set even when the plant had no view, because DeleteEntitySystem deletes nothing without this
    // tag.
    AddOnce<ViewDestroyedTag>(world, plant);
  }
}

void DestroyFruitViewSystem::Run(ecs::World& world) {
  // A fruit deleted by any road loses its view: cropped ones after their jump, the others at once.
  for (Entity fruit : world.Filter<FruitComponent, DeleteEntityTag>().Exclude<CropTag, ViewDestroyedTag>()) {
    AddOnce<DestroyViewRequest>(world, fruit);
  }
  for (Entity fruit : world.Filter<FruitComponent, DestroyViewRequest>()) {
    if (FruitViewComponent* view = world.Find<FruitViewComponent>(fruit)) {
      if (view->Fruit) view->Fruit->Self().Destroy();
      world.Remove<FruitViewComponent>(fruit);
      Unfile(world, {&fruit, 1});
    }
    world.Remove<DestroyViewRequest>(fruit);
    AddOnce<ViewDestroyedTag>(world, fruit);
  }
}

void DestroySelectFruitEffectSystem::Run(ecs::World& world) {
  const auto destroy = [&world](Entity fruit) {
    if (SceneObject* effect = world.Get<DisplayGrowthFruitComponent>(fruit).EffectInstance) effect->Destroy();
    world.Remove<DisplayGrowthFruitComponent>(fruit);
  };
  // Walked from the few fruits that go, not from every highlight.
  for (Entity fruit : world.Filter<DisplayGrowthFruitComponent, DeleteEntityTag>()) destroy(fruit);
  // A cropped fruit marked for deletion lost its component in the walk above, so its effect is not
  // destroyed twice.
  for (Entity fruit : world.Filter<DisplayGrowthFruitComponent, CropTag>()) destroy(fruit);
}

// An entity goes only when it is marked for deletion, its view is reported gone and no jump holds
// it busy. Leaving out any one of these steps keeps it in the world.
void DeleteEntitySystem::Run(ecs::World& world) {
  for (Entity entity : world.Filter<DeleteEntityTag, ViewDestroyedTag>().Exclude<ViewBusyTag>()) world.Delete(entity);
}

void AutoSaveGardenSystem::Init(ecs::World&) {
  // Without game settings the interval keeps the value it already has.
  if (context.gameSettings) interval = context.gameSettings->SaveIntervalTime;
}

void AutoSaveGardenSystem::Run(ecs::World&) {
  timer += context.deltaTime;
  if (timer < interval) return;
  // Time beyond the interval is dropped, so saves come at least one interval apart and not on a
  // fixed beat: with an interval of 10, a save at 10.3 puts the next one at 20.3 or later.
  timer = 0;
  // The document's save refreshes the garden's text first (EcsStartup::RefreshSave).
  SaveSystem::Instance().Save();
  DebugDispatcher::Log(fmt::format("Garden Saved{}", context.saveData.Seeds.size()), kSender);
}

}  // namespace garden
