#include "world/owned/owned_items.h"

#include "engine/camera/camera_rig.h"
#include "engine/tasks/task.h"
#include "framework/save/save_system.h"
#include "support/test_game.h"
#include "world/owned/camera_director.h"

namespace tests {
namespace {

using namespace world;

/// Two items, the red one owned from the start, a manager and a spawner in its parking bay.
constexpr std::string_view kParking = R"(
assets:
  - { type: ItemIdentifier, each: [RedCart, BlueCart] }
  - { type: AssetItemConfig, name: RedItem, identifierContainer: RedCart, itemTemplate: RedCartBody }
  - { type: AssetItemConfig, name: BlueItem, identifierContainer: BlueCart, itemTemplate: BlueCartBody }
  - { type: AssetItemCollection, name: Items, value: [RedItem, BlueItem] }
  - { type: OnSpawnAssetItemEvent, name: SpawnItem }
  - { type: AddItemToInventoryEvent, name: AddItem }
  - { type: VoidEventChannel, name: LoadFinished }
templates:
  - { name: RedCartBody, position: [-2, 0, 0] }
  - name: BlueCartBody
    position: [2, 0, 0]
    children: [{ name: Wheels, position: [0, 0.5, 3], components: [Rigidbody: { kinematic: true }] }]
  - { name: Puff }
objects:
  - name: Manager
    components:
      - InventoryPlayerManager:
          addItemToInventoryEvent: AddItem
          _onSpawnAssetItemEvent: SpawnItem
          sceneLoadFinished: LoadFinished
          itemCollection: Items
          startingItems: [RedCart]
  - name: Bay
    position: [10, 0, 0]
    components:
      - SceneSpawnerComponent: { _onSpawnAssetItemEvent: SpawnItem, container: ., effectSpawner: . }
      - EffectSpawnerComponent: { spawnParticleEffectTemplate: Puff, container: /Effects, timeToDestroy: 1 }
  - { name: Effects }
)";

class OwnedItemsTest : public ::testing::Test {
 protected:
  OwnedItemsTest() { StartUp(); }

  /// What the start-up and the scene loader do at each launch.
  void StartUp() {
    game.Get<InventoryPlayerManager>("Manager").Init();
    game.GetAsset<VoidEventChannel>("LoadFinished").Invoke();
    game.Frames();
  }
  [[nodiscard]] int Id(std::string_view name) const { return game.GetAsset<ItemIdentifier>(name).Id(); }
  /// The names of what stands in the bay, in order.
  [[nodiscard]] std::vector<std::string> Parked() const {
    std::vector<std::string> names;
    for (const SceneObject* child : game.Find("Bay").Children()) names.push_back(child->Name());
    return names;
  }
  [[nodiscard]] std::string Saved() const {
    std::string text = "(none)";
    (void)SaveSystem::Instance().TryGetString(InventoryPlayerManager::kSaveKey, text);
    return text;
  }

