#include "engine/ui/canvas.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/legibility.h"
#include "engine/ui/widgets.h"

namespace engine {

namespace {

Vec4 Intersect(Vec4 clip, const Rect& pixels) {
  if (clip.z <= 0 || clip.w <= 0) return {pixels.min, pixels.Size()};
  const Vec2 min = glm::max(Vec2(clip.x, clip.y), pixels.min);
  const Vec2 max = glm::min(Vec2(clip.x + clip.z, clip.y + clip.w), pixels.max);
  return {min, glm::max(max - min, Vec2(0.001f))};
}

bool InClip(Vec4 clip, Vec2 point) {
  return clip.z <= 0 || clip.w <= 0 || Rect{{clip.x, clip.y}, {clip.x + clip.z, clip.y + clip.w}}.Contains(point);
}

/// Calls a handler, logging what it throws.
template <class Call>
void Deliver(Component* component, Call call) {
  auto* handler = dynamic_cast<PointerHandler*>(component);
  if (!handler) return;
  try {
    call(*handler);
  } catch (const std::exception& error) {
    LogError("a pointer handler on {} failed: {}", component->Self().Path(), error.what());
  }
}

/// The rectangle that anchors give within the parent's.
Rect Anchored(const RectTransform& rect, const Rect& parent) {
  const Vec2 low = parent.min + rect.anchorMin * parent.Size();
  const Vec2 high = parent.min + rect.anchorMax * parent.Size();
  const Vec2 size = high - low + rect.size;
  const Vec2 pivot = low + (high - low) * rect.pivot + rect.position;
  const Vec2 min = pivot - rect.pivot * size;
  return {min, min + size};
}

std::vector<RectTransform*> LaidChildren(const SceneObject& object) {
  std::vector<RectTransform*> children;
  for (SceneObject* child : object.Children()) {
    if (child->IsActiveSelf()) {
      if (auto* rect = child->Get<RectTransform>()) children.push_back(rect);
    }
  }
  return children;
}

/// The rectangles that a layout gives the children, in order, or nothing without an enabled one.
std::vector<Rect> Arrange(const SceneObject& object, const Rect& own) {
  std::vector<Rect> placed;
  auto* row = object.Get<RowLayout>();
  auto* grid = object.Get<GridLayout>();
  if ((!row || !row->IsEnabled()) && (!grid || !grid->IsEnabled())) return placed;
  const std::vector<RectTransform*> children = LaidChildren(object);
  if (row && row->IsEnabled()) {
    const int along = row->vertical ? 1 : 0, across = 1 - along;
    const Vec2 start = own.min + Vec2(row->padding.x, row->padding.y);
    const Vec2 inner = own.Size() - Vec2(row->padding.x + row->padding.z, row->padding.y + row->padding.w);
    float total = 0;
    for (const RectTransform* child : children) total += child->size[along];
    total += row->spacing * static_cast<float>(std::max<size_t>(children.size(), 1) - 1);
    float cursor = row->center && total < inner[along] ? (inner[along] - total) / 2 : 0;
    for (const RectTransform* child : children) {
      Vec2 min = start;
      min[along] += cursor;
      if (row->center) min[across] += (inner[across] - child->size[across]) / 2;
      placed.push_back({min, min + child->size});
      cursor += child->size[along] + row->spacing;
    }
  } else if (grid && grid->IsEnabled()) {
    const int columns = grid->ColumnsFor(own.Size().x);
    for (size_t i = 0; i < children.size(); ++i) {
      const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
      const Vec2 cell{static_cast<float>(column), static_cast<float>(row)};
      const Vec2 min = own.min + Vec2(grid->padding.x, grid->padding.y) + cell * (grid->cellSize + grid->spacing);
      placed.push_back({min, min + grid->cellSize});
    }
  }
  return placed;
}

/// A layout that fits its content sets its own size from its children's.
void FitContent(SceneObject& object, RectTransform& rect) {
  auto* row = object.Get<RowLayout>();
  auto* grid = object.Get<GridLayout>();
  if (!(row && row->IsEnabled() && row->fitContent) && !(grid && grid->IsEnabled() && grid->fitContent)) return;
  const std::vector<RectTransform*> children = LaidChildren(object);
  const auto count = static_cast<float>(children.size());
  if (row && row->IsEnabled() && row->fitContent) {
    const int along = row->vertical ? 1 : 0;
    float total = row->vertical ? row->padding.y + row->padding.w : row->padding.x + row->padding.z;
    for (const RectTransform* child : children) total += child->size[along];
    rect.size[along] = total + row->spacing * std::max(0.0f, count - 1);
  } else {
    const int columns = grid->ColumnsFor(rect.size.x);
    const float rows = std::ceil(count / static_cast<float>(columns));
    rect.size.y =
        grid->padding.y + grid->padding.w + rows * grid->cellSize.y + std::max(0.0f, rows - 1) * grid->spacing.y;
  }
}

/// Fits the layouts below `object` that fit their content, the deepest first, so that each reads its children's sizes
/// as they are fitted.
void FitBelow(SceneObject& object) {
  for (SceneObject* child : object.Children()) {
    if (!child->IsActive()) continue;
    FitBelow(*child);
    if (auto* rect = child->Get<RectTransform>()) FitContent(*child, *rect);
  }
}

/// Adds one list's batches to another, joining them at the seam as the other's Batch would.
void Append(CanvasDrawList& to, const CanvasDrawList& from) {
  for (const CanvasBatch& batch : from.Batches()) {
    std::vector<CanvasVertex>& out = to.Batch(batch.image, batch.clip).vertices;
    out.insert(out.end(), batch.vertices.begin(), batch.vertices.end());
  }
}

/// The components that placing an object reads: the first of each kind.
struct Parts {
  RectTransform* rect = nullptr;
  CanvasGroup* group = nullptr;
  ScrollView* view = nullptr;
  RowLayout* row = nullptr;
  GridLayout* grid = nullptr;
};

template <class T>
void First(T*& found, Component* component) {
  if (!found) found = dynamic_cast<T*>(component);
}

struct RowFields {
  bool vertical = false;
  float spacing = 0;
  Vec4 padding{0};
  bool center = false, fitContent = false;
  bool operator==(const RowFields&) const = default;
};

struct GridFields {
  Vec2 cellSize{0}, spacing{0};
  Vec4 padding{0};
  int columns = 0;
  bool fitContent = false;
  bool operator==(const GridFields&) const = default;
};

/// All that placing an object reads of it and its components, besides what its parent gives it and its children's own:
/// everything that Anchored, Arrange and FitContent read, and the fade, pointer and clip settings. A frame that finds
/// it as it was, with the same children active, need not place the object again.
struct Placing {
  size_t components = 0;
  Vec2 anchorMin{0}, anchorMax{0}, pivot{0.5f}, position{0}, size{0};
  Vec2 scale{1};
  /// Of an enabled CanvasGroup.
  float alpha = 1;
  bool blocksRaycasts = true;
  /// An enabled ScrollView cuts away what lies outside it.
  bool clips = false;
  /// Of an enabled RowLayout or GridLayout, which place the children.
  std::optional<RowFields> row;
  std::optional<GridFields> grid;

