/*
 * Draws the interface's graphics and turns pointer and key input into values, clicks and
 * positions. Image and Label keep what they last drew, and their Changed compares it with what a
 * draw would use now. Slider, ScrollBar and ScrollView each funnel input through one setter that
 * clamps, moves the visuals and then raises the change. ScrollBar and ScrollView drive each other,
 * and the silent ScrollBar::Show keeps that from looping. KeyFinger feeds held keys to the
 * Interface as a finger, which reaches elements as pointer input does.
 */
#include "engine/ui/widgets.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/particles.h"

namespace engine {

namespace {

Color Times(Color a, Color b, float alpha) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha}; }
Color Darker(Color color, float amount) {
  const float keep = 1 - Clamp01(amount);
  return {color.r * keep, color.g * keep, color.b * keep, color.a};
}

}  // namespace

// The generation counts too, since a layout made under an older one no longer matches the fonts.
// The kept box starts at -1, so a real box misses before the first layout.
bool KeptLayout::Holds(std::string_view newText, Vec2 newBox, const TextStyle& newStyle) const {
  return newText == text && newBox == box && newStyle == style && Fonts::Current().Generation() == generation;
}

// The reference is to the one layout kept here, so the next call that misses overwrites what it
// shows.
const TextLayout& KeptLayout::Layout(std::string_view newText, Vec2 newBox, const TextStyle& newStyle) {
  if (Holds(newText, newBox, newStyle)) return layout;
  Fonts& fonts = Fonts::Current();
  layout = fonts.Layout(newText, newBox, newStyle);
  text = newText;
  box = newBox;
  style = newStyle;
  generation = fonts.Generation();
  return layout;
}

namespace ui {

void Image::Describe(Schema<Image>& s) {
  s.Inherit<Graphic>();
  s.Field("radius", &Image::radius);
  s.Field("lip", &Image::lip);
  s.Field("lipDarken", &Image::lipDarken);
  s.Field("fill", &Image::fill);
  s.Field("fillAmount", &Image::fillAmount);
  s.Field("sprite", &Image::sprite);
  s.Field("spriteScale", &Image::spriteScale);
  s.Method("SetFillAmount", &Image::SetFillAmount);
}

// Draw and Changed both build their look here, so a field that Draw reads must be added to the
// look, or a change to it goes unnoticed. The thumbnail is asked for by the icon's side in pixels,
// so a resize that brings another picture counts as a change.
Image::Look Image::LookIn(const Rect& pixels) const {
  const float side = std::min(pixels.Size().x, pixels.Size().y) * spriteScale;
  return {color,
          tint,
          radius,
          lip,
          lipDarken,
          fill,
          fillAmount,
          sprite,
          spriteScale,
          sprite.picture ? sprite.picture->Thumbnail(static_cast<int>(side)) : nullptr,
          Fonts::Current().Generation()};
}

bool Image::Changed(const DrawContext& /*context*/, const Rect& pixels) const { return LookIn(pixels) != drawn; }

void Image::Draw(const DrawContext& context, const Rect& pixels) {
  drawn = LookIn(pixels);
  const Look& look = drawn;
  const Color shown = Times(look.color, look.tint, context.alpha);
  const float ppu = context.pixelsPerUnit;
  if (shown.a > 0) {
    Rect body = pixels;
    // Cuts the right edge: a body 200 pixels wide at 0.25 keeps its left 50.
    if (look.fill == Fill::Horizontal) body.max.x = body.min.x + body.Size().x * Clamp01(look.fillAmount);
    if (look.fill == Fill::Radial) {
      context.Pie(pixels.Center(), std::min(pixels.Size().x, pixels.Size().y) / 2, look.fillAmount, shown);
    } else if (look.lip > 0) {
      // The lip is what stays visible of a darker full body once a shorter one is drawn over it.
      // It takes at most half the height: a lip of 16 pixels on a body of 20 is cut to 10.
      context.RoundedRect(body, look.radius * ppu, Darker(shown, look.lipDarken));
      body.max.y -= std::min(look.lip * ppu, body.Size().y / 2);
      context.RoundedRect(body, look.radius * ppu, shown);
    } else {
      context.RoundedRect(body, look.radius * ppu, shown);
    }
  }
  if (!look.sprite) return;
  const float side = std::min(pixels.Size().x, pixels.Size().y) * look.spriteScale;
  const Vec2 min = pixels.Center() - Vec2(side / 2);
  // The icon takes the tint and the alpha but not `color`, so it shows even where a clear `color`
  // hides the body.
  const Color white = Times(Color{}, look.tint, context.alpha);
  if (look.sprite.picture) {
    // Without a thumbnail nothing is drawn, and the emoji is not tried. Once Thumbnail gives a
    // picture, the pointer differs from the one in `drawn` and Changed reports it.
    if (look.picture) context.Quad({min, min + Vec2(side)}, Vec2(0), Vec2(1), white, look.picture);
    return;
  }
  // The box is twice the icon's side and is shifted back by one side, which centres it: for a side
  // of 40, a box of 80 starts 40 left of and above the centre.
  const TextLayout& layout = emoji.Layout(look.sprite.emoji, Vec2(side * 2), TextStyle{.size = side, .wrap = false});
  for (const TextQuad& quad : layout.quads) {
    const Vec2 shift = pixels.Center() - Vec2(side);
    context.Quad({quad.min + shift, quad.max + shift}, quad.uvMin, quad.uvMax, Times(quad.color, white, 1), quad.image);
  }
}

}  // namespace ui

