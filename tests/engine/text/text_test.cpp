#include "engine/text/text.h"

#include <gmock/gmock.h>

#include "engine/content/content.h"
#include "engine/core/runtime.h"
#include "engine/engine.h"

namespace engine {
namespace {

TEST(Text, WrapsAtBlanksAndShrinksToFit) {
  Fonts fonts;
  TextStyle style{.size = 32, .wrap = true};
  const TextLayout one = fonts.Layout("Harvest", {400, 100}, style);
  EXPECT_EQ(one.lines, 1);
  EXPECT_TRUE(one.fits);
  EXPECT_GT(one.size.x, 60);

  const TextLayout wrapped = fonts.Layout("Harvest the golden corn today", {200, 400}, style);
  EXPECT_GE(wrapped.lines, 3);
  EXPECT_LE(wrapped.size.x, 200.5f);
  for (const TextQuad& quad : wrapped.quads) EXPECT_LE(quad.max.x, 205);

  // Russian words wrap the same way and have glyphs of their own.
  const TextLayout russian = fonts.Layout("Собрать урожай кукурузы", {200, 400}, style);
  EXPECT_GE(russian.lines, 2);
  EXPECT_GE(russian.quads.size(), 20u);

  style.shrinkToFit = true;
  const TextLayout shrunk = fonts.Layout("Harvest the golden corn today", {200, 40}, style);
  EXPECT_TRUE(shrunk.fits);
  EXPECT_LT(shrunk.shownSize, 32);
  EXPECT_GE(shrunk.shownSize, style.minSize);
  EXPECT_LE(shrunk.size.y, 40.5f);
  style.minSize = 30;
  EXPECT_FALSE(fonts.Layout("Harvest the golden corn today", {200, 40}, style).fits);
}

TEST(Text, WidthScalesWithSizeWhateverWasDrawnBefore) {
  // Drawing glyphs at one size must not change how wide other text is shaped at another.
  const TextStyle small{.size = 10, .wrap = false}, large{.size = 60, .wrap = false};
  const std::string_view text = "Welcome to Brambleton!";
  const float fresh = Fonts().Layout(text, {4000, 200}, large).size.x;
  Fonts fonts;
  (void)fonts.Layout("100", {4000, 200}, TextStyle{.size = 36});
  EXPECT_NEAR(fonts.Layout(text, {4000, 200}, large).size.x, fresh, 0.5);
  EXPECT_NEAR(fresh / fonts.Layout(text, {4000, 200}, small).size.x, 6, 0.3);
}

TEST(Text, ReadsTagsOutlinesAndEmoji) {
  Fonts fonts;
  EXPECT_EQ(Fonts::PlainText("<color=#ff0000>Red</color> <b>bold</b> <size=50%>x</size> <nope>"), "Red bold x <nope>");
  const TextStyle style{.size = 40, .outline = 2};
  const TextLayout red = fonts.Layout("<color=#ff0000>A</color>B", {400, 100}, style);
  ASSERT_EQ(red.quads.size(), 4u);  // two outlines, then two glyphs
  EXPECT_EQ(red.outlines, 2u);
  EXPECT_EQ(red.quads[2].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(red.quads[3].color, style.color);
  EXPECT_EQ(red.quads[0].color, style.outlineColor);
  EXPECT_GT(red.quads[0].max.x - red.quads[0].min.x, red.quads[2].max.x - red.quads[2].min.x);
  // The outline surrounds its glyph evenly.
  for (int i = 0; i < 2; ++i) {
    const TextQuad &outline = red.quads[i], &glyph = red.quads[i + 2];
    EXPECT_NEAR((outline.min.x + outline.max.x) / 2, (glyph.min.x + glyph.max.x) / 2, 0.75f);
    EXPECT_NEAR((outline.min.y + outline.max.y) / 2, (glyph.min.y + glyph.max.y) / 2, 0.75f);
  }

  const TextLayout small = fonts.Layout("<size=20>A</size>", {400, 100}, TextStyle{.size = 40});
  const TextLayout large = fonts.Layout("A", {400, 100}, TextStyle{.size = 40});
  EXPECT_LT(small.size.x, large.size.x * 0.7f);

  // An emoji is an inline sprite in colour, about as tall as the text.
  const TextLayout emoji = fonts.Layout("🌽 5", {400, 100}, TextStyle{.size = 40});
  ASSERT_EQ(emoji.quads.size(), 2u);
  const TextQuad& corn = emoji.quads[0];
  EXPECT_NEAR(corn.max.y - corn.min.y, 40, 12);
  const Image& atlas = fonts.Atlas();
  const Vec2 middle = (corn.uvMin + corn.uvMax) / 2.0f * Vec2(atlas.width, atlas.height);
  const uint8_t* pixel = &atlas.rgba[(static_cast<size_t>(middle.y) * atlas.width + static_cast<size_t>(middle.x)) * 4];
  EXPECT_FALSE(pixel[0] == pixel[1] && pixel[1] == pixel[2]) << "the corn is grey";
}

// Glyphs drawn at many sizes fill the first page of the atlas and go on to a second; what the first page holds stays
// where it was, so text laid out before the page filled still shows.
TEST(Text, AFullAtlasPageGoesOnToAnotherAndKeepsWhatItHolds) {
  Fonts fonts;
  const TextLayout first = fonts.Layout("Brambleton", {4000, 400}, TextStyle{.size = 40, .wrap = false});
  ASSERT_FALSE(first.quads.empty());
  const Image* firstPage = first.quads.front().image;
  EXPECT_EQ(firstPage, &fonts.Atlas());
  const auto alphaAt = [](const TextQuad& quad) {
    const Image& page = *quad.image;
    const Vec2 middle = (quad.uvMin + quad.uvMax) * 0.5f * static_cast<float>(page.width);
    return page.rgba[(static_cast<size_t>(middle.y) * page.width + static_cast<size_t>(middle.x)) * 4 + 3];
  };
  std::vector<uint8_t> before;
  for (const TextQuad& quad : first.quads) before.push_back(alphaAt(quad));
  const Image* later = firstPage;
  for (float size = 100; size < 400 && later == firstPage; size += 7) {
    const TextLayout big =
        fonts.Layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ", {100000, 1000}, TextStyle{.size = size, .wrap = false});
    later = big.quads.back().image;
  }
  EXPECT_NE(later, firstPage);
  for (size_t i = 0; i < first.quads.size(); ++i) EXPECT_EQ(alphaAt(first.quads[i]), before[i]);
  // The glyphs already drawn are found on their page again.
  EXPECT_EQ(fonts.Layout("Brambleton", {4000, 400}, TextStyle{.size = 40, .wrap = false}).quads.front().image,
            firstPage);
}

/// What loading and checking the content finds wrong.
std::vector<std::string> FaultsOf(const Content& content) {
  TypeList types;
  AddEngineTypes(types);
  try {
    Assets::Current().Load(content, types);
    return Assets::Current().CheckScenesAndTemplates();
  } catch (const ContentError& error) {
    return error.faults;
  }
}

// Content's sprite set, as texts show it: `<sprite=N>` stands in the line as a letter does, an index that the set
// lacks draws nothing at run time and is a fault where a text of content names it.
class InlineSprites : public ::testing::Test {
 protected:
  InlineSprites() { AddEngineTypes(types); }

  std::vector<std::string> Load(std::string_view yaml) {
    try {
      content.AddText(yaml, "sprites.yaml");
      Assets::Current().Load(content, types);
      std::vector<std::string> faults = Assets::Current().CheckScenesAndTemplates();
      Assets::Current().Enable();
      return faults;
    } catch (const ContentError& error) {
      return error.faults;
    }
  }

  Runtime runtime;
  TypeList types;
  Content content;
};

TEST_F(InlineSprites, StandInTheLineLikeLetters) {
  ASSERT_THAT(Load("assets:\n  - { type: SpriteSet, name: TextSprites, sprites: [\"🪙\", \"🌽\", \"💎\"] }"),
              ::testing::IsEmpty());
  Fonts& fonts = Fonts::Current();
  const TextStyle style{.size = 40, .outline = 2, .align = TextAlign::TopLeft, .wrap = false};
  // Russian as well as English: the sprite sits between the words on their baseline.
  for (const std::string_view word : {"Price", "Цена"}) {
    const std::string text = fmt::format("{} <sprite=2> 5", word);
    const TextLayout layout = fonts.Layout(text, {1000, 100}, style);
    const TextLayout letters = fonts.Layout(fmt::format("{} W 5", word), {1000, 100}, style);
    const auto gem = std::ranges::find_if(layout.quads, [&](const TextQuad& quad) {
      const Vec2 middle = (quad.uvMin + quad.uvMax) / 2.0f * Vec2(fonts.Atlas().width, fonts.Atlas().height);
      const uint8_t* pixel =
          &fonts.Atlas()
               .rgba[(static_cast<size_t>(middle.y) * fonts.Atlas().width + static_cast<size_t>(middle.x)) * 4];
      return quad.color == Color{1, 1, 1, 1} && !(pixel[0] == pixel[1] && pixel[1] == pixel[2]);
    });
    ASSERT_NE(gem, layout.quads.end()) << text;
    // The W stands where the gem does: the gem is about as tall and as wide as a capital, on the same line.
    const TextQuad& w = letters.quads[letters.quads.size() - 2];
    EXPECT_NEAR(gem->max.y - gem->min.y, w.max.y - w.min.y, 12) << text;
    EXPECT_NEAR(gem->max.y, w.max.y, 8) << text;
    EXPECT_NEAR((gem->min.x + gem->max.x) / 2, (w.min.x + w.max.x) / 2, 8) << text;
    EXPECT_NEAR(layout.size.x, letters.size.x, 15) << text;
    EXPECT_EQ(layout.size.y, letters.size.y) << text;
    EXPECT_EQ(Fonts::PlainText(text), text);
  }
  // An index past the set's end draws nothing and takes no room; a sprite takes the text's opacity, not its colour.
  const TextLayout missing = fonts.Layout("(+5<sprite=3>)", {1000, 100}, style);
  EXPECT_NEAR(missing.size.x, fonts.Layout("(+5)", {1000, 100}, style).size.x, 0.5);
  const TextLayout faded = fonts.Layout("<color=#ff000080><sprite=0></color>", {1000, 100}, style);
  ASSERT_EQ(faded.quads.size(), 1u);
  EXPECT_EQ(faded.quads[0].color, (Color{1, 1, 1, 128.0f / 255}));
  EXPECT_EQ(Fonts::PlainText("<color=#ff0000><sprite=1>+</color>2 <sprite=x>"), "<sprite=1>+2 <sprite=x>");
}

TEST(InlineSpritesOfContent, AnUnknownIndexInAnAuthoredTextIsAFaultWithItsLine) {
  const struct {
    std::string_view yaml, fault;
  } cases[] = {
      {"terms:\n  price: [\"<sprite=0> 5\", \"<sprite=0> 5\"]\n  income: [\"+5 <sprite=1>\", \"+5 <sprite=3>\"]",
       "sprites.yaml:3: term 'income': <sprite=3> is not in the sprite set TextSprites, which has 3"},
      {"objects:\n  - { name: Sign, components: [WorldText: { text: \"<sprite=2>\" }] }\n"
       "  - name: Board\n    components: [WorldText: { text: \"<sprite=9> 5\" }]",
       "sprites.yaml:4: WorldText.text: <sprite=9> is not in the sprite set TextSprites, which has 3"},
      {"objects:\n  - { name: Note, components: [RectTransform, Label: { text: \"<b><sprite=4></b>\" }] }",
       "sprites.yaml:2: Label.text: <sprite=4> is not in the sprite set TextSprites, which has 3"},
  };
  for (const auto& [yaml, fault] : cases) {
    Runtime runtime;
    Content content;
    content.AddText(
        "languages: [English, Russian]\nassets:\n"
        "  - { type: SpriteSet, name: TextSprites, sprites: [\"🪙\", \"🌽\", \"💎\"] }",
        "set.yaml");
    content.AddText(yaml, "sprites.yaml");
    EXPECT_THAT(FaultsOf(content), ::testing::ElementsAre(fault)) << yaml;
  }
}

TEST(WordlessTextsOfContent, AWordThatAPlayerReadsIsATermAndFiguresSignsAndPlaceholdersAreNot) {
  const struct {
    std::string_view text;
    bool word;
  } cases[] = {
      {"Shovel", true},         {"Без рекламы", true}, {"<b>Go</b> 5", true}, {"+0", false},
      {"0/15", false},          {"x3", false},         {"0.00 kg", false},    {"{0} / {1}", false},
      {"55 <sprite=0>", false}, {"", false},           {"12 kgs", true},      {"🪙 OK", true},
  };
  for (const auto& [text, word] : cases) {
    Runtime runtime;
    Content content;
    content.AddText(fmt::format("languages: [English, Russian]\nassets:\n"
                                "  - {{ type: SpriteSet, name: TextSprites, sprites: [\"🪙\"] }}\nobjects:\n"
                                "  - {{ name: Sign, components: [WorldText: {{ text: \"{0}\" }}] }}\n"
                                "  - {{ name: Note, components: [RectTransform, Label: {{ text: \"{0}\" }}] }}",
                                text),
                    "texts.yaml");
    const std::vector<std::string> faults = FaultsOf(content);
    const std::string fault =
        fmt::format("\"{}\" is read by the player in one language only: give a term", Fonts::PlainText(text));
    if (word) {
      EXPECT_THAT(faults, ::testing::ElementsAre("texts.yaml:5: WorldText.text: " + fault,
                                                 "texts.yaml:6: Label.text: " + fault))
          << text;
    } else {
      EXPECT_THAT(faults, ::testing::IsEmpty()) << text;
    }
  }
}

}  // namespace
}  // namespace engine