  [[nodiscard]] bool Arranges() const { return row || grid; }
  bool operator==(const Placing&) const = default;
};

Placing PlacingOf(const SceneObject& object, const Parts& parts) {
  Placing placing{.components = object.Components().size(), .scale = Vec2(object.LocalScale())};
  if (const RectTransform* rect = parts.rect) {
    placing.anchorMin = rect->anchorMin;
    placing.anchorMax = rect->anchorMax;
    placing.pivot = rect->pivot;
    placing.position = rect->position;
    placing.size = rect->size;
  }
  if (const CanvasGroup* group = parts.group; group && group->IsEnabled()) {
    placing.alpha = Clamp01(group->alpha);
    placing.blocksRaycasts = group->blocksRaycasts;
  }
  placing.clips = parts.view && parts.view->IsEnabled();
  if (const RowLayout* row = parts.row; row && row->IsEnabled()) {
    placing.row = RowFields{row->vertical, row->spacing, row->padding, row->center, row->fitContent};
  }
  if (const GridLayout* grid = parts.grid; grid && grid->IsEnabled()) {
    placing.grid = GridFields{grid->cellSize, grid->spacing, grid->padding, grid->columns, grid->fitContent};
  }
  return placing;
}

/// What an object gives those below it: its rectangle before its own scale, the scale and offset that take that to
/// the canvas, the fade, the clip in screen pixels, and whether pointers may stop there.
struct Within {
  Rect local;
  Vec2 scale{1}, offset{0};
  float alpha = 1;
  Vec4 clip{0};
  bool raycasts = true;
};

}  // namespace

void RectTransform::Describe(Schema<RectTransform>& s) {
  s.Field("anchorMin", &RectTransform::anchorMin);
  s.Field("anchorMax", &RectTransform::anchorMax);
  s.Field("pivot", &RectTransform::pivot);
  s.Field("position", &RectTransform::position);
  s.Field("size", &RectTransform::size);
}

Rect RectTransform::ScreenRect() const {
  const float scale = canvas ? canvas->Scale() : 1;
  return {placed.min * scale, placed.max * scale};
}

void Canvas::Describe(Schema<Canvas>& s) {
  s.Field("referenceSize", &Canvas::referenceSize);
  s.Field("sortOrder", &Canvas::sortOrder);
}

void Canvas::OnEnable() {
  std::vector<Ref<Canvas>>& all = Interface::Current().canvases;
  std::erase_if(all, [](const Ref<Canvas>& canvas) { return !canvas; });
  if (std::ranges::find(all, Ref<Canvas>(this)) == all.end()) all.emplace_back(this);
}

void CanvasGroup::Describe(Schema<CanvasGroup>& s) {
  s.Field("alpha", &CanvasGroup::alpha);
  s.Field("interactable", &CanvasGroup::interactable);
  s.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void Graphic::Describe(Schema<Graphic>& s) {
  s.Field("color", &Graphic::color);
  s.Field("raycastTarget", &Graphic::raycastTarget);
}

// Drawing

void DrawContext::Quad(const Rect& pixels, Vec2 uvMin, Vec2 uvMax, Color color, const Image* image) const {
  std::vector<CanvasVertex>& out = list.Batch(image, clip).vertices;
  const CanvasVertex a{pixels.min, uvMin, color}, b{{pixels.max.x, pixels.min.y}, {uvMax.x, uvMin.y}, color},
      c{pixels.max, uvMax, color}, d{{pixels.min.x, pixels.max.y}, {uvMin.x, uvMax.y}, color};
  out.insert(out.end(), {a, b, c, a, c, d});
}

void DrawContext::RoundedRect(const Rect& pixels, float radius, Color color) const {
  const Fonts& fonts = Fonts::Current();
  const Vec2 uv = fonts.WhiteUv();
  const Vec2 size = pixels.Size();
  if (size.x <= 0 || size.y <= 0 || color.a <= 0) return;
  radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) / 2);
  if (radius < 0.5f) return Quad(pixels, uv, uv, color, &fonts.Atlas());
  // A fan from the centre around the corners' arcs, each a quarter turn in eight steps, clockwise from the top right.
  constexpr int kSteps = 8, kRing = 4 * (kSteps + 1);
  static const std::array<Vec2, kRing> directions = [] {
    std::array<Vec2, kRing> turned;
    for (int corner = 0; corner < 4; ++corner) {
      for (int step = 0; step <= kSteps; ++step) {
        const float angle = Radians(-90.0f + 90.0f * static_cast<float>(corner) +
                                    90.0f * static_cast<float>(step) / static_cast<float>(kSteps));
        turned[static_cast<size_t>(corner) * (kSteps + 1) + static_cast<size_t>(step)] = {std::cos(angle),
                                                                                          std::sin(angle)};
      }
    }
    return turned;
  }();
  const Vec2 centers[] = {{pixels.max.x - radius, pixels.min.y + radius},
                          {pixels.max.x - radius, pixels.max.y - radius},
                          {pixels.min.x + radius, pixels.max.y - radius},
                          {pixels.min.x + radius, pixels.min.y + radius}};
  std::array<Vec2, kRing> ring;
  for (size_t i = 0; i < ring.size(); ++i) ring[i] = centers[i / (kSteps + 1)] + directions[i] * radius;
  std::vector<CanvasVertex>& out = list.Batch(&fonts.Atlas(), clip).vertices;
  const CanvasVertex middle{pixels.Center(), uv, color};
  const size_t first = out.size();
  out.resize(first + ring.size() * 3, middle);
  for (size_t i = 0; i < ring.size(); ++i) {
    out[first + i * 3 + 1].position = ring[i];
    out[first + i * 3 + 2].position = ring[(i + 1) % ring.size()];
  }
}

