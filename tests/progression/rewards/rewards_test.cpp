/*
 * Tests the reward assets themselves, with no screen. The same three rewards A, B and C sit in a
 * playtime list and in a daily collection, and both work from the state kept in the rewards. Init
 * has to run on the list or the collection before its next reward or current day is read, and
 * again after each relaunch. The last test uses content of its own to follow a gift object that
 * disappears once its reward is gained.
 */
#include "progression/rewards/rewards.h"

#include "progression/rewards/daily_rewards.h"

#include "support/test_game.h"

namespace tests {
namespace {

using progression::DailyRewardCollection;
using progression::PlaytimeReward;
using progression::PlaytimeRewardsData;
using shell::Timer;

// Three one-time gem rewards, each with its own timer; Spare replaces B once B is gained.
constexpr std::string_view kContent = R"(
assets:
  - { type: ObscuredIntVariable, name: Balance, saving: true }
  - { type: CurrencyDefinition, name: Coins, playerAmount: Balance }
  - { type: Timer, each: [TimerA, TimerB, TimerC], defaultCooldown: 100 }
  - { type: CurrencyPlaytimeReward, name: A, OneTime: true, currency: Coins, amount: 1, unlockTimer: TimerA }
  - { type: CurrencyPlaytimeReward, name: B, OneTime: true, currency: Coins, amount: 2, unlockTimer: TimerB,
      Replacer: Spare, CountText: "2" }
  - { type: CurrencyPlaytimeReward, name: C, OneTime: true, currency: Coins, amount: 4, unlockTimer: TimerC }
  - { type: CurrencyPlaytimeReward, name: Spare, currency: Coins, amount: 8, CountText: "8" }
  - { type: PlaytimeRewardVariable, name: Next }
  - { type: IntVariable, name: Ready }
  - { type: PlaytimeRewardsData, name: Playtime, Rewards: [A, B, C], NextReward: Next, AvailableCount: Ready }
  - { type: DailyRewardCollection, name: Days, _collection: [{ reward: A }, { reward: B }, { reward: C }] }
  - { type: VoidEventChannel, name: UnlockAll }
  - { type: UnlockAllDailyRewardsAction, name: UnlockAllDays, unlockAllDailyRewardsEvent: UnlockAll }
  - { type: EndNextPlaytimeRewardAction, name: EndNext, data: Playtime }
  - { type: CompositeAction, name: Gift, actions: [EndNext, UnlockAllDays] }
objects:
  - name: Empty
)";

// Gives short access to the assets by name. Each call looks the asset up anew, so the helpers can
// be used again after a relaunch.
struct Fixture {
  PlaytimeReward& Reward(std::string_view name) const { return game.GetAsset<PlaytimeReward>(name); }
  // Returns the asset that the Next variable holds, or null when it holds none, so tests compare
  // addresses and not names.
  PlaytimeReward* Next() const { return game.GetAsset<progression::PlaytimeRewardVariable>("Next").Value().Get(); }
  // The cooldown is set before the timer starts, so the countdown begins at the given seconds and
  // not at the default 100.
  void Start(std::string_view timer, float seconds) const {
    Timer& t = game.GetAsset<Timer>(timer);
    t.SetCooldown(seconds);
    t.StartTimer();
  }

