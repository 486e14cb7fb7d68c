/*
 * Checks a crop's gold income, the picking of grown items and the text for growing times. The
 * income comes from a counter asset that modifiers can change. The grower puts an item on each
 * spawn point and, on PickUp, releases those near the player. Picking has two stages: the item
 * leaves the grower's list at once, while its scene object lives on until its animation ends.
 */
#include "minigames/harvest/harvest_field.h"

#include "framework/identifiers/identifier_maps.h"
#include "support/test_game.h"

namespace minigames {
namespace {

using tests::TestGame;

// One crop whose gold basis is a modifiable counter, and a grower with two spawn points, one within the player's
// reach.
constexpr std::string_view kYaml = R"(
assets:
  - { type: LongVariable, name: CarrotBasis, _defaultValue: 10 }
  - { type: LongModifiableCounter, name: CarrotGold, baseValueVariable: CarrotBasis }
  - { type: LongModifierContainer, name: DoubleGold, value: 2, calculationType: Multiply }
  - { type: IdentifierContainer, name: Carrot_Id }
  - { type: HarvestItemConfig, name: Carrot, id: Carrot_Id, firstStageTemplate: Item, growingTime: 30, goldIncomeModifiableCounter: CarrotGold, itemModifier: 0.05 }
templates:
  - { name: Item, components: [HarvestItemView] }
objects:
  - name: Grower
    components: [HarvestFieldItemsGrower: { spawnPoints: [./P0, ./P1], itemContainer: . }]
    children:
      - { name: P0, position: [0, 0, 0] }
      - { name: P1, position: [8, 0, 0] }
  - { name: Player, position: [2, 0, 0] }
)";

TEST(HarvestItemConfig, TheGoldFollowsTheCounterAndItsModifiers) {
  TestGame game(kYaml);
  auto& carrot = game.GetAsset<HarvestItemConfig>("Carrot");
  EXPECT_EQ(carrot.Id(), IdentifierContainerMap::Carrot_Id) << "the hash of the name";
  EXPECT_EQ(carrot.GetGoldIncome(), 15) << "10 x 30 s x 0.05";
  // The modifier doubles the basis from 10 to 20, so the income becomes 20 x 30 x 0.05 = 30. The
  // config must read the counter on each call; a value kept from the first call would stay at 15.
  game.GetAsset<LongModifiableCounter>("CarrotGold").AddModifier(game.GetAsset<LongModifierContainer>("DoubleGold"));
  EXPECT_EQ(carrot.GetGoldIncome(), 30);
}

TEST(HarvestFieldItemsGrower, APickedItemShrinksAndJumpsToThePlayerBeforeItGoes) {
  TestGame game(kYaml);
  auto& grower = game.Get<HarvestFieldItemsGrower>("Grower");
  SceneObject& player = game.Find("Player");
  grower.CreateItems(game.GetAsset<HarvestItemConfig>("Carrot").firstStageTemplate);
  ASSERT_EQ(grower.Items().size(), 2u);
  std::vector<int> picked;
  grower.OnItemPickuped.AddListener(&game.owner, [&](int index) { picked.push_back(index); });
  // Taken before PickUp, because afterwards the grower's list no longer leads to this item.
  const Ref<SceneObject> item(grower.Items()[0]->Self());
  // The player stands at x = 2, which is 2 units from P0 and 6 from P1.
  grower.PickUp(player);
  EXPECT_EQ(picked, std::vector<int>{0}) << "only the item within reach";
  EXPECT_EQ(grower.Items().size(), 1u) << "it leaves the standing items at once";
  ASSERT_TRUE(item);
  game.Wait(0.25f);
  ASSERT_TRUE(item) << "still on its way";
  EXPECT_GT(item->Position().x, 0.3f) << "towards the player";
  EXPECT_GT(item->Position().y, 0.5f) << "in a jump";
  EXPECT_LT(item->LocalScale().x, 1.0f);
  // The total is now 0.75 s, by which time the object must have been destroyed.
  game.Wait(0.5f);
  EXPECT_FALSE(item) << "gone once it has shrunk";
  grower.PickUp(player);
  EXPECT_EQ(picked.size(), 1u) << "the other item stays out of reach";
}

TEST(GrowingTimeText, ReadsInWholeSecondsMinutesAndHours) {
  // Units that are zero are left out, so 60 gives "1 min" without seconds, but a time of zero
  // still needs "0 s". Fractions are cut, and a negative time reads as zero. 3900 s is 3600 + 300,
  // hence "1 h 5 min".
  const std::pair<float, std::string_view> cases[] = {
      {0, "0 s"}, {45.9f, "45 s"}, {60, "1 min"}, {90, "1 min 30 s"}, {3600, "1 h"}, {3900, "1 h 5 min"}, {-3, "0 s"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(garden::GrowingTimeText(seconds), text) << seconds;
  // The units are given as hours, minutes, seconds; only the words change, not the layout.
  const garden::TimeUnits russian{"ч", "мин", "с"};
  EXPECT_EQ(garden::GrowingTimeText(3900, russian), "1 ч 5 мин");
  EXPECT_EQ(garden::GrowingTimeText(90, russian), "1 мин 30 с");
}

}  // namespace
}  // namespace minigames
