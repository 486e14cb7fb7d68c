/*
 * Checks the on-screen buttons and the item drop animation in small canvases built from YAML. Most
 * tests stand in for the game by raising event channels, and for the player by calling the click
 * and pointer handlers directly, then look at which objects are active and what listeners heard.
 * Frames are run where a component works over time, as the held button and the animation do.
 */
#include "shell/ui/buttons.h"
#include "shell/ui/animations.h"
#include "support/test_game.h"

namespace shell {
namespace {

using tests::TestGame;

constexpr std::string_view kButtons = R"(
assets:
  - { type: BoolEventChannel, each: [ShowInteract, Pressed] }
  - { type: DrawInteractiveButtonUIEventChannel, name: DrawInteract }
  - { type: VoidEventChannel, name: Interact }
  - { type: UIShowHideInteractButtonEvent, name: ShowHide }
  - { type: BoolVariable, name: Available }
objects:
  - name: Canvas
    components: [Canvas, InteractiveButtonInitializer: { buttons: [Holder, WorldButton] }]
    children:
      - name: Holder
        components:
          - RectTransform
          - InteractiveUIButton:
              button: ./Button
              icon: ./Button
              showButtonEvent: ShowInteract
              drawButtonEvent: DrawInteract
              buttonClickEvent: Interact
              buttonPressedEvent: Pressed
        children:
          - { name: Button, active: false, components: [RectTransform, ui.Image, Button] }
      - name: WorldButton
        components:
          - RectTransform
          - ui.Image
          - Button
          - UIInteractButton: { showHideInteractButton: ShowHide, button: ., icon: ., buttonClickEvent: Interact }
      - name: Hold
        components: [RectTransform, HoldableButton]
      - name: Toggle
        components:
          - RectTransform
          - UIToggleVirtualButton: { availableBoolVariable: Available, onStateTransform: On, offStateTransform: Off }
      - { name: On, components: [RectTransform] }
      - { name: Off, components: [RectTransform] }
)";

struct Buttons {
  TestGame game{kButtons};
  bool Active(std::string_view path) const { return game.Find(path).IsActiveSelf(); }
};

TEST(InteractiveUIButton, ShowsOnlyOnceItHasAPictureAndClicksRaiseItsChannel) {
  Buttons b;
  auto& show = b.game.GetAsset<BoolEventChannel>("ShowInteract");
  int clicks = 0;
  // Listens on the channel itself, as the game would, and not on the button.
  b.game.GetAsset<VoidEventChannel>("Interact").AddListener(&b.game.owner, [&] { ++clicks; });
  show.Invoke(true);
  EXPECT_FALSE(b.Active("Holder/Button")) << "no picture yet";
  b.game.GetAsset<DrawInteractiveButtonUIEventChannel>("DrawInteract").Invoke({.Icon = {.emoji = "✋"}});
  // The show command is sent again, now that there is a picture. The first one had no effect.
  show.Invoke(true);
  EXPECT_TRUE(b.Active("Holder/Button"));
  b.game.Get<Button>("Holder/Button").onClick.Invoke();
  // The holder is in the initializer's list, and a second subscription to the click would count 2
  // here.
  EXPECT_EQ(clicks, 1) << "initialised once, one subscription";
  show.Invoke(false);
  EXPECT_FALSE(b.Active("Holder/Button"));
}

TEST(UIInteractButton, OneCommandDrawsAndShowsIt) {
  Buttons b;
  auto& command = b.game.GetAsset<UIShowHideInteractButtonEvent>("ShowHide");
  // Picture and visibility travel in one message, where the button above needs two channels.
  command.Invoke({.IsShow = true, .Icon = {.emoji = "🪓"}});
  EXPECT_TRUE(b.Active("WorldButton"));
  EXPECT_EQ(b.game.Get<ui::Image>("WorldButton").sprite.emoji, "🪓");
  // Hiding needs no picture, so an empty one is passed.
  command.Invoke({.IsShow = false, .Icon = {}});
  EXPECT_FALSE(b.Active("WorldButton"));
}

TEST(HoldableButton, RaisesTheHeldStateEveryFrameOnlyWhileActive) {
  Buttons b;
  auto& hold = b.game.Get<HoldableButton>("Hold");
  std::vector<bool> heard;
  hold.Pressed.AddListener(&b.game.owner, [&](bool pressed) { heard.push_back(pressed); });
  // Pressed while the button is not active yet: two frames go by without an event.
  hold.OnPointerDown({});
  b.game.Frames(2);
  EXPECT_TRUE(heard.empty());
  // The press from before still counts, so no second pointer down is needed for the events to
  // begin.
  hold.SetActive(true);
  b.game.Frames(2);
  hold.OnPointerUp({});
  b.game.Frames(1);
  // Two frames held and one released. The release is heard in the frame after it, since the state
  // is sent per frame and not by the pointer calls.
  EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
}

TEST(UIToggleVirtualButton, FollowsItsFlagAndShowsTheStatesObject) {
  Buttons b;
  b.game.Frames(1);
  // Available is still false, so the toggle hides its own object.
  EXPECT_FALSE(b.Active("Toggle"));
  b.game.GetAsset<BoolVariable>("Available").SetValue(true);
  EXPECT_TRUE(b.Active("Toggle"));
  auto& toggle = b.game.Get<UIToggleVirtualButton>("Toggle");
  std::vector<bool> heard;
  // Added before the first change, so the list holds both states in order.
  toggle.onToggleStateChanged.AddListener(&b.game.owner, [&](bool state) { heard.push_back(state); });
  toggle.OnPointerClick({});
  EXPECT_TRUE(toggle.GetState());
  EXPECT_TRUE(b.Active("On"));
  EXPECT_FALSE(b.Active("Off"));
  // Setting the state from code raises the event just as a click does.
  toggle.SetState(false);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  EXPECT_FALSE(b.Active("On"));
  EXPECT_TRUE(b.Active("Off"));
}

// Two droppers share the spawn point and the icon template: one has no target, the other sends its
// icons on to Bag.
constexpr std::string_view kDropper = R"(
templates:
  - name: DropIcon
    components: [RectTransform, ui.Image, UIBaseIconItemView: { Container: ., ItemIcon: . }]
objects:
  - name: Canvas
    components: [Canvas]
    children:
      - { name: Spawn, components: [RectTransform] }
      - { name: Bag, components: [RectTransform: { position: [400, 0] }] }
      - name: Drop
        components:
          - RectTransform
          - UIItemDroperAnimation: { SpawnPoint: Spawn, ItemIconTemplate: DropIcon, JumpDuration: 0.3 }
      - name: DropToBag
        components:
          - RectTransform
          - UIItemDroperAnimation:
              { SpawnPoint: Spawn, ItemIconTemplate: DropIcon, TargetDrop: Bag, JumpDuration: 0.3, DurationFade: 0.2, DurationMove: 0.5 }
)";

