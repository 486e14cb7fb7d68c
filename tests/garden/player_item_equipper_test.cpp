/*
 * Puts a PlayerItemEquipper on a figure and reads back which objects hang below its Hand as the
 * equipped item changes. The fixture registers the descriptions library and the bag with
 * ServiceLocator, then runs frames. From there the tests act on the bag alone, let frames pass and
 * compare the names of the hand's children.
 */
#include "garden/inventory/player_item_equipper.h"

#include "framework/identifiers/identifier_maps.h"
#include "framework/services/service_locator.h"
#include "garden/descriptions/descriptions.h"
#include "support/test_game.h"

namespace garden {
namespace {

using tests::TestGame;

constexpr std::string_view kHand = R"(
objects:
  - name: Figure
    components: [PlayerItemEquipper: { itemHolder: ./Hand }]
    children: [{ name: Hand, position: [0.5, 1, 0] }]
)";

/// The shipped descriptions, a bag of its own, and an equipper whose hand is an empty point.
class PlayerItemEquipperTest : public ::testing::Test {
 protected:
  // Static, because it runs in the initializer of game while the fixture is still being built.
  static TestGame::Options Shipped() {
    TestGame::Options options;
    options.shippedContent = true;
    return options;
  }
  void SetUp() override {
    DescriptionsLibrary& library =
        game.GetAsset<DescriptionsLibraryContainer>("DescriptionsLibrary").GetDescriptionsLibrary();
    library.Init();
    // The aliasing constructor with an empty owner yields a pointer to the library that owns
    // nothing, so dropping the service doesn't delete the asset.
    ServiceLocator::SetService(std::shared_ptr<DescriptionsLibrary>(std::shared_ptr<void>(), &library));
    ServiceLocator::SetService(bag);
    // Frames run only after both services are set, so what the equipper does in them finds both.
    game.Frames();
  }
  // Lists every child, so an object left over from the previous item would show up as a second
  // name.
  [[nodiscard]] std::vector<std::string> Held() const {
    std::vector<std::string> names;
    for (const SceneObject* child : game.Find("Figure/Hand").Children()) names.emplace_back(child->Name());
    return names;
  }
  // Equip and ChangeItemCount take a slot, not an item id. An id that isn't in the bag gives -1.
  int SlotOf(int id) const {
    for (const auto& item : inventory->Items()) {
      if (item->Id == id) return item->SlotId;
    }
    return -1;
  }

  TestGame game{kHand, Shipped()};
  std::shared_ptr<PlayerInventory> bag = std::make_shared<PlayerInventory>(nullptr);
  // Initialised from bag, so it has to stay declared after it.
  PlayerInventory* inventory = bag.get();
};

TEST_F(PlayerItemEquipperTest, TheHandShowsTheEquippedItemAndEmptiesWhenItGoes) {
  const int carrot = ItemIdentifierMap::CarrotSeed;
  ASSERT_TRUE(inventory->TryAddItem(carrot, ItemTypeIdentifierMap::Seed, 1, 0, true, false));
  inventory->Equip(SlotOf(PlayerInventory::kShovelId));
  game.Frames();
  EXPECT_THAT(Held(), ::testing::ElementsAre("ShovelHeld"));

  // Another item takes the shovel's place; the seed shows as its packet, not as its plant.
  inventory->Equip(SlotOf(carrot));
  game.Frames();
  EXPECT_THAT(Held(), ::testing::ElementsAre("SeedPacketHeld"));

  // Planting the last seed removes its slot, and the hand is empty.
  inventory->ChangeItemCount(SlotOf(carrot), -1);
  game.Frames();
  EXPECT_THAT(Held(), ::testing::IsEmpty());
}

TEST_F(PlayerItemEquipperTest, ASeedThatNoDescriptionHasShowsNothing) {
  ASSERT_TRUE(inventory->TryAddItem(12345, ItemTypeIdentifierMap::Seed, 1, 0, true, false));
  inventory->Equip(SlotOf(12345));
  game.Frames();
  EXPECT_THAT(Held(), ::testing::IsEmpty());
  // One matcher means exactly one error, so a report repeated in each frame would fail.
  EXPECT_THAT(game.TakeErrors(), ::testing::ElementsAre(::testing::HasSubstr("nothing is shown in hand")));
}

}  // namespace
}  // namespace garden
