/*
 * Checks the popup that sells a booster for gems or an advertisement, and the counter that lists
 * the running boosters. The Fixture opens the popup for Rocket and counts OnHide, which serves as
 * the sign that a purchase or a watched advertisement went through. The counter tests leave the
 * popup alone and instead change the BoolVariables that the boosters name as isActive.
 */
#include "progression/boosters/gem_boosters.h"

#include "framework/services/service_locator.h"
#include "monetization/ads/ads_fixture.h"

namespace progression {
namespace {

/// A popup over a 100-gem balance, with one 30-gem booster; each OnHide is counted.
constexpr std::string_view kYaml = R"(
assets:
  - { type: IntVariable, name: Gems, _defaultValue: 100 }
  - { type: IntVariable, name: Price, _defaultValue: 30 }
  - { type: IntVariable, name: AdsCounter }
  - { type: FloatVariable, name: PlayTime }
  - { type: BoolVariable, name: Running }
  - { type: BoolVariable, name: Idle }
  - { type: BoosterSO, name: Rocket, icon: "🚀", price: Price, isActive: Running }
  - { type: BoosterSO, name: Turtle, icon: "🐢", price: Price, isActive: Idle }
templates:
  - name: SmallButton
    components: [RectTransform, ui.Image, UI_BoosterButton: { icon: . }]
objects:
  - name: Canvas
    components: [Canvas]
    children:
      - name: Popup
        components:
          - RectTransform
          - UI_BoosterPopup: { gemsAmount: Gems, rewardButton: Reward, buyButton: Buy, buyPrice: Price, adsCounter: AdsCounter, playTime: PlayTime }
        children:
          - { name: Reward, components: [RectTransform, ui.Image, Button] }
          - { name: Buy, components: [RectTransform, ui.Image, Button] }
          - { name: Price, components: [RectTransform, Label] }
      - name: Counter
        active: false
        components: [RectTransform, UI_BoosterCounter: { grid: ./Grid, buttonTemplate: SmallButton, boosterList: [Rocket, Turtle] }]
        children:
          - name: Grid
            components: [RectTransform]
            children: [{ name: Leftover, components: [RectTransform] }]
)";

struct Fixture : monetization::testing::AdsLaunch {
  // The listener is added before Show. The base class has built the game by then, so the popup
  // reference below can be taken from it.
  Fixture() : AdsLaunch(kYaml) {
    popup.OnHide.AddListener(&game.owner, [this] { ++hidden; });
    popup.Show(&game.GetAsset<BoosterSO>("Rocket"));
  }
  // Fires the click event directly, so a click arrives even after the popup has hidden.
  void Click(std::string_view button) { game.Get<Button>(button).onClick.Invoke(); }

  UI_BoosterPopup& popup = game.Get<UI_BoosterPopup>("Popup");
  int hidden = 0;
};

TEST(GemBoosters, BuyingTakesThePriceOnlyWhileTheBalanceCoversIt) {
  Fixture f;
  EXPECT_EQ(f.game.Get<Label>("Popup/Price").text, "30");
  // Three purchases take 100 to 70, 40 and 10. The fourth finds 10 against a price of 30, so it
  // takes nothing and does not hide the popup.
  for (int i = 0; i < 4; ++i) f.Click("Popup/Buy");
  EXPECT_EQ(f.game.GetAsset<IntVariable>("Gems").Value(), 10);
  EXPECT_EQ(f.hidden, 3);
}

TEST(GemBoosters, AnAdvertisementPaysOnlyWhenWatchedAndTheButtonComesBackEitherWay) {
  struct Case {
    AdAnswer answer;
    // The number of hides expected after the first advertisement alone.
    int hidden;
  };
  for (const Case& c : {Case{AdAnswer::Complete, 1}, Case{AdAnswer::Skip, 0}, Case{AdAnswer::Fail, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    // A new game for each answer, so the count of hides starts from 0 again.
    Fixture f;
    f.ads.SetAnswer(AdType::Rewarded, c.answer);
    f.Click("Popup/Reward");
    // If this second click were heard, a completed advertisement could hide the popup twice
    // instead of once.
    f.Click("Popup/Reward");  // unhooked while the first is out
    f.game.Wait(0.5f);
    EXPECT_EQ(f.hidden, c.hidden);
    // Hooked again: the next one is asked for, and pays when watched.
    f.ads.SetAnswer(AdType::Rewarded, AdAnswer::Complete);
    f.game.Wait(0.5f);
    f.Click("Popup/Reward");
    f.game.Wait(0.5f);
    // One more hide than before, whatever the first answer was: 2 after Complete, 1 after Skip or
    // Fail.
    EXPECT_EQ(f.hidden, c.hidden + 1);
  }
}

TEST(GemBoosters, TheCounterListsRunningBoostersAndHidesWithNone) {
  for (const bool running : {true, false}) {
    SCOPED_TRACE(running);
    Fixture f;
    f.game.GetAsset<BoolVariable>("Running").SetValue(running);
    SceneObject& counter = f.game.Find("Counter");
    // The counter is inactive in the content; turning it on makes it build its list, and with
    // nothing running it turns itself off again.
    counter.SetActive(true);
    f.game.Frames(1);
    const auto& children = f.game.Find("Counter/Grid").Children();
    // The grid starts with a child named Leftover, so a count of 1 or 0 also shows that old
    // children are cleared before the list is built.
    ASSERT_EQ(children.size(), running ? 1u : 0u);
    EXPECT_EQ(counter.IsActiveSelf(), running);
    if (running) {
      auto* button = children.front()->Get<UI_BoosterButton>();
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->Booster(), &f.game.GetAsset<BoosterSO>("Rocket"));
      // The buttons in the counter only display a booster and cannot be pressed.
      EXPECT_FALSE(button->interactive);
    }
  }
}

TEST(GemBoosters, TheCounterFollowsBoostersStartingAndEnding) {
  Fixture f;
  SceneObject& counter = f.game.Find("Counter");
  counter.SetActive(true);
  f.game.Frames(1);
  // The counter has switched itself off here, yet the next changes must still reach it. Its
  // listening therefore cannot depend on being active.
  ASSERT_FALSE(counter.IsActiveSelf());
  auto& rocket = f.game.GetAsset<BoolVariable>("Running");
  // Despite its name, Idle is the isActive variable of Turtle: true means that Turtle runs.
  auto& turtle = f.game.GetAsset<BoolVariable>("Idle");
  rocket.SetValue(true);
  turtle.SetValue(true);
  EXPECT_TRUE(counter.IsActiveSelf()) << "shown as one starts";
  EXPECT_EQ(f.game.Find("Counter/Grid").Children().size(), 2u);
  rocket.SetValue(false);
  // Turtle still runs, so the counter stays shown and only Rocket's button goes.
  ASSERT_EQ(f.game.Find("Counter/Grid").Children().size(), 1u);
  EXPECT_EQ(f.game.Find("Counter/Grid").Children().front()->Get<UI_BoosterButton>()->Booster(),
            &f.game.GetAsset<BoosterSO>("Turtle"));
  turtle.SetValue(false);
  EXPECT_FALSE(counter.IsActiveSelf()) << "hidden once none runs";
  EXPECT_TRUE(f.game.Find("Counter/Grid").Children().empty());
}

}  // namespace
}  // namespace progression
