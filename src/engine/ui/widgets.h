#pragma once

// The interface's elements: images, labels, buttons, sliders, scroll bars, scroll views, layouts, and the keys that
// stand in for fingers. Each sits on an object with a RectTransform below a Canvas (canvas.h). Sizes are in canvas
// units.

#include "engine/localisation/localisation.h"
#include "engine/render/sprite.h"
#include "engine/text/text.h"
#include "engine/ui/canvas.h"

namespace engine {

/// A text's layout, made again only when the text, its box or its style changes (or the fonts' generation), so
/// that a text that stays the same is shaped once and not every frame.
class KeptLayout {
 public:
  const TextLayout& Layout(std::string_view text, Vec2 box, const TextStyle& style);
  [[nodiscard]] const TextLayout& Last() const { return layout; }
  /// Whether the layout kept is the one for these.
  [[nodiscard]] bool Holds(std::string_view text, Vec2 box, const TextStyle& style) const;

 private:
  std::string text;
  Vec2 box{-1};
  TextStyle style;
  uint32_t generation = 0;
  TextLayout layout;
};

namespace ui {

enum class Fill { None, Horizontal, Radial };

/// A rounded rectangle with an optional darker lip at its bottom, a fill, and an icon centred on it. A fully clear
/// colour draws no rectangle, which leaves the icon alone.
class Image final : public Graphic {
 public:
  static void Describe(Schema<Image>& s);

  float radius = 0;
  /// The height of the darker band at the bottom, as buttons have.
  float lip = 0;
  float lipDarken = 0.3f;
  Fill fill = Fill::None;
  /// 0 to 1, for a fill.
  float fillAmount = 1;
  Sprite sprite;
  /// Of the smaller side.
  float spriteScale = 0.8f;

  void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }
  void Draw(const DrawContext& context, const Rect& pixels) override;
  [[nodiscard]] bool Changed(const DrawContext& context, const Rect& pixels) const override;

 private:
  /// All that Draw reads, besides its context and rectangle: the fields, the picture that shows the sprite, and the
  /// fonts' generation, which the emoji's layout depends on.
  struct Look {
    Color color, tint;
    float radius = 0, lip = 0, lipDarken = 0;
    Fill fill = Fill::None;
    float fillAmount = 0;
    Sprite sprite;
    float spriteScale = 0;
    const engine::Image* picture = nullptr;
    uint32_t fonts = 0;
    bool operator==(const Look&) const = default;
  };
  [[nodiscard]] Look LookIn(const Rect& pixels) const;

  Look drawn;
  KeptLayout emoji;
};

}  // namespace ui

/// Text, given directly or as a localised term, laid out in the object's rectangle.
class Label final : public Graphic {
 public:
  static void Describe(Schema<Label>& s);
  Label() { raycastTarget = false; }

  std::string text;
  /// Shown in place of `text` when given.
  Term term;
  float size = 32;
  float outline = 0;
  Color outlineColor{0.25f, 0.16f, 0.09f, 1};
  TextAlign align = TextAlign::Center;
  bool wrap = true;
  bool shrinkToFit = false;
  float minSize = 14;

  void SetText(const std::string& newText);
  /// The text as shown, without tags.
  [[nodiscard]] std::string Shown() const;
  /// The last layout, in screen pixels.
  [[nodiscard]] const TextLayout& LastLayout() const { return layout.Last(); }

  void Draw(const DrawContext& context, const Rect& pixels) override;
  [[nodiscard]] bool Changed(const DrawContext& context, const Rect& pixels) const override;

 protected:
  void OnLoaded(Checks& checks) override;

 private:
  /// The text as given, tags and all: the term's when there is one.
  [[nodiscard]] const std::string& TaggedText() const { return term ? term.Text() : text; }
  [[nodiscard]] TextStyle StyleIn(const DrawContext& context) const;

  KeptLayout layout;
};

/// Reacts to a press by shrinking and darkening its object's graphic, and clicks.
class Button final : public Component, public PointerHandler {
 public:
  static void Describe(Schema<Button>& s);

  bool interactable = true;
  Reactions<> onClick;
  /// Raised through InterfaceSounds on a click; none when empty.
  std::string sound = "click";
  float pressScale = 0.93f;
  float pressDarken = 0.15f;

  [[nodiscard]] bool IsPressed() const { return pressed > 0; }
  void SetInteractable(bool value) { interactable = value; }

  void OnPointerDown(const UiPointer&) override;
  void OnPointerUp(const UiPointer&) override;
  void OnPointerClick(const UiPointer&) override;

