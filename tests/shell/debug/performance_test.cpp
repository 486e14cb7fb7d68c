/*
 * Runs simulated seconds through the frame rate reporting and reads the results from the game's
 * log, then checks a key chord that switches an object on and off. The performance tests build
 * their content from two settings, call Init themselves and then wait past the moment a report
 * falls due, at 30 s for the average and at each full minute for the log line. Pauses and loading
 * are raised through the same assets the manager listens to.
 */
#include "shell/debug/performance.h"

#include "engine/input/input.h"
#include "support/test_game.h"

namespace tests {
namespace {

using shell::PerformanceManager;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Doubled braces come out as single YAML braces. The two plain pairs take the arguments in order,
// send and then critical.
std::string Manager(bool send, float critical) {
  return fmt::format(R"(
assets:
  - {{ type: BoolVariable, each: [Mobile, Paused] }}
  - {{ type: VoidEventChannel, each: [LoadStarted, LoadFinished] }}
objects:
  - name: Perf
    components:
      - PerformanceManager:
          logging: true
          sendFPSInfo: {}
          criticalFPS: {}
          isMobile: Mobile
          isGamePaused: Paused
          OnSceneLoadStarted: LoadStarted
          OnSceneLoadFinished: LoadFinished
)",
                     send, critical);
}

// Looks for the text anywhere in a line, so the checks hold whatever else the line carries.
bool Logged(const TestGame& game, std::string_view text) {
  return std::ranges::any_of(game.log, [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(PerformanceManagerTest, MeasuresOnlyTheTimeItCountedFramesIn) {
  // 30 s at 60 frames a second: 5 s loading and 10 s paused, the pause still running when the report falls due.
  // Only the 15 s of counted frames make the average, so the report says 60 and is not critical at 45.
  TestGame game(Manager(true, 45));
  game.Get<PerformanceManager>("Perf").Init();
  auto& paused = game.GetAsset<framework::BoolVariable>("Paused");
  game.Wait(5);
  game.GetAsset<framework::VoidEventChannel>("LoadStarted").Invoke();
  game.Wait(5);
  game.GetAsset<framework::VoidEventChannel>("LoadFinished").Invoke();
  game.Wait(10);
  paused.SetValue(true);
  // The waits before make 20 s, so the report falls due 10 s into this pause, and the rest carries
  // the run past it.
  game.Wait(12);
  EXPECT_TRUE(Logged(game, "[PERFORMANCE] Sending Average FPS: 60")) << fmt::format("{}", fmt::join(game.log, "\n"));
  // Over the whole 30 s the 900 counted frames would average 30, which is below 45 and would be
  // logged as critical.
  EXPECT_FALSE(Logged(game, "Critical FPS"));
}

TEST(PerformanceManagerTest, ReportsCriticalAtTheThresholdAndNothingWhenOff) {
  const struct {
    bool send;
    float critical;
    bool average, criticalSent;
  } cases[] = {{true, 60, true, true}, {true, 59, true, false}, {false, 60, false, false}};
  for (const auto& [send, critical, average, criticalSent] : cases) {
    TestGame game(Manager(send, critical));
    game.Get<PerformanceManager>("Perf").Init();
    game.Wait(31);
    EXPECT_EQ(Logged(game, "Sending Average FPS: 60"), average) << send << " " << critical;
    EXPECT_EQ(Logged(game, "Sending Critical FPS: 60"), criticalSent) << send << " " << critical;
  }
}

TEST(PerformanceManagerTest, LogsTheFrameRateEveryMinuteOverItsCountedFramesWhetherOrNotItReports) {
  // The second minute is paused for half of it: its line still says 60, over the half that was counted.
  TestGame game(Manager(false, 20));
  game.Get<PerformanceManager>("Perf").Init();
  game.Wait(61);
  auto& paused = game.GetAsset<framework::BoolVariable>("Paused");
  paused.SetValue(true);
  game.Wait(30);
  paused.SetValue(false);
  // 61 + 30 + 30 = 121 s, just past the second full minute.
  game.Wait(30);
  const std::string minute = "[PERFORMANCE] Average FPS over the last 60 seconds: 60";
  EXPECT_EQ(std::ranges::count_if(game.log, [&](const std::string& line) { return line.find(minute) != line.npos; }), 2)
      << fmt::format("{}", fmt::join(game.log, "\n"));
  // The minute line appeared twice although sending is off, so the two reports do not depend on
  // each other.
  EXPECT_FALSE(Logged(game, "Sending Average FPS"));
}

TEST(DebugEnablerTest, TheWholeChordTogglesAtOnceThenEveryFewTenths) {
  TestGame game(R"(
objects:
  - { name: Panel }
  - { name: Tools, components: [DebugEnabler: { debugObject: Panel, chord: [a, b] }] }
)");
  const SceneObject& panel = game.Find("Panel");
  EXPECT_FALSE(panel.IsActiveSelf());
  Input& input = Input::Current();
  input.KeyDown("a");
  game.Wait(1);
  EXPECT_FALSE(panel.IsActiveSelf()) << "half the chord";
  input.KeyDown("b");
  // One frame with both keys down is enough for the first toggle.
  game.Frames(1);
  EXPECT_TRUE(panel.IsActiveSelf());
  game.Wait(0.2f);
  EXPECT_TRUE(panel.IsActiveSelf());
  // The panel is still on after 0.2 s and off after 0.4 s, so the held chord repeats somewhere
  // between the two.
  game.Wait(0.2f);
  EXPECT_FALSE(panel.IsActiveSelf());
  // With one key up the chord is broken, and the panel stays off though the other key is still
  // down.
  input.KeyUp("a");
  game.Wait(1);
  EXPECT_FALSE(panel.IsActiveSelf());
}

}  // namespace
}  // namespace tests