void DrawContext::Pie(Vec2 center, float radius, float fraction, Color color) const {
  fraction = Clamp01(fraction);
  if (fraction <= 0 || radius <= 0) return;
  const Fonts& fonts = Fonts::Current();
  const Vec2 uv = fonts.WhiteUv();
  const int steps = std::max(2, static_cast<int>(std::ceil(48 * fraction)));
  std::vector<CanvasVertex>& out = list.Batch(&fonts.Atlas(), clip).vertices;
  const auto at = [&](int step) {
    const float angle = Radians(-90.0f + 360.0f * fraction * static_cast<float>(step) / static_cast<float>(steps));
    return center + Vec2(std::cos(angle), std::sin(angle)) * radius;
  };
  for (int step = 0; step < steps; ++step) {
    out.insert(out.end(), {CanvasVertex{center, uv, color}, CanvasVertex{at(step), uv, color},
                           CanvasVertex{at(step + 1), uv, color}});
  }
}

// The kept layout of a canvas

/// What the last layout made of one canvas: its active objects depth first, each with what placing it read, where it
/// went, and its graphics' triangles. Refresh compares that with the objects as they stand and does again only what
/// differs (see canvas.h).
class CanvasLayout {
 public:
  /// Brings the layout up to date with the canvas on a screen of `screen` pixels, counting what it does; whether
  /// anything that it draws or that pointers hit changed.
  bool Refresh(Canvas& laidOut, Vec2 screen, Interface::Work& counts);
  /// Adds the triangles of every graphic, in drawing order.
  void AppendTo(CanvasDrawList& list) const;
  /// Where pointers may stop, in drawing order.
  void CollectHits(std::vector<Interface::Hit>& hits) const;
  /// Every object laid out, in drawing order.
  void CollectShown(std::vector<Interface::Shown>& shown) const;