 private:
  void OnDisable() override;
  void Show(bool down);
  int pressed = 0;
  Vec3 restScale{1};
};

/// A value between two ends, set by pressing or dragging along the object's width.
class Slider final : public Component, public PointerHandler {
 public:
  static void Describe(Schema<Slider>& s);

  float value = 0, minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  /// Stretched from the left to the value.
  Ref<RectTransform> fill;
  /// Moved to the value.
  Ref<RectTransform> handle;
  Reactions<float> onValueChanged;

  void SetValue(float newValue);
  [[nodiscard]] float Normalized() const;

  void OnPointerDown(const UiPointer& pointer) override { Follow(pointer); }
  [[nodiscard]] bool WantsDrag() const override { return true; }
  void OnDrag(const UiPointer& pointer) override { Follow(pointer); }

 private:
  void OnEnable() override { SetValue(value); }
  void Follow(const UiPointer& pointer);
};

/// A handle that slides along a track; `value` 0 is the top (or left) end.
class ScrollBar final : public Component, public PointerHandler {
 public:
  static void Describe(Schema<ScrollBar>& s);

  float value = 0;
  /// The handle's share of the track.
  float handleSize = 0.2f;
  bool vertical = true;
  Ref<RectTransform> handle;
  Reactions<float> onValueChanged;

  void SetValue(float newValue);
  /// Sets the value without raising onValueChanged.
  void Show(float newValue, float newHandleSize);

  [[nodiscard]] bool WantsDrag() const override { return true; }
  void OnDrag(const UiPointer& pointer) override;

 private:
  void OnEnable() override { Show(value, handleSize); }
};

/// Shows a part of `content` (anchored at its top left) and moves it with drags; draws nothing outside its rectangle.
class ScrollView final : public Component, public PointerHandler {
 public:
  static void Describe(Schema<ScrollView>& s);

  Ref<RectTransform> content;
  bool horizontal = false, vertical = true;
  Ref<ScrollBar> scrollBar;

  /// 0 at the top (or left), 1 at the far end.
  [[nodiscard]] float Normalized() const;
  void SetNormalized(float value);

  [[nodiscard]] bool WantsDrag() const override { return true; }
  void OnDrag(const UiPointer& pointer) override;

 private:
  void OnEnable() override;
  [[nodiscard]] Vec2 Overflow() const;
  void Clamp();
};

/// Places the active children in a row or a column, at their own sizes.
class RowLayout final : public Component {
 public:
  static void Describe(Schema<RowLayout>& s);

  bool vertical = false;
  float spacing = 8;
  /// Left, top, right, bottom.
  Vec4 padding{0};
  /// Centres the children across the row, and along it when they do not fill it.
  bool center = true;
  /// Sets the object's own size along the row to its children's.
  bool fitContent = false;
};

/// Places the active children in cells, left to right and then down.
class GridLayout final : public Component {
 public:
  static void Describe(Schema<GridLayout>& s);

  Vec2 cellSize{100};
  Vec2 spacing{8};
  Vec4 padding{0};
  /// 0 fits as many as the width takes.
  int columns = 0;
  bool fitContent = false;

  [[nodiscard]] int ColumnsFor(float width) const;
};

/// Without a touch screen, keys press the element as further fingers would: while any of its keys is held, a finger of
/// its own is down on the element, aimed at it alone (canvas.h), so it presses, drags and clicks whatever covers it,
/// and nothing outside the interface sees it. The finger goes down at the element's centre and follows the sum of the
/// held keys' pushes, as a thumb on a stick does; it is lifted when the last key is let go or the element goes away.
/// While frames are held, only the fingers on the top-most canvas press: what covers the game takes the keys.
class KeyFinger final : public Component {
 public:
  static void Describe(Schema<KeyFinger>& s);

  /// Keys by Input's names, each pressing at the centre.
  std::vector<std::string> keys;
  /// Keys that also push the finger from the centre, in canvas units with y down: `{ W: [0, -60], D: [60, 0] }`.
  OrderedMap<std::string, Vec2> pushes;

  /// Where the finger is, in screen pixels, while it is down.
  [[nodiscard]] std::optional<Vec2> Finger() const { return finger; }

 private:
  friend class Interface;
  void OnEnable() override;
  void OnDisable() override;
  /// Presses, moves or lifts the finger after the keys, lifting it when not `reachable`; the Interface calls it first
  /// in its Input phase.
  void Follow(bool reachable);

  int id = 0;
  std::optional<Vec2> finger;
};

void AddUiTypes(TypeList& types);

}  // namespace engine
