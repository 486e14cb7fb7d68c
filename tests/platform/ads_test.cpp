/*
 * Runs StandInAds on a bare runtime and checks which events each request brings and on which
 * frame. Calls only start something; the answers come from later frames, and the recorder notes
 * the frame number with each of them. With frames of 0.1 s and a placeholder of 0.5 s, a full show
 * lasts five frames. The tests also check that game time is held for exactly as long as the
 * advertisement is on screen.
 */
#include "platform/ads.h"

#include <gmock/gmock.h>

namespace platform {
namespace {

/// A launch with the stand-in, recording its answers in order, each with the number of the frame that it came in.
struct Launch {
  Launch() {
    ads.placeholderSeconds = 0.5f;
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
      FullScreenAdEvents& events = ads.EventsOf(format);
      const std::string kind(EnumName(format));
      // These four events carry no arguments and can share one listener. The two below pass a
      // value and need lambdas of their own.
      for (auto [event, text] : {std::pair{&events.OnLoaded, "loaded"},
                                 {&events.OnDisplayed, "displayed"},
                                 {&events.OnRewardReceived, "reward"},
                                 {&events.OnHidden, "hidden"}}) {
        event->AddListener(&owner, [this, kind, text] { Note(kind + " " + text); });
      }
      events.OnDisplayFailed.AddListener(&owner, [this, kind](const std::string&) { Note(kind + " display failed"); });
      events.OnRevenuePaid.AddListener(&owner, [this, kind](const AdImpression&) { Note(kind + " revenue"); });
    }
  }

  void Note(const std::string& text) { answers.push_back(fmt::format("{}: {}", frame, text)); }
  void Frames(int count) {
    // The number goes up before the frame runs, so an answer given during the first frame is noted
    // as 1.
    for (int i = 0; i < count; ++i) ++frame, runtime.Frame(0.1f);
  }

