#include "engine/ui/legibility.h"

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/widgets.h"

namespace engine {

namespace {

/// What the check weighs: a text or an element that takes pointers, of the interface or of the world.
struct Element {
  const SceneObject* object = nullptr;
  std::string name;
  Rect rect;
  /// In drawing order; the world's labels come before the interface.
  size_t order = 0;
  bool text = false;
};

/// A filled graphic of the interface, which hides what lies under it.
struct Cover {
  const SceneObject* object = nullptr;
  Rect rect;
  size_t order = 0;
};

Rect Intersection(const Rect& a, const Rect& b) { return {glm::max(a.min, b.min), glm::min(a.max, b.max)}; }

bool Shares(const Rect& a, const Rect& b, float sliver) {
  const Vec2 size = Intersection(a, b).Size();
  return size.x > sliver && size.y > sliver;
}

bool Holds(const Rect& outer, const Rect& inner, float sliver) {
  return inner.min.x >= outer.min.x - sliver && inner.min.y >= outer.min.y - sliver &&
         inner.max.x <= outer.max.x + sliver && inner.max.y <= outer.max.y + sliver;
}

bool Related(const SceneObject* a, const SceneObject* b) { return a->IsWithin(*b) || b->IsWithin(*a); }

std::string Quoted(const Element& element) { return fmt::format("\"{}\"", element.name); }

/// The rectangle of the glyphs of a label's last layout, none when it shows nothing.
std::optional<Rect> Glyphs(const TextLayout& layout, Vec2 origin) {
  std::optional<Rect> ink;
  for (size_t i = layout.outlines; i < layout.quads.size(); ++i) {
    const TextQuad& quad = layout.quads[i];
    const Rect rect{origin + quad.min, origin + quad.max};
    ink = ink ? Rect{glm::min(ink->min, rect.min), glm::max(ink->max, rect.max)} : rect;
  }
  return ink;
}

bool Blank(std::string_view text) { return text.find_first_not_of(" \t\n") == std::string_view::npos; }

/// A label or an icon of the world where the main camera shows it.
struct OnScreen {
  const SceneObject* object = nullptr;
  /// The drawable's own mark that keeps it out of the frame.
  bool* crowded = nullptr;
  std::string name;
  Rect rect;
  float distance = 0;
  /// Where it stands, seen from where: for the one ray that tells whether the scenery hides it.
  Vec3 centre{0}, eye{0};
};

/// Whether the scenery between the camera and the label hides it.
bool Hidden(const OnScreen& label) {
  const auto hit = Physics::Current().Raycast(label.eye, (label.centre - label.eye) / label.distance, label.distance);
  return hit && hit->distance < label.distance - 0.5f && hit->collider &&
         !label.object->IsWithin(hit->collider->Self());
}

/// The labels and icons of the world that the main camera shows, unless they are faint near the lens or in the fog;
/// whether the scenery in front hides one is for the caller to ask. `named` gives each the name that a fault would
/// tell, which no frame needs.
std::vector<OnScreen> WorldLabels(Vec2 screen, bool named) {
  std::vector<OnScreen> labels;
  const RenderWorld& world = RenderWorld::Current();
  const Camera* camera = nullptr;
  for (const Camera* candidate : world.cameras) {
    if (!camera || candidate->depth > camera->depth) camera = candidate;
  }
  if (!camera) return labels;
  const SceneObject& eye = camera->Self();
  const float fogOut =
      world.skies.empty() || camera->clear != ClearMode::Sky ? 1e9f : world.skies.front()->Current().fogEnd;
  const float pixelsPerMetre = 0.5f * screen.y / std::tan(Radians(camera->FieldOfView() * 0.5f));
  const Vec3 forward = Normalized(eye.Forward());
  const Vec3 right = std::abs(forward.y) > 0.999f ? kRight : Normalized(Cross(kUp, forward));
  const Vec3 up = Cross(forward, right);
  // As the renderer lays a label out: a line of so many pixels, scaled to its height in metres.
  constexpr float kLine = 64, kFadeNear = 1.5f;
  static std::map<std::string, Vec2, std::less<>> extents;
  static uint32_t generation = 0;
  if (generation != Fonts::Current().Generation()) {
    extents.clear();
    generation = Fonts::Current().Generation();
  }
  // Faint near the lens, lost in the fog, behind the camera or off the screen.
  const auto place = [&](const SceneObject& self, bool* crowded, const auto& name, Vec3 across, Vec3 along) {
    const Vec3 centre = self.Position();
    const float distance = Length(centre - eye.Position());
    if (distance > fogOut || distance < kFadeNear * 1.5f) return;
    if (Dot(centre - eye.Position(), forward) <= camera->nearClip) return;
    std::optional<Rect> rect;
    for (const Vec3& corner :
         {centre - across - along, centre + across - along, centre + across + along, centre - across + along}) {
      const std::optional<Vec2> shown = camera->WorldToScreen(corner, screen);
      if (!shown) return;
      rect = rect ? Rect{glm::min(rect->min, *shown), glm::max(rect->max, *shown)} : Rect{*shown, *shown};
    }
    if (rect->max.x < 0 || rect->max.y < 0 || rect->min.x > screen.x || rect->min.y > screen.y) return;
    labels.push_back({&self, crowded, named ? name() : std::string(), *rect, distance, centre, eye.Position()});
  };
  for (WorldText* text : world.texts) {
    // Faded out by whoever keeps it apart, or with nothing to show.
    if (Blank(text->Shown()) || text->size <= 0 || text->color.a < 0.05f) continue;
    const SceneObject& self = text->Self();
    auto extent = extents.find(text->Shown());
    if (extent == extents.end()) {
      TextStyle style;
      style.size = kLine;
      style.wrap = false;
      extent = extents.emplace(text->Shown(), Fonts::Current().Layout(text->Shown(), Vec2(1e5f), style).size).first;
    }
    float height = text->size;
    const float distance = Length(self.Position() - eye.Position());
    if (text->faceCamera && distance > 0 && height * pixelsPerMetre / distance > 0.05f * screen.y) {
      height = 0.05f * screen.y * distance / pixelsPerMetre;
    }
    const float metres = height / kLine;
    const Vec3 scale = self.Scale();
    place(
        self, &text->crowded, [&] { return fmt::format("{} ({})", self.Path(), Fonts::PlainText(text->Shown())); },
        (text->faceCamera ? right : self.Right()) * scale.x * (extent->second.x * 0.5f * metres),
        (text->faceCamera ? up : self.Up()) * scale.y * (extent->second.y * 0.5f * metres));
  }
  // An icon stands as tall as its size and about as wide, facing the camera.
  for (WorldSprite* sprite : world.sprites) {
    if (!sprite->sprite || sprite->size <= 0) continue;
    const SceneObject& self = sprite->Self();
    const auto name = [&] {
      return fmt::format("{} ({})", self.Path(), sprite->sprite.emoji.empty() ? "picture" : sprite->sprite.emoji);
    };
    place(self, &sprite->crowded, name, right * (sprite->size * 0.5f), up * (sprite->size * 0.5f));
  }
  return labels;
}

bool TakesPointers(const SceneObject& object) {
  return std::ranges::any_of(object.Components(), [](const std::unique_ptr<Component>& component) {
    return dynamic_cast<const PointerHandler*>(component.get()) && component->IsActiveAndEnabled();
  });
}

/// A filled graphic: a rectangle of colour that one does not read through, as a panel or a slot of the bag is.
bool Filled(const SceneObject& object, float alpha) {
  const auto* image = object.Get<ui::Image>();
  return image && image->IsActiveAndEnabled() && image->color.a * image->tint.a * alpha >= 0.3f;
}

/// A graphic that shows what is under it darker or hidden.
bool Dimmed(const SceneObject& object, float alpha) {
  const auto* image = object.Get<ui::Image>();
  return image && image->IsActiveAndEnabled() && image->color.a * image->tint.a * alpha >= 0.2f;
}

/// Whether its own graphic shows anything: a touch area that draws nothing is seen by nobody.
bool Drawn(const SceneObject& object, float alpha) {
  const auto* image = object.Get<ui::Image>();
  return image && image->IsActiveAndEnabled() && alpha > 0.05f &&
         (image->color.a * image->tint.a > 0.05f || static_cast<bool>(image->sprite));
}

Rect Clip(const Interface::Shown& at, const Rect& whole) {
  return at.clip.z > 0 && at.clip.w > 0 ? Rect{{at.clip.x, at.clip.y}, {at.clip.x + at.clip.z, at.clip.y + at.clip.w}}
                                        : whole;
}

}  // namespace

void HideCrowdedLabels() {
  const Vec2 screen = glm::max(Input::Current().ScreenSize(), Vec2(1));
  const Rect whole{{0, 0}, screen};
  for (WorldText* text : RenderWorld::Current().texts) text->crowded = false;
  for (WorldSprite* sprite : RenderWorld::Current().sprites) sprite->crowded = false;
  std::vector<OnScreen> labels = WorldLabels(screen, false);
  if (labels.empty()) return;
  // What the interface draws, but for what covers the whole screen: a label goes under none of it.
  std::vector<Rect> taken;
  for (const Interface::Shown& at : Interface::Current().ShownObjects()) {
    if (!at.object || Holds(at.pixels, whole, 1)) continue;
    const auto* label = at.object->Get<Label>();
    const bool text = label && label->IsActiveAndEnabled() && !Blank(label->Shown()) && at.alpha > 0.05f;
    if (text || Drawn(*at.object, at.alpha)) taken.push_back(Intersection(at.pixels, Clip(at, whole)));
  }
  // The nearest label is kept, and each farther one that lies clear of those kept. One that the scenery hides is
  // neither left out nor kept; the ray that tells is cast only for a label that meets another or the interface.
  std::ranges::sort(labels, {}, &OnScreen::distance);
  for (size_t i = 0; i < labels.size(); ++i) {
    const OnScreen& label = labels[i];
    const auto meets = [&](const Rect& rect) { return Shares(rect, label.rect, 0); };
    if (std::ranges::any_of(taken, meets)) {
      *label.crowded = !Hidden(label);
      continue;
    }
    const bool farther = std::any_of(labels.begin() + static_cast<ptrdiff_t>(i) + 1, labels.end(),
                                     [&](const OnScreen& other) { return meets(other.rect); });
    if (farther && Hidden(label)) continue;
    taken.push_back(label.rect);
  }
}

std::vector<std::string> LegibilityFaults() {
  const Vec2 screen = glm::max(Input::Current().ScreenSize(), Vec2(1));
  const float scale = std::min(screen.x / 1280, screen.y / 720);
  const float sliver = 2 * scale;
  const Rect whole{{0, 0}, screen};
  const std::vector<Interface::Shown> shown = Interface::Current().ShownObjects();

  std::vector<std::string> faults;
  std::vector<Element> elements;
  for (const OnScreen& label : WorldLabels(screen, true)) {
    if (!*label.crowded && !Hidden(label)) elements.push_back({label.object, label.name, label.rect, 0, true});
  }
  std::vector<Cover> covers;
  // Only what is drawn after the last filled graphic over the whole screen can be seen.
  size_t first = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    const Interface::Shown& at = shown[i];
    // A dimmed backdrop says as much: what is under it waits.
    if (at.object && Dimmed(*at.object, at.alpha) && Holds(at.pixels, whole, 1)) first = i + 1;
  }
  if (first > 0) elements.clear();
  for (size_t i = first; i < shown.size(); ++i) {
    const Interface::Shown& at = shown[i];
    if (!at.object) continue;
    const SceneObject& object = *at.object;
    const size_t order = i + 1;
    const Rect clip = Clip(at, whole);
    if (Filled(object, at.alpha)) covers.push_back({&object, Intersection(at.pixels, clip), order});
    if (at.hit && TakesPointers(object) && Interface::IsInteractable(object) && Drawn(object, at.alpha) &&
        Shares(at.pixels, clip, 0) && !Holds(at.pixels, whole, 1)) {
      elements.push_back({&object, object.Path(), Intersection(at.pixels, clip), order, false});
    }
    const auto* label = object.Get<Label>();
    if (!label || !label->IsActiveAndEnabled() || Blank(label->Shown()) || label->color.a * at.alpha < 0.3f) continue;
    const std::optional<Rect> ink = Glyphs(label->LastLayout(), at.pixels.min);
    // Scrolled out of its view, or partly, as a list's far rows are: nothing to read there yet.
    const bool clipped = at.clip.z > 0 && at.clip.w > 0;
    if (!ink || (clipped && !Holds(clip, *ink, sliver))) continue;
    const std::string name = fmt::format("\"{}\" ({})", object.Path(), label->Shown());
    const TextLayout& layout = label->LastLayout();
    if (!Holds(whole, *ink, sliver)) {
      faults.push_back(fmt::format("{} is cut off by the screen's edge", name));
    } else if (!layout.fits) {
      faults.push_back(fmt::format("{} does not fit its box", name));
    } else if (layout.shownSize < label->size - 0.5f &&
               (layout.shownSize < label->size * 0.75f || layout.shownSize < kSmallestText)) {
      faults.push_back(fmt::format("{} shrinks to {:.0f} of its {:.0f}", name, layout.shownSize, label->size));
    }
    elements.push_back(
        {&object, fmt::format("{} ({})", object.Path(), label->Shown()), Intersection(*ink, clip), order, true});
  }

