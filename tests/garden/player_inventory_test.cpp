/*
 * Checks how PlayerInventory fills, stacks, removes and persists its items. Each bag is built over
 * the fixture's one save variable, so a second Make() acts as a later load of what the previous
 * bag wrote. The variable holds JSON text, and some tests set that text by hand to stand for
 * damaged or unusual saves.
 */
#include "garden/inventory/player_inventory.h"

#include "framework/identifiers/identifier_maps.h"
#include "support/test_game.h"

namespace garden {
namespace {

using tests::TestGame;
constexpr int kSeed = ItemTypeIdentifierMap::Seed, kFruit = ItemTypeIdentifierMap::FruitType;

class PlayerInventoryTest : public ::testing::Test {
 protected:
  // Damaged texts are looked up later under this name plus a suffix, such as InventorySave.bad, so
  // the keys in the tests have to change with it.
  PlayerInventoryTest() { save.SetName("InventorySave"); }
  PlayerInventory Make() { return PlayerInventory(&save); }
  // Lists the ids in slot order and checks the slot rule on the way: before the push, ids.size()
  // is the index of the item, so a gap or a repeated SlotId fails here.
  std::vector<int> Ids(const PlayerInventory& bag) {
    std::vector<int> ids;
    for (const auto& item : bag.Items()) {
      EXPECT_EQ(item->SlotId, static_cast<int>(ids.size()));
      ids.push_back(item->Id);
    }
    return ids;
  }

