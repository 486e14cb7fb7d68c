#include "progression/cases/cases.h"

#include "progression/skins/skins.h"
#include "support/test_game.h"

namespace tests {
namespace {

using progression::Rarity;
using progression::SkinCase;

// A case of two common hats and one rare, weighted COMMON 70, RARE 25, EPIC 4 (no epic skin), with two scripted
// openings and a gem payout per rarity.
constexpr std::string_view kContent = R"(
assets:
  - { type: ObscuredIntVariable, name: Gems }
  - { type: CurrencyDefinition, name: GemsCurrency, playerAmount: Gems }
  - { type: IntVariable, name: Count, saving: true }
  - { type: HeadSkin, name: Cap, ID: cap-id }
  - { type: HeadSkin, name: Beret, ID: beret-id }
  - { type: HeadSkin, name: Crown, ID: crown-id, rarity: RARE }
  - type: SkinCase
    name: Box
    AvailableCount: Count
    randomRarityList: [RARE, COMMON]
    chancesMap: { COMMON: 70, RARE: 25, EPIC: 4 }
    SkinList: [Cap, Crown, Beret]
    rarityCurrencyMap:
      COMMON: { Definition: GemsCurrency, Icon: "💎", Count: 10 }
      RARE: { Definition: GemsCurrency, Icon: "💎", Count: 30 }
objects:
  - name: Stage
)";

TEST(SkinCases, BakingSumsTheHeldWeightsAndListsRarestFirstWithPayoutsAfterSkins) {
  TestGame game(kContent);
  auto& box = game.GetAsset<SkinCase>("Box");
  EXPECT_EQ(box.MaxRandomValue, 96);
  std::vector<std::pair<Rarity, std::string>> items;
  for (const auto& item : box.Items) items.emplace_back(item.Rarity, item.Count);
  EXPECT_THAT(items, testing::ElementsAre(testing::Pair(Rarity::RARE, ""), testing::Pair(Rarity::RARE, "x30"),
                                          testing::Pair(Rarity::COMMON, ""), testing::Pair(Rarity::COMMON, ""),
                                          testing::Pair(Rarity::COMMON, "x10")));
}

TEST(SkinCases, TheWalkGivesTheFirstRarityOneRollMoreAndSkipsRaritiesWithoutSkins) {
  TestGame game(kContent);
  auto& box = game.GetAsset<SkinCase>("Box");
  const std::vector<std::pair<int, Rarity>> cases{
      {0, Rarity::COMMON}, {70, Rarity::COMMON}, {71, Rarity::RARE}, {95, Rarity::RARE}, {500, Rarity::COMMON}};
  for (const auto& [roll, rarity] : cases) EXPECT_EQ(box.RarityForRoll(roll), rarity) << roll;
}

TEST(SkinCases, OpeningsFollowTheScriptGiveSkinsInListOrderThenPayAndCountEveryOpening) {
  TestGame game(kContent);
  auto& box = game.GetAsset<SkinCase>("Box");
  auto& gems = game.GetAsset<ObscuredIntVariable>("Gems");
  box.AvailableCount->SetValue(4);
  EXPECT_EQ(box.Open().Rarity, Rarity::RARE);
  EXPECT_TRUE(game.GetAsset<progression::Skin>("Crown").Unlocked());
  EXPECT_EQ(box.Open().Rarity, Rarity::COMMON);
  EXPECT_TRUE(game.GetAsset<progression::Skin>("Cap").Unlocked());
  EXPECT_FALSE(game.GetAsset<progression::Skin>("Beret").Unlocked());
  int opened = 0;
  SaveSystem::Instance().TryGetInt("Box", opened);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(box.AvailableCount->Value(), 2);
  // Every rare is owned now: a rare opening pays.
  SaveSystem::Instance().SetInt("Box", 0);
  const auto paid = box.Open();
  EXPECT_EQ(paid.Count, "x30");
  EXPECT_EQ(gems.Value(), 30);
}

TEST(SkinCases, EveryShippedCaseListsOnlySkinsAFreshPlayerCanStillWin) {
  TestGame::Options options;
  options.shippedContent = true;
  TestGame game("objects: [{ name: Stage }]", options);
  // The first launch dresses the player in the defaults, which it marks owned.
  game.GetAsset<progression::SkinApplicator>("PlayerSkins").Load();
  for (SkinCase* box : Assets::Current().All<SkinCase>()) {
    for (const Ref<progression::Skin>& skin : box->SkinList) {
      EXPECT_FALSE(skin->Unlocked()) << box->Name() << " holds " << skin->Name() << ", which every player owns";
    }
  }
}

}  // namespace
}  // namespace tests
