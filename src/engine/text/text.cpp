/*
 * Turns tagged text into textured quads. ParseTags cuts the string into spans of one style,
 * Faces::Shape turns the spans into items with HarfBuzz, and Fonts::Layout breaks the items into
 * lines, shrinks them if asked and emits quads. Glyph bitmaps are drawn by FreeType on first use
 * and kept in atlas pages, which Fonts shares between layouts. The generation count rises when the
 * atlas restarts or the sprite set changes, since quads laid out earlier are then out of date. The
 * checks for content reuse the same tag parser, so they judge a text by the tags that would be
 * drawn.
 */
#include "engine/text/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include "engine/content/content.h"
#include "engine/content/loader.h"
#include "engine/content/reading.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/localisation/localisation.h"
#include "engine/render/sprite.h"

namespace engine {

namespace {

constexpr int kAtlasSize = 2048;
/// Pages of glyphs that the atlas may grow to before it starts again: every page stays valid for the frame being laid
/// out, so a page's filling up shows nowhere.
constexpr size_t kAtlasPages = 3;
constexpr int kReferencePixels = 64;   // the size at which text is shaped; advances scale from it
constexpr float kThickening = 0.035f;  // of the size, added to every glyph's width
constexpr float kBoldThickening = 0.05f;
/// An inline sprite's square, of the size: its side, which is also its advance, and how far it reaches below the
/// baseline. A picture of the emoji face has room of its own around it.
constexpr float kSpriteSide = 1.05f;
constexpr float kSpriteDrop = 0.15f;

// Malformed input never stops the decoding: a bad lead byte, a cut-off sequence or a wrong
// continuation byte gives U+FFFD and skips one byte, so that the next good character is still
// found. `offsets`, when given, receives the byte at which each point starts.
std::vector<char32_t> DecodeUtf8(std::string_view text, std::vector<uint32_t>* offsets = nullptr) {
  std::vector<char32_t> points;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
    // The mask keeps the payload bits of the lead. For E2 82 AC the length is 3 and the lead gives
    // 2; the loop below then makes 0x82 and 0x20AC, the euro sign.
    char32_t point = length == 1 ? (lead < 0x80 ? lead : 0xFFFD) : lead & (0x7F >> length);
    bool valid = i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      point = (point << 6) | (next & 0x3F);
    }
    if (offsets) offsets->push_back(static_cast<uint32_t>(i));
    points.push_back(valid ? point : 0xFFFD);
    i += valid ? length : 1;
  }
  return points;
}

void AppendUtf8(std::string& out, char32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

// Points that only modify or join the emoji before them: the zero-width joiner, the emoji
// variation selector, skin tones, tag characters and the keycap. FaceFor keeps them in the emoji's
// run, as the shaper can merge a sequence only when it sees it whole.
bool JoinsEmoji(char32_t point) {
  return point == 0x200D || point == 0xFE0F || (point >= 0x1F3FB && point <= 0x1F3FF) ||
         (point >= 0xE0020 && point <= 0xE007F) || point == 0x20E3;
}

/// A stretch of text in one style, or one inline sprite: a picture asset by name, or a sprite of the set by index.
struct Span {
  std::string text;
  Color color;
  float size = 0;  // units
  bool bold = false;
  std::string sprite;
  // An index of 0 or more marks a sprite of the set; -1 means that this is text or a picture by
  // name.
  int spriteIndex = -1;

  [[nodiscard]] bool IsSprite() const { return !sprite.empty() || spriteIndex >= 0; }
};

/// Reads the tags; the style's colour and size are the outermost.
std::vector<Span> ParseTags(std::string_view text, const TextStyle& style) {
  // The stacks keep the style's own values at the bottom, so back() is valid at any point. A tag
  // that is unknown, malformed or unclosed is left in the text as written.
  std::vector<Span> spans;
  std::vector<Color> colors{style.color};
  std::vector<float> sizes{style.size};
  int bold = 0;
  // The span that the next character belongs to. A new one opens only when the style in force
  // differs from the last span's or a sprite came between, so tags that change nothing, such as
  // "<b></b>", do not split a run.
  const auto current = [&]() -> Span& {
    if (spans.empty() || spans.back().IsSprite() || spans.back().color != colors.back() ||
        spans.back().size != sizes.back() || spans.back().bold != (bold > 0)) {
      spans.push_back({"", colors.back(), sizes.back(), bold > 0, ""});
    }
    return spans.back();
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag.starts_with("color=")) {
          if (const auto color = Color::FromHex(tag.substr(6))) {
            colors.push_back(*color);
          } else {
            known = false;
          }
        } else if (tag == "/color") {
          // A closing tag without its opening one is swallowed, and the outermost colour stays.
          if (colors.size() > 1) colors.pop_back();
        } else if (tag == "b") {
          // Bold is a depth, not a flag: "<b><b>x</b>y</b>" is bold throughout.
          ++bold;
        } else if (tag == "/b") {
          bold = std::max(0, bold - 1);
        } else if (tag.starts_with("size=")) {
          std::string number(tag.substr(5));
          const bool percent = number.ends_with('%');
          if (percent) number.pop_back();
          char* end = nullptr;
          const float value = std::strtof(number.c_str(), &end);
          // The whole value must be a positive number. A percentage is of the enclosing size: in a
          // style of size 20, "<size=50%>" gives 10, and another one inside it gives 5.
          if (end && *end == 0 && !number.empty() && value > 0) {
            sizes.push_back(percent ? sizes.back() * value / 100 : value);
          } else {
            known = false;
          }
        } else if (tag == "/size") {
          if (sizes.size() > 1) sizes.pop_back();
        } else if (tag.starts_with("sprite name=")) {
          std::string name(tag.substr(12));
          if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
          spans.push_back({"", colors.back(), sizes.back(), false, name});
        } else if (tag.starts_with("sprite=")) {
          const std::string_view digits = tag.substr(7);
          int index = 0;
          const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
          // The tag must hold digits to its end. Since a minus sign is refused here, indices taken
          // from spans are never negative, and later casts to size_t rely on that.
          if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty() && digits[0] != '-') {
            spans.push_back({"", colors.back(), sizes.back(), false, "", index});
          } else {
            known = false;
          }
        } else {
          known = false;
        }
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    current().text += text[i];
    ++i;
  }
  return spans;
}

