/*
 * Sends named requests to a RewardedAdsManager and collects the answers, the popup messages and
 * the closing events in the order they come. The cooldown is written into the scene text before
 * loading, so a test can choose it or turn it off. The ads service is told beforehand how an
 * advertisement will end, and game time is advanced until the answer is due. The main rule under
 * test is that a request gets one answer, its own, whether it was shown, refused or failed.
 */
#include "monetization/ads/rewarded_ads_manager.h"

#include "ads_fixture.h"

namespace monetization {
namespace {

constexpr std::string_view kYaml = R"(
assets:
  - { type: BoolVariable, name: IsRewardedAvailable }
  - { type: VoidEventChannel, name: OnRewardedAdShowed }
  - { type: ShowInfoPopupEventChannel, name: ShowInfoPopup }
  - { type: IntVariable, name: AdsCounter }
  - { type: FloatVariable, name: PlayTime }
objects:
  - name: Rewarded
    components:
      - RewardedAdsManager:
          IsRewadedAvailable: IsRewardedAvailable
          OnRewardedAdShowed: OnRewardedAdShowed
          cooldown: $cooldown
          showInfoPopupEventChannel: ShowInfoPopup
          adsCounter: AdsCounter
          playTime: PlayTime
)";

// The search includes the dollar sign, so it finds the value and not the key of the same name. The
// 9 is the length of that marker, which must change with it.
std::string WithCooldown(float seconds) {
  std::string yaml(kYaml);
  yaml.replace(yaml.find("$cooldown"), 9, fmt::format("{}", seconds));
  return yaml;
}

struct Fixture : testing::AdsLaunch {
  explicit Fixture(float cooldown = 1) : AdsLaunch(WithCooldown(cooldown)) {
    manager.Init();
    game.GetAsset<ShowInfoPopupEventChannel>("ShowInfoPopup")
        .AddListener(&game.owner, [this](const InfoPopupCommand& command) { popups.push_back(command.Message); });
    game.GetAsset<VoidEventChannel>("OnRewardedAdShowed").AddListener(&game.owner, [this] { ++showed; });
    // Waiting 1.1 s outlasts the default cooldown of 1 s, so a test's first request is not refused
    // for coming too early.
    game.Wait(1.1f);
  }
  /// A request whose answers are noted under its name.
  void Request(const std::string& name) {
    // The bool is formatted as a word, so a rewarded request named farm is noted as "farm true". A
    // second answer to the same request would add a second line.
    RewardedAdsManager::Instance()->ShowRewarded(
        name, {&game.owner, [this, name](bool rewarded) { answers.push_back(fmt::format("{} {}", name, rewarded)); }});
  }

  RewardedAdsManager& manager = game.Get<RewardedAdsManager>("Rewarded");
  std::vector<std::string> answers, popups;
  int showed = 0;
};

TEST(RewardedAdsManager, AnswersEachRequestOnceWithTheAdvertisementsOutcome) {
  struct Case {
    AdAnswer answer;
    std::string expected;
    std::vector<std::string> popups;
  };
  // A skipped advertisement opens no popup, while a failed one passes its message on and a missing
  // one gets a text of its own.
  const std::vector<Case> cases{
      {AdAnswer::Complete, "farm true", {}},
      {AdAnswer::Skip, "farm false", {}},
      {AdAnswer::Fail, "farm false", {"the stand-in was told to fail"}},
      {AdAnswer::None, "farm false", {"Rewarded ad not ready"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.expected + " " + std::string(EnumName(test.answer)));
    Fixture f;
    f.ads.SetAnswer(AdFormat::Rewarded, test.answer);
    f.Request("farm");
    f.game.Wait(1);
    EXPECT_THAT(f.answers, ::testing::ElementsAre(test.expected));
    EXPECT_EQ(f.popups, test.popups);
    // The event comes once in all four cases, even when nothing was displayed, so it marks the end
    // of a request and not a watched advertisement.
    EXPECT_EQ(f.showed, 1);
  }
}

TEST(RewardedAdsManager, RefusesARequestWhileOneIsShowingEvenWithNoCooldown) {
  Fixture f(0);
  // With a cooldown of 0 only the advertisement on screen can cause a refusal. It lasts 0.5 s, so
  // it is still up two frames later.
  f.ads.placeholderSeconds = 0.5f;
  f.Request("first");
  f.game.Frames(2);
  f.Request("second");
  // The refusal is answered inside the call and must not replace the callback that the first
  // request is waiting on.
  EXPECT_THAT(f.answers, ::testing::ElementsAre("second false")) << "refused at once";
  f.game.Wait(1);
  EXPECT_THAT(f.answers, ::testing::ElementsAre("second false", "first true")) << "the first kept its own answer";
  f.Request("third");
  f.game.Wait(1);
  EXPECT_THAT(f.answers, ::testing::ElementsAre("second false", "first true", "third true"));
}

TEST(RewardedAdsManager, RefusesARequestInsideTheCooldown) {
  Fixture f;
  f.Request("first");
  f.game.Wait(0.5f);
  f.Request("second");
  // By the waits, the third request comes 1.2 s after the first but only 0.7 s after the refused
  // second. It passes, so a refusal does not restart the cooldown. The fourth comes 0.5 s after
  // the third and is refused.
  f.game.Wait(0.7f);
  f.Request("third");
  f.game.Wait(0.5f);
  f.Request("fourth");
  f.game.Wait(1);
  EXPECT_THAT(f.answers, ::testing::ElementsAre("first true", "second false", "third true", "fourth false"));
  EXPECT_TRUE(f.popups.empty()) << "a refusal opens no popup";
  EXPECT_EQ(f.game.GetAsset<IntVariable>("AdsCounter").Value(), 2);
}

TEST(RewardedAdsManager, TheCounterHoldsAtItsTypesBound) {
  Fixture f;
  IntVariable& counter = f.game.GetAsset<IntVariable>("AdsCounter");
  // One more increment would overflow a signed int, which is undefined behaviour. The counter
  // stays where it is, and the request is still rewarded.
  counter.SetValue(std::numeric_limits<int>::max());
  f.Request("farm");
  f.game.Wait(1);
  EXPECT_THAT(f.answers, ::testing::ElementsAre("farm true"));
  EXPECT_EQ(counter.Value(), std::numeric_limits<int>::max());
}

TEST(RewardedAdsManager, AnAdvertisementShownDirectlyAnswersNoEarlierRequest) {
  Fixture f;
  f.Request("farm");
  f.game.Wait(0.5f);
  // These shows go past the manager's request method. The callback for farm was used up by its
  // answer; had it been kept, either show would add another line. The three events are the request
  // and the two direct shows.
  ServiceLocator::Get<IAdsService>().ShowAd(AdType::Rewarded);
  f.ads.SetAnswer(AdFormat::Rewarded, AdAnswer::Fail);
  ServiceLocator::Get<IAdsService>().ShowAd(AdType::Rewarded);
  f.game.Wait(1);
  EXPECT_THAT(f.answers, ::testing::ElementsAre("farm true"));
  EXPECT_EQ(f.showed, 3) << "the manager still hears every close and failure";
}

}  // namespace
}  // namespace monetization
