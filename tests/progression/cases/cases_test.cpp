/*
 * Checks how a skin case turns weights into odds, what an opening gives, and how the opening
 * screen presents it. An opening takes its rarity from a scripted list at first, then gives the
 * first skin of that rarity not yet owned, or gems once all are owned. The number of openings is
 * kept in the save under the case's name and selects the script entry, so tests can move through
 * the script by opening or by resetting that number. The last test checks the shipped cases
 * against the default skins.
 */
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
  // COMMON 70 and RARE 25 make 95, plus one. EPIC's 4 is left out because the case holds no epic
  // skin.
  EXPECT_EQ(box.MaxRandomValue, 96);
  std::vector<std::pair<Rarity, std::string>> items;
  for (const auto& item : box.Items) items.emplace_back(item.Rarity, item.Count);
  // Skins have an empty Count and payouts a text such as x30. So RARE lists Crown and its payout,
  // then COMMON lists Cap, Beret and its payout.
  EXPECT_THAT(items, testing::ElementsAre(testing::Pair(Rarity::RARE, ""), testing::Pair(Rarity::RARE, "x30"),
                                          testing::Pair(Rarity::COMMON, ""), testing::Pair(Rarity::COMMON, ""),
                                          testing::Pair(Rarity::COMMON, "x10")));
}

TEST(SkinCases, TheWalkGivesTheFirstRarityOneRollMoreAndSkipsRaritiesWithoutSkins) {
  TestGame game(kContent);
  auto& box = game.GetAsset<SkinCase>("Box");
  // Rolls 0 to 70 are COMMON, which is 71 values for a weight of 70; 71 to 95 are RARE, exactly
  // 25. A roll beyond all the weights, such as 500, falls back to COMMON.
  const std::vector<std::pair<int, Rarity>> cases{
      {0, Rarity::COMMON}, {70, Rarity::COMMON}, {71, Rarity::RARE}, {95, Rarity::RARE}, {500, Rarity::COMMON}};
  for (const auto& [roll, rarity] : cases) EXPECT_EQ(box.RarityForRoll(roll), rarity) << roll;
}

TEST(SkinCases, OpeningsFollowTheScriptGiveSkinsInListOrderThenPayAndCountEveryOpening) {
  TestGame game(kContent);
  auto& box = game.GetAsset<SkinCase>("Box");
  auto& gems = game.GetAsset<ObscuredIntVariable>("Gems");
  // Each opening uses one up, so two openings leave 2 of these 4.
  box.AvailableCount->SetValue(4);
  // The script is RARE, then COMMON, so the first two results do not depend on chance.
  EXPECT_EQ(box.Open().Rarity, Rarity::RARE);
  EXPECT_TRUE(game.GetAsset<progression::Skin>("Crown").Unlocked());
  EXPECT_EQ(box.Open().Rarity, Rarity::COMMON);
  EXPECT_TRUE(game.GetAsset<progression::Skin>("Cap").Unlocked());
  // Cap stands before Beret in SkinList, so the single common opening unlocks Cap.
  EXPECT_FALSE(game.GetAsset<progression::Skin>("Beret").Unlocked());
  int opened = 0;
  SaveSystem::Instance().TryGetInt("Box", opened);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(box.AvailableCount->Value(), 2);
  // Every rare is owned now: a rare opening pays.
  SaveSystem::Instance().SetInt("Box", 0);
  // With the count back at 0 the script starts again at RARE. Crown, the only rare skin, is
  // already owned, so the opening pays 30 gems.
  const auto paid = box.Open();
  EXPECT_EQ(paid.Count, "x30");
  EXPECT_EQ(gems.Value(), 30);
}

// An opening screen whose case gives a legendary hat, then a common one with no name; only legendary openings burst,
// from a ring and a stream of sparks.
constexpr std::string_view kOpening = R"(
terms: { skin.crown: [Crown] }
assets:
  - { type: ObscuredIntVariable, name: Gems }
  - { type: CurrencyDefinition, name: GemsCurrency, playerAmount: Gems }
  - { type: IntVariable, name: Count }
  - { type: HeadSkin, name: Cap, ID: cap-id }
  - { type: HeadSkin, name: Crown, ID: crown-id, title: skin.crown, rarity: LEGENDARY }
  - type: SkinCase
    name: Box
    AvailableCount: Count
    randomRarityList: [LEGENDARY, COMMON]
    chancesMap: { COMMON: 1, LEGENDARY: 1 }
    SkinList: [Cap, Crown]
    rarityCurrencyMap:
      COMMON: { Definition: GemsCurrency, Count: 10 }
      LEGENDARY: { Definition: GemsCurrency, Count: 50 }
  - { type: CaseVariable, name: Current }
  - { type: UICaseItemFramePool, name: Frames, templateObject: Frame }
templates:
  - name: Frame
    components: [RectTransform, ui.Image, UICaseItemFrame: { border: ., background: ., icon: ., countMesh: ./Count }]
    children: [{ name: Count, components: [RectTransform, Label] }]