/// One shaped glyph, a picture, a blank or a line break, with its advance at the reference size.
struct Item {
  // Glyph belongs to the text face and Emoji to the emoji face. Picture is an image outside the
  // atlas pages, while Blank and Break draw nothing and only steer the line breaking.
  enum class Kind { Glyph, Emoji, Picture, Blank, Break } kind = Kind::Glyph;
  // The glyph's index in its face, not a character code.
  uint32_t glyph = 0;
  float advance = 0;  // in units of the span's size
  Vec2 offset{0};
  size_t span = 0;
  /// Drawn in an inline sprite's square rather than as the face places it.
  bool sprite = false;
};

// What tells one drawn bitmap from another in the atlas. Emoji use 0 for both pixels and
// thickness: their bitmaps are drawn once and scaled by Layout, so one slot serves every size.
struct GlyphKey {
  int face;
  uint32_t glyph;
  int pixels;
  int thickness;  // 1/64 pixel
  auto operator<=>(const GlyphKey&) const = default;
};

// Where a drawn glyph lies in the atlas. A glyph without ink has a null page and zero size, and is
// stored as well, so that it is not rendered again.
struct GlyphSlot {
  const Image* page = nullptr;
  Vec2 uvMin{0}, uvMax{0};
  Vec2 bearing{0};  // from the pen to the bitmap's top left, in the slot's pixels
  Vec2 size{0};
};

}  // namespace

// Owns the FreeType and HarfBuzz objects and the glyph atlas. Index 0 is the text face and index 1
// the emoji face throughout. A font that cannot be opened leaves its entries null, and the methods
// then give no glyphs instead of failing.
struct Fonts::Faces {
  FT_Library library = nullptr;
  std::array<FT_Face, 2> face{};  // text, emoji
  /// The text face again, for drawing glyphs at their own sizes: the shaper reads its face at the reference size.
  FT_Face drawing = nullptr;
  std::array<hb_font_t*, 2> shaper{};
  // What a shaped advance is divided by to become a share of the size. The emoji entry is replaced
  // when the font has bitmaps of fixed size.
  std::array<float, 2> referencePixels{kReferencePixels, kReferencePixels};
  float ascender = 0.9f, descender = -0.25f;  // of the size
  /// The atlas's pages, the first of which holds the white square, and the one being filled.
  std::vector<std::unique_ptr<Image>> pages;
  size_t page = 0;
  // The packing cursor: the next free column, the top of the current shelf, and the height of the
  // tallest bitmap on it so far.
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
  std::map<GlyphKey, GlyphSlot> glyphs;
  uint32_t generation = 0;  // see Fonts::Generation

  Faces() {
    // Comes first so that the first page exists even when no font opens: Fonts::Atlas reads it
    // without a check.
    ResetAtlas();
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("the font library did not start");
    const char* files[] = {TEXT_FONT, EMOJI_FONT};
    for (int i = 0; i < 2; ++i) {
      if (FT_New_Face(library, files[i], 0, &face[i]) != 0) {
        LogError("cannot open the font {}", files[i]);
        face[i] = nullptr;
        continue;
      }
      if (i == 0) {
        if (FT_New_Face(library, files[i], 0, &drawing) != 0) drawing = nullptr;
        FT_Set_Pixel_Sizes(face[i], 0, kReferencePixels);
        ascender = static_cast<float>(face[i]->ascender) / static_cast<float>(face[i]->units_per_EM);
        descender = static_cast<float>(face[i]->descender) / static_cast<float>(face[i]->units_per_EM);
      } else if (face[i]->num_fixed_sizes > 0) {
        // Takes the first of the font's fixed bitmap sizes; its pixels per em become the scale for
        // all emoji measures.
        FT_Select_Size(face[i], 0);
        referencePixels[i] = static_cast<float>(face[i]->size->metrics.y_ppem);
      }
      // The shaper holds its own reference to the face. It works at the size set just above, so
      // the size must be chosen before this call.
      shaper[i] = hb_ft_font_create_referenced(face[i]);
    }
  }

