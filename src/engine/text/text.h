#pragma once

// Text for the interface. The launch's Fonts shape UTF-8 with the bold rounded face (thickened a little) and draw
// emoji from the colour face, which has one fixed size and is scaled. Glyphs are rasterised on first use into one
// atlas image, which also holds a white square so that flat shapes can share the text's batch. A layout works in
// screen pixels: it wraps at blanks, shrinks to fit when asked, outlines, and reads these tags:
//   <color=#rrggbb[aa]>...</color>   <b>...</b>   <size=N>...</size> (N in the style's units, or "N%")
//   <sprite=N> (the Nth picture of the launch's SpriteSet, from 0)   <sprite name=NAME> (a Picture asset)
// An inline sprite stands in the line as a letter does: about as tall as a capital, on the baseline, in its own
// colours at the text's opacity. Pictures are drawn where graphics exist. Emoji written in the text are inline sprites
// of their own. A tag that cannot be read is shown as text; a sprite that the set lacks shows nothing.

#include "engine/content/asset.h"
#include "engine/render/canvas_draw.h"
#include "engine/render/sprite.h"

namespace engine {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct TextStyle {
  /// In units; a unit is `pixelsPerUnit` screen pixels.
  float size = 32;
  float pixelsPerUnit = 1;
  Color color;
  /// The outline's width on each side, in units; none at 0.
  float outline = 0;
  Color outlineColor{0.2f, 0.13f, 0.08f, 1};
  TextAlign align = TextAlign::Center;
  bool wrap = true;
  /// Makes the text smaller, down to `minSize`, until it fits the box.
  bool shrinkToFit = false;
  float minSize = 12;
  float lineSpacing = 1;

  bool operator==(const TextStyle&) const = default;
};

/// One textured rectangle of a layout, in pixels from the box's top left corner.
struct TextQuad {
  Vec2 min{0}, max{0};
  Vec2 uvMin{0}, uvMax{1};
  Color color;
  /// The atlas, or a picture of an inline sprite.
  const Image* image = nullptr;
};

struct TextLayout {
  /// Outlines come before the glyphs that they surround: the first `outlines` quads.
  std::vector<TextQuad> quads;
  size_t outlines = 0;
  /// The extent of the lines, in pixels.
  Vec2 size{0};
  /// The size, in units, after shrinking.
  float shownSize = 0;
  int lines = 0;
  /// False when the text overflows the box even at its smallest.
  bool fits = true;
};

/// The pictures that texts show inline, as `<sprite=N>`: an emoji or a picture each. Content declares one set, which
/// every text of the launch uses; an authored text that names a sprite past its end is a fault of content.
class SpriteSet final : public Asset {
 public:
  static void Describe(Schema<SpriteSet>& s);

  std::vector<Sprite> sprites;

 protected:
  void OnLoaded(Checks& checks) override;
  void OnEnable() override;
};

/// Reports, at `field`, every `<sprite=N>` of an authored text that the content's sprite set lacks.
void CheckSprites(std::string_view text, const Checks& checks, std::string_view field);

/// Reports, at `field`, an authored text with a word in it, where content has more than one language: what a player
/// reads is a term, in every language. Figures, signs, pictures and `{0}` placeholders may stand as they are.
void CheckWordless(std::string_view text, const Checks& checks, std::string_view field);

/// The launch's faces and glyph atlas.
class Fonts {
 public:
  static Fonts& Current();
  Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  ~Fonts();

  /// Lays `text` out in a box of `box` pixels.
  TextLayout Layout(std::string_view text, Vec2 box, const TextStyle& style);
  [[nodiscard]] const Image& Atlas() const;
  /// The centre of the atlas's white square.
  [[nodiscard]] Vec2 WhiteUv() const;
  /// The set that `<sprite=N>` draws from; none shows no such sprite.
  void UseSprites(const SpriteSet* set);
  /// Changes whenever a layout made before may show what is gone: the atlas started again, or the sprite set changed.
  [[nodiscard]] uint32_t Generation() const;

  /// The text without its tags, as a reader sees it, but for `<sprite=N>`, which stays where the picture stands.
  static std::string PlainText(std::string_view text);
  /// The N of every `<sprite=N>` in the text, in order.
  static std::vector<int> SpriteIndices(std::string_view text);

 private:
  struct Faces;
  std::unique_ptr<Faces> faces;
  Ref<const SpriteSet> sprites;
};

}  // namespace engine
