/*
 * Plays fishing turns through FishingTurn alone, with no scene or clock. Start sets the rules,
 * Press reports a catch or a miss, and Exit leaves early.
 */
#include "minigames/fishing/fishing_turn.h"

#include <gmock/gmock.h>

namespace minigames {
namespace {

TEST(FishingTurn, PlaysOutPresses) {
  struct Case {
    std::string_view what;
    FishingRules rules;
    std::string presses;  // c: caught, m: missed
    FishingState state;
    int fish, attempts, level;
  };
  // The rules are the last level, then the attempts. A catch raises both fish and level; a miss
  // takes one attempt. With {3, 2} and "cmmm" the second miss ends the turn, so the third leaves
  // attempts at 0 rather than -1.
  const Case cases[] = {
      {"three misses end the turn at level 0", {2, 3}, "mmm", FishingState::Completed, 0, 0, 0},
      {"the last level ends the turn", {2, 3}, "cc", FishingState::Completed, 2, 3, 2},
      {"a miss between catches", {3, 3}, "cmc", FishingState::Fishing, 2, 2, 2},
      {"presses after the end do not count", {1, 3}, "cmmc", FishingState::Completed, 1, 3, 1},
      {"misses after the last attempt do not count", {3, 2}, "cmmm", FishingState::Completed, 1, 0, 1},
  };
  for (const Case& c : cases) {
    FishingTurn turn;
    turn.Start(c.rules);
    for (char press : c.presses) turn.Press(press == 'c');
    EXPECT_EQ(turn.MyState(), c.state) << c.what;
    EXPECT_EQ(turn.FishCatchAmount(), c.fish) << c.what;
    EXPECT_EQ(turn.AttemptsAmount(), c.attempts) << c.what;
    EXPECT_EQ(turn.CurrentLevel(), c.level) << c.what;
  }
}

TEST(FishingTurn, LeavingAtLevelZeroGivesNothingAndLaterCompletes) {
  FishingTurn turn;
  turn.Start({3, 5});
  turn.Press(false);
  // The miss cost an attempt but left the level at 0, so there is nothing to reward and the turn
  // returns to Waiting.
  EXPECT_FALSE(turn.Exit());
  EXPECT_EQ(turn.MyState(), FishingState::Waiting);
  EXPECT_FALSE(turn.Press(true)) << "no press counts after leaving";

  turn.Start({3, 5});
  turn.Press(true);
  // One catch reaches level 1, so the same call now returns true and completes the turn.
  EXPECT_TRUE(turn.Exit());
  EXPECT_EQ(turn.MyState(), FishingState::Completed);
  turn.End();
  turn.Start({3, 5});
  EXPECT_EQ(turn.CurrentLevel(), 0);
  EXPECT_EQ(turn.FishCatchAmount(), 0);
  EXPECT_EQ(turn.AttemptsAmount(), 5) << "a new turn starts afresh";
}

}  // namespace
}  // namespace minigames