objects:
  - name: Canvas
    components: [RectTransform, Canvas]
    children:
      - name: Opening
        active: false
        components:
          - RectTransform
          - UICaseOpenScreen:
              framePoint: Point
              background: Glow
              caseIcon: Icon
              clickToOpenText: Tap
              openingText: Busy
              openMoreButton: More
              claimButton: Claim
              rarityMesh: Rarity
              prizeMesh: Prize
              framePool: Frames
              currentCase: Current
              fxMainObject: Burst
              fxList: [Burst/Ring, Burst/Sparks]
              fxEnabledMap: { COMMON: false, LEGENDARY: true }
        children:
          - { name: Glow, components: [RectTransform, ui.Image] }
          - { name: Icon, components: [RectTransform, ui.Image] }
          - { name: Point, components: [RectTransform] }
          - name: Burst
            components: [RectTransform]
            children:
              - { name: Ring, components: [RectTransform, ui.Particles: { burst: 30, lifetime: 2 }] }
              - { name: Sparks, components: [RectTransform, ui.Particles: { burst: 0, rate: 40, lifetime: 2 }] }
          - { name: Tap, components: [RectTransform] }
          - { name: Busy, components: [RectTransform] }
          - { name: More, components: [RectTransform] }
          - { name: Claim, components: [RectTransform] }
          - { name: Rarity, components: [RectTransform, Label] }
          - { name: Prize, components: [RectTransform, Label] }
)";

TEST(CaseOpening, ARarityWithItsEffectOnBurstsFromEveryEmitterInItsColourAndTheNamedPrizeIsNamed) {
  TestGame game(kOpening);
  auto& box = game.GetAsset<SkinCase>("Box");
  box.AvailableCount->SetValue(2);
  // The screen takes its case from this variable, so it has to be set before Open.
  game.GetAsset<progression::CaseVariable>("Current").SetValue(&box);
  auto& screen = game.Get<progression::UICaseOpenScreen>("Canvas/Opening");
  const struct {
    Rarity rarity;
    bool burst;
    // Null stands for a skin without a title, like Cap, whose prize label must stay hidden.
    const char* name;
  } openings[] = {{Rarity::LEGENDARY, true, "Crown"}, {Rarity::COMMON, false, nullptr}};
  // Both openings use the same screen, legendary first, so the second pass also shows that Open
  // puts away the burst and the prize name left by the first.
  for (const auto& [rarity, burst, name] : openings) {
    screen.Open();
    EXPECT_FALSE(game.Find("Canvas/Opening/Burst").IsActive()) << "no burst before the case opens";
    // Open only shows the closed case; this click starts the opening. Half a second later it is
    // still shaking, and after two seconds in all the prize and the claim button are out.
    screen.BackgroundClick();
    game.Wait(0.5f);
    EXPECT_FALSE(game.Find("Canvas/Opening/Burst").IsActive()) << "no burst while the case shakes";
    EXPECT_FALSE(game.Find("Canvas/Opening/Prize").IsActive()) << "the prize is not named before it shows";
    game.Wait(1.5f);
    ASSERT_TRUE(game.Find("Canvas/Opening/Claim").IsActive());
    EXPECT_EQ(game.Find("Canvas/Opening/Prize").IsActive(), name != nullptr) << EnumName(rarity);
    if (name) EXPECT_EQ(game.Get<Label>("Canvas/Opening/Prize").Shown(), name);
    EXPECT_EQ(game.Find("Canvas/Opening/Burst").IsActive(), burst) << EnumName(rarity);
    // Switching on the parent object is not enough: each emitter listed in fxList has to play, or
    // stay still, by itself.
    for (const char* path : {"Canvas/Opening/Burst/Ring", "Canvas/Opening/Burst/Sparks"}) {
      auto& fx = game.Get<ui::Particles>(path);
      EXPECT_EQ(fx.IsPlaying(), burst) << path;
      if (!burst) continue;
      EXPECT_EQ(fx.color, progression::RarityColor::Background(rarity)) << path;
      // Sparks has no initial burst and emits 40 a second, so it needs some time before it has any
      // dots: a tenth of a second gives about 4. Both emitters keep their dots for 2 seconds, so
      // none has faded by the check.
      game.Frames(6);
      EXPECT_GT(fx.Count(), 0u) << path << " shows dots a tenth of a second on";
    }
  }
}

TEST(SkinCases, EveryShippedCaseListsOnlySkinsAFreshPlayerCanStillWin) {
  TestGame::Options options;
  options.shippedContent = true;
  // The real assets come from the shipped content; the text adds only a bare object to the scene.
  TestGame game("objects: [{ name: Stage }]", options);
  // The first launch dresses the player in the defaults, which it marks owned.
  game.GetAsset<progression::SkinApplicator>("PlayerSkins").Load();
  // Goes through every case that was loaded, so a newly added one is checked without being named
  // here.
  for (SkinCase* box : Assets::Current().All<SkinCase>()) {
    for (const Ref<progression::Skin>& skin : box->SkinList) {
      // An owned skin is passed over when a case opens, so listing a default one would show a
      // prize that no player could win.
      EXPECT_FALSE(skin->Unlocked()) << box->Name() << " holds " << skin->Name() << ", which every player owns";
    }
  }
}

}  // namespace
}  // namespace tests