void Label::Describe(Schema<Label>& s) {
  s.Inherit<Graphic>();
  s.Field("text", &Label::text);
  s.Field("term", &Label::term);
  s.Field("size", &Label::size);
  s.Field("outline", &Label::outline);
  s.Field("outlineColor", &Label::outlineColor);
  s.Field("align", &Label::align);
  s.Field("wrap", &Label::wrap);
  s.Field("shrinkToFit", &Label::shrinkToFit);
  s.Field("minSize", &Label::minSize);
  s.Method("SetText", &Label::SetText);
}

// Clears the term because TaggedText prefers it, and the new text would otherwise stay hidden.
void Label::SetText(const std::string& newText) {
  text = newText;
  term = {};
}

void Label::OnLoaded(Checks& checks) {
  CheckSprites(text, checks, "text");
  CheckWordless(text, checks, "text");
}

std::string Label::Shown() const { return Fonts::PlainText(TaggedText()); }

// Tint and alpha go into the style, which is how a fade reaches the comparison in Changed. The
// outline fades with the alpha but takes no tint.
TextStyle Label::StyleIn(const DrawContext& context) const {
  return {.size = size,
          .pixelsPerUnit = context.pixelsPerUnit,
          .color = Times(color, tint, context.alpha),
          .outline = outline,
          .outlineColor = outlineColor.WithAlpha(outlineColor.a * context.alpha),
          .align = align,
          .wrap = wrap,
          .shrinkToFit = shrinkToFit,
          .minSize = minSize};
}

bool Label::Changed(const DrawContext& context, const Rect& pixels) const {
  return !layout.Holds(TaggedText(), pixels.Size(), StyleIn(context));
}

// Only the rectangle's size enters the layout. Its corner is added to each quad here, so a label
// that moves without resizing reuses the kept layout.
void Label::Draw(const DrawContext& context, const Rect& pixels) {
  for (const TextQuad& quad : layout.Layout(TaggedText(), pixels.Size(), StyleIn(context)).quads) {
    context.Quad({quad.min + pixels.min, quad.max + pixels.min}, quad.uvMin, quad.uvMax, quad.color, quad.image);
  }
}

void Button::Describe(Schema<Button>& s) {
  s.Field("interactable", &Button::interactable);
  s.Field("onClick", &Button::onClick);
  s.Field("sound", &Button::sound);
  s.Field("pressScale", &Button::pressScale);
  s.Field("pressDarken", &Button::pressDarken);
  s.Method("SetInteractable", &Button::SetInteractable);
}

