/*
 * Checks timers over waiting, saving and relaunching: an offline timer goes on while the game is
 * closed, an online one stands still, and an ended one stays ended. A helper saves, relaunches
 * with the clock moved on and initializes the timers again, so a test can play several launches in
 * a row. The text format is checked apart from that.
 */
#include "shell/timers/timer.h"

#include "support/test_game.h"

namespace shell {
namespace {

using tests::TestGame;

constexpr std::string_view kYaml = R"(
assets:
  - { type: Timer, name: Offline, mode: OFFLINE, StartOnLoad: true, saving: true, defaultCooldown: 600 }
  - { type: Timer, name: Online, mode: ONLINE, StartOnLoad: true, saving: true, defaultCooldown: 600 }
  - { type: Timer, name: Idle, mode: OFFLINE, saving: true, defaultCooldown: 30 }
  - { type: EndTimerAction, name: EndOffline, timer: Offline }
  - { type: CompositeAction, name: Grant, actions: [EndOffline] }
objects:
  - name: Timers
    components: [TimerManager: { timerArray: [Offline, Online, Idle] }]
)";

/// A launch whose timers are loaded; each step saves the document and relaunches the clock later.
struct Launches {
  TestGame game{kYaml};

  Launches() { Init(); }
  void Init() { game.Get<TimerManager>("Timers").Init(); }
  // The save must come first, as the relaunch reads back what was stored. Init follows because the
  // timers are loaded anew.
  void SaveAndRelaunch(double seconds) {
    SaveSystem::Instance().Save();
    game.Relaunch(seconds);
    Init();
  }
  // Looks the timer up on every call, so after a relaunch it gives the one of the current launch.
  Timer& Get(std::string_view name) { return game.GetAsset<Timer>(name); }
};

TEST(Timer, RemainingTimeAcrossRelaunches) {
  struct Step {
    double later;
    float offline, online;
  };
  // Relaunching gives no time back: the offline timer counts from its start, the online one not at all.
  const Step steps[] = {{200, 400, 600}, {100, 300, 600}, {299, 1, 600}, {5, 0, 600}};
  Launches launches;
  EXPECT_FLOAT_EQ(launches.Get("Offline").Value(), 600);
  EXPECT_TRUE(launches.Get("Offline").Started());
  for (const Step& step : steps) {
    launches.SaveAndRelaunch(step.later);
    SCOPED_TRACE(step.later);
    EXPECT_TRUE(launches.Get("Offline").Started());
    EXPECT_NEAR(launches.Get("Offline").Value(), step.offline, 0.01);
    EXPECT_FLOAT_EQ(launches.Get("Online").Value(), step.online);
    EXPECT_FALSE(launches.Get("Idle").Started()) << "a timer without StartOnLoad stays idle";
  }
}

TEST(Timer, AnOverdueTimerEndsAtItsFirstRefresh) {
  Launches launches;
  launches.SaveAndRelaunch(1000);
  Timer& offline = launches.Get("Offline");
  int ended = 0;
  // The time ran out while the game was closed, but the end is not raised by the load, so a
  // listener added now still hears it.
  offline.OnTimerEnded.AddListener(&launches.game.owner, [&] { ++ended; });
  EXPECT_EQ(offline.Value(), 0);
  launches.game.Wait(1.2f);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(offline.Ended());
}

TEST(Timer, OnlineTimeCountsOnlyWhileRunning) {
  Launches launches;
  launches.game.Wait(2.1f);
  const float left = launches.Get("Online").Value();
  EXPECT_NEAR(left, 598, 0.1);
  EXPECT_LT(launches.Get("Offline").Value(), 600);
  // An hour passes between the launches, and the online timer comes back with just what it had
  // left.
  launches.SaveAndRelaunch(3600);
  EXPECT_FLOAT_EQ(launches.Get("Online").Value(), left);
}

TEST(Timer, AStoredEndLoadsEndedWithNothingLeftAndIsNotRestarted) {
  Launches launches;
  launches.Get("Offline").EndTimer();
  // Idle does not start on load, so it is started by hand to have an end worth storing.
  launches.Get("Idle").StartTimer();
  launches.Get("Idle").EndTimer();
  launches.SaveAndRelaunch(10);
  for (const char* name : {"Offline", "Idle"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(launches.Get(name).Ended());
    // Offline has StartOnLoad, yet a stored end outweighs it.
    EXPECT_FALSE(launches.Get(name).Started());
    EXPECT_EQ(launches.Get(name).Value(), 0);
  }
  launches.Get("Idle").AddTime(5);
  EXPECT_EQ(launches.Get("Idle").Value(), 0) << "an ended timer takes no time";
}

TEST(Timer, AnEndActionInAListOfActionsEndsItsTimer) {
  Launches launches;
  // Goes through two assets: the list Grant invokes EndOffline, which ends Offline and leaves the
  // other timers alone.
  launches.game.GetAsset<framework::CompositeAction>("Grant").Invoke();
  EXPECT_TRUE(launches.Get("Offline").Ended());
  EXPECT_EQ(launches.Get("Offline").Value(), 0);
  EXPECT_FALSE(launches.Get("Online").Ended());
}

TEST(Timer, Text) {
  // Fractions are cut, not rounded: 65.7 s gives one minute and 5 s.
  EXPECT_EQ(Timer::Text(65.7f), "00:01:05");
  EXPECT_EQ(Timer::Text(3600), "01:00:00");
  EXPECT_EQ(Timer::Text(0.4f), "00:00:00");
  // Hours do not wrap into days: 90000 / 3600 = 25.
  EXPECT_EQ(Timer::Text(90000), "25:00:00");
}

}  // namespace
}  // namespace shell
