/*
 * Loads an InterAdsManager beside a pause manager and an interface controller, and runs it on
 * simulated game time. The tests advance frames and watch the countdown screen, which the
 * controller switches through event channels, while the blocking flags are shared variables that
 * they set directly. Gold, the Showed event and the pause state then tell whether an attempt ran
 * to its end or stopped on the way. The pause manager is initialised before the ads manager, and
 * both before time moves.
 */
#include "monetization/ads/inter_ads_manager.h"

#include "ads_fixture.h"
#include "monetization/ads/ads_timer_screen.h"
#include "shell/pause/pause_manager.h"

namespace monetization {
namespace {

// Intervals of 6 s and a first one of 10 s, a countdown of 2 s, on a screen of an interface controller.
constexpr std::string_view kYaml = R"(
terms:
  ads.loading: [Loading]
assets:
  - { type: BoolVariable, each: [IsGamePaused, IsInterAvailable, AdsDisabled, StarterPack, Popup, Screen, FirstStarted] }
  - { type: ObscuredLongVariable, name: Gold }
  - { type: VoidEventChannel, each: [Request, Showed] }
  - { type: IntVariable, name: AdsCounter }
  - { type: FloatVariable, name: PlayTime }
  - { type: UIVoidEventChannel, each: [OpenTimer, CloseScreen] }
  - { type: StringVariable, name: TimerText }
  - { type: BoolVariable, each: [MoveLocked, LookLocked, TutorialOpen] }
objects:
  - name: Pause
    components: [PauseManager: { IsGamePaused: IsGamePaused }]
  - name: Inter
    components:
      - InterAdsManager:
          gemsReward: 50
          adsCooldown: 6
          firstAdCooldown: 10
          timerCooldown: 2
          loadingAdTerm: ads.loading
          adsTimerScreen: OpenTimer
          closeScreenEvent: CloseScreen
          adsTimerText: TimerText
          cuinsAmount: Gold
          OnInterAdRequest: Request
          OnInterAdShowed: Showed
          IsInterAvailable: IsInterAvailable
          isAdsDisabled: AdsDisabled
          isStarterPackShowed: StarterPack
          isPopupShowed: Popup
          isScreenShowed: Screen
          wasFirstAdTimerStarted: FirstStarted
          playtime: PlayTime
          adsCounter: AdsCounter
          playTime: PlayTime
  - name: Interface
    components:
      - Canvas
      - UIController:
          screenMap: { OpenTimer: TimerScreen }
          closeScreenEvent: CloseScreen
          isPopupShowed: Popup
          isScreenShowed: Screen
          playerMoveLocked: MoveLocked
          playerLookLocked: LookLocked
          tutorialDialogOpened: TutorialOpen
    children:
      - name: TimerScreen
        components: [RectTransform, UIAdsTimerScreen: { countText: ./Count, timerText: TimerText }]
        children: [{ name: Count, components: [RectTransform, Label] }]
)";

// The base class loads the scene first, then `manager` is bound by its default initialiser, and
// the constructor body runs last, so Init can already be called through it there.
struct Fixture : testing::AdsLaunch {
  Fixture() : AdsLaunch(kYaml) {
    game.Get<shell::PauseManager>("Pause").Init();
    manager.Init();
    game.GetAsset<VoidEventChannel>("Showed").AddListener(&game.owner, [this] { ++showed; });
  }
  [[nodiscard]] bool Counting() const { return game.Find("TimerScreen").IsActiveSelf(); }
  [[nodiscard]] int64_t Gold() const { return game.GetAsset<ObscuredLongVariable>("Gold").Value(); }
  BoolVariable& Flag(std::string_view name) const { return game.GetAsset<BoolVariable>(name); }
  /// Seconds of game time until the countdown first shows, up to `limit`.
  float SecondsUntilCountdown(float limit) {
    // The check comes before the frame, so a countdown that is already open gives 0. A limit of 20
    // allows 1200 frames at 60 to the second. Without a countdown the result is -1, which no
    // expected delay here is near.
    for (int frame = 0; frame < limit * 60; ++frame) {
      if (Counting()) return static_cast<float>(frame) / 60;
      game.Frames(1);
    }
    return -1;
  }

