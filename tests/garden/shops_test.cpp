/*
 * Exercises the seed purchase and the fruit sale on a bag and two balances, then the shipped
 * game's shops through their buttons and events. BuySeedStock looks up a stock rolled from the
 * descriptions library, takes the price from the wallet and puts the pack in the bag. A sale has
 * two steps: Quote fixes the fruits and the sums, and Claim pays them once, times the multiplier,
 * and removes those fruits.
 */
#include "engine/physics/physics.h"
#include "framework/identifiers/identifier_maps.h"
#include "garden/shops/fruit_shop.h"
#include "garden/shops/seed_shop.h"
#include "support/test_game.h"

namespace garden {
namespace {

using tests::TestGame;
constexpr int kGold = CurrencyIdentifierMap::Gold, kGems = CurrencyIdentifierMap::Gems;
constexpr int kFruit = ItemTypeIdentifierMap::FruitType, kSeed = ItemTypeIdentifierMap::Seed;

/// A bag, both balances, one seed stock priced in gold only, and a common and a rare fruit.
class ShopsTest : public ::testing::Test {
 protected:
  ShopsTest() {
    seedId.SetName("TestSeed");
    commonId.SetName("CommonFruit");
    rareId.SetName("RareFruit");
    goldId.SetName("Gold");
    gemsId.SetName("Gems");
    commonRarity.SetName("Common");
    rareRarity.SetName("Rare");
    stockRecord.description._itemIdentifier = &seedId;
    // The tests count on a price of 10 from these bounds: 25 gold becomes 15, then 5.
    stockRecord.description.PriceDescriptions = {{&goldId, 10, 11}};
    // Equal bounds leave a single pack size, so each purchase adds 3 seeds.
    stockRecord.description.MixSizeStock = stockRecord.description.MaxSizeStock = 3;
    commonFruit.description.SellPrice = 7;
    commonFruit.description._identifier = &commonId;
    // The rarity decides the currency of a sale: the common fruit pays gold, the rare one gems.
    commonFruit.description.rarityId = &commonRarity;
    rareFruit.description.SellPrice = 5;
    rareFruit.description._identifier = &rareId;
    rareFruit.description.rarityId = &rareRarity;
    // The list holds addresses of fixture members, so the records are filled in first. Init
    // follows the list, and Roll comes last because it reads the library.
    library.Descriptions = {&stockRecord, &commonFruit, &rareFruit};
    library.Init();
    stocks.Roll(library, Random());
    gold.SetValue(25);
    gems.SetValue(4);
  }
  // Made anew for each call. Payments show up in gold and gems, so the wallet works on the
  // fixture's balances and not on copies.
  Wallet MakeWallet() { return {gold, gems}; }
  // Sums over all slots, because non-stackable items with the same id each take their own.
  int Count(int id) {
    int count = 0;
    for (const auto& item : bag.Items()) count += item->Id == id ? item->Count : 0;
    return count;
  }

