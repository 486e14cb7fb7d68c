/*
 * Drives the playtime rewards through their screen and HUD and reads the result from which scene
 * objects are active. Fixture loads three rewards with a timer each, the screen that makes a frame
 * for each reward, and the HUD countdown. A test ends a timer or gives a reward, and the change
 * passes through the shared Next and Ready variables and the rewards themselves to the frames and
 * the HUD. The last test leaves Fixture out and binds single frames to gifts by hand.
 */
#include "progression/rewards/playtime_rewards.h"

#include "support/test_game.h"

namespace tests {
namespace {

using progression::PlaytimeReward;
using progression::PlaytimeRewardsData;
using shell::Timer;

// A reward's frame, as the screen makes one for each reward: what it gives, its name, its timer and its button.
constexpr std::string_view kFrameTemplate = R"(
templates:
  - name: Frame
    components:
      - RectTransform
      - ui.Image
      - UIPlaytimeRewardFrame: { availableFocus: ./Focus, icon: ./Icon, timerCounter: ./Timer, countMesh: ./Count,
                                 titleMesh: ./Title, background: ., checkIcon: ./Check, claimButton: ./Claim,
                                 lockedVisual: ./Locked }
    children:
      - { name: Focus, components: [RectTransform] }
      - { name: Icon, components: [RectTransform, ui.Image] }
      - { name: Count, components: [RectTransform, Label] }
      - { name: Title, components: [RectTransform, Label] }
      - { name: Timer, components: [RectTransform, UITimerCounter: { counterMesh: ./Label }],
          children: [{ name: Label, components: [RectTransform, Label] }] }
      - { name: Check, components: [RectTransform] }
      - { name: Claim, components: [RectTransform, ui.Image, Button] }
      - { name: Locked, components: [RectTransform] }
)";

// Three gem rewards on their own timers, the screen's frames and the HUD's countdown; B is the first next reward.
constexpr std::string_view kContent = R"(
assets:
  - { type: ObscuredIntVariable, name: Balance }
  - { type: CurrencyDefinition, name: Coins, playerAmount: Balance }
  - { type: Timer, each: [TimerA, TimerB, TimerC], defaultCooldown: 100 }
  - { type: CurrencyPlaytimeReward, each: [{ name: A, unlockTimer: TimerA }, { name: B, unlockTimer: TimerB },
      { name: C, unlockTimer: TimerC }], currency: Coins, amount: 3, CountText: "3" }
  - { type: PlaytimeRewardVariable, name: Next }
  - { type: IntVariable, name: Ready }
  - { type: PlaytimeRewardsData, name: Playtime, Rewards: [A, B, C], NextReward: Next, AvailableCount: Ready }
objects:
  - name: Canvas
    components: [Canvas]
    children:
      - name: Screen
        components: [RectTransform, UIPlaytimeRewardsScreen: { rewardsData: Playtime, frameTemplate: Frame, frameGrid: ./Grid }]
        children: [{ name: Grid, components: [RectTransform] }]
      - name: Hud
        components:
          - RectTransform
          - UINextPlaytimeRewardTimer: { timerVisual: ./Back, readyVisual: ./Ready, timerCounter: ./Back,
                                         availableCount: Ready, nextPlaytimeReward: Next }
        children:
          - { name: Back, components: [RectTransform, UITimerCounter: { counterMesh: ./Label }],
              children: [{ name: Label, components: [RectTransform, Label] }] }
          - { name: Ready, components: [RectTransform] }
)";

// Init runs before the timers start, so the next reward is picked with no countdown running and
// comes out as B. The frame after that gives the screen time to build its grid before a test looks
// at it.
struct Fixture {
  Fixture() {
    game.GetAsset<PlaytimeRewardsData>("Playtime").Init();
    for (std::string_view timer : {"TimerA", "TimerB", "TimerC"}) game.GetAsset<Timer>(timer).StartTimer();
    game.Frames(1);
  }
  // Takes a path that need not start at the root, such as Grid/A/Claim.
  bool Active(std::string_view path) const { return game.Find(path).IsActive(); }
  // Ends the countdown without letting game time pass. The tests look at the screen straight
  // afterwards with no frame between, so they also require the reaction to be immediate.
  void End(std::string_view timer) const { game.GetAsset<Timer>(timer).EndTimer(); }

  // Initialised before the constructor's body runs, which is why the body can already use it. The
  // two texts are joined because kContent names the template Frame that kFrameTemplate defines.
  TestGame game{std::string(kContent) + std::string(kFrameTemplate)};
};

TEST(PlaytimeScreen, OnlyTheNextRewardsFrameCountsDownAndTheOthersShowTheirLock) {
  Fixture f;
  const auto& grid = f.game.Find("Screen/Grid").Children();
  // The frames are indexed below, so a wrong count has to stop the test here.
  ASSERT_EQ(grid.size(), 3u);
  EXPECT_EQ(grid[0]->Name(), "A");
  // The first entry spells out std::pair, and the other braced entries take their type from it.
  // For each frame the lock is expected exactly where the countdown is not.
  for (auto [frame, counting] : {std::pair{"A", false}, {"B", true}, {"C", false}}) {
    EXPECT_EQ(f.Active(fmt::format("Grid/{}/Timer", frame)), counting) << frame;
    EXPECT_EQ(f.Active(fmt::format("Grid/{}/Locked", frame)), !counting) << frame;
    EXPECT_FALSE(f.Active(fmt::format("Grid/{}/Claim", frame))) << frame;
  }
  // A and C still wait, started together with the same cooldown of 100, and it is C that takes
  // over the countdown.
  f.End("TimerB");
  EXPECT_TRUE(f.Active("Grid/B/Claim"));
  EXPECT_TRUE(f.Active("Grid/B/Focus"));
  EXPECT_FALSE(f.Active("Grid/B/Locked"));
  EXPECT_TRUE(f.Active("Grid/C/Timer")) << "the countdown moves on to the next reward";
}

