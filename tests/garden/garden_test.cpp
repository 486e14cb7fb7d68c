/*
 * Drives the garden's entity systems frame by frame with hand-made descriptions, and checks
 * growth, cropping, deletion, saving and restoring. The fixture registers the services that the
 * garden uses; a test then calls Init, adds plants or bare entities, and advances time with
 * Frames. Tests of a relaunch save, destroy the garden, relaunch the game, provide the services
 * again and start a second EcsStartup, so nothing but the save document carries the garden over.
 * The last tests call the loot picker, the readers of saved texts and the library's loading
 * directly.
 */
#include <nlohmann/json.hpp>

#include "framework/services/service_locator.h"
#include "garden/ecs/garden_world.h"
#include "garden/ecs/systems/systems.h"
#include "support/test_game.h"

namespace garden {
namespace {

using tests::TestGame;

/// A launched game with a garden of one seed kind (two fruits at once, three crops in all) and one fruit kind.
class GardenTest : public ::testing::Test {
 protected:
  GardenTest() { Provide(); }

  // Runs in the constructor and again after a relaunch. The library and the inventory are made
  // anew, so items collected before are not carried over, while the descriptions are fixture
  // members that just receive the same values again.
  void Provide() {
    seedId.SetName("TestSeed");
    fruitId.SetName("TestFruit");
    serviceId.SetName("GardenService");
    seedContainer.description._identifier = &seedId;
    // Equal limits leave no randomness in the growth time, so tests can count frames: 60 s at 0.1
    // s a frame is 600 frames.
    seedContainer.description.MinGrowTime = seedContainer.description.MaxGrowTime = 60;
    seedContainer.description.FruitsPerGrowthCycle = 2;
    seedContainer.description.MaxFruitsToGrow = 3;
    seedContainer.description.Fruits = {{&fruitId, 1}};
    fruitContainer.description._identifier = &fruitId;
    fruitContainer.description.MinGrowTime = fruitContainer.description.MaxGrowTime = 5;
    serviceContainer.description._identifier = &serviceId;
    library = std::make_shared<DescriptionsLibrary>();
    library->Descriptions = {&seedContainer, &fruitContainer, &serviceContainer};
    library->Init();
    ServiceLocator::SetService(library);
    // The template argument names the interface, since the type deduced from the pointer would be
    // the concrete class.
    ServiceLocator::SetService<ILootPicker>(std::make_shared<LootPicker>());
    ServiceLocator::SetService<IGardenEntityBuilder>(std::make_shared<GardenEntityBuilder>());
    inventory = std::make_shared<PlayerInventory>(nullptr);
    ServiceLocator::SetService(inventory);
  }

  ecs::World& World() { return *garden.World(); }
  const SeedDescription& Seed() const { return seedContainer.description; }
  // Goes through the builder in the garden's context, so the tests call Init before it.
  Entity Plant() { return garden.Context().builder->CreateSeed(Seed(), Vec3(1, 0, 2)); }
  // Copies the matches into a vector, so a test can add or remove components and run frames
  // afterwards without holding an iterator into a live filter.
  std::vector<Entity> All(auto filter) {
    std::vector<Entity> found;
    for (Entity e : filter) found.push_back(e);
    return found;
  }
  std::vector<Entity> Fruits() { return All(World().Filter<FruitComponent>()); }
  // Steps the fixture's own garden and no other: a test that starts a second EcsStartup has to
  // call UpdateLoop on that one itself.
  void Frames(int count, float seconds = 0.1f) {
    for (int i = 0; i < count; ++i) garden.UpdateLoop(seconds);
  }
  std::string SavedText() {
    std::string text;
    SaveSystem::Instance().TryGetString(SaveSystem::GARDEN_SAVE_KEY, text);
    return text;
  }

  /// Gives the plant and the fruit their views and ripe fruits their highlight: a plant of three branches, and a fruit
  /// whose centre lies off its origin.
  void WithViews() {
    // These pointers lead to assets of the current launch, so a test that relaunches the game must
    // call this again before its new garden makes views.
    seedContainer.description._plantTemplate = &game.GetAsset<Template>("TestPlantView");
    fruitContainer.description._template = &game.GetAsset<Template>("TestFruitView");
    // The game owns the settings asset, so the shared pointer gets a deleter that does nothing;
    // the default one would delete an object it does not own.
    ServiceLocator::SetService(
        std::shared_ptr<GardenSettings>(&game.GetAsset<GardenSettings>("TestGardenSettings"), [](GardenSettings*) {}));
  }