  TestGame game{"objects: [{ name: Anchor }]"};
  ItemIdentifier seedId, commonId, rareId;
  CurrencyIdentifier goldId, gemsId;
  RarityIdentifier commonRarity, rareRarity;
  SeedStockDescriptionContainer stockRecord;
  FruitDescriptionContainer commonFruit, rareFruit;
  DescriptionsLibrary library;
  SeedStockInventory stocks;
  PlayerInventory bag{nullptr};
  ObscuredLongVariable gold;
  ObscuredIntVariable gems;
};

TEST_F(ShopsTest, BuyingPaysInAPricedCurrencyOnlyWhileThePackFits) {
  ASSERT_TRUE(BuySeedStock(stocks, bag, MakeWallet(), seedId.Id(), kGold));
  EXPECT_EQ(gold.Value(), 15);
  EXPECT_EQ(Count(seedId.Id()), 3);
  EXPECT_TRUE(BuySeedStock(stocks, bag, MakeWallet(), seedId.Id(), kGold)) << "a held stack grows";
  EXPECT_EQ(Count(seedId.Id()), 6);
  // The shovel and one seed stack; the second pack took no slot.
  EXPECT_EQ(bag.Items().size(), 2u);

  EXPECT_FALSE(BuySeedStock(stocks, bag, MakeWallet(), seedId.Id(), kGold)) << "5 gold is too little";
  EXPECT_FALSE(BuySeedStock(stocks, bag, MakeWallet(), seedId.Id(), kGems)) << "no price in gems";
  EXPECT_FALSE(BuySeedStock(stocks, bag, MakeWallet(), 12345, kGold)) << "no stock";
  // The three refusals must leave both balances and the stack as the two purchases left them.
  EXPECT_EQ(gold.Value(), 5);
  EXPECT_EQ(gems.Value(), 4);
  EXPECT_EQ(Count(seedId.Id()), 6);
  // Empties the list of logged errors; their number doesn't matter to this test.
  game.TakeErrors();
}

TEST_F(ShopsTest, AFullBagRefusesANewStackAndKeepsTheMoney) {
  stockRecord.description.IsStackable = false;
  for (int id = 100; !bag.IsFull(); ++id) bag.TryAddItem(id, kFruit, 1, 1, false, false);
  // 25 gold covers the price of 10, so money can't be the reason for this refusal.
  EXPECT_FALSE(BuySeedStock(stocks, bag, MakeWallet(), seedId.Id(), kGold));
  EXPECT_EQ(gold.Value(), 25);
  EXPECT_EQ(Count(seedId.Id()), 0);
}

TEST_F(ShopsTest, TheSaleQuotesBothSumsAndPaysOnceWithTheMultiplier) {
  for (int multiplier : {1, 2}) {
    bag.TryAddItem(commonId.Id(), kFruit, 1, 1.25f, false, false);  // 8.75 gold
    bag.TryAddItem(commonId.Id(), kFruit, 1, 0.25f, false, false);  // 1.75 gold: 10.5 rounds to 10
    bag.TryAddItem(rareId.Id(), kFruit, 1, 3, false, false);        // 15 gems
    bag.TryAddItem(999, kFruit, 1, 1, false, false);                // no description: inert
    bag.TryAddItem(seedId.Id(), kSeed, 2, 0, true, false);
    // Balances start each round at zero, so the sums below are the pay of that round alone.
    gold.SetValue(0);
    gems.SetValue(0);
    InventoryIncomeService income(library, bag);
    FruitSale sale(income, bag);
    EXPECT_FALSE(sale.Claim(multiplier, gold, gems)) << "nothing quoted";
    const auto quote = sale.Quote(multiplier);
    // Rounding applies to the sum: rounding each fruit first would give 9 + 2 = 11. The quoted sum
    // leaves the multiplier out, so it is 10 in both rounds.
    EXPECT_EQ(quote.IncomeCommonFruits, 10);
    EXPECT_FLOAT_EQ(quote.CountWeightCommonFruits, 1.5f);
    EXPECT_EQ(quote.IncomeMagicFruits, 15);
    bag.TryAddItem(rareId.Id(), kFruit, 1, 9, false, false);  // picked after the quote: neither paid nor taken
    ASSERT_TRUE(sale.Claim(multiplier, gold, gems));
    EXPECT_FALSE(sale.Claim(multiplier, gold, gems)) << "paid once";
    EXPECT_EQ(gold.Value(), 10 * multiplier);
    EXPECT_EQ(gems.Value(), 15 * multiplier);
    EXPECT_EQ(Count(commonId.Id()), 0);
    // The fruit that stays is the one of weight 9. It shares its id with the sold one, so Claim
    // has to go by the quoted items and not by id.
    EXPECT_EQ(Count(rareId.Id()), 1);
    EXPECT_EQ(Count(999), 1);
    // Seeds aren't sold and pile up by 2 a round. The multiplier happens to equal the round
    // number, which makes this 2 and then 4.
    EXPECT_EQ(Count(seedId.Id()), 2 * multiplier);
    for (size_t slot = 0; slot < bag.Items().size(); ++slot) EXPECT_EQ(bag.Items()[slot]->SlotId, int(slot));
    // Clears the late rare fruit and item 999, so the next round quotes the same sums; the seeds
    // stay.
    bag.RemoveAllItemOfType(kFruit);
  }
}

// The shops of the shipped game send the ids that the interface knows them by: a bag too full for a pack warns with
// the Warning visual type, and a sale flies its gold as the Gold item and its gems as the Gem item.
TEST(ShippedShops, SendTheWarningTypeAndTheRewardItemsById) {
  TestGame game("", {.shippedContent = true, .firstScene = "Bootstrap"});
  // Gives the start-up scene up to 600 frames to hand over to FarmMain. The limit turns a start-up
  // that hangs into a failed assertion.
  for (int frame = 0; frame < 600 && Scene::Current().Name() != "FarmMain"; ++frame) game.Frames(1);
  ASSERT_EQ(Scene::Current().Name(), "FarmMain");
  game.Frames(2);
  std::vector<InfoPopupCommand> warned;
  game.GetAsset<ShowInfoPopupEventChannel>("ShowInfoPopup")
      .AddListener(&game.owner, [&](const InfoPopupCommand& command) { warned.push_back(command); });
  std::vector<ReceiveItemAnimationCommand> flown;
  game.GetAsset<ShowReceiveItemAnimationEventChannel>("ShowReceiveItemAnimation")
      .AddListener(&game.owner, [&](const ReceiveItemAnimationCommand& command) { flown.push_back(command); });
  PlayerInventory& bag = ServiceLocator::Get<PlayerInventory>();
  const int rare = ItemIdentifierMap::AppleFruit;  // a rare fruit pays gems
  // Both fruits go in while there is still room, since the sale at the end needs one for each
  // currency.
  bag.TryAddItem(ItemIdentifierMap::BlueberryFruit, kFruit, 1, 1, false, false);
  bag.TryAddItem(rare, kFruit, 1, 1, false, false);
  // Counting up from just past the shovel's id keeps the ids distinct, and each non-stackable add
  // takes a slot until none is free.
  for (int slot = 0; !bag.IsFull(); ++slot)
    bag.TryAddItem(ItemIdentifierMap::ShovelItem + slot + 1, kSeed, 1, 0, false, false);

  game.GetAsset<UIHarvestOpenShopPopupEvent>("UIHarvestOpenShopPopupEvent").Invoke({});
  game.Frames(2);
  game.Get<Button>("CardBlueberrySeed/Buttons/GoldBuy").onClick.Invoke();
  ASSERT_EQ(warned.size(), 1u);
  // Written as a literal, like the item ids below, so a changed id in the game fails here instead
  // of being followed unnoticed.
  EXPECT_EQ(warned[0].Type, 782072247);
  game.Get<Button>("SeedShopClose").onClick.Invoke();
  game.Frames(2);

  // Fires the trigger by hand instead of walking the player in. It comes before the claim, because
  // a sale pays nothing without an earlier quote.
  game.Get<CollisionProvider>("FruitShop").TriggerEnter.Invoke(game.Get<engine::SphereCollider>("Player/Interacter"));
  game.GetAsset<UIHarvestClosedRewardPopupEvent>("UIHarvestClosedRewardPopupEvent").Invoke({.ClaimReward = true});
  // One animation per currency, gold first. The ASSERT guards the indexing that follows.
  ASSERT_EQ(flown.size(), 2u);
  EXPECT_EQ(flown[0].ItemId, 145585481);
  EXPECT_GT(flown[0].Count, 0);
  EXPECT_EQ(flown[1].ItemId, 73172885);
  EXPECT_GT(flown[1].Count, 0);
}

}  // namespace
}  // namespace garden
