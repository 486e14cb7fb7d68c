/*
 * Starts a grove of two trees from saved text and checks which state its controller comes up in
 * and how a regrowth runs to its end. With nothing saved the grove is ready, with lock time left
 * it is growing, and with felled trees and chopped logs it is at its reward. Store puts a grove in
 * such a state by writing the text and relaunching; Saved reads back what was written since.
 */
#include "minigames/chopping/chopping_states.h"

#include "framework/save/save_system.h"
#include "framework/services/service_locator.h"
#include "minigames/chopping/wood_chopping.h"
#include "support/test_game.h"

namespace minigames {
namespace {

using tests::TestGame;

// The shipped grove of two pines (3 health, 2 logs each), with no player about.
constexpr std::string_view kYaml = R"(
objects:
  - template: Grove
    name: ID_Lumber_1
    lumber: ID_Lumber_1
    trees: [./Pine1, ./Pine2]
    components: [WoodChoppingController: { InteractButton: ~ }]
    children:
      - { template: ChoppableTree, name: Pine1, position: [-3, 0, 1.5] }
      - { template: ChoppableTree, name: Pine2, position: [3, 0, 1.5] }
)";

// The start-up registers the groves' storage; a test scene has no start-up, so each launch registers it here.
TestGame::Options Shipped() {
  return {.shippedContent = true, .beforeLoad = [] { ServiceLocator::SetService(std::make_shared<LumberStorage>()); }};
}

class ChoppingStatesTest : public ::testing::Test {
 protected:
  ChoppingStatesTest() { game.Frames(1); }
  // Looks the controller up at each call, which matters because Store relaunches the game.
  WoodChoppingController& Grove() { return game.Get<WoodChoppingController>("ID_Lumber_1"); }
  // Gives null when the controller is in a state of another type, so a null check tests the
  // state's class.
  template <class State>
  State* Current() {
    return dynamic_cast<State*>(Grove().CurrentState());
  }
  void Store(std::string_view json) {
    const int id = game.GetAsset<IdentifierContainer>("ID_Lumber_1").Id();
    SaveSystem::Instance().SetString(fmt::format("Lumber{}", id), std::string(json));
    // Saved before the relaunch, so the new launch can load this text; the frame after it lets the
    // grove start.
    SaveSystem::Instance().Save();
    game.Relaunch();
    game.Frames(1);
  }
  std::string Saved() {
    std::string text;
    SaveSystem::Instance().TryGetString(fmt::format("Lumber{}", game.GetAsset<IdentifierContainer>("ID_Lumber_1").Id()),
                                        text);
    return text;
  }

  TestGame game{kYaml, Shipped()};
};

TEST_F(ChoppingStatesTest, AFreshGroveIsReadyToChop) {
  EXPECT_EQ(Grove().State(), WoodChoppingState::ReadyChopping);
  EXPECT_NE(Current<ReadyChoppingState>(), nullptr);
}

TEST_F(ChoppingStatesTest, ARegrowthResumesFromItsSavedSecondsSavesEachSecondAndEndsReadyWithFullTrees) {
  Store(R"({"TreeHealth":[0,0],"LockTimeRemaining":42,"ChoppedLogs":0,"LumberId":0})");
  const GrowingState* growing = Current<GrowingState>();
  ASSERT_NE(growing, nullptr);
  EXPECT_NEAR(growing->Countdown().Value(), 42, 0.05f) << "one frame in";
  EXPECT_FALSE(game.Find("ID_Lumber_1/Pine1/Tree").IsActive()) << "stumps while regrowing";
  game.Wait(1.5f);
  // About 40.5 seconds are left, and the save holds whole seconds.
  EXPECT_THAT(Saved(), ::testing::HasSubstr(R"("LockTimeRemaining":40)"));
  // 1.5 + 41 = 42.5 seconds in all, just past the 42 that were stored.
  game.Wait(41);
  EXPECT_NE(Current<ReadyChoppingState>(), nullptr);
  EXPECT_TRUE(game.Find("ID_Lumber_1/Pine1/Tree").IsActive());
  EXPECT_THAT(Saved(), ::testing::HasSubstr(R"({"TreeHealth":[3,3],"LockTimeRemaining":0,"ChoppedLogs":0)"));
}

TEST_F(ChoppingStatesTest, AFelledGroveComesBackAtItsReward) {
  // Tree health is the same as in the regrowth test. The lock time of 0 and the 12 logs make the
  // difference.
  Store(R"({"TreeHealth":[0,0],"LockTimeRemaining":0,"ChoppedLogs":12,"LumberId":0})");
  EXPECT_EQ(Grove().State(), WoodChoppingState::AddReward);
  EXPECT_NE(Current<AddRewardState>(), nullptr);
}

}  // namespace
}  // namespace minigames