  // The library goes last, because FT_Done_FreeType also frees the faces still open, and the
  // shapers and faces must be released before that.
  ~Faces() {
    for (hb_font_t* font : shaper) {
      if (font) hb_font_destroy(font);
    }
    for (FT_Face each : face) {
      if (each) FT_Done_Face(each);
    }
    if (drawing) FT_Done_Face(drawing);
    FT_Done_FreeType(library);
  }

  /// Moves on to the next page, blank, made when first needed. Pages are kept for the launch's life, as the renderer
  /// knows its textures by their images.
  void NextPage() {
    // A page that already exists is taken up as it is: ResetAtlas has blanked it, and pages are
    // filled in order after that.
    if (++page == pages.size()) {
      auto blank = std::make_unique<Image>();
      blank->width = blank->height = kAtlasSize;
      blank->rgba.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 0);
      pages.push_back(std::move(blank));
    }
    shelfX = shelfY = shelfHeight = 0;
  }

  /// Every page blank again, the first but for its white square, and no glyph drawn.
  void ResetAtlas() {
    // Texture coordinates given out before this point no longer lead to their glyphs, which the
    // new generation tells.
    ++generation;
    if (pages.empty()) {
      // The increment in NextPage wraps this round to 0, which makes the first page.
      page = static_cast<size_t>(-1);
      NextPage();
    }
    for (const auto& each : pages) {
      std::fill(each->rgba.begin(), each->rgba.end(), uint8_t{0});
      ++each->version;
    }
    Image& first = *pages.front();
    for (int y = 0; y < 4; ++y) {
      // Four by four opaque white pixels in the corner. WhiteUv points at their middle, so
      // blending with neighbouring pixels still gives pure white.
      for (int x = 0; x < 4; ++x) std::fill_n(&first.rgba[(static_cast<size_t>(y) * kAtlasSize + x) * 4], 4, 255);
    }
    page = 0;
    // Packing starts past the white square on a shelf 6 high, so the first bitmap's corner lands
    // at (7, 1).
    shelfX = 6;
    shelfY = 0;
    shelfHeight = 6;
    glyphs.clear();
  }

  /// A place for a bitmap of that size, with a pixel of room around it.
  std::optional<glm::ivec2> Pack(int width, int height) {
    // Larger than a whole page: refused before the cursor moves.
    if (width + 2 > kAtlasSize || height + 2 > kAtlasSize) return std::nullopt;
    // Starts a new shelf below the tallest bitmap of this one. With shelfX at 2000, a bitmap 50
    // wide needs 2052 of the 2048 columns and goes to the next shelf.
    if (shelfX + width + 2 > kAtlasSize) {
      shelfY += shelfHeight;
      shelfX = 0;
      shelfHeight = 0;
    }
    if (shelfY + height + 2 > kAtlasSize) return std::nullopt;
    // The margin keeps neighbours from bleeding in when the texture is filtered. A bitmap 10 wide
    // at shelfX 6 is placed at 7, and shelfX becomes 18.
    glm::ivec2 place{shelfX + 1, shelfY + 1};
    shelfX += width + 2;
    shelfHeight = std::max(shelfHeight, height + 2);
    return place;
  }

  // Finds a glyph's slot, or draws and packs it on first use. Null when the face is missing, the
  // glyph cannot be drawn or it fits no page. Use the slot before asking for another glyph: a call
  // that restarts the atlas clears the map that holds it.
  const GlyphSlot* Glyph(const GlyphKey& key) {
    if (const auto found = glyphs.find(key); found != glyphs.end()) return &found->second;
    FT_Face source = key.face == 0 ? drawing : face[key.face];
    if (!source) return nullptr;
    if (key.face == 0) {
      // The drawing face is shared by all sizes, so the size is set on every draw. Bitmaps are
      // refused because only an outline can be thickened.
      FT_Set_Pixel_Sizes(source, 0, static_cast<FT_UInt>(key.pixels));
      if (FT_Load_Glyph(source, key.glyph, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return nullptr;
      if (source->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Emboldening grows a glyph right and up only: move it back by half, so that it grows evenly all round.
        FT_Outline_Embolden(&source->glyph->outline, key.thickness);
        FT_Outline_Translate(&source->glyph->outline, -key.thickness / 2, -key.thickness / 2);
      }
      if (FT_Render_Glyph(source->glyph, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
    } else if (FT_Load_Glyph(source, key.glyph, FT_LOAD_COLOR) != 0) {
      return nullptr;
    }
    const FT_Bitmap& bitmap = source->glyph->bitmap;
    const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    GlyphSlot slot;
    // FreeType measures the bitmap's top upward from the baseline; y runs downward here, hence the
    // sign.
    slot.bearing = {static_cast<float>(source->glyph->bitmap_left), -static_cast<float>(source->glyph->bitmap_top)};
    slot.size = {static_cast<float>(width), static_cast<float>(height)};
    if (width > 0 && height > 0) {
      std::optional<glm::ivec2> place = Pack(width, height);
      if (!place && page + 1 < kAtlasPages) {
        NextPage();
        place = Pack(width, height);
      }
      // Reached when the last allowed page is full. The restart also forgets the glyphs drawn so
      // far, and they are drawn again when next asked for.
      if (!place) {
        LogWarning("the glyph atlas is full; it starts again");
        ResetAtlas();
        place = Pack(width, height);
        if (!place) return nullptr;
      }
      Image& atlas = *pages[page];
      for (int y = 0; y < height; ++y) {
        // Rows are stepped by the pitch, which can be more than the width in bytes.
        const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < width; ++x) {
          uint8_t* out = &atlas.rgba[(static_cast<size_t>(place->y + y) * kAtlasSize + place->x + x) * 4];
          if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
            // Premultiplied BGRA to straight RGBA.
            const uint8_t* in = row + static_cast<ptrdiff_t>(x) * 4;
            const int alpha = in[3];
            for (int c = 0; c < 3; ++c) {
              // Dividing by alpha undoes the premultiplication: a channel of 64 at alpha 128
              // becomes 127. The index 2 - c swaps blue and red, and a clear pixel is left black
              // to avoid dividing by zero.
              out[c] = alpha == 0 ? 0 : static_cast<uint8_t>(std::min(255, in[2 - c] * 255 / alpha));
            }
            out[3] = static_cast<uint8_t>(alpha);
          } else {
            out[0] = out[1] = out[2] = 255;
            // The colour is white and the coverage goes into alpha, so that the quad's colour can
            // tint the glyph. A monochrome bitmap packs eight pixels to a byte, the leftmost in
            // the highest bit.
            out[3] = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] >> (7 - x % 8)) & 1) * 255 : row[x];
          }
        }
      }
      ++atlas.version;
      slot.page = &atlas;
      const float size = kAtlasSize;
      slot.uvMin = Vec2(static_cast<float>(place->x), static_cast<float>(place->y)) / size;
      slot.uvMax = Vec2(static_cast<float>(place->x + width), static_cast<float>(place->y + height)) / size;
    }
    // The slot is stored only now because a restart during the packing above would have cleared
    // it.
    return &glyphs.emplace(key, slot).first->second;
  }

  // The text face wins when both have the point, so digits and punctuation match the letters
  // around them. `previous` is the face of the run so far, or -1 at its start. A point that
  // neither face has goes to the text face, which shows its missing-glyph mark.
  int FaceFor(char32_t point, int previous) const {
    if (previous == 1 && JoinsEmoji(point)) return 1;
    if (face[0] && FT_Get_Char_Index(face[0], point) != 0) return 0;
    if (face[1] && FT_Get_Char_Index(face[1], point) != 0) return 1;
    return 0;
  }

  /// Shapes every span into items. A sprite that the set lacks gives none.
  std::vector<Item> Shape(const std::vector<Span>& spans, const SpriteSet* set) {
    // Items keep the order of the text and the index of their span, from which Layout takes size,
    // colour and boldness. Nothing here depends on the scale, so one shaping serves every size
    // that Layout tries.
    std::vector<Item> items;
    for (size_t s = 0; s < spans.size(); ++s) {
      const Span& span = spans[s];
      if (!span.sprite.empty()) {
        items.push_back({Item::Kind::Picture, 0, kSpriteSide, Vec2(0), s, true});
        continue;
      }
      if (span.spriteIndex >= 0) {
        const Sprite* sprite = SpriteOf(set, span.spriteIndex);
        // Layout counts on this: it looks the sprite up again in the same set, and uses the result
        // without a null check.
        if (!sprite) continue;
        if (sprite->picture) {
          items.push_back({Item::Kind::Picture, 0, kSpriteSide, Vec2(0), s, true});
        } else {
          const size_t first = items.size();
          ShapeRun(sprite->emoji, 1, s, items);
          if (items.size() == first) continue;
          // A sprite is one square, so only the first glyph is kept, and its own advance and
          // offset give way to the square's.
          items.resize(first + 1);
          items.back().advance = kSpriteSide;
          items.back().offset = Vec2(0);
          items.back().sprite = true;
        }
        continue;
      }
      const std::vector<char32_t> points = DecodeUtf8(span.text);
      size_t begin = 0;
      while (begin < points.size()) {
        const char32_t first = points[begin];
        if (first == '\n') {
          items.push_back({Item::Kind::Break, 0, 0, Vec2(0), s});
          ++begin;
          continue;
        }
        if (first == ' ' || first == '\t') {
          // A tab is as wide as a space. Blanks are items of their own because lines are broken,
          // and trimmed, at them.
          const uint32_t space = face[0] ? FT_Get_Char_Index(face[0], ' ') : 0;
          items.push_back({Item::Kind::Blank, space, Advance(0, space), Vec2(0), s});
          ++begin;
          continue;
        }
        // A run of one face up to the next blank or break.
        const int runFace = FaceFor(first, -1);
        size_t end = begin + 1;
        // Suppose the text face has letters and the emoji face a waving hand: "Hi", a blank, the
        // hand with a skin tone and "!" then give the run "Hi", a Blank, an emoji run of two
        // points and the run "!".
        while (end < points.size() && points[end] != ' ' && points[end] != '\t' && points[end] != '\n' &&
               FaceFor(points[end], runFace) == runFace) {
          ++end;
        }
        // Encoded again from the decoded points, so the shaper gets U+FFFD where the source bytes
        // were malformed.
        std::string run;
        for (size_t i = begin; i < end; ++i) AppendUtf8(run, points[i]);
        ShapeRun(run, runFace, s, items);
        begin = end;
      }
    }
    return items;
  }

  // Null when there is no set, the index is outside it, or the entry there tests as empty.
  static const Sprite* SpriteOf(const SpriteSet* set, int index) {
    if (!set || index < 0 || static_cast<size_t>(index) >= set->sprites.size()) return nullptr;
    const Sprite& sprite = set->sprites[static_cast<size_t>(index)];
    return sprite ? &sprite : nullptr;
  }

  // HarfBuzz gives 1/64 pixel at the reference size. At 64 pixels an advance of 2048 is 32 pixels,
  // so 0.5 of the size. Without the face a blank still gets a plausible width.
  float Advance(int which, uint32_t glyph) const {
    if (!shaper[which]) return 0.3f;
    return static_cast<float>(hb_font_get_glyph_h_advance(shaper[which], glyph)) / 64.0f / referencePixels[which];
  }

  // Shapes one run in one face and appends its glyphs, which may be fewer or more than its
  // characters, as with ligatures. Appends nothing when the face is missing.
  void ShapeRun(const std::string& run, int which, size_t span, std::vector<Item>& items) const {
    if (!shaper[which]) return;
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, run.data(), static_cast<int>(run.size()), 0, static_cast<int>(run.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper[which], buffer, nullptr, 0);
    unsigned count = 0;
    // After shaping, `codepoint` holds a glyph index instead of a character.
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
    const float scale = 64.0f * referencePixels[which];
    for (unsigned i = 0; i < count; ++i) {
      items.push_back(
          {which == 1 ? Item::Kind::Emoji : Item::Kind::Glyph, info[i].codepoint,
           static_cast<float>(position[i].x_advance) / scale,
           Vec2(static_cast<float>(position[i].x_offset), -static_cast<float>(position[i].y_offset)) / scale, span});
    }
    hb_buffer_destroy(buffer);
  }
};