 private:
  struct Node {
    Ref<SceneObject> object;
    /// The nodes of its subtree, itself included: the next after it is `count` further on.
    size_t count = 1;
    Parts parts;
    Placing placing;
    struct Shown {
      Graphic* graphic = nullptr;
      bool enabled = false, raycastTarget = false;
    };
    std::vector<Shown> graphics;
    /// What it gave those below it.
    Within inner;
    /// Where its graphics drew, with the clip from above, and what they drew.
    Rect pixels;
    Vec4 clip{0};
    CanvasDrawList drawn;
    /// Whether pointers stop at it.
    bool hit = false;
  };

  /// Whether the node's object reads as it did when placed, and has the same active children.
  [[nodiscard]] bool Holds(size_t at) const;
  /// Whether a graphic of the node would draw otherwise now.
  [[nodiscard]] bool Changed(Node& node) const;
  /// Lays out the node's object and all below it again, in place of what they were, within what its parent gives.
  void LayOutFrom(size_t at, const Within& from);
  void Place(SceneObject& object, const Rect& local, const Within& from, bool root);
  void Draw(Node& node);

  Canvas* canvas = nullptr;
  Interface::Work* work = nullptr;
  Vec2 screen{0}, reference{0};
  std::vector<Node> nodes;
  // Kept to save allocations: the nodes that LayOutFrom makes, and those above the one that Refresh is at.
  std::vector<Node> built;
  std::vector<size_t> above;
};

