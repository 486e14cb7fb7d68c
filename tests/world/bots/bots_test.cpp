/*
 * Lets bots walk a square of four waypoints and checks that they stay on its edges, keep moving
 * and set off no trigger. Square builds the scene around manager settings that each test supplies,
 * so one layout serves normal, incomplete and dead-end cases. The path finder is also called
 * directly, without bots, to check the rules of a single path. Failures that content can cause are
 * read from the game's log.
 */
#include "world/bots/bots.h"

#include "support/test_game.h"

namespace tests {
namespace {

using world::GlobalAIManager;
using world::HomerBrain;
using world::Pathfinder;
using world::Waypoint;

/// Counts what enters it, as a shop's or the garden's trigger would.
class CountingZone final : public Component {
 public:
  // Empty because there is nothing to configure; the YAML names the component without any
  // settings.
  static void Describe(Schema<CountingZone>&) {}
  void OnTriggerEnter(Collider&) override { ++entered; }
  int entered = 0;
};

/// A square of four waypoints, 6 m a side, with a zone on its south edge, and the shipped bot on a floor.
std::string Square(std::string_view manager) {
  // The text is a format string, so literal YAML braces are doubled. The single pair in the
  // GlobalAIManager line receives the caller's settings.
  return fmt::format(R"(
objects:
  - {{ name: Floor, layer: Ground, position: [0, -0.5, 0], components: [BoxCollider: {{ size: [60, 1, 60] }}] }}
  - {{ name: Zone, layer: Zone, position: [3, 0, 0], components: [BoxCollider: {{ size: [1, 2, 1], center: [0, 1, 0], trigger: true }}, CountingZone] }}
  - name: Waypoints
    children:
      - {{ name: A, position: [0, 0, 0], components: [Waypoint: {{ Index: 0, neighbors: [../B, ../D] }}] }}
      - {{ name: B, position: [6, 0, 0], components: [Waypoint: {{ Index: 1, neighbors: [../A, ../C] }}] }}
      - {{ name: C, position: [6, 0, 6], components: [Waypoint: {{ Index: 2, neighbors: [../B, ../D] }}] }}
      - {{ name: D, position: [0, 0, 6], components: [Waypoint: {{ Index: 3, neighbors: [../C, ../A] }}] }}
  - name: Bots
    components:
      - GlobalAIManager: {{ _workerContainer: ., {} }}
)",
                     manager);
}

TestGame::Options Options() {
  TestGame::Options options;
  options.shippedContent = true;
  options.addTypes = [](TypeList& types) { types.Add<CountingZone>(); };
  return options;
}

/// Distance from `point` to the nearest edge of the square, on the ground.
float OffTheGraph(Vec3 point) {
  // Clamping t keeps the nearest point within the edge. For (3, 0, 1) and the south edge t is 18 /
  // 36 = 0.5, the nearest point is (3, 0, 0) and the distance 1. Height counts too, so a bot that
  // sinks or floats is also off the graph. Neighbouring corners differ, so the division is never
  // by zero.
  const auto toSegment = [&](Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float t = Clamp01(glm::dot(point - a, ab) / glm::dot(ab, ab));
    return glm::distance(point, a + ab * t);
  };
  const Vec3 corners[] = {{0, 0, 0}, {6, 0, 0}, {6, 0, 6}, {0, 0, 6}};
  float nearest = 1e9f;
  for (int i = 0; i < 4; ++i) nearest = std::min(nearest, toSegment(corners[i], corners[(i + 1) % 4]));
  return nearest;
}

TEST(BotsTest, BotsKeepWalkingOnTheGraphAndSetOffNoZone) {
  TestGame game(
      Square(
          R"(_nicknamesJsonText: BotNicknames, botTemplates: [Bot], _waypoints: [Waypoints/A, Waypoints/B, Waypoints/C, Waypoints/D], startSpawnBots: 3)"),
      Options());
  game.Wait(0.5f);
  const auto& workers = game.Get<GlobalAIManager>("Bots").Workers();
  // Has to stop the test on failure, since `moved` below has room for exactly three bots.
  ASSERT_EQ(workers.size(), 3u);
  for (const Ref<HomerBrain>& brain : workers) EXPECT_FALSE(brain->Body().nicknameLabel->text.empty());

  // Over three minutes every bot stays on an edge and is seen in each of six half-minutes at a new place.
  std::vector<Vec3> last(workers.size(), Vec3(1e9f));
  for (int span = 0; span < 6; ++span) {
    float moved[3] = {0, 0, 0};
    // 30 × 60 frames make half a minute at 60 frames a second.
    for (int frame = 0; frame < 30 * 60; ++frame) {
      game.Frames();
      for (size_t i = 0; i < workers.size(); ++i) {
        const Vec3 at = workers[i]->Self().Position();
        ASSERT_LT(OffTheGraph(at), 0.01f) << "bot " << i << " at frame " << frame;
        // Keeps the farthest distance reached during the span, not just the one at its end,
        // because a bot on a closed square can finish where it began.
        moved[i] = std::max(moved[i], glm::distance(at, last[i]));
      }
    }
    for (size_t i = 0; i < workers.size(); ++i) {
      EXPECT_GT(moved[i], 1.0f) << "bot " << i << " stood still through half-minute " << span;
      last[i] = workers[i]->Self().Position();
    }
  }
  // The zone covers x from 2.5 to 3.5 on the edge between A and B, right across the bots' route,
  // so a count of 0 means that walking through it raised nothing.
  EXPECT_EQ(game.Get<CountingZone>("Zone").entered, 0);
}

TEST(BotsTest, PathsFollowNeighboursAndNeverRevisitAnIndex) {
  TestGame game(Square("startSpawnBots: 0"), Options());
  Waypoint& start = game.Get<Waypoint>("Waypoints/A");
  for (int draw = 0; draw < 50; ++draw) {
    const std::vector<Ref<Waypoint>> path = Pathfinder::FindPath(&start);
    ASSERT_GE(path.size(), 2u);
    ASSERT_LE(path.size(), 4u);  // the square holds four indices
    std::set<int> seen;
    for (size_t i = 0; i < path.size(); ++i) {
      // insert reports false for an index that is already in the set, so any revisit fails here.
      EXPECT_TRUE(seen.insert(path[i]->Index).second);
      if (i > 0) EXPECT_THAT(path[i - 1]->neighbors, ::testing::Contains(path[i]));
    }
  }
  // B and D are the only neighbours of A. With both inactive the answer is an empty path, not one
  // that holds A alone.
  game.Find("Waypoints/B").SetActive(false);
  game.Find("Waypoints/D").SetActive(false);
  EXPECT_TRUE(Pathfinder::FindPath(&start).empty());
  EXPECT_TRUE(Pathfinder::FindPath(nullptr).empty());
  EXPECT_THAT(game.log, ::testing::Contains("[Pathfinder] Start waypoint is NULL or inactive!"));
}

/// Content that leaves something out spawns what it can and logs the rest, without an error.
TEST(BotsTest, MissingTemplatesNicknamesOrWaypointsArePassedOver) {
  struct Case {
    std::string_view manager;
    size_t bots;
    std::string_view warning;
  };
  const Case cases[] = {
      {"startSpawnBots: 2, _waypoints: [Waypoints/A]", 0, "no bot template"},
      {"botTemplates: [Bot], startSpawnBots: 2", 0, "no waypoint"},
      {"botTemplates: [Bot], _waypoints: [Waypoints/A, Waypoints/B], startSpawnBots: 2", 2, "no nicknames"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.manager);
    TestGame game(Square(test.manager), Options());
    game.Wait(1);
    EXPECT_EQ(game.Get<GlobalAIManager>("Bots").Workers().size(), test.bots);
    EXPECT_THAT(game.log, ::testing::Contains(::testing::HasSubstr(test.warning)));
    EXPECT_THAT(game.TakeErrors(), ::testing::IsEmpty());
  }
}

TEST(BotsTest, ABotOnALoneWaypointStaysAndTriesAgain) {
  TestGame game(Square("botTemplates: [Bot], _nicknamesJsonText: BotNicknames, startSpawnBots: 1, _waypoints: "
                       "[Waypoints/A]"),
                Options());
  game.Find("Waypoints/B").SetActive(false);
  game.Find("Waypoints/D").SetActive(false);
  game.Wait(12);
  // The whole log line is rebuilt with the bot's name, since the count below matches complete
  // lines only.
  const std::string noPath =
      "[MovementSystem] No valid path for " + game.Get<GlobalAIManager>("Bots").Workers().front()->Name();
  const auto tries = std::ranges::count(game.log, noPath);
  // Two or more equal lines show that the bot asks again after a failure instead of giving up, and
  // the next check that it still stands on A, at the origin.
  EXPECT_GE(tries, 2);
  EXPECT_LT(glm::distance(game.Get<GlobalAIManager>("Bots").Workers().front()->Self().Position(), Vec3(0)), 0.01f);
}

}  // namespace
}  // namespace tests