void SpriteSet::Describe(Schema<SpriteSet>& s) { s.Field("sprites", &SpriteSet::sprites); }

namespace {

/// What a text says that the set does not have, if anything.
std::optional<std::string> MissingSprite(std::string_view text, const SpriteSet* set) {
  // Only the first missing index is reported.
  for (const int index : Fonts::SpriteIndices(text)) {
    if (!set || static_cast<size_t>(index) >= set->sprites.size()) {
      return set ? fmt::format("<sprite={}> is not in the sprite set {}, which has {}", index, set->Name(),
                               set->sprites.size())
                 : fmt::format("<sprite={}> needs a SpriteSet, and content has none", index);
    }
  }
  return std::nullopt;
}

}  // namespace

// Checks the sprite tags of every localised term against this set when the set has loaded.
void SpriteSet::OnLoaded(Checks& checks) {
  checks.Unique("the texts' sprite set", "SpriteSet");
  // Every term is checked here, for code as well as content shows them.
  const Localisation& localisation = Localisation::Current();
  for (const auto& [term, texts] : localisation.Terms()) {
    for (const std::string& text : texts) {
      if (const auto missing = MissingSprite(text, this)) {
        checks.At(localisation.WhereIs(term), fmt::format("term '{}': {}", term, *missing));
        // One report a term is enough, even if several of its languages have the same mistake.
        break;
      }
    }
  }
}