bool CanvasLayout::Refresh(Canvas& laidOut, Vec2 newScreen, Interface::Work& counts) {
  canvas = &laidOut;
  work = &counts;
  const Vec2 newReference = glm::max(canvas->referenceSize, Vec2(1));
  if (nodes.empty() || newScreen != screen || newReference != reference) {
    screen = newScreen;
    reference = newReference;
    canvas->scale = std::min(screen.x / reference.x, screen.y / reference.y);
    canvas->size = screen / canvas->scale;
    nodes.clear();
    LayOutFrom(0, {});
    return true;
  }
  bool changed = false;
  above.clear();
  for (size_t at = 0; at < nodes.size();) {
    while (!above.empty() && above.back() + nodes[above.back()].count <= at) above.pop_back();
    if (!Holds(at)) {
      // A row or grid places each child by the others' sizes, and may fit its own to theirs: lay out from above it.
      while (!above.empty() && nodes[above.back()].placing.Arranges()) {
        at = above.back();
        above.pop_back();
      }
      const size_t before = nodes[at].count;
      LayOutFrom(at, above.empty() ? Within{} : nodes[above.back()].inner);
      for (const size_t outer : above) nodes[outer].count = nodes[outer].count - before + nodes[at].count;
      at += nodes[at].count;
      changed = true;
      continue;
    }
    if (Changed(nodes[at])) {
      Draw(nodes[at]);
      changed = true;
    }
    above.push_back(at);
    ++at;
  }
  return changed;
}

bool CanvasLayout::Holds(size_t at) const {
  const Node& node = nodes[at];
  // Its parent found it among its children, alive; the root is the canvas's own object.
  const SceneObject& object = *node.object.Get();
  if (object.Components().size() != node.placing.components || PlacingOf(object, node.parts) != node.placing) {
    return false;
  }
  size_t next = at + 1;
  const size_t end = at + node.count;
  for (const SceneObject* child : object.Children()) {
    if (!child->IsActive()) continue;
    if (next == end || nodes[next].object.Get() != child) return false;
    next += nodes[next].count;
  }
  return next == end;
}

bool CanvasLayout::Changed(Node& node) const {
  const DrawContext context{node.drawn, node.clip, node.inner.alpha, canvas->scale};
  return std::ranges::any_of(node.graphics, [&](const Node::Shown& shown) {
    const Graphic& graphic = *shown.graphic;
    const bool enabled = graphic.IsActiveAndEnabled();
    if (enabled != shown.enabled || graphic.raycastTarget != shown.raycastTarget) return true;
    try {
      return enabled && graphic.Changed(context, node.pixels);
    } catch (const std::exception&) {
      return true;  // drawing it again logs what fails
    }
  });
}

void CanvasLayout::LayOutFrom(size_t at, const Within& from) {
  const bool root = at == 0;
  SceneObject& object = root ? canvas->Self() : *nodes[at].object;
  FitBelow(object);
  Rect local{{0, 0}, canvas->size};
  if (!root) {
    local = from.local;
    if (auto* rect = object.Get<RectTransform>()) {
      FitContent(object, *rect);
      local = Anchored(*rect, from.local);
    }
  }
  built.clear();
  Place(object, local, from, root);
  const auto end = at < nodes.size() ? nodes.begin() + static_cast<ptrdiff_t>(at + nodes[at].count) : nodes.end();
  const auto first = nodes.erase(nodes.begin() + static_cast<ptrdiff_t>(at), end);
  nodes.insert(first, std::make_move_iterator(built.begin()), std::make_move_iterator(built.end()));
}

