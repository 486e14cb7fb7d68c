/*
 * Makes purchases of three kinds and checks what each leaves behind: the grant, the count, the
 * success event, the analytics lines and the saved values. A purchase first carries out its grant
 * or its actions and only then does the bookkeeping, so an exception in an action leaves no trace
 * of a sale. One recorder receives both analytics services, which makes the order between them
 * visible. Relaunching the game shows what was really saved.
 */
#include "monetization/purchases/purchases.h"

#include "framework/analytics/analytics_service.h"
#include "framework/support/failing_action.h"
#include "framework/support/recording_analytics.h"
#include "support/test_game.h"

namespace monetization {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using tests::FailingAction;
using tests::RecordingAnalytics;
using tests::TestGame;

// Failing has the throwing action between two that work, so the error comes with the list partly
// run. AdsOff and Gems are saved variables, which lets a relaunch show whether a grant was stored.
constexpr std::string_view kYaml = R"(
assets:
  - { type: ObscuredIntVariable, name: Gems, _defaultValue: 20, saving: true }
  - { type: CurrencyDefinition, name: GemsDefinition, playerAmount: Gems }
  - { type: CurrencyPurchase, name: GemPack, ID: gems500, definition: GemsDefinition, purchaseAmount: 500 }
  - { type: BoolVariable, name: AdsOff, saving: true }
  - { type: SetBoolVariableValue, name: TurnAdsOff, value: true, variable: AdsOff }
  - { type: FailingAction, name: Broken }
  - { type: NoAdsPurchase, name: NoAds, ID: noAds, actions: [TurnAdsOff] }
  - { type: StarterPackPurchase, name: Empty, ID: empty }
  - { type: NoAdsPurchase, name: Failing, ID: failing, actions: [TurnAdsOff, Broken, TurnAdsOff] }
objects:
  - name: Nothing
)";

struct Fixture {
  // The recorder must be declared before the game: members are built in order of declaration, and
  // the game's constructor runs the hook that hands the recorder over.
  std::shared_ptr<RecordingAnalytics> recording = std::make_shared<RecordingAnalytics>();
  TestGame game{kYaml,
                {.addTypes = [](TypeList& types) { types.Add<FailingAction>(); },
                 .beforeLoad =
                     [this] {
                       Runtime::Current().Provide<GameAnalytics>(recording);
                       Runtime::Current().Provide<AppAnalytics>(recording);
                       ServiceLocator::SetService(std::make_shared<AnalyticsService>());
                     }}};

  Purchase& Get(std::string_view name) { return game.GetAsset<Purchase>(name); }
  /// What reached the store, as the next launch reads it.
  int Stored(std::string_view key) {
    // A missing key gives -1, which differs from a stored count of 0.
    int value = -1;
    return SaveSystem::Instance().TryGetInt(key, value) ? value : -1;
  }
  void Relaunch() {
    game.Relaunch();
    // Clearing comes after the launch, so lines written while loading are dropped as well.
    recording->lines.clear();
  }
};

TEST(Purchase, AGemPackAddsItsGemsCountsSavesAndReportsInThatOrder) {
  Fixture f;
  f.recording->lines.clear();
  int successes = 0;
  Purchase& pack = f.Get("GemPack");
  pack.OnSuccess.AddListener(&f.game.owner, [&] { ++successes; });
  EXPECT_EQ(pack.Count(), 0);
  pack.MakePurchase();
  // The default balance of 20 and the pack's 500 make 520. The second purchase below brings it to
  // 1020.
  EXPECT_EQ(f.game.GetAsset<ObscuredIntVariable>("Gems").Value(), 520);
  EXPECT_EQ(pack.Count(), 1);
  EXPECT_EQ(successes, 1);
  // The list is matched in order and in full: the resource lines come before the purchase lines,
  // each pair goes to the game service first, and nothing is sent twice.
  EXPECT_THAT(f.recording->lines,
              ElementsAre("game resource 1 GEMS 500 PURCHASE GemPack", ::testing::StartsWith("app resource_event"),
                          "game design PURCHASE:gems500:CONSUME", "app PURCHASE:gems500:CONSUME"));
  pack.MakePurchase();
  f.Relaunch();
  // The grant saved the document: the count and the balance are there after a relaunch without another save.
  EXPECT_EQ(f.Get("GemPack").Count(), 2);
  EXPECT_EQ(f.game.GetAsset<ObscuredIntVariable>("Gems").Value(), 1020);
}

TEST(Purchase, ActionOffersRunTheirActionsAndAnEmptyListStillCounts) {
  Fixture f;
  f.Get("NoAds").MakePurchase();
  // Empty has no actions to run, but it is still a completed purchase: its count rises to 1 and is
  // saved.
  f.Get("Empty").MakePurchase();
  EXPECT_TRUE(f.game.GetAsset<BoolVariable>("AdsOff").Value());
  f.Relaunch();
  EXPECT_TRUE(f.game.GetAsset<BoolVariable>("AdsOff").Value());
  EXPECT_EQ(f.Get("NoAds").Count(), 1);
  EXPECT_EQ(f.Get("Empty").Count(), 1);
}

TEST(Purchase, AFailingActionStopsTheRestAndTheBookkeeping) {
  Fixture f;
  f.recording->lines.clear();
  int successes = 0;
  Purchase& failing = f.Get("Failing");
  failing.OnSuccess.AddListener(&f.game.owner, [&] { ++successes; });
  // The exception reaches the caller of MakePurchase. The count, the success event, the analytics
  // and the save all come after the actions, so none of them has happened.
  EXPECT_THROW(failing.MakePurchase(), std::logic_error);
  EXPECT_EQ(failing.Count(), 0);
  EXPECT_EQ(successes, 0);
  EXPECT_THAT(f.recording->lines, IsEmpty());
  // The key is absent from the store, not present with 0, so the failed purchase did not write its
  // count.
  EXPECT_EQ(f.Stored("failing"), -1);
}

}  // namespace
}  // namespace monetization
