#include "monetization/ads/ads_service.h"

#include "ads_fixture.h"

namespace monetization {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr std::string_view kYaml = "objects: [{ name: Anchor }]";

TEST(MediationAdsService, ARewardedShowLogsAroundTheRequestAndReportsItsRecord) {
  testing::AdsLaunch launch(kYaml);
  auto& service = ServiceLocator::Get<IAdsService>();
  std::vector<AdData> records;
  service.OnRewardedAdDataReceived.AddListener(&launch.game.owner,
                                               [&records](const AdData& data) { records.push_back(data); });
  // ElementsAre demands exactly the two lines of this show, so whatever the launch logged has to
  // go first.
  launch.game.log.clear();
  service.ShowAd(AdType::Rewarded);
  // Both lines are there before a frame passes. The record comes later, so the frames below are
  // needed before it is checked.
  EXPECT_THAT(launch.game.log, ElementsAre(HasSubstr("SHOW REWARDED"), HasSubstr("Show AdRewarded")));
  launch.game.Frames(3);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Type, AdType::Rewarded);
  EXPECT_EQ(records[0].NetworkName, "StandIn");
  // The unit id that AdsLaunch gave the service for rewarded ads.
  EXPECT_EQ(records[0].UnitId, "reward");
  EXPECT_EQ(records[0].AdFormat, "Rewarded");
  EXPECT_EQ(records[0].RevenuePrecision, "estimated");
  EXPECT_EQ(records[0].Placement, "default");
}

TEST(MediationAdsService, ABannerLoadFailureCopiesTheMediationServicesRecord) {
  testing::AdsLaunch launch(kYaml);
  std::vector<AdErrorInfo> failures;
  ServiceLocator::Get<IAdsService>().BannerAdLoadFailedEvent.AddListener(
      &launch.game.owner, [&failures](const AdErrorInfo& info) { failures.push_back(info); });
  launch.ads.banner.OnLoadFailed.Invoke(AdLoadError{.code = 3,
                                                    .message = "no fill",
                                                    .networkCode = 7,
                                                    .networkMessage = "empty",
                                                    .loadFailureInfo = "waterfall",
                                                    .latencyMilliseconds = 120});
  ASSERT_EQ(failures.size(), 1u);
  const AdErrorInfo& info = failures[0];
  // Compares the copied members as one tuple. The expected values spell out std::string and
  // int64_t so that their types match the record's.
  EXPECT_EQ(
      std::tie(info.Code, info.Message, info.MediatedNetworkErrorCode, info.MediatedNetworkErrorMessage,
               info.AdLoadFailureInfo, info.LatencyMillis),
      std::make_tuple(3, std::string("no fill"), 7, std::string("empty"), std::string("waterfall"), int64_t{120}));
  // The error sent above names no ad kind; the service adds it.
  EXPECT_EQ(info.AdType, AdType::Banner);
}

TEST(MediationAdsService, AFailedRewardedLoadReloadsThatKindAfterABackOffSharedWithInterstitials) {
  testing::AdsLaunch launch(kYaml);
  const auto count = [&launch](std::string_view line) {
    return std::ranges::count_if(launch.game.log, [line](const std::string& logged) { return logged == line; });
  };
  launch.game.log.clear();
  // This failure makes the rewarded one the second in a row. If each kind kept its own count, the
  // rewarded failure would be a first one and the test could not tell a shared back-off from
  // separate ones.
  launch.ads.interstitial.OnLoadFailed.Invoke("no fill");
  launch.ads.rewarded.OnLoadFailed.Invoke("no fill");
  EXPECT_EQ(count("LOAD REWARD4"), 1) << "the second failure in a row waits 4 seconds";
  // Stops just short of the 4 s wait; the next 0.2 s carries the total to 4.1 s, so the reload is
  // pinned between the two.
  launch.game.Wait(3.9f);
  EXPECT_EQ(count("LOAD COMPLETED REWARDED"), 0);
  launch.game.Wait(0.2f);
  EXPECT_EQ(count("LOAD COMPLETED REWARDED"), 1);
}

}  // namespace
}  // namespace monetization