  // Hidden under a panel, or covered by something smaller, whole or in part.
  const float panel = 0.25f * screen.x * screen.y;
  std::vector<Element> seen;
  for (const Element& element : elements) {
    bool hidden = false;
    std::string covered, partly;
    for (const Cover& cover : covers) {
      if (cover.order <= element.order || Related(cover.object, element.object)) continue;
      // Beside it in a widget of its own, as a mark on its card or one label over another, it is the widget's design.
      const SceneObject* parent = element.object->Parent();
      const RectTransform* widget = parent ? parent->Get<RectTransform>() : nullptr;
      const bool sibling = widget && cover.object->Parent() == parent &&
                           widget->ScreenRect().Size().x * widget->ScreenRect().Size().y < panel;
      if (Holds(cover.rect, element.rect, sliver)) {
        const Vec2 size = cover.rect.Size();
        if (sibling || size.x * size.y >= panel) {
          hidden = true;
          break;
        }
        if (covered.empty()) covered = cover.object->Path();
      } else if (!sibling && partly.empty() && Shares(cover.rect, element.rect, sliver)) {
        partly = cover.object->Path();
      }
    }
    if (hidden) continue;
    if (!covered.empty()) {
      faults.push_back(fmt::format("{} is hidden by \"{}\"", Quoted(element), covered));
    } else if (!partly.empty()) {
      faults.push_back(fmt::format("{} is partly covered by \"{}\"", Quoted(element), partly));
    }
    seen.push_back(element);
  }
  for (size_t a = 0; a < seen.size(); ++a) {
    for (size_t b = a + 1; b < seen.size(); ++b) {
      if (Related(seen[a].object, seen[b].object) || !Shares(seen[a].rect, seen[b].rect, sliver)) continue;
      faults.push_back(fmt::format("{} overlaps {}", Quoted(seen[a]), Quoted(seen[b])));
    }
  }
  return faults;
}

}  // namespace engine