void SpriteSet::OnEnable() { Fonts::Current().UseSprites(this); }

// The same check for a text written directly in content. Texts without a numbered sprite tag leave
// before any asset is looked up.
void CheckSprites(std::string_view text, const Checks& checks, std::string_view field) {
  if (text.find("<sprite=") == std::string_view::npos) return;
  const std::vector<SpriteSet*> sets = ReadingAssets().All<SpriteSet>();
  const auto missing = MissingSprite(text, sets.empty() ? nullptr : sets.front());
  checks.Expect(!missing, field, missing.value_or(""));
}

// Reports text with real words in it, which would need a translation. Passes at once when there
// are fewer than two languages.
void CheckWordless(std::string_view text, const Checks& checks, std::string_view field) {
  if (Localisation::Current().LanguageCount() < 2) return;
  // Dropping the style tags first keeps their names from counting as words. Numbered sprite tags
  // survive PlainText, and the loop skips them below.
  const std::string plain = Fonts::PlainText(text);
  // Two letters in a row make a word; a lone letter, as the x of "x3", does not, nor does the kilogram's sign of a
  // weight, which reads the same in every language.
  const auto isWord = [](std::string_view run, int letters) { return letters >= 2 && run != "kg"; };
  bool word = false;
  size_t start = 0;
  int letters = 0;
  // Runs one step past the end, with a zero byte, so that a word ending the text is judged too.
  for (size_t i = 0; i <= plain.size() && !word;) {
    const auto byte = i < plain.size() ? static_cast<unsigned char>(plain[i]) : 0;
    // Latin letters, and the Cyrillic ones, which UTF-8 writes as two bytes from 0xD0 to 0xD3.
    const bool letter = byte != 0 && (std::isalpha(byte) != 0 || (byte >= 0xD0 && byte <= 0xD3));
    if (letter) {
      if (letters++ == 0) start = i;
      i += byte >= 0x80 ? 2 : 1;
      continue;
    }
    word = isWord(std::string_view(plain).substr(start, i - start), letters);
    letters = 0;
    if (byte == '{' || byte == '<') {
      // Placeholders and remaining tags are skipped whole: "{count} kg" passes, while "{count} hp"
      // is reported. An unclosed one ends the scan.
      const size_t end = plain.find(byte == '{' ? '}' : '>', i);
      i = end == std::string::npos ? plain.size() + 1 : end + 1;
    } else {
      ++i;
    }
  }
  checks.Expect(!word, field, fmt::format("\"{}\" is read by the player in one language only: give a term", plain));
}

