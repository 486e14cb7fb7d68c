/*
 * Checks the promo tools on a game with no graphics: the file name built from a moment, the
 * camera's state after a shot that fails, and the keypad keys that hide and show canvases and
 * translated texts. The last two tests each build their own TestGame from kStage, so nothing
 * carries over between them. Key order matters in the keypad test, as a hiding key acts on what
 * the key before it has gathered.
 */
#include "progression/promo/promo.h"

#include "engine/input/input.h"
#include "support/test_game.h"

namespace tests {
namespace {

using progression::PromoBot;
using ::testing::HasSubstr;

// The fraction of a second is written as plain milliseconds without leading zeros: .0450000 ends
// in _45, and a moment with no fraction ends in _0.
TEST(PromoBotTest, FileNamesHaveOneFixedFormAndNoSeparators) {
  const struct {
    std::string_view moment, name;
  } cases[] = {
      {"2025-01-31T12:00:05", "shots/Promo_2025-01-31_12_00_05_0.png"},
      {"2025-11-02T09:07:03.0450000", "shots/Promo_2025-11-02_09_07_03_45.png"},
      {"2025-11-02T23:59:59.9990000", "shots/Promo_2025-11-02_23_59_59_999.png"},
  };
  for (const auto& [moment, name] : cases) {
    EXPECT_EQ(PromoBot::FileName("shots/Promo_", *DateTime::Parse(moment)), name);
  }
}

constexpr std::string_view kStage = R"(
assets:
  - { type: SkinsData, name: Catalogue }
  - { type: SkinApplicator, name: Outfit, skinsData: Catalogue }
objects:
  - { name: Camera, components: [Camera: { enabled: false, depth: 3, clear: Sky }] }
  - { name: Figure, components: [PromoBot: { screenshotCamera: Camera, applicator: Outfit }] }
  - name: Hud
    components: [Canvas]
    children:
      - { name: Greeting, components: [RectTransform, Label: { term: promo.hi }] }
      - { name: Plain, components: [RectTransform, Label: { text: "42" }] }
  - { name: Menu, active: false, components: [Canvas] }
  - { name: Tools, components: [PromoCanvasDisabler, PromoLocalizationDisabler] }
terms:
  promo.hi: [Hello]
)";

TEST(PromoBotTest, AFailedScreenshotIsLoggedAndTheCameraPutBack) {
  TestGame game(kStage);
  // No graphics here, so the picture cannot be drawn.
  EXPECT_EQ(game.Get<PromoBot>("Figure").Screenshot(), "");
  const std::vector<std::string> errors = game.TakeErrors();
  // An assert, not an expect, because errors[0] is read next.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("PromoBot"));
  const Camera& camera = game.Get<Camera>("Camera");
  // These three are the values kStage gives the camera.
  EXPECT_FALSE(camera.IsEnabled());
  EXPECT_EQ(camera.depth, 3);
  EXPECT_EQ(camera.clear, ClearMode::Sky);
}

TEST(PromoToolsTest, KeypadHidesAndShowsCanvasesAndTranslatedTexts) {
  TestGame game(kStage);
  Input& input = Input::Current();
  // Runs one frame with the key down and one with it up, so each press is seen as a new one.
  const auto press = [&](std::string_view key) {
    input.KeyDown(key);
    game.Frames(1);
    input.KeyUp(key);
    game.Frames(1);
  };
  press("Keypad 2");  // nothing gathered yet
  EXPECT_TRUE(game.Get<Canvas>("Hud").IsEnabled());
  press("Keypad 1");
  press("Keypad 2");
  EXPECT_FALSE(game.Get<Canvas>("Hud").IsEnabled());
  EXPECT_FALSE(game.Get<Canvas>("Menu").IsEnabled()) << "inactive canvases are gathered too";
  press("Keypad 3");
  EXPECT_TRUE(game.Get<Canvas>("Hud").IsEnabled());

  press("Keypad 4");
  press("Keypad 5");
  EXPECT_FALSE(game.Find("Greeting").IsActiveSelf());
  EXPECT_TRUE(game.Find("Plain").IsActiveSelf()) << "a text with no term stays";
  press("Keypad 6");
  EXPECT_TRUE(game.Find("Greeting").IsActiveSelf());
}

}  // namespace
}  // namespace tests
