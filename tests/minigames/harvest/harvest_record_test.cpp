/*
 * Checks how a harvest field's record is priced, loaded, written and reset. LoadHarvestRecord
 * reads the text under the field's key, checks the crop and the spawn points, and falls back to an
 * empty record with PlantItemId -1 if anything is wrong.
 */
#include "minigames/harvest/harvest_record.h"

#include "framework/save/save_system.h"
#include "support/test_game.h"

namespace minigames {
namespace {

using tests::TestGame;

TEST(HarvestGoldIncome, RoundsHalvesToEven) {
  EXPECT_EQ(HarvestGoldIncome(10, 30, 0.05f), 15);
  // 2.5 goes down to 2 and 3.5 in the next line goes up to 4: a half goes to the even neighbour,
  // where plain rounding up would give 3 here.
  EXPECT_EQ(HarvestGoldIncome(5, 1, 0.5f), 2);
  EXPECT_EQ(HarvestGoldIncome(7, 1, 0.5f), 4);
  EXPECT_EQ(HarvestGoldIncome(0, 30, 2), 0);
}

TEST(HarvestRecord, LoadsAGoodRecordAndFallsBackFromABadOne) {
  TestGame game("objects: [{ name: Anchor }]");
  HarvestSaveLoadDataService service;
  auto known = [](int id) { return id == 7 || id == 8; };
  struct Case {
    std::string_view what;
    std::optional<std::string_view> saved;
    bool fallsBack;
    bool logged;
  };
  // The cases share one key and nothing clears it, so "nothing saved" has to come first. Missing
  // members are accepted, as in the third case, which has no FieldId or RemainingTime. With 5
  // spawn points the valid indices are 0 to 4, so 4 loads and 5 does not.
  const Case cases[] = {
      {"nothing saved", std::nullopt, true, false},
      {"a growing crop", R"({"FieldId":3,"PlantItemId":7,"RemainingTime":12,"Income":0,"NotCollectedItems":[]})", false,
       false},
      {"members in another order", R"({"NotCollectedItems":[0,4],"Income":30,"PlantItemId":8})", false, false},
      {"not JSON", "{oops", true, true},
      {"a list that is not one", R"({"PlantItemId":7,"NotCollectedItems":"x"})", true, true},
      {"an unknown crop", R"({"PlantItemId":99,"Income":5})", true, true},
      {"an unknown spawn point", R"({"PlantItemId":7,"NotCollectedItems":[5]})", true, true},
  };
  for (const Case& c : cases) {
    if (c.saved) SaveSystem::Instance().SetString("HarvestField12", std::string(*c.saved));
    const HarvestFieldStorageData record = LoadHarvestRecord(service, 12, known, 5);
    // The field's own number wins over the text, which says 3 in the second case.
    EXPECT_EQ(record.FieldId, 12) << c.what;
    EXPECT_EQ(record.PlantItemId == -1, c.fallsBack) << c.what;
    EXPECT_EQ(game.TakeErrors().size(), c.logged ? 1u : 0u) << c.what;
  }
}

TEST(HarvestRecord, WritesItsMembersInOrderAndResetKeepsTheField) {
  TestGame game("objects: [{ name: Anchor }]");
  HarvestFieldStorageData record;
  record.FieldId = 12, record.PlantItemId = 7, record.RemainingTime = 3, record.Income = 90;
  record.NotCollectedItems = {1, 4};
  HarvestSaveLoadDataService service;
  service.Save(record);
  game.Relaunch();
  // Six spawn points make the saved index 4 valid; with four or fewer this would fall back.
  EXPECT_EQ(LoadHarvestRecord(service, 12, [](int) { return true; }, 6), record);
  std::string text;
  SaveSystem::Instance().TryGetString("HarvestField12", text);
  EXPECT_EQ(text, R"({"FieldId":12,"PlantItemId":7,"RemainingTime":3.0,"Income":90,"NotCollectedItems":[1,4]})");
  // Clears the crop but not FieldId, which ties the record to its save key.
  record.Reset();
  EXPECT_EQ(record.FieldId, 12);
  EXPECT_EQ(record.PlantItemId, -1);
  EXPECT_TRUE(record.NotCollectedItems.empty());
}

}  // namespace
}  // namespace minigames