  // Launched before the constructor's body runs, as the first member. Three branches for a stock
  // of two fruits let the view test demand a separate branch for each fruit.
  TestGame game{R"(
assets:
  - { type: GardenSettings, name: TestGardenSettings, selectGrowthFruitEffect: TestGlow }
templates:
  - name: TestPlantView
    components: [PlantView: { _branches: [./B0, ./B1, ./B2] }]
    children:
      - { name: B0, position: [0.3, 0.5, 0] }
      - { name: B1, position: [-0.3, 0.6, 0] }
      - { name: B2, position: [0, 0.7, 0.3] }
  - name: TestFruitView
    components: [FruitView: { CenterPoint: ./Centre }]
    children: [{ name: Centre, position: [0, 0.05, 0] }]
  - { name: TestGlow }
objects: [{ name: Anchor }]
)"};
  ItemIdentifier seedId, fruitId;
  ServiceIdentifier serviceId;
  SeedDescriptionContainer seedContainer;
  FruitDescriptionContainer fruitContainer;
  GardenServiceDescriptionContainer serviceContainer;
  std::shared_ptr<DescriptionsLibrary> library;
  std::shared_ptr<PlayerInventory> inventory;
  // Declared last, so it is destroyed first, while the descriptions and the game that its entities
  // point to still exist.
  EcsStartup garden;
};

TEST_F(GardenTest, APlantGrowsBearsAndRetiresAfterItsLastCrop) {
  garden.Init();
  const Entity plant = Plant();
  Frames(1);
  ASSERT_TRUE(World().Has<GrowComponent>(plant)) << "growth starts in the next run";
  // 600 frames of 0.1 s make up the 60 s of growth, after the one frame that started it.
  Frames(600);
  ASSERT_TRUE(World().Has<GrowCompletedTag>(plant));
  ASSERT_EQ(Fruits().size(), 2u) << "topped up to the stock";
  // 150 frames are 15 s, just above the longest wait of 9 + 5 = 14 s, so a ripe fruit is sure to
  // be there whatever delay was drawn.
  Frames(150);  // delay of at most 9 s, then 5 s of growth

  for (int crop = 0; crop < 3; ++crop) {
    // A cropped fruit stays in the world until its view is gone, so without the exclusion the loop
    // could ask for the same fruit twice.
    const std::vector<Entity> ripe = All(World().Filter<FruitComponent, GrowCompletedTag>().Exclude<CropTag>());
    ASSERT_FALSE(ripe.empty()) << "crop " << crop;
    World().Add<CropSelfRequestComponent>(ripe.front());
    Frames(1);
    // No waiting after the third crop: the plant has to be gone after that single frame, which a
    // longer run could not show.
    if (crop < 2) Frames(150);
  }
  EXPECT_FALSE(World().IsAlive(plant)) << "the crop that reaches the limit retires the plant in the same frame";
  // The Russian text says that the bush grows no more because the maximum number has been
  // collected; the limit here is three.
  EXPECT_THAT(game.log, ::testing::Contains(
                            ::testing::HasSubstr("Не выращиваем на этом кусте, собрано максимальное количество")));
  // 1 + 3 = 4 also shows that fruits of one kind do not share an entry in the inventory.
  EXPECT_EQ(inventory->Items().size(), 4u) << "the shovel and three fruits";
  Frames(10);
  EXPECT_TRUE(Fruits().empty()) << "the cropped fruit is deleted once its view is gone, the rest with the plant";
}

TEST_F(GardenTest, ACroppedFruitHopsOnTheSpotAndShrinksAway) {
  garden.Init();
  SceneObject& player = Scene::Current().Create("Player");
  // The player stands well off the fruit in both x and z, so a hop that flew towards the player
  // would show in the checks on those axes.
  player.SetPosition({6, 0, -4});
  World().Add<PlayerComponent>(World().Create(), {&player});
  SceneObject& shown = Scene::Current().Create("Fruit");
  const Vec3 start{1, 1.5f, 2};
  shown.SetPosition(start);
  const Entity fruit = World().Create();
  World().Add<FruitViewComponent>(fruit, {&shown.Add<FruitView>(), -1, true});
  World().Add<WeightComponent>(fruit, {2, 2});
  // Puts the fruit straight into the state after a crop, without growing it. The unary plus turns
  // each captureless lambda into a function pointer, because the braced list needs elements of one
  // type and every lambda has its own.
  for (auto add : {+[](ecs::World& w, Entity e) { w.Add<GrowCompletedTag>(e); },
                   +[](ecs::World& w, Entity e) { w.Add<CropTag>(e); },
                   +[](ecs::World& w, Entity e) { w.Add<DeleteEntityTag>(e); }}) {
    add(World(), fruit);
  }
  Frames(1, 0.15f);  // the hop starts, and a quarter of its 0.6 s pass
  const Vec3 rising = shown.Position();
  Frames(1, 0.15f);
  const Vec3 top = shown.Position();
  for (const Vec3& at : {rising, top}) {
    EXPECT_NEAR(at.x, start.x, 1e-4f) << "wherever the player stands";
    EXPECT_NEAR(at.z, start.z, 1e-4f);
  }
  // The height follows a half sine: 0.15 s of 0.6 s is a quarter of the hop, so the rise is 2 *
  // sin(pi / 4), about 1.41. At 0.3 s the sine is 1 and the rise is the full 2.
  EXPECT_NEAR(rising.y, start.y + 2 * std::sin(std::numbers::pi_v<float> / 4), 1e-3f);
  EXPECT_NEAR(top.y, start.y + 2, 1e-3f) << "two units up at the middle of the hop";
  EXPECT_NEAR(shown.LocalScale().x, 0.45f, 1e-3f) << "half shrunk at the top, from a 2 kg fruit's swell of 0.9";
}

TEST_F(GardenTest, AGrownFruitsViewTakesItsGrownSizeOnceAndIsLeftAloneAfter) {
  garden.Init();
  SceneObject& shown = Scene::Current().Create("Fruit");
  const Entity fruit = World().Create();
  World().Add<FruitComponent>(fruit, {&fruitContainer.description});
  World().Add<FruitViewComponent>(fruit, {&shown.Add<FruitView>(), -1, false});
  World().Add<WeightComponent>(fruit, {2, 2});
  World().Add<GrowCompletedTag>(fruit);
  Frames(1);
  const float grown = serviceContainer.description.GetScaleByWeight(2);
  EXPECT_NEAR(shown.LocalScale().x, grown, 1e-6f);
  // The scale alone cannot tell a view left alone from one set to the same size every frame, so
  // the pose version is compared across the next five frames.
  const uint32_t pose = shown.PoseVersion();
  Frames(5);
  EXPECT_EQ(shown.PoseVersion(), pose) << "not moved again, nor what hangs on it";
  EXPECT_NEAR(shown.LocalScale().x, grown, 1e-6f);
}

TEST_F(GardenTest, ADeletedEntityWaitsForItsViewAndForNoBusyView) {
  garden.Init();
  const Entity plant = Plant();
  // Deletion waits for two things, the view being destroyed and the view not being busy. All three
  // marks are set at once, so the first frame meets the first condition and not the second.
  World().Add<DeleteEntityTag>(plant);
  World().Add<ViewBusyTag>(plant);
  World().Add<DestroyViewRequest>(plant);
  Frames(1);
  EXPECT_TRUE(World().Has<ViewDestroyedTag>(plant));
  EXPECT_TRUE(World().IsAlive(plant)) << "a busy view holds the entity";
  World().Remove<ViewBusyTag>(plant);
  Frames(1);
  EXPECT_FALSE(World().IsAlive(plant));
}

TEST_F(GardenTest, TheShovelRemovesAPlantWithItsFruitsAndTapEventsLastOneFrame) {
  garden.Init();
  const Entity plant = Plant();
  // 70 s: the 60 s of growth and enough after it for the two fruits to exist. They need not be
  // ripe for the plant to be dug up.
  Frames(700);
  ASSERT_EQ(Fruits().size(), 2u);
  // Slot 0 of a new inventory holds the shovel; the equipped item decides what the tap below does.
  inventory->Equip(0);
  PlantView view;
  // The view is not part of any scene here. The tap carries just the view, so this link is how the
  // plant is found from it.
  view.SetEntity(World(), World().RefTo(plant));
  const Entity tap = World().Create();
  World().Add<ClickPlantInputEvent>(tap, {&view});
  Frames(1);
  EXPECT_FALSE(World().Has<ClickPlantInputEvent>(tap));
  EXPECT_FALSE(World().IsAlive(plant));
  EXPECT_TRUE(Fruits().empty());
}

TEST_F(GardenTest, AFruitMadeAtStepNineteenIsDelayedAndGrowsAfterIt) {
  garden.Init();
  const Entity plant = Plant();
  // One frame to start growing and 600 to finish, so the fruits have just been made and their
  // delays are still near the values drawn.
  Frames(601);
  const std::vector<Entity> fruits = Fruits();
  ASSERT_EQ(fruits.size(), 2u);
  for (Entity fruit : fruits) {
    const float delay = World().Get<DelayComponent>(fruit).Delay;
    EXPECT_GE(delay, 4);
    EXPECT_LE(delay, 9);
    EXPECT_EQ(World().ParentOf(fruit), plant);
  }
  // 3 s is less than the shortest delay of 4 s, so neither fruit may have gained weight yet,
  // whichever delay it drew.
  Frames(30);
  for (Entity fruit : fruits) EXPECT_EQ(World().Get<WeightComponent>(fruit).Current, 0) << "still waiting";
}

TEST_F(GardenTest, ARestoredGardenIsCreditedTheTimeItWasClosed) {
  garden.Init();
  Plant();
  Frames(601);
  // 15 s more ripen both fruits before the save, so the document holds a finished plant with
  // finished fruits.
  Frames(150);
  SaveSystem::Instance().Save();
  const std::string text = SavedText();
  EXPECT_THAT(text, ::testing::HasSubstr(R"("ElapsedGrowthTime":0.0)")) << "a grown plant saves 0";
  garden.Destroy();
  // The relaunch puts the clock 3600 s ahead, far beyond the 60 s that the plant needs.
  game.Relaunch(3600);
  Provide();
  EcsStartup again;
  again.Init();
  ecs::World& world = *again.World();
  std::vector<Entity> plants = All(world.Filter<SeedComponent>());
  ASSERT_EQ(plants.size(), 1u);
  EXPECT_TRUE(world.Has<GrowComponent>(plants[0])) << "a restored finished plant grows again";
  EXPECT_EQ(world.Get<GrowComponent>(plants[0]).TotalGrowTime, 60);
  // A frame of 0.01 s could not finish 60 s of growth, so the completion must come from the time
  // credited for the absence.
  again.UpdateLoop(0.01f);
  EXPECT_TRUE(world.Has<GrowCompletedTag>(plants[0])) << "an hour away completes it";
  EXPECT_EQ(All(world.Filter<FruitComponent, GrowCompletedTag>()).size(), 2u);
  EXPECT_TRUE(world.Filter<DelayComponent>().begin() == world.Filter<DelayComponent>().end())
      << "restored fruits have no delay";
}

// What a player sees of the garden comes back from a relaunch as it was in play: each plant at the size of its weight,
// each fruit hanging from a branch of its own at the size of its weight, and a highlight on each ripe fruit, at its
// centre and three quarters of its size.
TEST_F(GardenTest, TheViewsLookTheSameInPlayAndAfterARelaunch) {
  // Takes the world as a parameter because the garden before the relaunch and the one after it are
  // different worlds. A failed ASSERT leaves just this lambda, and the trace says which of the two
  // calls it was.
  const auto expectAsGrown = [this](ecs::World& world, std::string_view when) {
    SCOPED_TRACE(when);
    const GardenServiceDescription& tuning = serviceContainer.description;
    const std::vector<Entity> plants = All(world.Filter<SeedComponent, GrowCompletedTag>());
    ASSERT_EQ(plants.size(), 1u);
    const PlantView* plant = world.Get<SeedViewComponent>(plants[0]).View;
    ASSERT_NE(plant, nullptr);
    EXPECT_FLOAT_EQ(plant->Self().LocalScale().x,
                    tuning.GetScaleByWeight(world.Get<WeightComponent>(plants[0]).Current));
    const std::vector<Entity> ripe = All(world.Filter<FruitComponent, GrowCompletedTag>());
    ASSERT_EQ(ripe.size(), 2u);
    std::set<int> branches;
    for (Entity fruit : ripe) {
      const FruitViewComponent& shown = world.Get<FruitViewComponent>(fruit);
      ASSERT_NE(shown.Fruit, nullptr);
      const SceneObject& view = shown.Fruit->Self();
      branches.insert(shown.IndexBranch);
      // Parent and local position together place the fruit: hung on the branch of its recorded
      // index, with no offset from it.
      EXPECT_EQ(view.Parent(), plant->GetBranch(shown.IndexBranch)) << "on its branch";
      EXPECT_EQ(view.LocalPosition(), Vec3(0));
      EXPECT_FLOAT_EQ(view.LocalScale().x, tuning.GetScaleByWeight(world.Get<WeightComponent>(fruit).Current));
      const DisplayGrowthFruitComponent* highlight = world.Find<DisplayGrowthFruitComponent>(fruit);
      ASSERT_TRUE(highlight && highlight->EffectInstance) << "a ripe fruit is highlighted";
      // Placed in the frame in which the fruit ripened, when its view may have been a step short of its full size.
      EXPECT_LT(Distance(highlight->EffectInstance->Position(), shown.Fruit->CenterPoint->Position()), 0.01f);
      // The tolerance is 4% of the fruit's size, to allow for a highlight that was sized from a
      // view one step short of full growth.
      EXPECT_NEAR(highlight->EffectInstance->LocalScale().x, view.LocalScale().x * 0.75f, view.LocalScale().x * 0.04f);
    }
    // The set drops repeated indices, so two entries for two fruits mean that they do not share a
    // branch.
    EXPECT_EQ(branches.size(), 2u) << "a branch each";
  };
  WithViews();
  garden.Init();
  Plant();
  // 601 frames grow the plant, and the other 150 cover the longest delay and the ripening of its
  // fruits.
  Frames(751);
  expectAsGrown(World(), "in play");
  SaveSystem::Instance().Save();
  garden.Destroy();
  game.Relaunch(3600);
  Provide();
  WithViews();
  EcsStartup again;
  again.Init();
  // The hour away completes the growth; the few frames let the systems that make and size the
  // views catch up.
  for (int i = 0; i < 3; ++i) again.UpdateLoop(0.1f);
  expectAsGrown(*again.World(), "after a relaunch");
  again.Destroy();
}

// Restored, a grown plant grows again, and its fruits ripen before it does: one cropped then is not counted, but its
// place on the plant is freed once the plant has grown, and a new fruit takes it.
TEST_F(GardenTest, AFruitCroppedFromARegrowingPlantMakesRoomOnceThePlantHasGrown) {
  garden.Init();
  Plant();
  Frames(751);
  SaveSystem::Instance().Save();
  garden.Destroy();
  // One second away is too short to finish the plant, unlike the hour in the other tests, and that
  // leaves a time in which its fruits are ripe and it is not.
  game.Relaunch(1);
  Provide();
  EcsStartup again;
  again.Init();
  ecs::World& world = *again.World();
  const Entity plant = All(world.Filter<SeedComponent>()).at(0);
  // With the second away this makes about 7 s: past the 5 s of a fruit and far below the 60 s of
  // the plant.
  for (int i = 0; i < 60; ++i) again.UpdateLoop(0.1f);
  ASSERT_FALSE(world.Has<GrowCompletedTag>(plant));
  const std::vector<Entity> ripe = All(world.Filter<FruitComponent, GrowCompletedTag>());
  ASSERT_EQ(ripe.size(), 2u);
  world.Add<CropSelfRequestComponent>(ripe[0]);
  for (int i = 0; i < 10; ++i) again.UpdateLoop(0.1f);
  ASSERT_FALSE(world.IsAlive(ripe[0])) << "cropped and gone";
  // Another 60 s takes the plant past the end of its growth and leaves it time to top up its
  // fruits.
  for (int i = 0; i < 600; ++i) again.UpdateLoop(0.1f);
  ASSERT_TRUE(world.Has<GrowCompletedTag>(plant));
  const SeedComponent& seed = world.Get<SeedComponent>(plant);
  EXPECT_EQ(seed.Fruits.size(), 2u) << "topped up again";
  // The count alone could be met by a reference to the cropped fruit still in the list, so each
  // entry must also lead to a living entity.
  EXPECT_TRUE(std::ranges::all_of(seed.Fruits, [&](EntityRef fruit) { return world.IsAlive(fruit); }));
  // The crop came while the plant was still growing, so it does not use up one of the three it may
  // give.
  EXPECT_EQ(seed.CropFruitCount, 0);
  again.Destroy();
}

// The crop reach finds a ripe fruit where it hangs now: one that ripened far from the player is found once the player
// comes, one carried off by its plant's growth is found where it went, and a cropped one is no longer found.
TEST_F(GardenTest, TheCropReachFindsARipeFruitWhereItHangsNow) {
  garden.Init();
  ecs::World& world = World();
  // Runs these two systems alone, in this order: the plant takes its size first, so the reach
  // check sees where the fruit hangs in the same run.
  ecs::Systems steps(world);
  steps.Add<AnimateSeedGrowthStepSystem>(garden.Context());
  steps.Add<CheckCropRaduisSystem>(garden.Context());
  const auto inReach = [&] {
    // Clears the tags of the run before, so the result holds just what this run has found. Each
    // call also counts as one frame for the plant's step.
    world.PoolOf<InCropRadiusTag>().Clear();
    steps.Run();
    return All(world.Filter<InCropRadiusTag>());
  };
  SceneObject& player = Scene::Current().Create("Player");
  world.Add<PlayerComponent>(world.Create(), {&player});
  // A plant whose view has yet to take its size, with a ripe fruit hanging 2 m out once it has.
  const float grown = serviceContainer.description.GetScaleByWeight(2);
  // The fruit's offset below is divided by this size, so a zero would make the placement
  // meaningless.
  ASSERT_GT(grown, 0);
  SceneObject& plantView = Scene::Current().Create("Plant");
  plantView.SetPosition({5, 0, 5});
  // At scale 0 every child lies at its parent's origin, so the fruit is at (5, 0, 5) until the
  // plant takes its size.
  plantView.SetLocalScale(Vec3(0));
  SceneObject& fruitView = Scene::Current().Create("Fruit", &plantView);
  // The parent's scale multiplies this offset: 2 / grown times grown is 2 m, which puts the fruit
  // at (7, 0, 5) once the plant has its size.
  fruitView.SetLocalPosition({2 / grown, 0, 0});
  const Entity plant = world.Create();
  world.Add<SeedComponent>(plant, {.Description = &seedContainer.description});
  world.Add<SeedViewComponent>(plant, {&plantView.Add<PlantView>()});
  world.Add<WeightComponent>(plant, {2, 2});
  world.Add<AnimateStepComponent>(plant, {1, 0, false});
  garden.Context().deltaTime = 0.5f;  // the plant's step comes in the second frame
  const Entity fruit = world.Create();
  world.Add<FruitComponent>(fruit, {&fruitContainer.description});
  world.Add<FruitViewComponent>(fruit, {&fruitView.Add<FruitView>(), -1, true});
  world.Add<GrowCompletedTag>(fruit);
  world.SetParent(fruit, plant);

  player.SetPosition({5, 0, -20});
  EXPECT_THAT(inReach(), ::testing::IsEmpty()) << "far away";
  // The player is 0.5 m from the plant's foot, where the fruit was a frame ago, and 1.5 m from
  // where it hangs now. A position remembered from ripening would give a false match here.
  player.SetPosition({5.5f, 0, 5});
  EXPECT_THAT(inReach(), ::testing::IsEmpty()) << "the plant takes its size, and the fruit no longer hangs at its foot";
  // Now the fruit is 0.2 m away in x and 0.3 m in z, about 0.36 m in all, which is within reach.
  player.SetPosition({7.2f, 0, 5.3f});
  EXPECT_THAT(inReach(), ::testing::ElementsAre(fruit));
  world.Add<CropTag>(fruit);
  EXPECT_THAT(inReach(), ::testing::IsEmpty());
}

TEST_F(GardenTest, AClockSetBackCreditsNothing) {
  garden.Init();
  const Entity plant = Plant();
  // Planted an hour in the future, as after the clock was turned back. The time away would be
  // negative, and the growth must be the frame's own 0.5 s and nothing less.
  World().Get<PlantedAtComponent>(plant).Timestamp = DateTime::Now().AddSeconds(3600).ticks;
  Frames(1, 0.5f);
  EXPECT_FLOAT_EQ(World().Get<GrowComponent>(plant).CurrentGrowTime, 0.5f);
}

TEST_F(GardenTest, ASaveElsewhereStoresTheCurrentGarden) {
  garden.Init();
  Plant();
  Frames(1);
  // The save is asked of the save system and not of the garden, so the garden has to put its text
  // into the document while that save runs, without starting another.
  SaveSystem::Instance().Save();
  EXPECT_THAT(SavedText(), ::testing::HasSubstr(fmt::format(R"("Id":{})", Seed().Id())));
  EXPECT_EQ(SaveSystem::Instance().SavesCount, 1) << "no extra save";
}

TEST_F(GardenTest, DamagedGardenTextsAreKeptAndTheRestRestored) {
  struct Case {
    std::string text;
    size_t plants;
    std::string kept;
  };
  // Doubled braces are how fmt writes a single one. The plant itself is valid, but its fruit has
  // an id that no description has.
  const std::string good = fmt::format(R"({{"Id":{},"X":0,"Y":0,"Z":0,"ElapsedGrowthTime":1,"AtPlantedTime":0,)"
                                       R"("CurrentWeight":0,"TargetWeight":1,"Fruits":[{{"Id":77}}]}})",
                                       Seed().Id());
  // The first text is no JSON at all, so no plant survives. The second reads, but its first plant
  // has an unknown id. Its copy goes under the key ending in 2 because the first copy still holds
  // the plain key.
  for (const Case& c : {Case{"{not json", 0, "GARDEN_SAVE_KEY.bad"},
                        Case{R"({"Seeds":[{"Id":5}, )" + good + "]}", 1, "GARDEN_SAVE_KEY.bad.2"}}) {
    SaveSystem::Instance().SetString(SaveSystem::GARDEN_SAVE_KEY, c.text);
    EcsStartup startup;
    startup.Init();
    EXPECT_EQ(All(startup.World()->Filter<SeedComponent>()).size(), c.plants) << c.text;
    EXPECT_TRUE(All(startup.World()->Filter<FruitComponent>()).empty()) << "the unknown fruit is left out";
    std::string kept;
    EXPECT_TRUE(SaveSystem::Instance().TryGetString(c.kept, kept));
    EXPECT_EQ(kept, c.text);
    EXPECT_FALSE(game.TakeErrors().empty());
    startup.Destroy();
  }
}

// A bad plant or fruit is left out on its own, whatever is wrong with it: a member of the wrong type, a number out of
// its field's range, or one that the garden cannot use (a time before year 1, a place beyond any garden). The rest is
// restored, and each damaged text is kept, the first never overwritten by a later one.
TEST_F(GardenTest, ABadPlantOrFruitIsLeftOutAndTheRestRestored) {
  const std::string fruit = fmt::format(R"({{"Id":{},"Weight":0,"CurrentWeight":1,"TargetWeight":2,)"
                                        R"("ElapsedGrowthTime":1,"RequiredGrowthTime":5,"AtPlantedTime":0}})",
                                        fruitContainer.description.Id());
  // The change is appended after the regular members, so a member that it repeats, such as X,
  // appears twice and the later one is the one that must count.
  const auto plant = [&](std::string_view change, std::string_view fruits) {
    return fmt::format(R"({{"Id":{},"X":1,"Y":0,"Z":2,"ElapsedGrowthTime":1,"AtPlantedTime":0,"CurrentWeight":0,)"
                       R"("TargetWeight":1,"Fruits":[{}]{}}})",
                       Seed().Id(), fruits, change);
  };
  const std::string badFruit = fmt::format(R"({{"Id":{},"CurrentWeight":"x"}})", fruitContainer.description.Id());
  const std::string earliest = R"("AtPlantedTime":-9223372036854775808)";
  // Several values lie just past a limit: 2147483648 is one above the largest 32-bit int,
  // 9223372036854775808 one above the largest 64-bit one, and 1e39 is more than a float can hold.
  // By contrast 3e38 does fit a float and is refused as a place.
  const std::string text =
      fmt::format(R"({{"Seeds":[{},{},{},{},{},{},{},{},{},{},{},{},{}]}})", plant("", fruit),
                  plant(R"(,"X":"1.5")", fruit), plant(R"(,"Id":1e21)", ""), plant(R"(,"AtPlantedTime":1e30)", ""),
                  plant(R"(,"Id":2147483648)", ""), plant(R"(,"TargetWeight":1e39)", ""), plant(R"(,"Fruits":7)", ""),
                  plant("", badFruit + "," + fruit), plant("", R"({"Id":1,"AtPlantedTime":9223372036854775808})"),
                  plant("," + earliest, ""), plant(R"(,"X":3e38)", ""), plant(R"(,"Z":-20000)", ""),
                  plant("", fmt::format(R"({{"Id":{},{}}})", fruitContainer.description.Id(), earliest)));
  for (const std::string_view key : {"GARDEN_SAVE_KEY.bad", "GARDEN_SAVE_KEY.bad.2"}) {
    // The trailing space changes nothing for a JSON reader but makes the second text differ from
    // the first, so it has to be kept under a key of its own.
    SaveSystem::Instance().SetString(SaveSystem::GARDEN_SAVE_KEY, key.ends_with("2") ? text + " " : text);
    EcsStartup startup;
    startup.Init();
    EXPECT_EQ(All(startup.World()->Filter<SeedComponent>()).size(), 5u) << "the good plant, the one without its "
                                                                           "list of fruits and three with a bad fruit";
    // One fruit belongs to the good plant, the other to the plant whose list also holds a bad
    // fruit.
    EXPECT_EQ(All(startup.World()->Filter<FruitComponent>()).size(), 2u);
    std::string kept;
    EXPECT_TRUE(SaveSystem::Instance().TryGetString(std::string(key), kept));
    EXPECT_EQ(kept, key.ends_with("2") ? text + " " : text);
    // Of the 13 plants 8 are refused. Another 4 stay but lose a fruit or their list, and 8 + 4 =
    // 12 messages. The second pass expects 12 again, so taking the errors also empties them.
    EXPECT_EQ(game.TakeErrors().size(), 12u);
    startup.Destroy();
    // The input spells this member as 1, so finding 1.0 shows that the stored text has been
    // written anew from the restored garden and is no longer the damaged one.
    EXPECT_THAT(SavedText(), ::testing::HasSubstr(R"("X":1.0,)"));
  }
  std::string first;
  EXPECT_TRUE(SaveSystem::Instance().TryGetString("GARDEN_SAVE_KEY.bad", first) && first == text);
}

TEST(LootPicker, PassesOverChancesThatCannotBePicked) {
  TestGame game("objects: [{ name: Anchor }]");
  ItemIdentifier a, b, bad;
  a.SetName("A");
  b.SetName("B");
  bad.SetName("Bad");
  LootPicker picker;
  // The chances are relative weights. Without the three that cannot be used, 1 and 3 remain, so A
  // should come up in 1 / (1 + 3) = 0.25 of the picks.
  const std::vector<FruitLoot> loots{{&bad, std::nanf("")}, {&a, 1}, {&bad, -1}, {&b, 3}, {&bad, INFINITY}};
  const std::vector<int> ids = picker.PickIdsByChance(loots, 4000);
  ASSERT_EQ(ids.size(), 4000u);
  const auto as = std::ranges::count(ids, a.Id());
  // A and B together account for all 4000 picks, so the bad identifier was not picked once.
  EXPECT_EQ(as + std::ranges::count(ids, b.Id()), 4000);
  // Picks are random: the standard deviation of this share is about 0.007, so a margin of 0.04
  // makes a chance failure very unlikely.
  EXPECT_NEAR(static_cast<double>(as) / 4000, 0.25, 0.04);
  EXPECT_TRUE(picker.PickIdsByChance({{&bad, 0}}, 3).empty()) << "nothing to pick ends at once";
}

// The record is written as text directly: it must read as the JSON tree it stands for, number for number, whatever
// the values (fractions, whole numbers, large and small ones, and those that are not finite).
TEST(GardenSaveDataTest, TheWrittenRecordIsTheJsonOfItsFields) {
  GardenSaveData data;
  data.Seeds.push_back({7, 0.1f, -2, 1e-7f, 12.5f, 1'700'000'000'123, 3, 1e20f, {}});
  // A not-a-number stands in the elapsed time of this plant, and an infinity in the target weight
  // of its second fruit, to see how the writer treats values that JSON has no number for.
  data.Seeds.push_back({8, -11.5f, 0, 4, std::numeric_limits<float>::quiet_NaN(), 1, -2, 0.3333f, {}});
  data.Seeds.back().Fruits = {{2, 1.25f, 0, 5, 30, 60, 42},
                              {3, -0.f, 7, std::numeric_limits<float>::infinity(), 0, 1, 0}};
  const std::string text = data.ToJson();
  const nlohmann::ordered_json tree = nlohmann::ordered_json::parse(text);
  // The ordered tree keeps the members as they came, so the dump equals the text only if spacing
  // and the spelling of each number also match what the library writes.
  EXPECT_EQ(tree.dump(), text);
  std::vector<std::string> faults;
  const GardenSaveData back = GardenSaveData::FromJson(text, faults);
  EXPECT_THAT(faults, ::testing::IsEmpty());
  ASSERT_EQ(back.Seeds.size(), 2u);
  // Compared exactly and not within a margin: the digits written must be enough to give back the
  // very same float.
  EXPECT_EQ(back.Seeds[0].X, 0.1f);
  EXPECT_EQ(back.Seeds[0].Z, 1e-7f);
  EXPECT_EQ(back.Seeds[0].TargetWeight, 1e20f);
  EXPECT_EQ(back.Seeds[0].AtPlantedTime, 1'700'000'000'123);
  EXPECT_EQ(back.Seeds[1].TargetWeight, 0.3333f);
  ASSERT_EQ(back.Seeds[1].Fruits.size(), 2u);
  EXPECT_EQ(back.Seeds[1].Fruits[0].Weight, 1.25f);
  EXPECT_EQ(back.Seeds[1].Fruits[1].CurrentWeight, 7);
  // The value that is not a number was written as null, and the empty fault list above shows that
  // the reader accepts it.
  EXPECT_TRUE(tree["Seeds"][1]["ElapsedGrowthTime"].is_null());
}

// A value nested far deeper than the game ever writes is a damaged plant, fruit or slot: it is left out on its own,
// and its log line holds the start of its text, at any depth.
TEST(SavedTextsTest, ADeeplyNestedValueIsLeftOutOnItsOwn) {
  // 200,000 brackets each way: a reader or a destructor that called itself once per level could
  // run out of stack at this depth.
  constexpr size_t kDepth = 200'000;
  const std::string deep = std::string(kDepth, '[') + std::string(kDepth, ']');
  const std::string plant = R"({"Id":1,"X":1,"Fruits":[{"Id":2}]})";
  const std::string slot = R"({"Id":5,"TypeId":1738831283,"SlotId":0,"Count":1,"UnitWeight":0,"IsStackable":false})";
  struct Case {
    std::string text;
    size_t plants, fruits, slots;
  };
  // The deep value stands in turn for a whole plant, a plant's coordinate, a fruit, a whole slot
  // and a slot's id. In each case one sound neighbour has to survive.
  for (const Case& c :
       {Case{"{\"Seeds\":[" + deep + "," + plant + "]}", 1, 1, 0},
        Case{R"({"Seeds":[{"Id":1,"X":)" + deep + "}," + plant + "]}", 1, 1, 0},
        Case{R"({"Seeds":[{"Id":1,"Fruits":[)" + deep + R"(,{"Id":3}]}]})", 1, 1, 0},
        Case{"[" + deep + "," + slot + "]", 0, 0, 1}, Case{"[" + slot + R"(,{"Id":)" + deep + "}]", 0, 0, 1}}) {
    SCOPED_TRACE(c.text.substr(0, 40));
    std::vector<std::string> faults;
    // An expected slot count above zero marks the text as one of the bag; the others go to the
    // garden's reader.
    if (c.slots) {
      EXPECT_EQ(PlayerInventory::ReadSlots(c.text, faults).size(), c.slots);
    } else {
      const GardenSaveData data = GardenSaveData::FromJson(c.text, faults);
      ASSERT_EQ(data.Seeds.size(), c.plants);
      EXPECT_EQ(data.Seeds[0].Fruits.size(), c.fruits);
    }
    ASSERT_EQ(faults.size(), 1u);
    // The deep value has 400,000 characters, so a fault that quoted it whole would break this
    // bound by far.
    EXPECT_LT(faults[0].size(), 300u) << "a short start of the text";
  }
  std::vector<std::string> faults;
  // Here the damage is at the root: the garden gets an array where it writes an object, and the
  // bag an object where it writes an array. No part can be kept, so the readers throw.
  EXPECT_THROW(GardenSaveData::FromJson(deep, faults), std::runtime_error);
  EXPECT_THROW(PlayerInventory::ReadSlots("{\"a\":" + deep + "}", faults), std::runtime_error);
}

TEST(DescriptionsLibrary, ARecordOfAKindWithAnEarlierIdIsAContentError) {
  // The same id in two kinds is allowed; in one kind the second record could never be found.
  constexpr std::string_view kYaml = R"(
assets:
  - { type: ItemIdentifier, name: Spade }
  - { type: ItemTypeIdentifier, name: ToolType }
  - { type: ToolDescriptionContainer, name: SpadeTool, description: { _identifier: Spade, _itemTypeIdentifier: ToolType } }
  - { type: ItemDescriptionContainer, name: SpadeItem, description: { _identifier: Spade } }
  - { type: ToolDescriptionContainer, name: SpadeAgain, description: { _identifier: Spade, _itemTypeIdentifier: ToolType } }
  - type: DescriptionsLibraryContainer
    name: Library
    descriptionsLibrary: { Descriptions: [SpadeTool, SpadeItem, SpadeAgain] }
objects: [{ name: Anchor }]
)";
  try {
    // Loading happens in the constructor, so the failure on the next line is reached only if the
    // repeated record was accepted.
    TestGame game(kYaml);
    ADD_FAILURE() << "the library loaded";
  } catch (const ContentError& error) {
    // Exactly one fault is expected. SpadeItem shares the identifier too, but as another kind, and
    // must not be reported.
    EXPECT_THAT(error.faults, ::testing::ElementsAre(::testing::HasSubstr("SpadeAgain has the id of an earlier")));
  }
}

}  // namespace
}  // namespace garden