  TestGame game{kContent};
};

// Each case starts some timers and names the reward that must come next. With B at 50 and C at 20
// it is C; with B at 50 and A at 10 it is A, so the first entry can still win once its timer runs
// with less time left.
TEST(PlaytimeRewards, TheNextRewardIsThePendingOneWithTheLeastTimeLeft) {
  struct Case {
    std::vector<std::pair<std::string_view, float>> started;
    std::string_view next;
  };
  const Case cases[] = {
      {{}, "B"},  // the first entry is never the first candidate
      {{{"TimerB", 50}, {"TimerC", 20}}, "C"},
      {{{"TimerB", 50}, {"TimerA", 10}}, "A"},
      {{{"TimerB", 10}, {"TimerA", 50}}, "B"},
  };
  for (const Case& c : cases) {
    Fixture f;
    // The timers start before Init because the choice is made there from the time they have left.
    for (const auto& [timer, seconds] : c.started) f.Start(timer, seconds);
    f.game.GetAsset<PlaytimeRewardsData>("Playtime").Init();
    // Compares addresses, so the expected name is added to make a failure readable.
    EXPECT_EQ(f.Next(), &f.Reward(c.next)) << "expected " << c.next;
  }
}

// Follows one reward through its whole life: its timer ends, it counts as ready, the next place
// passes to C, and the claim pays, saves and lowers the count again.
TEST(PlaytimeRewards, EndingTheNextTimerMakesItAvailableAndClaimingGivesAndSaves) {
  Fixture f;
  f.game.GetAsset<PlaytimeRewardsData>("Playtime").Init();
  f.game.GetAsset<Timer>("TimerB").EndTimer();
  EXPECT_TRUE(f.Reward("B").Available);
  EXPECT_EQ(f.game.GetAsset<IntVariable>("Ready").Value(), 1);
  EXPECT_EQ(f.Next(), &f.Reward("C"));
  // Taken just before the claim, so that the check below proves the claim saves exactly once
  // whatever was saved earlier.
  const int saves = SaveSystem::Instance().SavesCount;
  f.Reward("B").GiveReward();
  EXPECT_EQ(f.game.GetAsset<IntVariable>("Ready").Value(), 0);
  EXPECT_EQ(f.game.GetAsset<ObscuredIntVariable>("Balance").Value(), 2);
  EXPECT_EQ(SaveSystem::Instance().SavesCount, saves + 1);

  // Gained once, B comes back as its replacer, saved under its own name.
  f.game.Relaunch();
  // The relaunch loads the assets again, so the list is initialised anew and B is fetched again
  // below.
  f.game.GetAsset<PlaytimeRewardsData>("Playtime").Init();
  PlaytimeReward& b = f.Reward("B");
  EXPECT_TRUE(b.Replaced);
  // The replacer starts out as not gained, although B itself was gained before the relaunch;
  // otherwise it could not be given.
  EXPECT_FALSE(b.Gained);
  EXPECT_EQ(b.CountText(), "8");
  b.GiveReward();
  // The 2 from the first claim is still there because Balance is a saving variable, and Spare adds
  // its 8 in place of B's own 2.
  EXPECT_EQ(f.game.GetAsset<ObscuredIntVariable>("Balance").Value(), 10);
}

// Gift is a composite, so a single Invoke has to run both of its actions. The first ends the timer
// of the reward that is next, here B, and the second raises the UnlockAll event.
TEST(RewardActions, BothUnlockActionsRunFromAnActionList) {
  Fixture f;
  f.game.GetAsset<PlaytimeRewardsData>("Playtime").Init();
  int unlockAll = 0;
  // The event is only counted here; nothing in this content unlocks days in answer to it.
  f.game.GetAsset<VoidEventChannel>("UnlockAll").AddListener(&f.game.owner, [&] { ++unlockAll; });
  f.game.GetAsset<ScriptableAction>("Gift").Invoke();
  EXPECT_EQ(unlockAll, 1);
  EXPECT_TRUE(f.Reward("B").Available) << "the next reward's timer is ended";
  EXPECT_EQ(f.game.GetAsset<IntVariable>("Ready").Value(), 1);
  EXPECT_EQ(f.Next(), &f.Reward("C"));
}

// The current day is the one after the last gained day. With none gained it is 0; with B at index
// 1 gained it is 2, though A at 0 is not; with C at index 2 gained there is no day left and the
// result is nullopt.
TEST(DailyRewards, TheCurrentDayFollowsTheLastGainedOne) {
  Fixture f;
  DailyRewardCollection& days = f.game.GetAsset<DailyRewardCollection>("Days");
  days.Init();
  EXPECT_EQ(days.CurrentIndex(), 0u);
  // The reward is given directly and not through the collection, so CurrentIndex has to read the
  // gained state from the rewards, with no second Init.
  f.Reward("B").GiveReward();
  EXPECT_EQ(days.CurrentIndex(), 2u) << "a gap before the last gained day is skipped";
  f.Reward("C").GiveReward();
  EXPECT_EQ(days.CurrentIndex(), std::nullopt);
  f.game.Relaunch();
  f.game.GetAsset<DailyRewardCollection>("Days").Init();
  EXPECT_EQ(f.game.GetAsset<DailyRewardCollection>("Days").CurrentIndex(), std::nullopt) << "gained days are saved";
}

// A gift stands in a car's bay until the car's daily reward is gained; one gift looks every frame, one only at start.
constexpr std::string_view kBayGifts = R"(
assets:
  - { type: ItemIdentifier, name: Cart }
  - { type: AssetItemConfig, name: CartItem, identifierContainer: Cart, itemTemplate: CartBody }
  - { type: ItemDailyReward, name: DailyCart, OneTime: true, itemConfig: CartItem }
templates:
  - { name: CartBody }
objects:
  - { name: Watching, components: [DailyRewardObjectDestroyer: { dailyReward: DailyCart, checkInUpdate: true }] }
  - { name: AtStart, components: [DailyRewardObjectDestroyer: { dailyReward: DailyCart }] }
)";

TEST(DailyRewards, AGiftInTheWorldGoesOnceItsRewardIsGained) {
  TestGame game{kBayGifts};
  // Find returns a reference and so cannot report a missing object; FindAll gives an empty list
  // instead.
  auto present = [](std::string_view path) { return !Scene::Current().FindAll(std::string(path)).empty(); };
  auto& reward = game.GetAsset<PlaytimeReward>("DailyCart");
  // This content has no list or collection whose Init would load the reward, so the test loads its
  // saved state itself.
  reward.LoadFromPrefs();
  game.Frames(2);
  EXPECT_TRUE(present("Watching"));
  EXPECT_TRUE(present("AtStart"));
  reward.GiveReward();
  game.Frames(2);
  EXPECT_FALSE(present("Watching"));
  EXPECT_TRUE(present("AtStart")) << "without checkInUpdate the gift looks only when it starts";
  game.Relaunch();
  // The saved state has to be back before the gift takes its single look at the start, or it would
  // find the reward not gained and stay.
  game.GetAsset<PlaytimeReward>("DailyCart").LoadFromPrefs();
  game.Frames(2);
  EXPECT_FALSE(present("AtStart"));
}

}  // namespace
}  // namespace tests