// A is not the next reward here, yet ending its own timer is enough to make it claimable.
TEST(PlaytimeScreen, ClaimingThroughTheFrameGivesOnceAndGreysItOut) {
  Fixture f;
  f.End("TimerA");
  Button& claim = f.game.Get<Button>("Grid/A/Claim");
  // Invokes the button's event directly instead of sending a pointer click. The second invoke
  // below therefore still reaches the listeners although the Claim object is inactive by then, so
  // hiding the button cannot be what keeps the balance at 3.
  claim.onClick.Invoke();
  EXPECT_EQ(f.game.GetAsset<ObscuredIntVariable>("Balance").Value(), 3);
  EXPECT_TRUE(f.Active("Grid/A/Check"));
  EXPECT_FALSE(f.Active("Grid/A/Claim"));
  EXPECT_FALSE(f.Active("Grid/A/Timer"));
  EXPECT_FALSE(f.Active("Grid/A/Locked"));
  // Both frames come from one template, so B, which is not gained, serves as the plain tint to
  // compare with.
  EXPECT_NE(f.game.Get<ui::Image>("Grid/A").tint, f.game.Get<ui::Image>("Grid/B").tint);
  claim.onClick.Invoke();
  EXPECT_EQ(f.game.GetAsset<ObscuredIntVariable>("Balance").Value(), 3) << "a gained frame no longer claims";
}

// Ready counts the rewards that wait to be claimed: at 0 the HUD shows the countdown, and above 0
// the badge takes its place.
TEST(PlaytimeHud, CountsDownToTheNextRewardAndGivesWayToTheBadgeWhileRewardsWait) {
  Fixture f;
  EXPECT_TRUE(f.Active("Hud/Back"));
  EXPECT_FALSE(f.Active("Hud/Ready"));
  f.End("TimerA");
  EXPECT_FALSE(f.Active("Hud/Back"));
  EXPECT_TRUE(f.Active("Hud/Ready"));
  // Done while the countdown is hidden, so the label has to pick up the new time when it returns:
  // 100 seconds less 30 leaves 70, shown as 00:01:10.
  f.game.GetAsset<Timer>("TimerB").RemoveTime(30);
  f.game.GetAsset<PlaytimeReward>("A").GiveReward();
  EXPECT_TRUE(f.Active("Hud/Back"));
  EXPECT_FALSE(f.Active("Hud/Ready"));
  EXPECT_EQ(f.game.Get<Label>("Hud/Back/Label").text, "00:01:10") << "bound again to the next reward's timer";
  // From here each reward is ended and then given, so the count of waiting ones returns to 0 each
  // time and only the lack of a next reward can keep the countdown hidden.
  f.End("TimerB");
  f.game.GetAsset<PlaytimeReward>("B").GiveReward();
  f.End("TimerC");
  f.game.GetAsset<PlaytimeReward>("C").GiveReward();
  EXPECT_FALSE(f.Active("Hud/Back")) << "no reward is left to wait for";
}

// A gift of a case, one of a skin and one of gems, each in a frame that names what it gives.
constexpr std::string_view kNamedGifts = R"(
terms: { case.lucky: [Lucky case], skin.shades: [Shades] }
assets:
  - { type: ObscuredIntVariable, name: Balance }
  - { type: CurrencyDefinition, name: Coins, playerAmount: Balance }
  - { type: IntVariable, name: Owned }
  - { type: GlassesSkin, name: Shades, ID: shades-id, title: skin.shades }
  - { type: SkinCase, name: Lucky, AvailableCount: Owned, caseName: case.lucky, SkinList: [Shades], chancesMap: { COMMON: 1 },
      rarityCurrencyMap: { COMMON: { Definition: Coins, Count: 1 } } }
  - { type: CasePlaytimeReward, name: CaseGift, Case: Lucky, CountText: "x1" }
  - { type: SkinPlaytimeReward, name: SkinGift, skin: Shades, CountText: "x1" }
  - { type: CurrencyPlaytimeReward, name: GemsGift, currency: Coins, amount: 5, CountText: "5" }
objects:
  - name: Canvas
    components: [Canvas]
    children:
      - { name: CaseFrame, template: Frame }
      - { name: SkinFrame, template: Frame }
      - { name: GemsFrame, template: Frame }
)";

// A null title stands for a gift that has no name to show, as with gems; the frame must then hide
// its Title object and not leave an empty label.
TEST(PlaytimeScreen, AFrameNamesTheCaseOrTheSkinThatItsGiftGives) {
  TestGame game(std::string(kNamedGifts) + std::string(kFrameTemplate));
  const struct {
    const char *frame, *reward, *title;
  } cases[] = {
      {"CaseFrame", "CaseGift", "Lucky case"}, {"SkinFrame", "SkinGift", "Shades"}, {"GemsFrame", "GemsGift", nullptr}};
  for (const auto& [frame, reward, title] : cases) {
    // No screen is involved here, so Init is called by hand to tie the frame to its gift. The gift
    // is fetched by its base type, as the frame takes any kind of playtime reward.
    game.Get<progression::UIPlaytimeRewardFrame>(frame).Init(game.GetAsset<PlaytimeReward>(reward));
    game.Frames(1);
    const std::string path = fmt::format("{}/Title", frame);
    EXPECT_EQ(game.Find(path).IsActive(), title != nullptr) << frame;
    // Shown is compared with the translated words, so the term case.lucky has to come out as Lucky
    // case.
    if (title) EXPECT_EQ(game.Get<Label>(path).Shown(), title) << frame;
  }
}

}  // namespace
}  // namespace tests
