/*
 * Calls the reporting methods of an AnalyticsService and compares the exact text that reaches the
 * game provider and the app provider. One RecordingAnalytics is provided as both, so a single list
 * shows the lines and their order, with the game line before the app line where both are sent. The
 * calls sit in a table and share one service, so a setting changed by one row still holds for the
 * rows after it.
 */
#include "framework/analytics/analytics_service.h"

#include "framework/support/recording_analytics.h"
#include "support/test_game.h"

namespace framework {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using tests::RecordingAnalytics;
using tests::TestGame;

TEST(AnalyticsService, ForwardsEachReportToBothServicesInOrder) {
  TestGame game("objects: [{ name: Anchor }]");
  auto recording = std::make_shared<RecordingAnalytics>();
  Runtime::Current().Provide<GameAnalytics>(recording);
  Runtime::Current().Provide<AppAnalytics>(recording);

  // The constructor already initialises the game provider and subscribes to two ad sources, so
  // both providers must be in place before this line.
  AnalyticsService analytics(false);
  EXPECT_THAT(recording->lines, ElementsAre("game initialise", "game subscribe CAS", "game subscribe Other"));
  recording->lines.clear();

  // The report is a stored function, so the call happens in the loop after the record has been
  // cleared, not while the table is being built.
  struct Case {
    std::function<void()> report;
    std::vector<std::string> lines;
  };
  // Not every report gives two lines: a purchase gives none until SendPurchase is set, and an
  // impression goes to the app provider alone. An AdType outside the enum, such as 7, is still
  // sent, with code 0 and an empty name.
  const Case cases[] = {
      {[&] { analytics.NewDesignEvent("Opened", 2.5f); }, {"game design Opened 2.5", "app Opened Value=2.5"}},
      {[&] { analytics.NewAdEvent(AdAction::Show, AdType::Rewarded, "CAS", "INTER"); },
       {"game ad 2 2 CAS INTER", "app Ad_event ad_type=Rewarded ad_action=Show ad_sdk_name=CAS ad_placement=INTER"}},
      {[&] { analytics.NewAdEvent(AdAction::Loaded, AdType::Banner, "CAS", ""); },
       {"game ad 6 6 CAS ", "app Ad_event ad_type=Banner ad_action=Loaded ad_sdk_name=CAS ad_placement="}},
      {[&] { analytics.NewAdEvent(AdAction::Clicked, static_cast<AdType>(7), "CAS", "x"); },
       {"game ad 1 0 CAS x", "app Ad_event ad_type= ad_action=Clicked ad_sdk_name=CAS ad_placement=x"}},
      {[&] { analytics.NewBusinessEvent("USD", 499, "offer", "starter", "shop"); }, {}},
      {[&] {
         // Stays on for the later rows, so the row that expects no lines has to come before this
         // one. The price is passed in cents: 499 goes to the game provider as it is and to the
         // app provider as 4.99.
         analytics.SendPurchase = true;
         analytics.NewBusinessEvent("USD", 499, "offer", "starter", "shop");
       },
       {"game business USD 499 offer starter shop", "app purchase starter 4.99 USD 1"}},
      {[&] { analytics.NewResourceEvent(ResourceFlowType::Source, "GOLD", 10, "reward", "case"); },
       {"game resource 1 GOLD 10 reward case",
        "app resource_event flow_type=Source currency=GOLD amount=10 item_type=reward item_id=case"}},
      {[&] { analytics.NewErrorEvent(ErrorSeverity::Critical, "boom"); },
       {"game error 5 boom", "app error severity=Critical message=boom"}},
      {[&] {
         analytics.NewImpressionEvent(
             {.Type = AdType::Interstitial, .NetworkName = "net", .UnitId = "u", .Revenue = 0.25});
       },
       {"app ad_impression ad_platform=CAS ad_source=net ad_unit_name=u ad_format=Interstitial currency=USD "
        "value=0.25"}},
  };
  for (const Case& test : cases) {
    recording->lines.clear();
    test.report();
    EXPECT_THAT(recording->lines, ElementsAreArray(test.lines));
  }
  // The service also writes design events to the game log; this entry comes from the first row.
  EXPECT_THAT(game.log, Contains("AnalyticsService: Opened"));
}

}  // namespace
}  // namespace framework