// `pressed` counts the fingers down. Only the first stores the resting scale and shrinks, as a
// second would store the shrunken scale as the resting one. Only the last one lifted restores it.
// A release whose press was not counted finds 0 and leaves the scale alone.
void Button::Show(bool down) {
  if (down && pressed++ == 0) {
    restScale = Self().LocalScale();
    Self().SetLocalScale(restScale * Vec3(pressScale, pressScale, 1));
  } else if (!down && pressed > 0) {
    --pressed;
    if (pressed == 0) Self().SetLocalScale(restScale);
  }
  if (auto* graphic = Self().Get<Graphic>()) {
    // Written at every call, replacing whatever tint the graphic had: a `pressDarken` of 0.15
    // gives 0.85 while pressed and 1 at rest.
    const float keep = pressed > 0 ? 1 - pressDarken : 1;
    graphic->tint = {keep, keep, keep, 1};
  }
}

void Button::OnPointerDown(const UiPointer&) {
  if (interactable) Show(true);
}

// Not gated by `interactable`, so a button turned off in mid-press still returns to its resting
// look.
void Button::OnPointerUp(const UiPointer&) { Show(false); }

void Button::OnPointerClick(const UiPointer&) {
  if (!interactable) return;
  if (!sound.empty()) Signal<InterfaceSounds>().Invoke(sound);
  onClick.Invoke();
}

// Undoes each counted press, so the object does not stay shrunk and dark, and releases that arrive
// later find nothing to undo.
void Button::OnDisable() {
  while (pressed > 0) Show(false);
}

void Slider::Describe(Schema<Slider>& s) {
  s.Field("value", &Slider::value);
  s.Field("minValue", &Slider::minValue);
  s.Field("maxValue", &Slider::maxValue);
  s.Field("wholeNumbers", &Slider::wholeNumbers);
  s.Field("fill", &Slider::fill);
  s.Field("handle", &Slider::handle);
  s.Field("onValueChanged", &Slider::onValueChanged);
  s.Method("SetValue", &Slider::SetValue);
}

// Equal ends would divide by zero. Reversed ends work: from 10 to 0, a value of 2.5 lies at 0.75.
float Slider::Normalized() const { return maxValue == minValue ? 0 : InverseLerp(minValue, maxValue, value); }

void Slider::SetValue(float newValue) {
  // std::clamp needs its bounds in order, and the ends may be given reversed.
  const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  newValue = std::clamp(wholeNumbers ? std::round(newValue) : newValue, low, high);
  const bool changed = newValue != value;
  value = newValue;
  const float at = Normalized();
  // The visuals are placed even when the value is unchanged, since OnEnable passes the current
  // value just to place them. Listeners run last and see the new value and anchors.
  if (fill) {
    fill->anchorMin.x = 0;
    fill->anchorMax.x = at;
  }
  if (handle) handle->anchorMin.x = handle->anchorMax.x = at;
  if (changed) onValueChanged.Invoke(value);
}

void Slider::Follow(const UiPointer& pointer) {
  const RectTransform* rect = Self().Get<RectTransform>();
  if (!rect) return;
  const Rect screen = rect->ScreenRect();
  // A pointer past either end is brought back by the clamp in SetValue. A rectangle without width
  // counts as the start.
  const float at = screen.Size().x > 0 ? (pointer.position.x - screen.min.x) / screen.Size().x : 0;
  SetValue(Lerp(minValue, maxValue, at));
}

void ScrollBar::Describe(Schema<ScrollBar>& s) {
  s.Field("value", &ScrollBar::value);
  s.Field("handleSize", &ScrollBar::handleSize);
  s.Field("vertical", &ScrollBar::vertical);
  s.Field("handle", &ScrollBar::handle);
  s.Field("onValueChanged", &ScrollBar::onValueChanged);
  s.Method("SetValue", &ScrollBar::SetValue);
}