// Runs the same checks with and without a target. Three icons must give three callbacks, and the
// spawn point must be empty in the end.
TEST(UIItemDroperAnimation, CallsBackOncePerIconAndTakesEveryIconAway) {
  for (const std::string_view dropper : {"Drop", "DropToBag"}) {
    SCOPED_TRACE(dropper);
    TestGame game{kDropper};
    int finished = 0;
    // The callback is tied to an owner, here the game's, as the listeners in the tests above are.
    game.Get<UIItemDroperAnimation>(dropper).Animate({.emoji = "🍅"}, 3, Callback<>(&game.owner, [&] { ++finished; }));
    game.Frames(1);
    EXPECT_EQ(game.Find("Spawn").Children().size(), 1u) << "one icon at a time";
    // Long enough for all three icons to appear, too short for all three to finish.
    game.Wait(0.5f);
    EXPECT_EQ(game.Find("Spawn").Children().size(), 3u);
    EXPECT_LT(finished, 3);
    // Jump, fade and move of the second dropper add up to 1 s, so two more seconds leave room for
    // the icons that started late.
    game.Wait(2);
    EXPECT_EQ(finished, 3);
    // Icons are children of the spawn point, so one left behind would show here.
    EXPECT_TRUE(game.Find("Spawn").Children().empty());
  }
}

}  // namespace
}  // namespace shell