void CanvasLayout::Place(SceneObject& object, const Rect& local, const Within& from, bool root) {
  const size_t index = built.size();
  Node& node = built.emplace_back();
  node.object = &object;
  for (const auto& component : object.Components()) {
    if (auto* graphic = dynamic_cast<Graphic*>(component.get())) node.graphics.push_back({graphic});
    First(node.parts.rect, component.get());
    First(node.parts.group, component.get());
    First(node.parts.view, component.get());
    First(node.parts.row, component.get());
    First(node.parts.grid, component.get());
  }
  node.placing = PlacingOf(object, node.parts);
  // The object's own scale, about its pivot.
  const Vec2 own = root ? Vec2(1) : node.placing.scale;
  const Vec2 pivot = local.min + node.placing.pivot * local.Size();
  Within& inner = node.inner;
  inner.local = local;
  inner.scale = from.scale * own;
  inner.offset = from.offset + from.scale * (pivot - own * pivot);
  const Rect placed{inner.offset + inner.scale * local.min, inner.offset + inner.scale * local.max};
  if (RectTransform* rect = node.parts.rect) {
    rect->placed = placed;
    rect->canvas = canvas;
  }
  node.pixels = {placed.min * canvas->scale, placed.max * canvas->scale};
  node.clip = from.clip;
  inner.alpha = from.alpha * node.placing.alpha;
  // Under a group that lets pointers through, nothing takes them; it is laid out all the same.
  inner.raycasts = from.raycasts && node.placing.blocksRaycasts;
  inner.clip = node.placing.clips ? Intersect(from.clip, node.pixels) : from.clip;
  Draw(node);
  ++work->placed;

  // The children go into `built` after it, which may move it.
  const Within given = inner;
  const std::vector<Rect> arranged = Arrange(object, local);
  size_t slot = 0;
  for (SceneObject* child : object.Children()) {
    if (!child->IsActive()) continue;
    Rect childLocal = local;
    if (const auto* rect = child->Get<RectTransform>()) {
      childLocal = slot < arranged.size() ? arranged[slot++] : Anchored(*rect, local);
    }
    Place(*child, childLocal, given, false);
  }
  built[index].count = built.size() - index;
}

void CanvasLayout::Draw(Node& node) {
  node.drawn.Clear();
  node.hit = false;
  const DrawContext context{node.drawn, node.clip, node.inner.alpha, canvas->scale};
  for (Node::Shown& shown : node.graphics) {
    Graphic& graphic = *shown.graphic;
    shown.enabled = graphic.IsActiveAndEnabled();
    shown.raycastTarget = graphic.raycastTarget;
    if (!shown.enabled) continue;
    try {
      graphic.Draw(context, node.pixels);
    } catch (const std::exception& error) {
      LogError("{} could not be drawn: {}", node.object->Path(), error.what());
    }
    ++work->drawn;
    if (shown.raycastTarget && node.inner.raycasts && node.inner.alpha > 0) node.hit = true;
  }
}

void CanvasLayout::AppendTo(CanvasDrawList& list) const {
  for (const Node& node : nodes) Append(list, node.drawn);
}

void CanvasLayout::CollectHits(std::vector<Interface::Hit>& hits) const {
  for (const Node& node : nodes) {
    if (node.hit) hits.push_back({node.object, node.pixels, node.clip});
  }
}

void CanvasLayout::CollectShown(std::vector<Interface::Shown>& shown) const {
  for (const Node& node : nodes) {
    if (node.object) shown.push_back({node.object, node.pixels, node.clip, node.inner.alpha, node.hit});
  }
}

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

// The interface

Interface& Interface::Current() { return PerLaunch<Interface>(); }

Interface::Interface() {
  Runtime& runtime = Runtime::Current();
  runtime.On(Phase::Input).AddListener(this, [this] { Dispatch(); });
  runtime.On(Phase::Layout).AddListener(this, [this] { Layout(); });
  Input& input = Input::Current();
  input.OnPointerDown.AddListener(this, [this](const PointerEvent& e) { queue.push_back({Queued::Kind::Down, e}); });
  input.OnPointerMove.AddListener(this, [this](const PointerEvent& e) { queue.push_back({Queued::Kind::Move, e}); });
  input.OnPointerUp.AddListener(this, [this](const PointerEvent& e) { queue.push_back({Queued::Kind::Up, e}); });
}