  // The runtime comes first so that it is built before the ads and destroyed after them.
  Runtime runtime;
  Object owner;
  StandInAds ads;
  std::vector<std::string> answers;
  int frame = 0;
};

TEST(StandInAdsTest, IsReadyAtStartAndAnswersOnALaterFrame) {
  Launch launch;
  bool ready = false;
  launch.ads.Initialise({&launch.owner, [&] { ready = true; }});
  // The callback does not run inside Initialise, so a caller can finish its own setup before the
  // answer arrives.
  EXPECT_FALSE(ready);
  launch.Frames(1);
  EXPECT_TRUE(ready);
  launch.ads.Load(AdFormat::Rewarded, "unit");
  EXPECT_FALSE(launch.ads.IsReady(AdFormat::Rewarded, "unit"));
  launch.Frames(1);
  EXPECT_TRUE(launch.ads.IsReady(AdFormat::Rewarded, "unit"));
  EXPECT_FALSE(launch.ads.IsReady(AdFormat::Interstitial, "unit"));
  launch.ads.CreateBanner("banner", BannerPosition::TopCenter);
  launch.ads.ShowBanner("banner");
  // A banner is never ready in the sense of a full-screen advertisement, even when shown, and it
  // adds no line to the answers below.
  EXPECT_FALSE(launch.ads.IsReady(AdFormat::Banner, "banner"));
  EXPECT_THAT(launch.answers, ::testing::ElementsAre("2: Rewarded loaded"));
}

TEST(StandInAdsTest, AnswersEachShowAsItIsTold) {
  struct Case {
    AdFormat format;
    AdAnswer answer;
    std::vector<std::string> expected;
  };
  // The load is answered on frame 1 and the show on frame 2. A completed one ends five frames
  // later, on 7, with the reward before the hiding; a skipped one is hidden on 3. An interstitial
  // gives no reward, and a failure to display brings neither revenue nor hiding.
  const std::vector<Case> cases{
      {AdFormat::Rewarded,
       AdAnswer::Complete,
       {"1: Rewarded loaded", "2: Rewarded displayed", "2: Rewarded revenue", "7: Rewarded reward",
        "7: Rewarded hidden"}},
      {AdFormat::Rewarded,
       AdAnswer::Skip,
       {"1: Rewarded loaded", "2: Rewarded displayed", "2: Rewarded revenue", "3: Rewarded hidden"}},
      {AdFormat::Interstitial,
       AdAnswer::Complete,
       {"1: Interstitial loaded", "2: Interstitial displayed", "2: Interstitial revenue", "7: Interstitial hidden"}},
      {AdFormat::Rewarded, AdAnswer::Fail, {"1: Rewarded loaded", "2: Rewarded display failed"}},
      {AdFormat::Interstitial, AdAnswer::None, {"1: Interstitial loaded", "2: Interstitial display failed"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.expected.back());
    Launch launch;
    launch.ads.SetAnswer(test.format, test.answer);
    launch.ads.Load(test.format, "unit");
    launch.Frames(1);
    // With the answer None the load still reports success, but nothing is ready, so a caller that
    // trusts the loaded event alone gets a failed display.
    EXPECT_EQ(launch.ads.IsReady(test.format, "unit"), test.answer != AdAnswer::None);
    launch.ads.Show(test.format, "unit");
    for (int i = 0; i < 10; ++i) {
      launch.Frames(1);
      // The game's frames stand still exactly while the placeholder is up.
      EXPECT_EQ(launch.runtime.AreFramesHeld(), launch.ads.Showing().has_value());
    }
    EXPECT_EQ(launch.answers, test.expected);
    // A show uses up what was loaded, even when it failed, so another load is needed before the
    // next one.
    EXPECT_FALSE(launch.ads.IsReady(test.format, "unit"));
  }
}

TEST(StandInAdsTest, GameTimeStandsStillWhileTheAdIsOnScreen) {
  Launch launch;
  launch.ads.Load(AdFormat::Interstitial, "unit");
  launch.Frames(1);
  launch.ads.Show(AdFormat::Interstitial, "unit");
  // The advertisement appears on the first of these frames, so the time is read after one more,
  // when it is certainly held. Two frames later it is still up; five more pass its end on frame 7,
  // and time moves again.
  launch.Frames(2);
  const double shown = Time::Now();
  launch.Frames(2);
  EXPECT_TRUE(launch.runtime.AreFramesHeld());
  EXPECT_EQ(Time::Now(), shown);
  launch.Frames(5);
  EXPECT_FALSE(launch.runtime.AreFramesHeld());
  EXPECT_GT(Time::Now(), shown);
}

TEST(StandInAdsTest, ClosedEarlyAShowIsHiddenWithoutReward) {
  Launch launch;
  launch.ads.Load(AdFormat::Rewarded, "unit");
  launch.Frames(1);
  launch.ads.CloseEarly();  // nothing on screen yet: no effect
  launch.ads.Show(AdFormat::Rewarded, "unit");
  launch.Frames(2);
  // It appeared on frame 2 and one further frame of 0.1 s has passed, which leaves 0.4 of the 0.5
  // s.
  EXPECT_NEAR(launch.ads.SecondsLeft(), 0.4, 1e-6);
  launch.ads.CloseEarly();
  // The closing is answered on the next frame, number 4, not inside CloseEarly.
  launch.Frames(1);
  EXPECT_FALSE(launch.ads.Showing().has_value());
  EXPECT_FALSE(launch.runtime.AreFramesHeld());
  EXPECT_EQ(launch.ads.SecondsLeft(), 0);
  // These frames go past the normal end on frame 7, where a timer left running would give a reward
  // or a second hiding.
  launch.Frames(10);
  EXPECT_THAT(launch.answers, ::testing::ElementsAre("1: Rewarded loaded", "2: Rewarded displayed",
                                                     "2: Rewarded revenue", "4: Rewarded hidden"));
}

TEST(StandInAdsTest, AShowWithNothingLoadedFailsToDisplay) {
  Launch launch;
  launch.ads.Show(AdFormat::Rewarded, "unit");
  EXPECT_THAT(launch.answers, ::testing::IsEmpty());
  // Even this failure waits for a frame, so a caller does not get the answer while still inside
  // Show.
  launch.Frames(1);
  EXPECT_THAT(launch.answers, ::testing::ElementsAre("1: Rewarded display failed"));
}

}  // namespace
}  // namespace platform