void ScrollBar::Show(float newValue, float newHandleSize) {
  value = Clamp01(newValue);
  handleSize = Clamp01(newHandleSize);
  if (!handle) return;
  const int axis = vertical ? 1 : 0;
  // The handle travels only the part of the track it does not cover: at a size of 0.2, a value of
  // 0.5 spans 0.4 to 0.6, and 1 spans 0.8 to 1. With size and position at 0, the anchors alone
  // place it.
  const float start = value * (1 - handleSize);
  handle->anchorMin = Vec2(0);
  handle->anchorMax = Vec2(1);
  handle->anchorMin[axis] = start;
  handle->anchorMax[axis] = start + handleSize;
  handle->size = Vec2(0);
  handle->position = Vec2(0);
}

void ScrollBar::SetValue(float newValue) {
  const float before = value;
  Show(newValue, handleSize);
  // Compared after clamping, so pushing on past an end raises nothing.
  if (value != before) onValueChanged.Invoke(value);
}

void ScrollBar::OnDrag(const UiPointer& pointer) {
  const RectTransform* rect = Self().Get<RectTransform>();
  if (!rect) return;
  const int axis = vertical ? 1 : 0;
  // Pixels the handle can travel: a track of 200 with a handle of 0.2 leaves 160, so a drag of 40
  // adds 0.25. A handle that fills the track leaves 0, and the drag is ignored.
  const float track = rect->ScreenRect().Size()[axis] * (1 - handleSize);
  if (track > 0) SetValue(value + pointer.delta[axis] / track);
}

void ScrollView::Describe(Schema<ScrollView>& s) {
  s.Required("content", &ScrollView::content);
  s.Field("horizontal", &ScrollView::horizontal);
  s.Field("vertical", &ScrollView::vertical);
  s.Field("scrollBar", &ScrollView::scrollBar);
  s.Method("SetNormalized", &ScrollView::SetNormalized);
}

void ScrollView::OnEnable() {
  if (scrollBar) {
    // SetNormalized answers through ScrollBar::Show, which raises nothing, so the bar's change
    // does not come back to it.
    ListenWhileEnabled(scrollBar->onValueChanged, [this](float value) { SetNormalized(value); });
  }
}

// How far the content can travel on each axis, in canvas units; 0 where it fits inside the view.
Vec2 ScrollView::Overflow() const {
  const RectTransform* view = Self().Get<RectTransform>();
  if (!content || !view) return Vec2(0);
  return glm::max(content->Placed().Size() - view->Placed().Size(), Vec2(0));
}

float ScrollView::Normalized() const {
  const Vec2 overflow = Overflow();
  const int axis = vertical ? 1 : 0;
  // Content moves to negative positions as it scrolls: with an overflow of 300, a position of -75
  // is 0.25. When both axes scroll, the vertical one is reported.
  return overflow[axis] > 0 ? Clamp01(-content->position[axis] / overflow[axis]) : 0;
}

void ScrollView::SetNormalized(float value) {
  if (!content) return;
  const int axis = vertical ? 1 : 0;
  content->position[axis] = -Clamp01(value) * Overflow()[axis];
  Clamp();
}

// Uses `content` unchecked, so callers test it first. An axis that does not scroll is pinned to 0,
// and the bar is brought in line last, from the clamped position.
void ScrollView::Clamp() {
  const Vec2 overflow = Overflow();
  for (int axis = 0; axis < 2; ++axis) {
    const bool moves = axis == 0 ? horizontal : vertical;
    content->position[axis] = moves ? std::clamp(content->position[axis], -overflow[axis], 0.0f) : 0;
  }
  if (scrollBar) {
    const RectTransform* view = Self().Get<RectTransform>();
    const int axis = vertical ? 1 : 0;
    const float share =
        content->Placed().Size()[axis] > 0 ? view->Placed().Size()[axis] / content->Placed().Size()[axis] : 1;
    // A view of 200 over content of 500 gives a handle of 0.4; content shorter than the view is
    // capped at 1.
    scrollBar->Show(Normalized(), std::min(1.0f, share));
  }
}

void ScrollView::OnDrag(const UiPointer& pointer) {
  const RectTransform* view = Self().Get<RectTransform>();
  if (!content || !view || !view->LaidOutBy()) return;
  // The pointer moves in screen pixels and the content in canvas units, hence the division by the
  // canvas scale.
  const Vec2 delta = pointer.delta / view->LaidOutBy()->Scale();
  if (horizontal) content->position.x += delta.x;
  if (vertical) content->position.y += delta.y;
  Clamp();
}

