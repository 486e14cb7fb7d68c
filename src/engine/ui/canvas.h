#pragma once

// The interface canvas. A Canvas is designed at 1280x720 units and scaled to the screen by the smaller of the two
// ratios, so that nothing is cut off from 4:3 to 21:9: the canvas grows wider or taller instead. Every object below it
// has a RectTransform, placed within its parent's rectangle by anchors, a pivot, a position and a size, in canvas
// units from the top left corner with y down. The object's own scale scales it about its pivot.
//
// Each frame, in the Layout phase, the launch's Interface lays out every active canvas (lower sort orders first) and
// gives the CanvasDrawList each Graphic's triangles in hierarchy order, in place of what it held. A canvas keeps what
// its last layout made and what that read, and each frame compares the objects with it, whoever wrote to them: a
// graphic that changed is drawn again where it stands, an object whose place changed is laid out again with all below
// it (from above the rows and grids that it sits in, whose neighbours it moves), a new screen size lays out
// everything, and a frame in which nothing changed places and draws nothing. Layout needs no window: the screen's size
// is the Input's. In the Input phase it routes each pointer by itself: down, up and click go to the
// nearest PointerHandler above the top-most Graphic that is hit; a drag goes to the nearest handler that wants drags.
// A handler whose object is deactivated while pressed gets its pointer-up at once.
//
// A finger may also be aimed at one element (FingerDown): it then reaches only the handlers at or above that element,
// whatever covers it, and never passes through Input, so nothing that listens there (a tap ray into the world) sees it.
// KeyFinger (widgets.h) makes such fingers of keys.

#include "engine/input/input.h"
#include "engine/render/canvas_draw.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;
class CanvasLayout;
class KeyFinger;

/// A rectangle from `min` (top left) to `max`.
struct Rect {
  Vec2 min{0}, max{0};

  [[nodiscard]] Vec2 Size() const { return max - min; }
  [[nodiscard]] Vec2 Center() const { return (min + max) / 2.0f; }
  [[nodiscard]] bool Contains(Vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
  }
};

/// Places an interface object in its parent's rectangle. With equal anchors `size` is the size; with spread anchors
/// it is added to the anchored span. `position` moves the pivot from its anchored place.
class RectTransform final : public Component {
 public:
  static void Describe(Schema<RectTransform>& s);

  Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
  Vec2 position{0}, size{100};

  /// Where the last layout put it, in canvas units, scales applied.
  [[nodiscard]] const Rect& Placed() const { return placed; }
  /// The same in screen pixels.
  [[nodiscard]] Rect ScreenRect() const;
  /// The canvas that laid it out last; null before.
  [[nodiscard]] Canvas* LaidOutBy() const { return canvas.Get(); }

 private:
  friend class CanvasLayout;
  Rect placed;
  Ref<Canvas> canvas;
};

/// The root of an interface; see the file's head.
class Canvas final : public Component {
 public:
  static void Describe(Schema<Canvas>& s);

  Vec2 referenceSize{1280, 720};
  /// Higher orders are drawn later and hit first.
  int sortOrder = 0;

  /// Screen pixels per canvas unit, and the canvas's size in units, as of the last layout.
  [[nodiscard]] float Scale() const { return scale; }
  [[nodiscard]] Vec2 Size() const { return size; }

  Canvas();
  ~Canvas() override;

 private:
  friend class Interface;
  friend class CanvasLayout;
  void OnEnable() override;
  float scale = 1;
  Vec2 size{1280, 720};
  /// What its last layout made; none before the first.
  std::unique_ptr<CanvasLayout> layout;
};

/// Fades, disables or lets pointers through everything below it.
class CanvasGroup final : public Component {
 public:
  static void Describe(Schema<CanvasGroup>& s);

  float alpha = 1;
  bool interactable = true;
  /// When false, pointers pass through to whatever lies beneath.
  bool blocksRaycasts = true;
};

/// What a Graphic draws with: clip and fade from above, and the canvas's scale.
struct DrawContext {
  CanvasDrawList& list;
  /// Screen pixels; none when its size is zero.
  Vec4 clip{0};
  float alpha = 1;
  float pixelsPerUnit = 1;

  /// A rounded rectangle in screen pixels; a radius of 0 gives a plain one.
  void RoundedRect(const Rect& pixels, float radius, Color color) const;
  /// A pie from the top, clockwise, of `fraction` of a full turn.
  void Pie(Vec2 center, float radius, float fraction, Color color) const;
  /// A textured rectangle.
  void Quad(const Rect& pixels, Vec2 uvMin, Vec2 uvMax, Color color, const Image* image) const;
};

/// Something that draws and that pointers can hit.
class Graphic : public Component {
 public:
  static void Describe(Schema<Graphic>& s);

  Color color;
  /// Whether pointers stop here.
  bool raycastTarget = true;
  /// Multiplies `color`; a button darkens it while pressed.
  Color tint;

