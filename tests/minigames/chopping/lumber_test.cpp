/*
 * Checks the chopping rules on plain data, then the storage of that data and a shake animation.
 * Refill gives the trees their starting health, Hit turns health into logs, and Resume mends a
 * loaded record and picks the state to go on in. Those tests work on LumberData values without
 * launching a game. The storage and shake tests create a TestGame first, since saved text, logged
 * errors and random draws belong to a launch.
 */
#include "minigames/chopping/lumber.h"
#include "minigames/chopping/wood_chopping.h"

#include "framework/save/save_system.h"
#include "support/test_game.h"

namespace minigames {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using tests::TestGame;

TEST(LumberHit, DealsAtMostTheHealthLeftAndAddsLogsForWhatItDealt) {
  // Each entry is a tree's health, then the logs it yields per point of health, so the grove holds
  // 2*2 + 1*2 + 3*2 = 12 logs.
  const TreeStock trees[] = {{2, 2}, {1, 2}, {3, 2}};
  struct Case {
    int damage;
    std::vector<int> logsPerHit;
  };
  // Logs follow the health removed, not the damage asked for. Damage 5 fells every tree in one
  // hit, giving 4, 2 and 6. Damage 2 needs two hits on the last tree: 2 points for 4 logs, then
  // the remaining point for 2.
  const Case cases[] = {{1, {2, 2, 2, 2, 2, 2}}, {5, {4, 2, 6}}, {2, {4, 2, 4, 2}}};
  for (const Case& c : cases) {
    LumberData lumber(7);
    Refill(lumber, trees);
    std::vector<int> logs;
    for (size_t tree = 0; tree < lumber.TreeHealth.size(); ++tree) {
      while (lumber.TreeHealth[tree] > 0) logs.push_back(Hit(lumber, tree, c.damage, trees[tree].logStock).logs);
    }
    EXPECT_THAT(logs, ElementsAreArray(c.logsPerHit)) << "damage " << c.damage;
    EXPECT_THAT(lumber.TreeHealth, ElementsAre(0, 0, 0));
    EXPECT_EQ(lumber.ChoppedLogs, CountLogs(trees)) << "a felled grove holds exactly its total";
  }
}

TEST(LumberResume, MendsALoadedRecord) {
  const TreeStock trees[] = {{2, 2}, {1, 2}, {3, 2}};  // 12 logs in all
  struct Case {
    std::string_view what;
    LumberData saved;
    LumberResume resume;
    std::vector<int> health;
    int logs;
    bool refilled;
  };
  // Takes health, lock time and logs in that order. The comma operators make the three assignments
  // one statement.
  auto record = [](std::vector<int> health, int lock, int logs) {
    LumberData data(1);
    data.TreeHealth = std::move(health), data.LockTimeRemaining = lock, data.ChoppedLogs = logs;
    return data;
  };
  // A record whose tree count differs from the grove's is dropped whole, lock and logs included.
  // Otherwise health is clamped to 0 up to the tree's own, and logs to 0 up to 12. A fully felled
  // grove then has three outcomes: a running lock means Growing, logs without a lock mean
  // AddReward, and neither means a refill.
  const Case cases[] = {
      {"first launch", LumberData(1), LumberResume::ReadyChopping, {2, 1, 3}, 0, true},
      {"the grove changed size", record({0, 0}, 5, 3), LumberResume::ReadyChopping, {2, 1, 3}, 0, true},
      {"half chopped", record({0, 1, 3}, 0, 4), LumberResume::ReadyChopping, {0, 1, 3}, 4, false},
      {"negative health is felled", record({-3, 1, 3}, 0, 4), LumberResume::ReadyChopping, {0, 1, 3}, 4, false},
      {"more health than a tree has", record({5, 1, 9}, 0, 0), LumberResume::ReadyChopping, {2, 1, 3}, 0, false},
      {"more logs than the grove holds", record({0, 0, 0}, 0, 30), LumberResume::AddReward, {0, 0, 0}, 12, false},
      {"fewer logs than none", record({2, 1, 0}, 0, -5), LumberResume::ReadyChopping, {2, 1, 0}, 0, false},
      {"regrowing", record({0, 0, 0}, 42, 0), LumberResume::Growing, {0, 0, 0}, 0, false},
      {"at the reward", record({0, 0, 0}, 0, 12), LumberResume::AddReward, {0, 0, 0}, 12, false},
      {"felled, some logs", record({0, -4, 0}, 0, 6), LumberResume::AddReward, {0, 0, 0}, 6, false},
      {"felled, no logs", record({0, 0, 0}, 0, 0), LumberResume::ReadyChopping, {2, 1, 3}, 0, true},
  };
  for (const Case& c : cases) {
    // Resume repairs its argument in place, so each case works on a copy.
    LumberData lumber = c.saved;
    bool refilled = false;
    EXPECT_EQ(Resume(lumber, trees, refilled), c.resume) << c.what;
    EXPECT_EQ(lumber.TreeHealth, c.health) << c.what;
    EXPECT_EQ(lumber.ChoppedLogs, c.logs) << c.what;
    EXPECT_EQ(refilled, c.refilled) << c.what;
  }
}

TEST(LumberStorage, ReadsWritesAndRepairsTheSavedRecords) {
  TestGame game("objects: [{ name: Anchor }]");
  SaveSystem& save = SaveSystem::Instance();
  // The members stand in another order than Save writes them, and LumberId disagrees with the key,
  // to show that neither matters when loading.
  save.SetString("Lumber77", R"({"ChoppedLogs":4,"LumberId":5,"LockTimeRemaining":5,"TreeHealth":[0,2]})");
  save.SetString("Lumber-3", "not a record");
  // Valid JSON whose list has the wrong type must count as unreadable too, just like text that is
  // not JSON.
  save.SetString("Lumber8", R"({"TreeHealth":"many"})");
  LumberStorage storage;
  storage.RegisterLumber(77);
  storage.RegisterLumber(-3);
  storage.RegisterLumber(8);
  // Nothing is saved for 9, which is a normal first launch and logs no error; only -3 and 8 do.
  storage.RegisterLumber(9);
  EXPECT_EQ(game.TakeErrors().size(), 2u) << "each unreadable record is logged";

  LumberData& lumber = storage.GetData(77);
  EXPECT_THAT(lumber.TreeHealth, ElementsAre(0, 2));
  EXPECT_EQ(lumber.LockTimeRemaining, 5);
  EXPECT_EQ(lumber.ChoppedLogs, 4);
  EXPECT_EQ(lumber.LumberId, 77) << "the id is the grove's, not the text's";
  EXPECT_EQ(storage.GetData(-3), LumberData(-3));
  EXPECT_EQ(storage.GetData(8), LumberData(8));
  EXPECT_THROW(storage.GetData(10), std::out_of_range);

  // GetData returns a reference to the stored record, so this edit is what the later Save writes.
  // Loading again on the second registration would bring back 4.
  lumber.ChoppedLogs = 6;
  storage.RegisterLumber(77);
  EXPECT_EQ(storage.GetData(77).ChoppedLogs, 6) << "registering again keeps the record";
  storage.Save(77);
  storage.Save(-3);
  game.Relaunch();
  std::string text;
  ASSERT_TRUE(SaveSystem::Instance().TryGetString("Lumber77", text));
  EXPECT_EQ(text, R"({"TreeHealth":[0,2],"LockTimeRemaining":5,"ChoppedLogs":6,"LumberId":77})");
  EXPECT_TRUE(SaveSystem::Instance().TryGetString("Lumber-3", text));
}

TEST(ShakeScaleAnimationConfig, SwingsWithinItsStrengthAndDiesAwayByItsDuration) {
  TestGame game("objects: []");  // the draws use the launch's random source
  ShakeScaleAnimationConfig shake;
  shake.Duration = 0.4f;
  shake.Strength = Vec3(6, 0, 3);
  shake.Vibrato = 4;
  shake.Randomness = 0;
  const Vec3 axes = shake.DrawAxes();
  for (float axis : {axes.x, axes.y, axes.z}) EXPECT_FLOAT_EQ(std::abs(axis), 1) << "no randomness: full swings";
  EXPECT_EQ(shake.Offset(0, axes), Vec3(0));
  EXPECT_EQ(shake.Offset(0.4f, axes), Vec3(0));
  // Widest swing along x, kept apart for the first 0.1 s and the remaining 0.3 s.
  float early = 0, late = 0;
  for (float t = 0; t < 0.4f; t += 0.01f) {
    const Vec3 at = shake.Offset(t, axes);
    // The small excess over the strength of 6 allows for float rounding.
    EXPECT_LE(std::abs(at.x), 6.0001f);
    EXPECT_EQ(at.y, 0) << "an axis without strength stays still";
    (t < 0.1f ? early : late) = std::max(t < 0.1f ? early : late, std::abs(at.x));
  }
  EXPECT_GT(early, late) << "the first swing is the widest";
}

}  // namespace
}  // namespace minigames
