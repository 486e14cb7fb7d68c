/*
 * Follows one counter popup from the progress event to its label. The test invokes the event
 * asset, the popup passes the counts to its view, and the drop animation raises the shown number
 * as its icons land. The test covers an animated gain, then a plain refresh that arrives while
 * icons are still in the air.
 */
#include "minigames/frame/popups.h"

#include "support/test_game.h"

namespace minigames {
namespace {

using tests::TestGame;

// The chopping counter with a drop animation whose icons land 0.3 s after they are made, 0.1 s apart.
constexpr std::string_view kYaml = R"(
assets:
  - { type: MiniGameProgressCollectableItemsEvent, name: Progress }
templates:
  - name: DropIcon
    components: [RectTransform, ui.Image, UIBaseIconItemView: { Container: ., ItemIcon: . }]
  - name: Stats
    components: [RectTransform, Label]
objects:
  - name: Canvas
    components: [Canvas]
    children:
      - name: Counter
        components:
          - RectTransform: { size: [400, 100] }
          - MiniGameProgressCollectableItemsPopup: { _event: Progress, panel: ./Panel, _view: ., _animation: ./Drop, statsMessageTemplate: Stats }
          - UIHarvestCollectableItemsView: { CountValue: ./Panel/Count }
        children:
          - name: Panel
            children: [{ name: Count, components: [RectTransform, Label] }]
          - { name: Spawn, components: [RectTransform: { position: [0, 200] }] }
          - { name: Icon, components: [RectTransform] }
          - name: Drop
            components:
              - RectTransform
              - UIItemDroperAnimation: { SpawnPoint: ../Spawn, TargetDrop: ../Icon, ItemIconTemplate: DropIcon, JumpDuration: 0.2, DurationFade: 0.1, DurationMove: 0.3, SpawnInterval: 0.1 }
)";

TEST(MiniGameProgressPopup, AnAnimatedGainClimbsOneLandedIconAtATimeAndShowsItsStats) {
  TestGame game(kYaml);
  auto& progress = game.GetAsset<MiniGameProgressCollectableItemsEvent>("Progress");
  // Looks the label up and returns a copy of its text on each call, so values kept from earlier
  // frames do not change.
  const auto count = [&] { return game.Get<Label>("Canvas/Counter/Panel/Count").text; };
  progress.Invoke({.CurrentCountItems = 4, .TargetCountItems = 18, .Open = true});
  EXPECT_EQ(count(), "4/18");
  // CurrentCountItems already includes the gain, so the climb starts from 7 - 3 = 4 and ends at 7.
  progress.Invoke({.CountAddItems = 3,
                   .CurrentCountItems = 7,
                   .TargetCountItems = 18,
                   .Open = true,
                   .RefreshWithAnimation = true,
                   .Stats = 3});
  EXPECT_EQ(count(), "4/18") << "nothing has landed yet";
  // The message is made from the template during Invoke, before any frame has run.
  SceneObject* stats = game.Find("Canvas/Counter").Find("Stats");
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(stats->Get<Label>()->text, "+3");
  std::vector<std::string> shown;
  for (int frame = 0; frame < 60; ++frame) {
    game.Frames(1);
    // Records a text only when it differs from the last one, so the list holds the steps and not
    // the frames. A jump from 4 to 7, or an 8, would show up in it.
    if (shown.empty() || shown.back() != count()) shown.push_back(count());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"4/18", "5/18", "6/18", "7/18"})) << "one by one, and no further";
  // A plain refresh shows the count at once; icons still landing from an earlier gain do not pass it.
  progress.Invoke({.CountAddItems = 2,
                   .CurrentCountItems = 9,
                   .TargetCountItems = 18,
                   .Open = true,
                   .RefreshWithAnimation = true,
                   .Stats = 2});
  // The two icons of the gain to 9 have not landed yet, so their landings come after this refresh
  // and must leave 8 alone.
  progress.Invoke({.CurrentCountItems = 8, .TargetCountItems = 18, .Open = true});
  EXPECT_EQ(count(), "8/18");
  // Outlasts both landings, due about 0.3 s and 0.4 s after the gain.
  game.Wait(1);
  EXPECT_EQ(count(), "8/18");
}

}  // namespace
}  // namespace minigames
