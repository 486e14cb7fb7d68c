/*
 * Puts the advertisement placeholder over a small game interface and checks that it counts down,
 * closes and keeps input from what lies behind it. Each test starts with a rewarded advertisement
 * already on screen, and drives it by time, pointer or key. While it is up the game's frames are
 * held, yet the placeholder itself goes on updating and answering.
 */
#include "platform/ads_placeholder.h"

#include "platform/ads.h"
#include "support/test_game.h"

namespace tests {
namespace {

// The game's own interface: a button over the whole screen, on Escape too, which the placeholder must cover.
constexpr std::string_view kGame = R"(
objects:
  - name: Game
    components: [Canvas]
    children:
      - name: Behind
        components:
          - RectTransform: { anchorMin: [0, 0], anchorMax: [1, 1], size: [0, 0] }
          - ui.Image: { color: "#60b040" }
          - Button: { onClick: [Behind SetActive false] }
          - KeyFinger: { keys: [Escape] }
)";

/// The shipped placeholder over the game's interface, with a rewarded ad on screen and its answers counted.
class AdPlaceholderTest : public ::testing::Test {
 protected:
  // The scene above declares neither the placeholder nor its texts, so the launch has to turn the
  // shipped content on.
  static TestGame::Options Shipped() {
    TestGame::Options options;
    options.shippedContent = true;
    return options;
  }
  void SetUp() override {
    FullScreenAdEvents& events = ads.rewarded;
    events.OnRewardReceived.AddListener(&game.owner, [this] { ++rewards; });
    events.OnHidden.AddListener(&game.owner, [this] { ++hidden; });
    ads.Load(AdFormat::Rewarded, "unit");
    // Loading is answered on a later frame, so one frame has to pass before Show; with nothing
    // loaded the show would fail. The assertion after the next two frames stops a test whose
    // advertisement never appeared.
    game.Frames();
    ads.Show(AdFormat::Rewarded, "unit");
    game.Frames(2);
    ASSERT_EQ(ads.Showing(), AdFormat::Rewarded);
  }
  // A missing placeholder gives null, which is how the tests see that it has been taken away.
  [[nodiscard]] SceneObject* Placeholder() const { return Scene::Current().Find("UI.AdPlaceholder"); }
  [[nodiscard]] std::string Countdown() const { return game.Get<Label>("UI.AdPlaceholder/Panel/Countdown").Shown(); }

  TestGame game{kGame, Shipped()};
  // This refers to an object of the running launch, so `game` has to be declared, and therefore
  // built, first.
  StandInAds& ads = PerLaunch<StandInAds>();
  int rewards = 0, hidden = 0;
};

TEST_F(AdPlaceholderTest, WatchedToItsEndItCountsDownAndRewardsOnce) {
  ASSERT_NE(Placeholder(), nullptr);
  EXPECT_TRUE(Runtime::Current().AreFramesHeld());
  EXPECT_EQ(game.Get<Label>("UI.AdPlaceholder/Panel/Title").Shown(), "Placeholder advertisement");
  EXPECT_EQ(Countdown(), "Ends in 3 s");
  game.Wait(1.5f);
  // With about 1.5 s left of 3 the text says 2, as the seconds are rounded up; it does not show 0
  // while time remains.
  EXPECT_EQ(Countdown(), "Ends in 2 s");
  // A change of language must reach the open placeholder, both the fixed title and the counted
  // text, even though the game's frames are held.
  Localisation::Current().SetLanguage("Russian");
  game.Frames();
  EXPECT_EQ(Countdown(), "Закончится через 2 с");
  EXPECT_EQ(game.Get<Label>("UI.AdPlaceholder/Panel/Title").Shown(), "Рекламная заглушка");
  EXPECT_EQ(rewards, 0);

  game.Wait(2);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(ads.Showing().has_value());
  EXPECT_FALSE(Runtime::Current().AreFramesHeld());
  EXPECT_EQ(Placeholder(), nullptr);
  // Another wait longer than the whole advertisement shows that the reward is not given again.
  game.Wait(4);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdPlaceholderTest, ClosedEarlyItIsHiddenWithoutReward) {
  game.Wait(1);
  const Vec2 close = game.Get<RectTransform>("UI.AdPlaceholder/Close").ScreenRect().Center();
  // Checking the hit first separates a layout that covers the button from a button that does not
  // close.
  ASSERT_EQ(Interface::Current().HitTest(close), &game.Find("UI.AdPlaceholder/Close"));
  Input::Current().PointerDown(0, close);
  game.Frames();
  Input::Current().PointerUp(0, close);
  game.Frames();
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(rewards, 0);
  // The button behind fills the screen and would switch itself off on a click, so being active
  // proves that the press did not reach it.
  EXPECT_TRUE(game.Find("Behind").IsActive());  // the game's button under the placeholder got nothing
  EXPECT_FALSE(Runtime::Current().AreFramesHeld());
  EXPECT_EQ(Placeholder(), nullptr);
  game.Wait(4);  // the show's end passes with nothing more
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdPlaceholderTest, EscapeReachesOnlyThePlaceholdersCloseButton) {
  // Both the placeholder and the button behind listen for Escape. Had the key reached the lower
  // one too, it would have switched itself off.
  Input::Current().KeyDown("Escape");
  game.Frames();
  Input::Current().KeyUp("Escape");
  game.Frames();
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(game.Find("Behind").IsActive());
}

}  // namespace
}  // namespace tests
