/*
 * Checks the parts of the fishing bar and rod: the marker that runs along the bar, the overlap of
 * fish and float, the level tables and the fishing line. The marker, span and config tests use
 * plain values with no scene. The rod test builds a small scene and compares world positions while
 * frames run.
 */
#include <gmock/gmock.h>

#include "minigames/fishing/fishing.h"
#include "minigames/fishing/fishing_hud.h"
#include "support/test_game.h"

namespace minigames {
namespace {

TEST(BarMarker, RunsAndTurnsAtTheEnds) {
  struct Case {
    std::string_view what;
    BarMarker start;
    float speed, seconds;
    float value, direction;
  };
  // A move past an end stops there and only flips the direction; the overshoot is not reflected.
  // From 0.9 at speed 1 for 0.2 s the sum is 1.1, which becomes 1, not 0.9. Landing exactly on an
  // end turns the marker as well.
  const Case cases[] = {
      {"a bar length a second crosses in one second", {0, 1}, 1, 1, 1, -1},
      {"turns at the far end", {0.9f, 1}, 1, 0.2f, 1, -1},
      {"turns at the near end", {0.1f, -1}, 1, 0.5f, 0, 1},
      {"runs back down", {0.8f, -1}, 0.5f, 0.4f, 0.6f, -1},
      {"a paused frame does not move it", {0.3f, 1}, 1, 0, 0.3f, 1},
  };
  for (const Case& c : cases) {
    BarMarker marker = c.start;
    marker.Move(c.speed, c.seconds);
    EXPECT_FLOAT_EQ(marker.value, c.value) << c.what;
    EXPECT_EQ(marker.direction, c.direction) << c.what;
  }
}

TEST(BarSpan, OverlapsAsHandlesOnOneTrack) {
  struct Case {
    std::string_view what;
    float fishValue, fishSize, floatValue, floatSize;
    bool overlaps;
  };
  // A handle of size s at value v starts at v * (1 - s), as on a scroll bar, so it never leaves
  // the track. Dividing by 0.95 undoes that for a float of size 0.05: value 0.32 / 0.95 starts at
  // 0.32, past a fish covering 0 to 0.3.
  const Case cases[] = {
      {"both at the start", 0, 0.3f, 0, 0.05f, true},
      {"fish at the start, float at the end", 0, 0.3f, 1, 0.05f, false},
      {"float just inside the fish's far edge", 0, 0.3f, 0.3f / 0.95f, 0.05f, true},
      {"float just past the fish's far edge", 0, 0.3f, 0.32f / 0.95f, 0.05f, false},
      {"float over the middle of a fish at the end", 1, 0.3f, 0.85f / 0.95f, 0.05f, true},
      {"a fish as wide as the bar meets any float", 0.5f, 1, 0.7f, 0.05f, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BarSpan::Of(c.fishValue, c.fishSize).Overlaps(BarSpan::Of(c.floatValue, c.floatSize)), c.overlaps)
        << c.what;
  }
}

TEST(FishingConfig, LooksUpLevelsAndLogsMissingOnes) {
  FishingConfig config;
  config.GemsRewardByLevel = {0, 2, 5};
  config.LevelDatas = {{0.2f, 0.4f, 0.3f}, {0.5f, 0.7f, 0.2f}};
  EXPECT_EQ(config.GetRewardByLevel(2), 5);
  EXPECT_FLOAT_EQ(config.GetLevelData(1).WidthFishZone, 0.2f);
  // A level past the lists gives their last entry rather than reading beyond them.
  EXPECT_EQ(config.GetRewardByLevel(7), 5);
  // A negative level gives the first entry, whose third member is 0.3.
  EXPECT_FLOAT_EQ(config.GetLevelData(-1).WidthFishZone, 0.3f);
  // With no entry to fall back on, the reward is 0.
  config.GemsRewardByLevel.clear();
  EXPECT_EQ(config.GetRewardByLevel(0), 0);
}

TEST(FishingRod, TheLineRunsFromTheStickTipToTheBobbingFloat) {
  tests::TestGame game(R"(
objects:
  - name: Rod
    components: [FishingRod: { stick: ./Stick, rodfloat: ./Float, amplitude: 20, firstPointFishingLine: ./Stick/Tip, secondPointFishingLine: ./Float, fishingLine: ./Line }]
    children:
      - { name: Stick, children: [{ name: Tip, position: [0, 2, 0] }] }
      - { name: Float, position: [0, 0, 2] }
      - { name: Line, position: [1, 0, 0], components: [LineRenderer: { local: true }] }
)");
  auto& rod = game.Get<FishingRod>("Rod");
  rod.Activate();
  const auto& line = game.Get<engine::LineRenderer>("Rod/Line");
  for (int frame = 0; frame < 30; frame += 10) {
    game.Frames(10);
    ASSERT_EQ(line.points.size(), 2u);
    const SceneObject& self = line.Self();
    // The line's points are in its own space, and Line sits one unit off along x, so they must be
    // transformed before they are compared with world positions.
    EXPECT_NEAR(Distance(self.TransformPoint(line.points[0]), game.Find("Rod/Stick/Tip").Position()), 0, 1e-4f);
    EXPECT_NEAR(Distance(self.TransformPoint(line.points[1]), game.Find("Rod/Float").Position()), 0, 1e-4f);
  }
  // The tip starts at z = 0, so any depth here comes from the stick's motion.
  EXPECT_GT(std::abs(game.Find("Rod/Stick/Tip").Position().z), 0.05f) << "the stick sways, and the line with it";
}

}  // namespace
}  // namespace minigames