  TestGame game{kParking};
};

TEST_F(OwnedItemsTest, EachOwnedItemIsPlacedOnceAcrossLoadsAddsAndRelaunches) {
  using ::testing::ElementsAre;
  EXPECT_THAT(Parked(), ElementsAre("RedCartBody"));
  EXPECT_EQ(Saved(), std::to_string(Id("RedCart")));

  // A new item is placed at once and saved; one already owned is neither added nor placed again.
  AddItemToInventoryEvent& add = game.GetAsset<AddItemToInventoryEvent>("AddItem");
  add.Invoke(Id("BlueCart"));
  add.Invoke(Id("RedCart"));
  add.Invoke(Id("BlueCart"));
  EXPECT_THAT(Parked(), ElementsAre("RedCartBody", "BlueCartBody"));
  EXPECT_EQ(Saved(), fmt::format("{},{}", Id("RedCart"), Id("BlueCart")));
  EXPECT_EQ(game.Find("Bay/BlueCartBody").LocalPosition(), Vec3(0));
  // Its arrival puffs once, where its body stands.
  ASSERT_EQ(game.Find("Effects").Children().size(), 1u);
  EXPECT_EQ(game.Find("Effects").Children()[0]->Position(), game.Find("Bay/BlueCartBody/Wheels").Position());
  game.Wait(1.5f);
  EXPECT_TRUE(game.Find("Effects").Children().empty());
  EXPECT_EQ(std::ranges::count(game.log, fmt::format("Добавили итем в инвентарь{}", Id("BlueCart"))), 1);

  // Another load in the same launch leaves the bay as it is.
  game.GetAsset<VoidEventChannel>("LoadFinished").Invoke();
  EXPECT_THAT(Parked(), ElementsAre("RedCartBody", "BlueCartBody"));

  // After a relaunch the save decides, with one copy of each; the starting items are not added again.
  for (int launch = 0; launch < 2; ++launch) {
    game.Relaunch(60);
    StartUp();
    EXPECT_THAT(Parked(), ElementsAre("RedCartBody", "BlueCartBody")) << "launch " << launch;
    EXPECT_TRUE(game.Find("Effects").Children().empty()) << "an owned item arrives without a puff";
    EXPECT_THAT(game.Get<InventoryPlayerManager>("Manager").PlayerItems(), ElementsAre(Id("RedCart"), Id("BlueCart")));
    EXPECT_EQ(Saved(), fmt::format("{},{}", Id("RedCart"), Id("BlueCart")));
  }
}

// An item once owned stays owned: an add that comes before the launch's first load (the daily gifts grant again the
// cars whose flags they hold) joins the saved items instead of replacing them.
TEST_F(OwnedItemsTest, AnAddBeforeTheFirstLoadKeepsTheSavedItems) {
  game.GetAsset<AddItemToInventoryEvent>("AddItem").Invoke(Id("BlueCart"));
  game.Relaunch(60);
  game.Get<InventoryPlayerManager>("Manager").Init();
  game.GetAsset<AddItemToInventoryEvent>("AddItem").Invoke(Id("BlueCart"));
  game.GetAsset<VoidEventChannel>("LoadFinished").Invoke();
  EXPECT_EQ(Saved(), fmt::format("{},{}", Id("RedCart"), Id("BlueCart")));
  EXPECT_THAT(Parked(), ::testing::ElementsAre("RedCartBody", "BlueCartBody"));
}

TEST_F(OwnedItemsTest, AnUnknownIdIsLoggedAndNothingIsPlacedOrSaved) {
  game.GetAsset<AddItemToInventoryEvent>("AddItem").Invoke(4242);
  EXPECT_THAT(game.TakeErrors(), ::testing::ElementsAre(::testing::HasSubstr("4242")));
  EXPECT_THAT(Parked(), ::testing::ElementsAre("RedCartBody"));
  EXPECT_EQ(Saved(), std::to_string(Id("RedCart")));
}

TEST(HashSetConverterTest, TextsReadBackAndBadPiecesAreSkipped) {
  TestGame game("objects: [{ name: Empty }]");
  struct Case {
    std::string_view text;
    std::vector<int> ids;
    int errors;
  };
  for (const Case& c : {Case{"", {}, 0}, Case{"3,7,12", {3, 7, 12}, 0}, Case{" 3 ,, -7,", {3, -7}, 0},
                        Case{"3,x,3,9z", {3}, 2}, Case{"5,99999999999", {5}, 1}}) {
    EXPECT_EQ(HashSetConverter::StringToHashSet(c.text), c.ids) << c.text;
    EXPECT_EQ(game.TakeErrors().size(), static_cast<size_t>(c.errors)) << c.text;
    EXPECT_EQ(HashSetConverter::StringToHashSet(HashSetConverter::HashSetToString(c.ids)), c.ids) << c.text;
  }
  // Each bad piece is named with the reason it is no number.
  std::ignore = HashSetConverter::StringToHashSet("x,99999999999");
  EXPECT_THAT(game.TakeErrors(),
              ::testing::ElementsAre(
                  ::testing::EndsWith("Ошибка преобразования элемента: x, Input string was not in a correct format."),
                  ::testing::EndsWith("Ошибка преобразования элемента: 99999999999, Value was either too large or too "
                                      "small for an Int32.")));
}

/// A director with one point, for the red cart.
constexpr std::string_view kDirector = R"(
assets:
  - { type: ItemIdentifier, each: [RedCart, BlueCart] }
objects:
  - { name: GameplayCamera, components: [OrbitCamera: { target: RedPoint }] }
  - { name: RedPoint, position: [0, 3, 20], scale: [0.5, 1, 1] }
  - name: Director
    components:
      - CameraDirector:
          mainVirtualCamera: GameplayCamera
          virtualCamera: ./Camera
          points: [{ Identifier: RedCart, Point: RedPoint }]
    children:
      - { name: Camera, components: [OrbitCamera: { target: RedPoint }] }
)";

TEST(CameraDirectorTest, AMissingPointIsAWarningAndLeavesTheCamerasAlone) {
  TestGame game(kDirector);
  CameraDirector& director = game.Get<CameraDirector>("Director");
  VirtualCamera& gameplay = *director.mainVirtualCamera;
  VirtualCamera& flying = *director.virtualCamera;
  ASSERT_EQ(CameraDirector::Instance(), &director);
  ASSERT_TRUE(gameplay.IsEnabled());
  ASSERT_FALSE(flying.IsEnabled());

  bool arrived = true;
  const TaskHandle missing =
      RunTask(game.owner.Life(), director.GoTo(game.GetAsset<ItemIdentifier>("BlueCart").Id(), &arrived));
  game.Frames(3);
  EXPECT_FALSE(arrived);
  EXPECT_FALSE(missing.IsRunning());
  EXPECT_TRUE(gameplay.IsEnabled());
  EXPECT_FALSE(flying.IsEnabled());
  EXPECT_THAT(game.log, ::testing::Contains(::testing::HasSubstr("No Point By id")));

  // The point that is there takes the view, and Back gives it to the gameplay camera again.
  const TaskHandle present =
      RunTask(game.owner.Life(), director.GoTo(game.GetAsset<ItemIdentifier>("RedCart").Id(), &arrived));
  game.Frames(2);
  EXPECT_FALSE(gameplay.IsEnabled());
  EXPECT_TRUE(flying.IsEnabled());
  game.Wait(20);
  EXPECT_TRUE(arrived);
  EXPECT_LT(Distance(flying.Self().Position(), game.Find("RedPoint").Position()), 0.5f);
  const TaskHandle back = RunTask(game.owner.Life(), director.Back());
  game.Frames(2);
  EXPECT_TRUE(gameplay.IsEnabled());
  EXPECT_FALSE(flying.IsEnabled());
}

}  // namespace
}  // namespace tests