  virtual void Draw(const DrawContext& context, const Rect& pixels) = 0;
  /// Whether Draw would now draw otherwise than it last did, given the same context and rectangle: what it read then
  /// against what is there now. The interface keeps each graphic's triangles and draws again only those that moved
  /// or that say so here.
  [[nodiscard]] virtual bool Changed(const DrawContext& context, const Rect& pixels) const = 0;
};

/// A pointer as a handler sees it, in screen pixels.
struct UiPointer {
  int id = 0;
  Vec2 position{0};
  Vec2 delta{0};
  Vec2 pressPosition{0};
};

/// Receives pointer events; a component implements those that it needs.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const UiPointer&) {}
  virtual void OnPointerUp(const UiPointer&) {}
  /// Up on the element that went down, with no drag between.
  virtual void OnPointerClick(const UiPointer&) {}
  virtual void OnPointerEnter(const UiPointer&) {}
  virtual void OnPointerExit(const UiPointer&) {}
  [[nodiscard]] virtual bool WantsDrag() const { return false; }
  virtual void OnBeginDrag(const UiPointer&) {}
  virtual void OnDrag(const UiPointer&) {}
  virtual void OnEndDrag(const UiPointer&) {}
};

/// Raised for every click of a button that has a sound, with its name, for whatever plays sounds.
struct InterfaceSounds : Event<std::string> {};

/// The launch's interface: layout, drawing and pointer routing of every canvas. See the file's head.
class Interface final : public Object {
 public:
  static Interface& Current();
  Interface();

  /// The object whose graphic is top-most at a screen point; null when none is.
  [[nodiscard]] SceneObject* HitTest(Vec2 screen) const;
  /// Whether the object and all above it let pointers act: active, and no CanvasGroup says otherwise.
  [[nodiscard]] static bool IsInteractable(const SceneObject& object);
  /// Lays out and draws now, as the Layout phase does.
  void Layout();

  /// An object as the last layout showed it.
  struct Shown {
    Ref<SceneObject> object;
    /// Its rectangle, and the clip from above (none when its size is zero), in screen pixels.
    Rect pixels;
    Vec4 clip{0};
    /// The fade from above and its own.
    float alpha = 1;
    /// Whether pointers stop at it.
    bool hit = false;
  };
  /// Every active object of the shown canvases, in drawing order.
  [[nodiscard]] std::vector<Shown> ShownObjects() const;

  /// What the last Layout did again; all else it kept from the layout before.
  struct Work {
    /// Objects whose rectangles were placed.
    int placed = 0;
    /// Graphics that drew their triangles.
    int drawn = 0;
  };
  [[nodiscard]] const Work& LastWork() const { return work; }

  /// A finger aimed at `target`; see the file's head. It is handled with the frame's other pointers, in the order
  /// given. Its id must be no pointer of Input's: NewFingerId gives one.
  void FingerDown(int id, SceneObject& target, Vec2 screen);
  void FingerMove(int id, Vec2 screen);
  void FingerUp(int id, Vec2 screen);
  /// A pointer id of the launch's own, below zero, so that no finger of Input has it.
  int NewFingerId() { return --lastFingerId; }

  /// Pixels that a pointer moves before a drag begins.
  float dragThreshold = 8;

 private:
  friend class Canvas;
  friend class CanvasLayout;
  friend class KeyFinger;

  struct Hit {
    Ref<SceneObject> object;
    Rect pixels;
    Vec4 clip;
  };
  struct Pointer {
    Vec2 pressPosition{0}, position{0};
    bool down = false, dragging = false;
    Ref<Component> pressed, dragged, hovered;
    /// The element that an aimed finger reaches; `aimed` stays true once it is gone.
    Ref<SceneObject> target;
    bool aimed = false;
  };
  struct Queued {
    enum class Kind { Down, Move, Up } kind;
    PointerEvent event;
    Ref<SceneObject> target;
    bool aimed = false;
  };

  void Dispatch();
  void Handle(const Queued& queued);
  void ReleaseDeactivated();
  [[nodiscard]] Component* HandlerAt(Vec2 screen, bool drag) const;
  /// The nearest handler at or above `object`; null when that one may not act.
  [[nodiscard]] static Component* HandlerFrom(SceneObject* object, bool drag);

  std::vector<Ref<Canvas>> canvases;
  /// The canvases that the last layout showed, in drawing order.
  std::vector<Ref<Canvas>> shown;
  std::vector<Hit> hits;
  /// The triangles of the shown canvases, which the launch's CanvasDrawList shows.
  std::shared_ptr<CanvasDrawList> drawn = std::make_shared<CanvasDrawList>();
  Work work;
  std::vector<Queued> queue;
  std::map<int, Pointer> pointers;
  std::vector<Ref<KeyFinger>> keyFingers;
  int lastFingerId = 0;
};

}  // namespace engine
