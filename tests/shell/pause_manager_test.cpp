/*
 * Checks that the game pauses while at least one reason holds, be it lost focus or a manual pause,
 * and runs again when the last is gone. The fixture counts the paused and resumed events, so a
 * test sees changes of state, not calls.
 */
#include "shell/pause/pause_manager.h"

#include "engine/audio/audio.h"
#include "support/test_game.h"

namespace shell {
namespace {

using tests::TestGame;

constexpr std::string_view kYaml = R"(
assets:
  - { type: BoolVariable, name: IsGamePaused }
  - { type: VoidEventChannel, name: Paused }
  - { type: VoidEventChannel, name: Resumed }
objects:
  - name: Pause
    components: [PauseManager: { IsGamePaused: IsGamePaused, OnPaused: Paused, OnResumed: Resumed }]
)";

struct Fixture {
  TestGame game{kYaml};
  // Bound while the fixture is built, so it must come after the game it looks into.
  PauseManager& pause = game.Get<PauseManager>("Pause");
  int paused = 0, resumed = 0;

  Fixture() {
    // Runs before the listeners are added, so the counters start with what a test does.
    pause.Init();
    game.GetAsset<VoidEventChannel>("Paused").AddListener(&game.owner, [this] { ++paused; });
    game.GetAsset<VoidEventChannel>("Resumed").AddListener(&game.owner, [this] { ++resumed; });
  }
  void Focus(bool focused) { Runtime::Current().SetFocus(focused); }
  bool Flag() { return game.GetAsset<BoolVariable>("IsGamePaused").Value(); }
};

TEST(PauseManager, FocusPausesTimeAndSound) {
  Fixture f;
  f.Focus(false);
  EXPECT_EQ(f.paused, 1);
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_TRUE(Audio::Current().IsPaused());
  EXPECT_TRUE(f.Flag());
  f.Focus(true);
  EXPECT_EQ(f.resumed, 1);
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_FALSE(Audio::Current().IsPaused());
  EXPECT_FALSE(f.Flag());
}

TEST(PauseManager, TheGameRunsOnlyWhenNoReasonIsLeft) {
  Fixture f;
  // The argument says whether the sound is paused too; here it plays on.
  f.pause.Pause(false);
  f.Focus(false);
  EXPECT_EQ(f.paused, 1) << "a second reason raises nothing";
  EXPECT_FALSE(Audio::Current().IsPaused()) << "the manual pause kept the sound";
  // Takes away the focus reason alone; the manual one still holds the game.
  f.Focus(true);
  EXPECT_TRUE(f.pause.IsPaused());
  EXPECT_EQ(f.resumed, 0);
  f.pause.Resume();
  EXPECT_FALSE(f.pause.IsPaused());
  EXPECT_EQ(f.resumed, 1);
}

TEST(PauseManager, TheManualReasonIsOneFlag) {
  Fixture f;
  f.pause.Resume();
  EXPECT_EQ(f.resumed, 0) << "resuming a running game does nothing";
  f.pause.Pause(true);
  f.pause.Pause(true);
  // Two pauses need one resume, because the manual reason is set or not set and is not counted.
  f.pause.Resume();
  EXPECT_FALSE(f.pause.IsPaused());
  EXPECT_EQ(f.paused, 1);
  EXPECT_EQ(f.resumed, 1);
}

}  // namespace
}  // namespace shell