  InterAdsManager& manager = game.Get<InterAdsManager>("Inter");
  int showed = 0;
};

TEST(InterAdsManager, FirstAfterTheFirstDelayThenEveryIntervalWithTheGoldPaidOnce) {
  Fixture f;
  EXPECT_NEAR(f.SecondsUntilCountdown(20), 10, 0.1);
  EXPECT_TRUE(PauseManager::Instance()->IsPaused());
  EXPECT_EQ(f.game.Find("TimerScreen/Count").Get<Label>()->text, "2");
  EXPECT_TRUE(f.Flag("Screen").Value()) << "the countdown is an open screen, which does not hold back its own attempt";
  // Three seconds outlast the 2-second countdown, so the screen, the pause and the payment have
  // settled, and about one second of the next interval has gone.
  f.game.Wait(3);
  EXPECT_FALSE(f.Counting());
  EXPECT_FALSE(f.Flag("Screen").Value());
  EXPECT_FALSE(PauseManager::Instance()->IsPaused());
  EXPECT_EQ(f.Gold(), 50);
  EXPECT_EQ(f.showed, 1);
  // The countdown opens at about 10 s and ends at 12 s, and the wait stops at 13 s. An interval of
  // 6 s from the end gives 18 s, which is 5 s from here. Counted from the opening it would be only
  // 3 s.
  EXPECT_NEAR(f.SecondsUntilCountdown(20), 6 - 1, 0.5) << "the interval counts from the countdown's end";
  f.game.Wait(3);
  EXPECT_EQ(f.Gold(), 100);
  EXPECT_EQ(f.showed, 2);
}

TEST(InterAdsManager, ARequestPassesOnlyAfterTheRegularInterval) {
  Fixture f;
  // At 5 s the regular interval of 6 s has not passed, so the request is refused. At 6.5 s it has,
  // and the request opens the countdown although the first automatic one is not due until 10 s.
  f.game.Wait(5);
  f.game.GetAsset<VoidEventChannel>("Request").Invoke();
  EXPECT_FALSE(f.Counting());
  f.game.Wait(1.5f);
  f.game.GetAsset<VoidEventChannel>("Request").Invoke();
  EXPECT_TRUE(f.Counting());
}

TEST(InterAdsManager, EachBlockHoldsTheAttemptBackUntilItEnds) {
  for (const std::string_view block : {"lock", "StarterPack", "Popup", "Screen"}) {
    SCOPED_TRACE(block);
    Fixture f;
    auto hold = [&](bool on) {
      if (block == "lock") {
        f.manager.DEBUG_LOCK_SHOW_ADS = on;
      } else {
        f.Flag(block).SetValue(on);
      }
    };
    hold(true);
    // Twelve seconds pass the first delay of 10 s, so nothing but the block can hold the countdown
    // back.
    f.game.Wait(12);
    EXPECT_FALSE(f.Counting());
    // Availability is reported even while a block holds, so the flag alone does not mean that an
    // advertisement can open now.
    EXPECT_TRUE(f.Flag("IsInterAvailable").Value());
    hold(false);
    // Two frames are far less than the 6-second interval: a manager that restarted its timer when
    // the block ended would fail here.
    f.game.Frames(2);
    EXPECT_TRUE(f.Counting()) << "the first frame after the block makes the attempt";
  }
}

TEST(InterAdsManager, DisablingAdvertisementsDuringTheCountdownEndsItAndResumes) {
  Fixture f;
  f.SecondsUntilCountdown(20);
  ASSERT_TRUE(f.Counting());
  f.Flag("AdsDisabled").SetValue(true);
  f.game.Frames(1);
  EXPECT_FALSE(f.Counting());
  EXPECT_FALSE(PauseManager::Instance()->IsPaused());
  // Twenty seconds exceed both the first delay and the interval, so this also shows that no new
  // countdown starts while advertisements are disabled, and that the ended one pays nothing late.
  f.game.Wait(20);
  EXPECT_FALSE(f.Counting());
  EXPECT_EQ(f.Gold(), 0);
  EXPECT_EQ(f.showed, 0);
}

TEST(InterAdsManager, InitTakesEffectOnce) {
  Fixture f;
  // The fixture has already called Init. A second subscription would pay twice, leaving 100 gold
  // and two shows instead of 50 and one.
  f.manager.Init();
  f.SecondsUntilCountdown(20);
  f.game.Wait(3);
  EXPECT_EQ(f.Gold(), 50) << "one subscription, one payment";
  EXPECT_EQ(f.showed, 1);
}

TEST(InterAdsManager, AnAttemptThatFailsBeforeTheCountdownLeavesAnOpenScreenAlone) {
  Fixture f;
  // The lock keeps the manager from opening the countdown itself while 11 s go by, so the request
  // below is not refused for coming too early.
  f.manager.DEBUG_LOCK_SHOW_ADS = true;
  f.game.Wait(11);
  f.game.GetAsset<VoidEventChannel>("OpenTimer").Invoke();  // some other screen in the countdown's place
  f.Flag("AdsDisabled").SetValue(true);
  f.game.GetAsset<VoidEventChannel>("Request").Invoke();
  // The lock is still on, yet the single error names the disabled advertisements.
  EXPECT_THAT(f.game.TakeErrors(), ::testing::ElementsAre(::testing::HasSubstr("Ads disabled")));
  EXPECT_TRUE(f.Counting()) << "the failure closed a screen that it had not opened";
}

TEST(InterAdsManager, AFailedShowResumesAndPaysNothing) {
  Fixture f;
  // The failure comes only when the advertisement is to show, so the countdown still opens and
  // pauses the game first. Both must be undone on this path too, without the gold.
  f.ads.SetAnswer(AdFormat::Interstitial, AdAnswer::Fail);
  f.SecondsUntilCountdown(20);
  f.game.Wait(3);
  EXPECT_FALSE(f.Counting());
  EXPECT_FALSE(PauseManager::Instance()->IsPaused());
  EXPECT_EQ(f.Gold(), 0);
  EXPECT_THAT(f.game.TakeErrors(), ::testing::ElementsAre(::testing::HasSubstr("AdShownFail: ")));
}

}  // namespace
}  // namespace monetization
