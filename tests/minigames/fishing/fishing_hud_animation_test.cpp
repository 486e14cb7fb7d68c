/*
 * Plays the two fishing HUD animations and samples them at chosen times. A catch moves the float
 * and sends an icon to the fish counter; a miss moves the float the other way and drops a message
 * at the attempts counter. Both create their object from a template at once and destroy it about a
 * second later. Positions grow downward in y, so a negative y is up.
 */
#include "minigames/fishing/fishing_hud.h"

#include "support/test_game.h"

namespace minigames {
namespace {

using tests::TestGame;

// The float in the middle, the fish counter 400 units to its left and the attempts counter below that.
constexpr std::string_view kYaml = R"(
templates:
  - { name: Fish, components: [RectTransform: { size: [40, 40] }, ui.Image] }
  - { name: Miss, components: [RectTransform: { size: [300, 60] }, Label: { text: Missed!, size: 20 }] }
objects:
  - name: Canvas
    components: [Canvas]
    children:
      - name: Hud
        components:
          - RectTransform: { anchorMin: [0, 0], anchorMax: [1, 1], size: [0, 0] }
          - UIFishingHUDAnimation: { _rodFloatIcon: ./Float, _catchedFishAmountContainer: ./Fishes, _attemptsAmountContainer: ./Attempts, messagesContainer: ./Messages, fishIconTemplate: Fish, redMessageTemplate: Miss }
        children:
          - { name: Float, components: [RectTransform: { size: [20, 60] }] }
          - { name: Fishes, components: [RectTransform: { position: [-400, 0], size: [100, 50] }] }
          - { name: Attempts, components: [RectTransform: { position: [-400, 100], size: [100, 50] }] }
          - { name: Messages, components: [RectTransform: { anchorMin: [0, 0], anchorMax: [1, 1], size: [0, 0] }] }
)";

TEST(UIFishingHUDAnimation, ACatchJumpsTheFloatAndSendsASpinningFishToTheCounter) {
  TestGame game(kYaml);
  game.Frames(1);
  auto& animation = game.Get<UIFishingHUDAnimation>("Canvas/Hud");
  auto& rodFloat = game.Get<RectTransform>("Canvas/Hud/Float");
  animation.PlayCathedFishAnimation();
  // The icon is made under the Hud during the call above, so it can be found before a frame
  // passes. The Ref turns false once the object is destroyed, which the last check relies on.
  const Ref<SceneObject> fish(game.Find("Canvas/Hud").Find("Fish"));
  ASSERT_TRUE(fish);
  EXPECT_LT(fish->LocalScale().x, 0.7f) << "it starts small";
  game.Wait(0.2f);
  EXPECT_NEAR(rodFloat.position.y, -60, 3) << "the float is up";
  game.Wait(0.3f);
  EXPECT_NEAR(rodFloat.position.y, 0, 3) << "and back";
  const Vec2 half = fish->Get<RectTransform>()->position;
  // The counter lies at x = -400 and the float at 0, so half way is -200, reached 0.5 s after the
  // catch.
  EXPECT_NEAR(half.x, -200, 15) << "half way to the counter";
  EXPECT_LT(half.y, -100) << "at the top of its jump";
  EXPECT_FLOAT_EQ(fish->LocalScale().x, 1);
  EXPECT_GT(std::abs(EulerAngles(fish->LocalRotation()).z), 90) << "spinning";
  // Brings the total to 1.05 s, just past the end of the flight.
  game.Wait(0.55f);
  EXPECT_FALSE(fish) << "gone at the counter";
}

TEST(UIFishingHUDAnimation, AMissDipsTheFloatAndARedMessageGrowsFallsAndFades) {
  TestGame game(kYaml);
  game.Frames(1);
  auto& animation = game.Get<UIFishingHUDAnimation>("Canvas/Hud");
  animation.PlayMissedFishAnimation();
  const Ref<Label> message(game.Find("Canvas/Hud/Messages").Find("Miss")->Get<Label>());
  ASSERT_TRUE(message);
  // Copied rather than referenced, because the message moves and its later height is compared with
  // this one.
  const Vec2 start = message->Self().Get<RectTransform>()->position;
  EXPECT_NEAR(start.x, -400, 1) << "at the attempts counter";
  // The template's text size is 20: the message starts at 10 and has grown to 60 by 0.5 s.
  EXPECT_FLOAT_EQ(message->size, 10) << "half its size";
  game.Wait(0.2f);
  EXPECT_NEAR(game.Get<RectTransform>("Canvas/Hud/Float").position.y, 60, 3) << "the float dips";
  game.Wait(0.3f);
  EXPECT_FLOAT_EQ(message->size, 60) << "three times its size";
  EXPECT_GT(message->Self().Get<RectTransform>()->position.y, start.y + 50) << "falling";
  EXPECT_LT(message->color.a, 0.8f) << "fading";
  game.Wait(0.55f);
  EXPECT_FALSE(message) << "gone once faded";
}

}  // namespace
}  // namespace minigames
