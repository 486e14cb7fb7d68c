/*
 * Checks that SetVisualStileBelow hands one style id to the setters below an object, and that a
 * setter looks the id up in its own table. The card has three of them: an image colour, a label
 * text and a label colour. Rare and then Epic are applied to the same card, so the second call
 * shows what remains when no entry matches.
 */
#include "garden/views/style_setters.h"

#include "support/test_game.h"

namespace garden {
namespace {

using tests::TestGame;

// A card with a tile, a name below an inactive object, and a table with two entries for Rare.
constexpr std::string_view kCard = R"(
terms:
  test.rare: [Rare]
assets:
  - { type: RarityIdentifier, each: [Common, Rare, Epic] }
objects:
  - name: Canvas
    components: [Canvas]
    children:
      - name: Card
        components: [RectTransform]
        children:
          - name: Tile
            components:
              - RectTransform
              - ui.Image: { color: "#101010" }
              - ImageColorVisualStileSetter:
                  stilesMap: [{ stileId: Rare, color: "#0000ff" }, { stileId: Rare, color: "#ff0000" }, { stileId: Common, color: "#00ff00" }]
          - name: Hidden
            active: false
            components: [RectTransform]
            children:
              - name: Rarity
                components:
                  - RectTransform
                  - Label: { text: "?" }
                  - TextValueVisualStileSetter: { stilesMap: [{ stileId: Rare, label: test.rare }] }
                  - TextColorVisualStileSetter: { stilesMap: [{ stileId: Rare, color: "#ff00ff" }] }
)";

TEST(VisualStileSetters, ACardStylesEverySetterBelowItInactiveOnesIncludedWithTheFirstMatch) {
  TestGame game(kCard);
  // The tables name a rarity by its asset, while the call takes an id, so names are turned into
  // ids here.
  const auto id = [&](std::string_view name) { return game.GetAsset<RarityIdentifier>(name).Id(); };
  SetVisualStileBelow(game.Find("Card"), id("Rare"));
  EXPECT_EQ(game.Get<ui::Image>("Card/Tile").color, *Color::FromHex("#0000ff")) << "the first of two entries";
  const Label& label = game.Get<Label>("Card/Hidden/Rarity");
  // The table holds the term key test.rare; the label shows the term's text, not the key.
  EXPECT_EQ(label.Shown(), "Rare");
  EXPECT_EQ(label.color, *Color::FromHex("#ff00ff"));
  // A rarity that a table lacks leaves its element as it was.
  SetVisualStileBelow(game.Find("Card"), id("Epic"));
  // Epic exists as an asset but is in none of the tables. Blue stays from the Rare call, with no
  // return to the initial #101010.
  EXPECT_EQ(game.Get<ui::Image>("Card/Tile").color, *Color::FromHex("#0000ff"));
  EXPECT_EQ(label.Shown(), "Rare");
}

}  // namespace
}  // namespace garden
