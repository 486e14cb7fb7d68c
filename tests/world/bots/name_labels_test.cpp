#include "engine/input/input.h"
#include "support/test_game.h"
#include "world/bots/bots.h"

namespace tests {
namespace {

using namespace world;

/// Four name labels before a camera: one near, one farther straight behind it, one clear to the right and one under a
/// HUD button on the left; the HUD also has a clear look area over all the screen.
constexpr std::string_view kLabels = R"(
objects:
  - { name: Eye, tag: MainCamera, position: [0, 2, -10], components: [Camera: { fieldOfView: 50 }] }
  - name: Labels
    components: [NameLabelSpacer: { labels: ., hud: /HUD, fadeSpeed: 5 }]
    children:
      - { name: Near, position: [0, 2, 0], components: [WorldText: { text: Near, size: 0.3 }] }
      - { name: Behind, position: [0.1, 2, 4], components: [WorldText: { text: Behind, size: 0.3 }] }
      - { name: Aside, position: [3, 2, 0], components: [WorldText: { text: Aside, size: 0.3 }] }
      - { name: Covered, position: [-3, 2, 0], components: [WorldText: { text: Covered, size: 0.3 }] }
  - name: HUD
    components: [Canvas]
    children:
      - { name: Look, components: [RectTransform: { anchorMin: [0, 0], anchorMax: [1, 1], size: [0, 0] }, ui.Image: { color: "#00000000" }] }
      - { name: Button, components: [RectTransform: { position: [-348, 0], size: [200, 200] }, ui.Image: { color: "#f0a040" }] }
)";

TEST(NameLabelSpacerTest, TheFartherOfTwoLabelsThatMeetAndOneUnderTheHudFadeOutAndComeBackOnceClear) {
  TestGame game(kLabels);
  Input::Current().SetScreenSize({1920, 1080});
  game.Wait(0.5f);
  const auto& spacer = game.Get<NameLabelSpacer>("Labels");
  const auto label = [&](std::string_view name) -> WorldText& { return game.Get<WorldText>(name); };
  EXPECT_TRUE(spacer.Shown(label("Near")));
  EXPECT_TRUE(spacer.Shown(label("Aside")));
  EXPECT_FALSE(spacer.Shown(label("Behind")));
  EXPECT_FALSE(spacer.Shown(label("Covered")));
  EXPECT_FLOAT_EQ(label("Near").color.a, 1);
  EXPECT_FLOAT_EQ(label("Behind").color.a, 0);
  EXPECT_FLOAT_EQ(label("Covered").outlineColor.a, 0);

  // Clear of the near one, the farther label fades back in, to its own look.
  game.Find("Labels/Behind").SetPosition({-1.5f, 2, 4});
  game.Wait(0.1f);
  EXPECT_GT(label("Behind").color.a, 0.2f);
  EXPECT_LT(label("Behind").color.a, 0.8f);
  game.Wait(0.4f);
  EXPECT_TRUE(spacer.Shown(label("Behind")));
  EXPECT_FLOAT_EQ(label("Behind").color.a, 1);
  EXPECT_FLOAT_EQ(label("Covered").color.a, 0);
}

}  // namespace
}  // namespace tests