void RowLayout::Describe(Schema<RowLayout>& s) {
  s.Field("vertical", &RowLayout::vertical);
  s.Field("spacing", &RowLayout::spacing);
  s.Field("padding", &RowLayout::padding);
  s.Field("center", &RowLayout::center);
  s.Field("fitContent", &RowLayout::fitContent);
}

void GridLayout::Describe(Schema<GridLayout>& s) {
  s.Field("cellSize", &GridLayout::cellSize);
  s.Field("spacing", &GridLayout::spacing);
  s.Field("padding", &GridLayout::padding);
  s.Field("columns", &GridLayout::columns);
  s.Field("fitContent", &GridLayout::fitContent);
}

int GridLayout::ColumnsFor(float width) const {
  if (columns > 0) return columns;
  // n columns have n - 1 gaps, so one spacing is added to make each cell count with its gap. Cells
  // of 100 with gaps of 8 fit 316 exactly: 324 / 108 is 3. A width of 300 gives 2.
  const float inner = width - padding.x - padding.z + spacing.x;
  return std::max(1, static_cast<int>(inner / std::max(1.0f, cellSize.x + spacing.x)));
}

void KeyFinger::Describe(Schema<KeyFinger>& s) {
  s.Field("keys", &KeyFinger::keys);
  s.Field("pushes", &KeyFinger::pushes);
}

void KeyFinger::OnEnable() {
  Interface& interface = Interface::Current();
  if (id == 0) id = interface.NewFingerId();
  // OnDisable leaves the entry in the list, so enabling again must not add a second one, and
  // references that have gone empty are swept out here.
  std::erase_if(interface.keyFingers, [](const Ref<KeyFinger>& other) { return !other; });
  if (std::ranges::find(interface.keyFingers, Ref<KeyFinger>(this)) == interface.keyFingers.end()) {
    interface.keyFingers.emplace_back(this);
  }
}

void KeyFinger::OnDisable() {
  // The exchange empties `finger` before FingerUp runs, so code reached from that call finds no
  // finger left to lift.
  if (finger) Interface::Current().FingerUp(id, *std::exchange(finger, std::nullopt));
}

void KeyFinger::Follow(bool reachable) {
  const Input& input = Input::Current();
  // A key pressed and let go between two frames still presses for one frame, so that a quick tap clicks.
  bool held =
      std::ranges::any_of(keys, [&](const std::string& key) { return input.GetKey(key) || input.GetKeyDown(key); });
  Vec2 push{0};
  for (const auto& [key, by] : pushes) {
    if (!input.GetKey(key)) continue;
    held = true;
    // Opposite pushes cancel out, but the keys still count as held, so the finger stays down at
    // the centre.
    push += by;
  }
  Interface& interface = Interface::Current();
  const RectTransform* rect = Self().Get<RectTransform>();
  if (!held || !reachable || !rect || !rect->LaidOutBy()) {
    if (finger) interface.FingerUp(id, *std::exchange(finger, std::nullopt));
    return;
  }
  const Vec2 center = rect->ScreenRect().Center();
  // Pushes are in canvas units and the finger in pixels: [60, 0] on a canvas of scale 2 lands 120
  // pixels right of the centre.
  const Vec2 at = center + push * rect->LaidOutBy()->Scale();
  if (!finger) {
    // Goes down at the centre even when a push is held. The move below then carries it out in the
    // same call, so the element sees a drag from its middle.
    interface.FingerDown(id, Self(), center);
    finger = center;
  }
  if (at != *finger) interface.FingerMove(id, at);
  finger = at;
}

void AddUiTypes(TypeList& types) {
  types.Add<RectTransform, Canvas, CanvasGroup, ui::Image, Label, Button, Slider, ScrollBar, ScrollView, RowLayout,
            GridLayout, KeyFinger, ui::Particles>();
}

}  // namespace engine