Fonts& Fonts::Current() { return PerLaunch<Fonts>(); }

Fonts::Fonts() : faces(std::make_unique<Faces>()) {}
// Defined here, where Faces is complete, as destroying the unique_ptr requires.
Fonts::~Fonts() = default;

const Image& Fonts::Atlas() const { return *faces->pages.front(); }

Vec2 Fonts::WhiteUv() const { return Vec2(2.0f / kAtlasSize); }

uint32_t Fonts::Generation() const { return faces->generation; }

// A changed set raises the generation, because the same text may now show other sprites. Setting
// the same set again costs nothing.
void Fonts::UseSprites(const SpriteSet* set) {
  if (set != sprites) ++faces->generation;
  sprites = set;
}

// The text without its known tags. Numbered sprites are written back as tags, pictures by name
// vanish, and unknown tags stay, since ParseTags treats them as text.
std::string Fonts::PlainText(std::string_view text) {
  std::string plain;
  for (const Span& span : ParseTags(text, {})) {
    plain += span.spriteIndex >= 0 ? fmt::format("<sprite={}>", span.spriteIndex) : span.text;
  }
  return plain;
}

// In the order of the text, with repeats.
std::vector<int> Fonts::SpriteIndices(std::string_view text) {
  std::vector<int> indices;
  for (const Span& span : ParseTags(text, {})) {
    if (span.spriteIndex >= 0) indices.push_back(span.spriteIndex);
  }
  return indices;
}

namespace {

/// A picture of `size` pixels, shrunk or grown to fit the square of an inline sprite at `x` on the line.
TextQuad InSpriteSquare(float x, float baseline, float pixels, Vec2 size, const GlyphSlot& picture, const Span& span) {
  const float side = kSpriteSide * pixels;
  // The longer side fills the square and the proportions stay: at 50 pixels the side is 52.5, so a
  // picture of 200 by 100 is shown as 52.5 by 26.25.
  const Vec2 shown = size * (side / std::max(size.x, size.y));
  // With y running down, the square at 50 pixels reaches from 45 above the baseline to 7.5 below
  // it.
  const Vec2 centre{x + kSpriteSide / 2 * pixels, baseline + (kSpriteDrop - kSpriteSide / 2) * pixels};
  // White keeps the picture's own colours; only the alpha follows the text, so that both fade
  // together.
  return {centre - shown / 2.0f, centre + shown / 2.0f,        picture.uvMin,
          picture.uvMax,         Color{1, 1, 1, span.color.a}, picture.page};
}

}  // namespace