bool Interface::IsInteractable(const SceneObject& object) {
  if (!object.IsActive()) return false;
  for (const SceneObject* at = &object; at; at = at->Parent()) {
    if (const auto* group = at->Get<CanvasGroup>(); group && group->IsEnabled() && !group->interactable) return false;
  }
  return true;
}

void Interface::Layout() {
  ReleaseDeactivated();
  work = {};
  std::erase_if(canvases, [](const Ref<Canvas>& canvas) { return !canvas; });
  std::vector<std::tuple<int, size_t, Canvas*>> order;  // by sort order, then in the order of enabling
  for (const Ref<Canvas>& canvas : canvases) {
    if (canvas->IsActiveAndEnabled()) order.emplace_back(canvas->sortOrder, order.size(), canvas.Get());
  }
  std::ranges::sort(order);
  const Vec2 screen = glm::max(Input::Current().ScreenSize(), Vec2(1));
  bool changed = order.size() != shown.size();
  for (size_t i = 0; i < order.size(); ++i) {
    Canvas& canvas = *std::get<Canvas*>(order[i]);
    changed |= i >= shown.size() || shown[i].Get() != &canvas;
    if (!canvas.layout) canvas.layout = std::make_unique<CanvasLayout>();
    changed |= canvas.layout->Refresh(canvas, screen, work);
  }
  if (changed) {
    shown.clear();
    hits.clear();
    drawn->Clear();
    for (const auto& [sortOrder, index, canvas] : order) {
      shown.emplace_back(canvas);
      canvas->layout->CollectHits(hits);
      canvas->layout->AppendTo(*drawn);
    }
  }
  CanvasDrawList::Current().Show(drawn);
  HideCrowdedLabels();
}

std::vector<Interface::Shown> Interface::ShownObjects() const {
  std::vector<Shown> objects;
  for (const Ref<Canvas>& canvas : shown) {
    if (canvas && canvas->layout) canvas->layout->CollectShown(objects);
  }
  return objects;
}

SceneObject* Interface::HitTest(Vec2 screen) const {
  for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
    if (hit->object && hit->object->IsActive() && hit->pixels.Contains(screen) && InClip(hit->clip, screen)) {
      return hit->object.Get();
    }
  }
  return nullptr;
}

Component* Interface::HandlerAt(Vec2 screen, bool drag) const { return HandlerFrom(HitTest(screen), drag); }

Component* Interface::HandlerFrom(SceneObject* object, bool drag) {
  for (SceneObject* at = object; at; at = at->Parent()) {
    for (const auto& component : at->Components()) {
      auto* handler = dynamic_cast<PointerHandler*>(component.get());
      if (handler && component->IsActiveAndEnabled() && (!drag || handler->WantsDrag())) {
        return IsInteractable(*at) ? component.get() : nullptr;
      }
    }
  }
  return nullptr;
}

void Interface::FingerDown(int id, SceneObject& target, Vec2 screen) {
  queue.push_back({Queued::Kind::Down, {id, screen, Vec2(0)}, &target, true});
}

void Interface::FingerMove(int id, Vec2 screen) { queue.push_back({Queued::Kind::Move, {id, screen, Vec2(0)}}); }

void Interface::FingerUp(int id, Vec2 screen) { queue.push_back({Queued::Kind::Up, {id, screen, Vec2(0)}}); }

void Interface::Dispatch() {
  ReleaseDeactivated();
  std::erase_if(keyFingers, [](const Ref<KeyFinger>& finger) { return !finger; });
  // While frames are held, what covers the game takes the keys: only fingers on the top-most canvas press.
  std::optional<int> top;
  if (Runtime::Current().AreFramesHeld()) {
    for (const Ref<Canvas>& canvas : canvases) {
      if (canvas && canvas->IsActiveAndEnabled()) top = std::max(top.value_or(canvas->sortOrder), canvas->sortOrder);
    }
  }
  for (const Ref<KeyFinger>& finger : std::vector(keyFingers)) {
    if (!finger || !finger->IsActiveAndEnabled()) continue;
    const RectTransform* rect = finger->Self().Get<RectTransform>();
    const Canvas* canvas = rect ? rect->LaidOutBy() : nullptr;
    finger->Follow(!top || (canvas && canvas->sortOrder >= *top));
  }
  for (const Queued& queued : std::exchange(queue, {})) Handle(queued);
}

