/*
 * Raises channel assets and checks who hears them, what is reported to analytics and which flags
 * survive a relaunch. The Fixture records analytics lines, and Designs picks out the game
 * provider's design events so that one report counts once. Channels with analytics also leave a
 * flag in the SaveSystem under their own name, and one-time channels consult it before they report
 * again. Listeners are tied to an owner object, and their subscriptions end with it.
 */
#include "framework/channels/event_channel.h"

#include "framework/support/recording_analytics.h"
#include "support/test_game.h"

namespace framework {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using tests::RecordingAnalytics;
using tests::TestGame;

constexpr std::string_view kYaml = R"(
assets:
  - { type: VoidEventChannel, name: TutorialStarted, analytic: true, oneTime: true }
  - { type: IntEventChannel, name: HudShown, analytic: true }
  - { type: VoidEventChannelSO, name: TutorialSkipped, analytic: true, oneTime: true }
  - { type: BoolEventChannel, name: Pressed }
objects: [{ name: Anchor }]
)";

/// A launch whose analytics are recorded, with the analytics service registered as the start-up registers it.
struct Fixture {
  // Must stay above game: beforeLoad reads it while game is being constructed.
  std::shared_ptr<RecordingAnalytics> recording = std::make_shared<RecordingAnalytics>();
  TestGame game{kYaml, {.beforeLoad = [this] {
                  Runtime::Current().Provide<GameAnalytics>(recording);
                  Runtime::Current().Provide<AppAnalytics>(recording);
                  ServiceLocator::SetService(std::make_shared<AnalyticsService>());
                }}};

  // Takes the whole record and leaves it empty, so each call covers the time since the previous
  // one. The app provider's copy of a design event is dropped here with the rest.
  std::vector<std::string> Designs() {
    std::vector<std::string> designs;
    for (const std::string& line : std::exchange(recording->lines, {})) {
      if (line.starts_with("game design")) designs.push_back(line);
    }
    return designs;
  }
};

TEST(EventChannel, AOneTimeChannelReportsOnceUntilASavedLaunchRemembersIt) {
  Fixture f;
  auto* channel = &f.game.GetAsset<VoidEventChannel>("TutorialStarted");
  int heard = 0;
  channel->AddListener(&f.game.owner, [&] { ++heard; });
  channel->Invoke();
  channel->Invoke();
  // The one-time limit applies to the report, not to delivery: two raises reach the listener twice
  // and give one design event.
  EXPECT_EQ(heard, 2);
  EXPECT_THAT(f.Designs(), ElementsAre("game design TutorialStarted"));

  // A relaunch brings back only what was saved. The flag set by the first launch was not, so the
  // channel reports once more; that raise sets the flag again, and the Save below keeps it for the
  // third launch. The asset is fetched anew after each relaunch instead of being reached through
  // channel.
  f.game.Relaunch();
  f.game.GetAsset<VoidEventChannel>("TutorialStarted").Invoke();
  EXPECT_THAT(f.Designs(), ElementsAre("game design TutorialStarted")) << "the flag was never saved";

  SaveSystem::Instance().Save();
  f.game.Relaunch();
  f.game.GetAsset<VoidEventChannel>("TutorialStarted").Invoke();
  EXPECT_THAT(f.Designs(), IsEmpty());
}

TEST(EventChannel, AnAnalyticChannelReportsEveryRaise) {
  Fixture f;
  auto& channel = f.game.GetAsset<IntEventChannel>("HudShown");
  channel.Invoke(3);
  channel.Invoke(4);
  EXPECT_THAT(f.Designs(), ElementsAre("game design HudShown", "game design HudShown"));
  // The flag is stored for this channel too, although without oneTime it does not hold back the
  // second report.
  bool flag = false;
  EXPECT_TRUE(SaveSystem::Instance().TryGetBool("HudShown", flag) && flag);
}

// Derives from Object so that it can own a listener and end it by being destroyed.
class Counter : public Object {
 public:
  void Count(bool) { ++count; }
  int count = 0;
};

TEST(EventChannel, ListenersRunOncePerAdditionAndEndWithTheirOwner) {
  Fixture f;
  auto& channel = f.game.GetAsset<BoolEventChannel>("Pressed");
  auto counter = std::make_unique<Counter>();
  channel.AddListener(counter.get(), &Counter::Count);
  // Adding the same owner and method again is not merged with the first: one raise now counts 2. A
  // single RemoveListener takes out one of the two entries, so the next raise brings the count to
  // 3.
  channel.AddListener(counter.get(), &Counter::Count);
  channel.Invoke(true);
  EXPECT_EQ(counter->count, 2);
  channel.RemoveListener(counter.get(), &Counter::Count);
  channel.Invoke(true);
  EXPECT_EQ(counter->count, 3);
  counter.reset();
  // The owner is gone, so this raise must not reach Count. HasListeners is asked after it, so the
  // test does not settle whether the entry goes at destruction or during the raise.
  channel.Invoke(true);
  EXPECT_FALSE(channel.Action.HasListeners());
}

// A raise without listeners logs a message and goes on to the analytics. The second raise adds no
// design event because the channel is oneTime.
TEST(EventChannel, ARaiseThatNobodyHearsIsLoggedAndStillReported) {
  Fixture f;
  auto& channel = f.game.GetAsset<VoidEventChannelSO>("TutorialSkipped");
  channel.Invoke();
  channel.Invoke();
  EXPECT_THAT(f.game.log, Contains("TutorialSkipped: Event is null"));
  EXPECT_THAT(f.Designs(), ElementsAre("game design TutorialSkipped"));
}

}  // namespace
}  // namespace framework