// Shapes once, then breaks the lines at one or more scales, and finally places the items at the
// chosen scale. The box and all results but shownSize are in pixels; style sizes are in units and
// are multiplied by ppu.
TextLayout Fonts::Layout(std::string_view text, Vec2 box, const TextStyle& style) {
  const std::vector<Span> spans = ParseTags(text, style);
  const std::vector<Item> items = faces->Shape(spans, sprites.Get());
  const float ppu = style.pixelsPerUnit > 0 ? style.pixelsPerUnit : 1;

  struct Line {
    size_t begin = 0, end = 0;  // items
    float width = 0, height = 0, ascent = 0;
  };
  // Lays the items out at `scale` times their sizes; returns false when they do not fit the box.
  std::vector<Line> lines;
  Vec2 extent{0};
  // Glyphs are widened by their thickening, so that heavier strokes do not close the gaps. An
  // advance of 0.5 at 20 pixels gives 10 + 0.7 in regular weight and 10 + 1 in bold.
  const auto width = [&](const Item& item, float scale) {
    const Span& span = spans[item.span];
    const float pixels = span.size * scale * ppu;
    const float thickening = item.kind == Item::Kind::Glyph ? (span.bold ? kBoldThickening : kThickening) : 0;
    return item.advance * pixels + thickening * pixels;
  };
  const auto lineHeight = [&](const Item& item, float scale) {
    return spans[item.span].size * scale * ppu * (faces->ascender - faces->descender) * style.lineSpacing;
  };
  const auto breakLines = [&](float scale) {
    lines.clear();
    Line line;
    // Closes the current line before item `end` and starts the next one there. A line without
    // items gets the fallback height, so empty lines still take room.
    const auto finish = [&](size_t end, float fallbackHeight) {
      line.end = end;
      // Blanks at the end of a line take no room.
      float trimmed = line.width;
      for (size_t i = end; i > line.begin && items[i - 1].kind == Item::Kind::Blank; --i)
        trimmed -= width(items[i - 1], scale);
      line.width = trimmed;
      if (line.height == 0) line.height = fallbackHeight;
      lines.push_back(line);
      line = {end, end, 0, 0, 0};
    };
    const float baseHeight = style.size * scale * ppu * (faces->ascender - faces->descender) * style.lineSpacing;
    for (size_t i = 0; i < items.size();) {
      const Item& item = items[i];
      if (item.kind == Item::Kind::Break) {
        finish(i, baseHeight);
        // The break item belongs to neither line.
        line.begin = line.end = ++i;
        continue;
      }
      // The word that starts here: items up to the next blank or break.
      size_t end = i;
      float wordWidth = 0;
      if (item.kind == Item::Kind::Blank) {
        wordWidth = width(item, scale);
        end = i + 1;
      } else {
        while (end < items.size() && items[end].kind != Item::Kind::Blank && items[end].kind != Item::Kind::Break) {
          wordWidth += width(items[end], scale);
          ++end;
        }
      }
      // Only a word can wrap, and only when something stands before it: a word wider than the box
      // overflows on a line of its own instead of being split. The half pixel absorbs rounding.
      if (style.wrap && item.kind != Item::Kind::Blank && line.width > 0 && line.width + wordWidth > box.x + 0.5f) {
        finish(i, baseHeight);
      }
      // Blanks that open the very first line keep their width, as an indent.
      if (item.kind == Item::Kind::Blank && line.width == 0 && !lines.empty()) {
        i = end;  // no blank at the start of a wrapped line
        line.begin = line.end = i;
        continue;
      }
      // The largest item sets the height of its line, blanks included.
      for (size_t k = i; k < end; ++k) line.height = std::max(line.height, lineHeight(items[k], scale));
      line.width += wordWidth;
      i = end;
    }
    // Runs even when there are no items, so an empty text has one line of the style's height.
    finish(items.size(), baseHeight);
    extent = Vec2(0);
    for (const Line& each : lines) {
      extent.x = std::max(extent.x, each.width);
      extent.y += each.height;
    }
    return extent.x <= box.x + 0.5f && extent.y <= box.y + 0.5f;
  };

  TextLayout layout;
  float scale = 1;
  layout.fits = breakLines(scale);
  if (style.shrinkToFit && !layout.fits) {
    // The largest scale that fits, found by halving the interval.
    const float smallest = std::min(1.0f, style.minSize / std::max(style.size, 0.01f));
    float low = smallest, high = 1;
    // Even the smallest size is too big: it is used all the same, and `fits` stays false.
    if (!breakLines(low)) {
      scale = low;
    } else {
      // Throughout, `low` is a scale that fits and `high` one that does not. Twelve halvings
      // narrow an interval of 0.4 to about 0.0001.
      for (int step = 0; step < 12; ++step) {
        const float middle = (low + high) / 2;
        (breakLines(middle) ? low : high) = middle;
      }
      scale = low;
    }
    // Needed again because `lines` and `extent` hold the last scale tried, which may be one that
    // did not fit.
    layout.fits = breakLines(scale);
  }
  layout.shownSize = style.size * scale;
  layout.lines = static_cast<int>(lines.size());
  layout.size = extent;

  // Alignments are numbered row by row, three to a row: 5 is column 2, right, and row 1, middle.
  const int horizontal = static_cast<int>(style.align) % 3;
  const int vertical = static_cast<int>(style.align) / 3;
  float y = vertical == 0 ? 0 : vertical == 1 ? (box.y - extent.y) / 2 : box.y - extent.y;
  // Fills are gathered apart and appended after all the outlines, so that no outline covers a
  // neighbouring letter.
  std::vector<TextQuad> fills;
  const float outlinePixels = style.outline * ppu * scale;
  for (const Line& line : lines) {
    float x = horizontal == 0 ? 0 : horizontal == 1 ? (box.x - line.width) / 2 : box.x - line.width;
    const float baseline = y + line.height * faces->ascender / (faces->ascender - faces->descender);
    for (size_t i = line.begin; i < line.end; ++i) {
      const Item& item = items[i];
      const Span& span = spans[item.span];
      const float pixels = span.size * scale * ppu;
      const float advance = width(item, scale);
      if (item.kind == Item::Kind::Glyph) {
        const float thickening = (span.bold ? kBoldThickening : kThickening) * pixels;
        // Glyphs are drawn at whole pixel sizes, and the quad is stretched by `fix` for the rest,
        // so nearby sizes share slots. At 20.4 pixels the bitmap is drawn at 20 and `fix` is 1.02.
        const int rounded = std::max(1, static_cast<int>(std::lround(pixels)));
        const float fix = pixels / static_cast<float>(rounded);
        // Half of the added width goes before the glyph, matching the bitmap, which is thickened
        // evenly on both sides.
        const Vec2 pen{x + item.offset.x * pixels + thickening / 2, baseline + item.offset.y * pixels};
        const auto quad = [&](int extra, Color color, std::vector<TextQuad>& out) {
          // In 1/64 pixel of the bitmap, so the later stretch is divided out: 0.714 pixels at a
          // fix of 1.02 gives 45.
          const int thickness = static_cast<int>(std::lround(thickening * 64 / fix)) + extra;
          const GlyphSlot* slot = faces->Glyph({0, item.glyph, rounded, thickness});
          if (!slot || slot->size.x == 0) return;
          const Vec2 min = pen + slot->bearing * fix;
          out.push_back({min, min + slot->size * fix, slot->uvMin, slot->uvMax, color, slot->page});
        };
        if (outlinePixels > 0.2f) {
          // Doubled because thickening is shared between two sides, and the outline should show
          // its full width on each.
          quad(static_cast<int>(std::lround(outlinePixels * 2 * 64 / fix)), style.outlineColor, layout.quads);
        }
        quad(0, span.color, fills);
      } else if (item.kind == Item::Kind::Emoji && item.sprite) {
        const GlyphSlot* slot = faces->Glyph({1, item.glyph, 0, 0});
        if (slot && slot->size.x > 0) fills.push_back(InSpriteSquare(x, baseline, pixels, slot->size, *slot, span));
      } else if (item.kind == Item::Kind::Emoji) {
        const GlyphSlot* slot = faces->Glyph({1, item.glyph, 0, 0});
        if (slot && slot->size.x > 0) {
          const float fix = pixels / faces->referencePixels[1];
          // The offset is a share of the size, so it is brought to bitmap pixels first; `fix` then
          // scales it together with the bearing.
          const Vec2 min = Vec2(x, baseline) + (slot->bearing + item.offset * faces->referencePixels[1]) * fix;
          fills.push_back(
              {min, min + slot->size * fix, slot->uvMin, slot->uvMax, Color{1, 1, 1, span.color.a}, slot->page});
        }
      } else if (item.kind == Item::Kind::Picture) {
        const Picture* picture = nullptr;
        if (span.spriteIndex >= 0) {
          picture = Faces::SpriteOf(sprites.Get(), span.spriteIndex)->picture;
        } else if (Runtime::HasCurrent()) {
          // A picture by name needs the launch's assets. Without a runtime, or when the name is
          // not found, the square stays empty but keeps its width.
          picture = Assets::Current().Find<Picture>(span.sprite);
        }
        const int side = static_cast<int>(std::lround(kSpriteSide * pixels));
        if (const Image* image = picture ? picture->Thumbnail(side) : nullptr; image && image->height > 0) {
          const Vec2 size(static_cast<float>(image->width), static_cast<float>(image->height));
          // A picture is its own texture, so the quad covers the whole image instead of a place in
          // the atlas.
          fills.push_back(InSpriteSquare(x, baseline, pixels, size, {image, Vec2(0), Vec2(1)}, span));
        }
      }
      x += advance;
    }
    y += line.height;
  }
  // The first `outlines` quads are the outlines; the fills follow.
  layout.outlines = layout.quads.size();
  layout.quads.insert(layout.quads.end(), fills.begin(), fills.end());
  return layout;
}

}  // namespace engine