void Interface::Handle(const Queued& queued) {
  const PointerEvent& event = queued.event;
  Pointer& pointer = pointers[event.id];
  const Vec2 delta = event.position - pointer.position;
  pointer.position = event.position;
  const UiPointer seen{event.id, event.position, queued.kind == Queued::Kind::Move ? delta : Vec2(0),
                       pointer.pressPosition};
  const bool aimed = queued.kind == Queued::Kind::Down ? queued.aimed : pointer.aimed;
  SceneObject* target = queued.kind == Queued::Kind::Down ? queued.target.Get() : pointer.target.Get();
  const auto handler = [&](bool drag) { return aimed ? HandlerFrom(target, drag) : HandlerAt(event.position, drag); };
  Component* under = handler(false);
  if (under != pointer.hovered.Get()) {
    Deliver(pointer.hovered, [&](PointerHandler& handler) { handler.OnPointerExit(seen); });
    pointer.hovered = under;
    Deliver(under, [&](PointerHandler& handler) { handler.OnPointerEnter(seen); });
  }
  switch (queued.kind) {
    case Queued::Kind::Down: {
      pointer = {event.position, event.position, true, false, under, handler(true), under, target, aimed};
      const UiPointer pressed{event.id, event.position, Vec2(0), event.position};
      Deliver(under, [&](PointerHandler& handler) { handler.OnPointerDown(pressed); });
      break;
    }
    case Queued::Kind::Move:
      if (!pointer.down) break;
      if (!pointer.dragging && pointer.dragged && Length(event.position - pointer.pressPosition) > dragThreshold) {
        pointer.dragging = true;
        if (pointer.pressed && pointer.pressed.Get() != pointer.dragged.Get()) {
          Deliver(std::exchange(pointer.pressed, {}), [&](PointerHandler& handler) { handler.OnPointerUp(seen); });
        }
        Deliver(pointer.dragged, [&](PointerHandler& handler) { handler.OnBeginDrag(seen); });
      }
      if (pointer.dragging) Deliver(pointer.dragged, [&](PointerHandler& handler) { handler.OnDrag(seen); });
      break;
    case Queued::Kind::Up: {
      const Pointer ended = pointers[event.id];
      pointers.erase(event.id);
      if (ended.dragging) Deliver(ended.dragged, [&](PointerHandler& handler) { handler.OnEndDrag(seen); });
      Deliver(ended.pressed, [&](PointerHandler& handler) { handler.OnPointerUp(seen); });
      if (ended.pressed && !ended.dragging && under == ended.pressed.Get()) {
        Deliver(ended.pressed, [&](PointerHandler& handler) { handler.OnPointerClick(seen); });
      }
      Deliver(ended.hovered, [&](PointerHandler& handler) { handler.OnPointerExit(seen); });
      break;
    }
  }
}

void Interface::ReleaseDeactivated() {
  for (auto& [id, pointer] : pointers) {
    const UiPointer seen{id, pointer.position, Vec2(0), pointer.pressPosition};
    if (pointer.pressed.Get() == nullptr && pointer.dragged.Get() == nullptr) continue;
    if (Component* pressed = pointer.pressed; pressed && !pressed->IsActiveAndEnabled()) {
      pointer.pressed = {};
      Deliver(pressed, [&](PointerHandler& handler) { handler.OnPointerUp(seen); });
    }
    if (Component* dragged = pointer.dragged; dragged && !dragged->IsActiveAndEnabled()) {
      pointer.dragged = {};
      if (std::exchange(pointer.dragging, false)) {
        Deliver(dragged, [&](PointerHandler& handler) { handler.OnEndDrag(seen); });
      }
    }
  }
}

}  // namespace engine
