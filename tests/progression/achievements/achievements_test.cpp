/*
 * Sends progress events through a channel and checks the state, value and save record each
 * achievement ends with. Every test builds a Fixture, which loads the content below and runs one
 * frame; Raise then invokes the Progress channel, the manager applies the amount, and Get and
 * Saved read the live achievement and its stored record. Completing one link of the chain starts
 * the next, so the order of the raised events matters.
 */
#include "progression/achievements/achievements.h"

#include "support/test_game.h"

namespace tests {
namespace {

using progression::Achievement;
using progression::AchievementsListSO;
using progression::AchievementsManager;
using progression::AchievementStates;

// A chain First -> Second -> Third, where Third listens while locked, and Lone, which no chain reaches.
constexpr std::string_view kContent = R"(
terms:
  test.first: ["Do it {0} times"]
assets:
  - { type: AchievementsEventChannel, name: Progress }
  - { type: AchievementsListSO, name: List }
  - { type: AchievementIdentifier, each: [FirstId, SecondId, ThirdId, LoneId, UnknownId] }
  - { type: AchievementConfiguration, name: First, identifier: FirstId, isFirstInChain: true, targetValue: 10,
      nextAchievementsIdentifiers: [SecondId], description: test.first }
  - { type: AchievementConfiguration, name: Second, identifier: SecondId, targetValue: 2,
      nextAchievementsIdentifiers: [ThirdId] }
  - { type: AchievementConfiguration, name: Third, identifier: ThirdId, targetValue: 3, listenIfLocked: true }
  - { type: AchievementConfiguration, name: Lone, identifier: LoneId, targetValue: 1 }
objects:
  - name: Achievements
    components:
      - AchievementsManager:
          achievementConfigurations: [First, Second, Third, Lone]
          achievementsListSO: List
          achievementsEventChannel: Progress
)";

struct Fixture {
  Fixture() { game.Frames(1); }

  Achievement& Get(std::string_view identifier) const {
    const int id = game.GetAsset<AchievementIdentifier>(identifier).Id();
    // The result of Find is dereferenced directly, so the identifier must belong to a configured
    // achievement. UnknownId has an asset but no configuration and is only fit for Raise.
    return *game.Get<AchievementsManager>("Achievements").Find(id);
  }
  // One event carries all the identifiers, and the amount counts in full for each of them, not as
  // a share.
  void Raise(std::vector<std::string_view> identifiers, int amount) const {
    AchievementEventData data{.IncreaseAmount = amount};
    for (std::string_view name : identifiers)
      data.Identifiers.emplace_back(&game.GetAsset<AchievementIdentifier>(name));
    game.GetAsset<AchievementsEventChannel>("Progress").Invoke(data);
  }
  // Asks the save system rather than the manager, so a test can tell a live achievement from one
  // that has a record. False means no record exists for the id.
  bool Saved(std::string_view identifier, AchievementSaveData& record) const {
    return SaveSystem::Instance().TryGetAchievement(game.GetAsset<AchievementIdentifier>(identifier).Id(), record);
  }

  TestGame game{kContent};
};

TEST(Achievements, AFreshSaveStartsOnlyTheFirstOfTheChain) {
  Fixture f;
  AchievementSaveData record;
  ASSERT_TRUE(f.Saved("FirstId", record));
  EXPECT_EQ(record, (AchievementSaveData{.Progress = 0, .State = 0}));
  EXPECT_EQ(f.Get("SecondId").State, AchievementStates::Locked);
  EXPECT_FALSE(f.Saved("SecondId", record)) << "a locked achievement is not written until it changes";
  EXPECT_FALSE(f.Saved("LoneId", record));
  const auto active = f.game.GetAsset<AchievementsListSO>("List").ActiveAchievements();
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0], &f.Get("FirstId"));
  // The {0} of the term is filled with the target value, 10.
  EXPECT_EQ(f.Get("FirstId").Configuration().Description(), "Do it 10 times");
}

TEST(Achievements, CompletingClampsToTheTargetStartsTheNextAndUpdatesOnce) {
  Fixture f;
  int updates = 0;
  f.game.GetAsset<AchievementsListSO>("List").Updated.AddListener(&f.game.owner, [&] { ++updates; });
  // Both identifiers travel in one event: First takes 8 of its 10, while Second is still locked
  // and has no listenIfLocked.
  f.Raise({"FirstId", "SecondId"}, 8);
  EXPECT_EQ(f.Get("FirstId").CurrentValue, 8);
  EXPECT_EQ(f.Get("SecondId").CurrentValue, 0) << "a locked achievement that does not listen ignores the event";
  updates = 0;
  // 8 + 5 would be 13, so the value is cut to the target of 10. First completing and Second
  // starting share a single Updated call.
  f.Raise({"FirstId"}, 5);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(f.Get("FirstId").State, AchievementStates::Completed);
  EXPECT_EQ(f.Get("FirstId").CurrentValue, 10);
  EXPECT_EQ(f.Get("SecondId").State, AchievementStates::InProgress);
  f.Raise({"FirstId"}, 5);
  EXPECT_EQ(f.Get("FirstId").CurrentValue, 10) << "a completed achievement stays as it is";
}

TEST(Achievements, OneThatListensWhileLockedCompletesWhenItsPredecessorDoes) {
  Fixture f;
  // Third needs 3 and has listenIfLocked, so an amount of 4 completes it before the chain reaches
  // it.
  f.Raise({"ThirdId"}, 4);
  EXPECT_EQ(f.Get("ThirdId").State, AchievementStates::Completed) << "it reached its target while locked";
  f.Raise({"FirstId"}, 10);
  f.Raise({"SecondId"}, 2);
  EXPECT_EQ(f.Get("ThirdId").State, AchievementStates::Completed);
  // Second's completion reaches Third, which is already done and is not started again. Lone was
  // never started, so nothing is left active.
  EXPECT_TRUE(f.game.GetAsset<AchievementsListSO>("List").ActiveAchievements().empty());
}

TEST(Achievements, ProgressSurvivesARelaunchOnlyOnceTheDocumentIsSaved) {
  Fixture f;
  f.Raise({"FirstId"}, 10);
  f.Raise({"SecondId"}, 1);
  SaveSystem::Instance().Save();
  // This brings Second to its target of 2, but only in memory: the save above holds 1, and that is
  // what the relaunch brings back.
  f.Raise({"SecondId"}, 1);
  f.game.Relaunch();
  f.game.Frames(1);
  EXPECT_EQ(f.Get("FirstId").State, AchievementStates::Completed);
  EXPECT_EQ(f.Get("SecondId").State, AchievementStates::InProgress);
  EXPECT_EQ(f.Get("SecondId").CurrentValue, 1);
  // Still locked because Second's completion, which would have started it, was not saved.
  EXPECT_EQ(f.Get("ThirdId").State, AchievementStates::Locked);
}

TEST(Achievements, AnUnknownIdentifierIsReportedAndChangesNothing) {
  Fixture f;
  // The unknown identifier comes first on purpose of the check: a handler that stopped at it would
  // leave First at 0.
  f.Raise({"UnknownId", "FirstId"}, 1);
  const auto errors = f.game.TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], testing::HasSubstr("but has no achievement with this id"));
  EXPECT_EQ(f.Get("FirstId").CurrentValue, 1) << "the other identifiers of the event still count";
}

}  // namespace
}  // namespace tests