  // Declared ahead of save, so the game exists before the variable is made and is destroyed after
  // it.
  TestGame game{"objects: [{ name: Anchor }]"};
  InventorySaveStringVariable save;
};

TEST_F(PlayerInventoryTest, StartsWithTheShovelAndKeepsOneAcrossLoads) {
  PlayerInventory bag = Make();
  // Nothing is stored yet, so the bag adds the shovel itself and writes it out at once, as the
  // text below shows without any further call.
  EXPECT_EQ(Ids(bag), std::vector<int>{PlayerInventory::kShovelId});
  EXPECT_EQ(save.Value(), R"([{"Id":-1986565366,"TypeId":1184475772,"SlotId":0,"Count":1,"Weight":0.0,)"
                          R"("UnitWeight":0.0,"IsStackable":false}])");
  bag.TryAddItem(5, kFruit, 1, 1.5f, false, false);
  PlayerInventory again = Make();
  // The second bag finds the shovel in the saved text and must not add another one in front of it.
  EXPECT_EQ(Ids(again), (std::vector<int>{PlayerInventory::kShovelId, 5}));
  EXPECT_FLOAT_EQ(again.Items()[1]->UnitWeight, 1.5f);
  EXPECT_EQ(again.EquippedItem(), nullptr);
}

TEST_F(PlayerInventoryTest, StacksGrowInAFullBagAndNewSlotsAreRefused) {
  PlayerInventory bag = Make();
  ASSERT_TRUE(bag.TryAddItem(7, kSeed, 2, 0, true, false));
  // Each id is new and not stackable, so each add takes a slot and the loop needs no knowledge of
  // the capacity. The listeners are attached afterwards, which keeps the filling out of their
  // counts.
  for (int id = 100; !bag.IsFull(); ++id) bag.TryAddItem(id, kFruit, 1, 1, false, false);
  int changed = 0, added = 0;
  bag.OnItemChanged.AddListener(&game.owner, [&](InventoryItem&) { ++changed; });
  bag.OnItemAdded.AddListener(&game.owner, [&](InventoryItem&) { ++added; });
  EXPECT_FALSE(bag.TryAddItem(999, kFruit, 1, 1, false, false));
  EXPECT_FALSE(bag.CanAddItem(999, false, false));
  // A full bag refuses new slots only. Id 7 already has a stack in slot 1, behind the shovel, so 2
  // + 3 = 5 goes there and raises OnItemChanged once.
  EXPECT_TRUE(bag.TryAddItem(7, kSeed, 3, 0, true, false));
  EXPECT_EQ(bag.Items()[1]->Count, 5);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(added, 0);
  EXPECT_FALSE(bag.TryAddItem(PlayerInventory::kShovelId, 0, 1, 0, false, true)) << "unique";
}

TEST_F(PlayerInventoryTest, RemovalRenumbersAndUnequipsFirst) {
  PlayerInventory bag = Make();
  bag.TryAddItem(5, kFruit, 1, 1, false, false);
  bag.TryAddItem(7, kSeed, 1, 0, true, false);
  bag.TryAddItem(5, kFruit, 1, 1, false, false);
  EXPECT_EQ(bag.Items().size(), 4u) << "a non-stackable add takes its own slot";
  // The slots now hold the shovel, 5, 7 and 5, so slot 1 is the first of the two fruits.
  bag.Equip(1);
  std::vector<std::string> events;
  bag.OnItemUnequipped.AddListener(&game.owner,
                                   [&](InventoryItem& item) { events.push_back(fmt::format("off {}", item.Id)); });
  bag.OnItemRemoved.AddListener(&game.owner,
                                [&](InventoryItem& item) { events.push_back(fmt::format("gone {}", item.Id)); });
  bag.RemoveAllItemOfType(kFruit);
  EXPECT_EQ(Ids(bag), (std::vector<int>{PlayerInventory::kShovelId, 7}));
  // Only the first fruit was equipped, so "off 5" appears once, ahead of its own removal, and the
  // second fruit reports just its removal.
  EXPECT_EQ(events, (std::vector<std::string>{"off 5", "gone 5", "gone 5"}));
  EXPECT_EQ(bag.EquippedItem(), nullptr);
  // The seed has moved from slot 2 to slot 1. Its count goes from 1 to 0, which drops the slot;
  // the next call names a slot that doesn't exist and must change nothing.
  bag.ChangeItemCount(1, -1);
  bag.ChangeItemCount(9, -1);
  EXPECT_EQ(Ids(bag), std::vector<int>{PlayerInventory::kShovelId});
}

TEST_F(PlayerInventoryTest, DamagedOrForeignTextsLoadSafely) {
  // Lower-case member names are accepted and absent members tolerated. The expected order follows
  // the stored slots, 3 before 7, and not the order in the text.
  save.SetValue(R"([{"id":5,"typeid":1738831283,"slotid":7,"count":1,"unitweight":2},)"
                R"({"Id":-1986565366,"TypeId":1184475772,"SlotId":3,"Count":1}])");
  PlayerInventory renumbered = Make();
  EXPECT_EQ(Ids(renumbered), (std::vector<int>{PlayerInventory::kShovelId, 5})) << "slots become 0..n-1";

  const std::string broken = "[{\"Id\":";
  save.SetValue(broken);
  PlayerInventory fresh = Make();
  EXPECT_EQ(Ids(fresh), std::vector<int>{PlayerInventory::kShovelId});
  std::string kept;
  EXPECT_TRUE(SaveSystem::Instance().TryGetString("InventorySave.bad", kept));
  EXPECT_EQ(kept, broken);
  EXPECT_EQ(game.TakeErrors().size(), 1u);
}

// One bad slot is left out on its own: a member of the wrong type, or a number out of its field's range. Each damaged
// text is kept, the first never overwritten by a later one.
TEST_F(PlayerInventoryTest, ABadSlotIsLeftOutAndTheRestLoads) {
  // Five of the eight records are bad: 6 has text for a number, 7 and 8 have counts too large for
  // an int (2147483648 is one above the 32-bit maximum), 9 has a fractional slot and 10 has text
  // for a flag. The shovel, 5 and 11 remain, and 11 moves from slot 7 to slot 2.
  const std::string text =
      R"([{"Id":-1986565366,"TypeId":1184475772,"SlotId":0,"Count":1,"UnitWeight":0,"IsStackable":false},)"
      R"({"Id":5,"TypeId":1738831283,"SlotId":1,"Count":2,"UnitWeight":1.5,"IsStackable":false},)"
      R"({"Id":6,"TypeId":1738831283,"SlotId":2,"Count":1,"UnitWeight":"x","IsStackable":false},)"
      R"({"Id":7,"TypeId":143357211,"SlotId":3,"Count":1e20,"UnitWeight":0,"IsStackable":true},)"
      R"({"Id":8,"TypeId":143357211,"SlotId":4,"Count":2147483648,"UnitWeight":0,"IsStackable":true},)"
      R"({"Id":9,"TypeId":143357211,"SlotId":5.5,"Count":3,"UnitWeight":0,"IsStackable":true},)"
      R"({"Id":10,"TypeId":143357211,"SlotId":6,"Count":3,"UnitWeight":0,"IsStackable":"yes"},)"
      R"({"Id":11,"TypeId":143357211,"SlotId":7,"Count":3,"UnitWeight":0,"IsStackable":true}])";
  for (const std::string_view key : {"InventorySave.bad", "InventorySave.bad.2"}) {
    // The trailing space means nothing in JSON but makes the second text differ from the first, so
    // the two kept copies can be told apart.
    save.SetValue(key.ends_with("2") ? text + " " : text);
    PlayerInventory bag = Make();
    EXPECT_EQ(Ids(bag), (std::vector<int>{PlayerInventory::kShovelId, 5, 11}));
    EXPECT_EQ(bag.Items()[1]->Count, 2);
    EXPECT_EQ(bag.Items()[1]->UnitWeight, 1.5f);
    std::string kept;
    EXPECT_TRUE(SaveSystem::Instance().TryGetString(std::string(key), kept));
    EXPECT_EQ(kept, key.ends_with("2") ? text + " " : text);
    // One error for each bad slot. The second round expects 5 again and not 10, because taking the
    // errors empties the list.
    EXPECT_EQ(game.TakeErrors().size(), 5u);
    EXPECT_THAT(save.Value(), ::testing::HasSubstr(R"({"Id":11,)")) << "what was read is saved";
  }
  std::string first;
  EXPECT_TRUE(SaveSystem::Instance().TryGetString("InventorySave.bad", first) && first == text);
}

}  // namespace
}  // namespace garden
