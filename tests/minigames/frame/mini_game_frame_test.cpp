/*
 * Checks the small building blocks shared by the mini games: a countdown timer, its text, a route
 * for one pending answer and a state machine. They run without a launched game; the tests drive
 * them by direct calls and record what comes back.
 */
#include "minigames/frame/mini_game_frame.h"

#include <gmock/gmock.h>

namespace minigames {
namespace {

TEST(MiniGameTimer, CountsDownAndFinishesOnce) {
  Object owner;
  MiniGameTimer timer;
  int changes = 0, finishes = 0;
  timer.OnChanged.AddListener(&owner, [&] { ++changes; });
  timer.OnFinished.AddListener(&owner, [&] { ++finishes; });
  timer.StartTimer(1);
  timer.Tick(0.6f);
  EXPECT_FALSE(timer.IsFinish());
  timer.Tick(0.6f);
  timer.Tick(0.6f);
  EXPECT_TRUE(timer.IsFinish());
  EXPECT_EQ(finishes, 1);
  // Both counted changes are ticks: starting raises none, and the tick that finishes still raises
  // one.
  EXPECT_EQ(changes, 2) << "a finished timer no longer ticks";
  timer.StartTimer(2);
  EXPECT_FALSE(timer.IsFinish());
  EXPECT_FLOAT_EQ(timer.Value(), 2);
}

TEST(CountdownText, ShowsWholeSecondsCutTowardZero) {
  // 3725.9 s is 1 h, 2 min and 5.9 s, and the fraction is dropped. Hours do not wrap at a day, so
  // 90000 s reads 25.
  const std::pair<float, std::string_view> cases[] = {
      {0, "00:00:00"}, {-3, "00:00:00"}, {59, "00:00:59"}, {3725.9f, "01:02:05"}, {90000, "25:00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(CountdownText(seconds), text) << seconds;
}

TEST(AnswerRoute, OnlyTheLastAskerHearsTheAnswerAndOnlyOnce) {
  Object first, second;
  std::vector<std::string> heard;
  AnswerRoute<int> route;
  route.Ask({&first, [&](int answer) { heard.push_back(fmt::format("first {}", answer)); }});
  route.Ask({&second, [&](int answer) { heard.push_back(fmt::format("second {}", answer)); }});
  // The second Ask replaced the first, and this delivery uses it up, so the answer 2 reaches
  // nobody.
  route.Deliver(1);
  route.Deliver(2);
  EXPECT_THAT(heard, ::testing::ElementsAre("second 1"));
  EXPECT_FALSE(route.Waiting());
}

struct Recorder final : IState {
  Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
  void Enter() override {
    log.push_back("enter " + name);
    // The callback is emptied before it runs, so it fires on the first entry only, even if the
    // state is entered again.
    if (onEnter) std::exchange(onEnter, {})();
  }
  void Tick() override { log.push_back("tick " + name); }
  void Exit() override { log.push_back("exit " + name); }
  std::vector<std::string>& log;
  std::string name;
  std::function<void()> onEnter;
};

TEST(StateMachine, AChangeInsideEnterRunsWholeAndStaysCurrent) {
  std::vector<std::string> log;
  Recorder a(log, "a"), b(log, "b");
  StateMachine<int> machine;
  machine.Add(1, a);
  machine.Add(2, b);
  // Changes state while the outer Change(1) is still inside a's Enter. The outer call must not
  // make a current again when it returns, or the tick would go to a.
  a.onEnter = [&] { machine.Change(2); };
  machine.Change(1);
  machine.Tick();
  EXPECT_THAT(log, ::testing::ElementsAre("enter a", "exit a", "enter b", "tick b"));
  EXPECT_EQ(machine.Recorded(), 2);
  log.clear();
  machine.Change(9);
  EXPECT_THAT(log, ::testing::ElementsAre("exit b", "enter b")) << "an unknown key re-enters the current state";
  // The unknown key is recorded although the state is still b, so Recorded does not always name
  // the running state.
  EXPECT_EQ(machine.Recorded(), 9);
}

}  // namespace
}  // namespace minigames
