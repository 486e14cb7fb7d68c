#pragma once

// The triangles of each shape. Boxes and capsules are made at their size, so that rounding does not stretch; the
// others are made at size 1 and scaled, a torus keeping the ratio of its thickness. Triangles wind so that their
// normal points out by the right-hand rule. Each shape comes in kDetailLevels levels of detail: 0 is the finest, for
// what is near and large on screen; the last has few enough triangles for what is far, small or only a shadow.

#include "engine/render/render.h"

namespace engine {

struct ShapeVertex {
  Vec3 position, normal;
};

struct ShapeGeometry {
  std::vector<ShapeVertex> vertices;
  std::vector<uint32_t> indices;
  /// The farthest vertex from the origin.
  float radius = 0;
};

constexpr int kDetailLevels = 3;

struct ShapeKey {
  Shape shape = Shape::Box;
  std::array<int, 4> dimensions{};  // hundredths of a metre: what the triangles are made for
  int detail = 0;

  auto operator<=>(const ShapeKey&) const = default;
};

/// The key for a shape of that size at the finest detail, and the scale at which its triangles are drawn.
std::pair<ShapeKey, Vec3> KeyFor(Shape shape, Vec3 size, float bevel);
ShapeGeometry MakeShape(const ShapeKey& key);

}  // namespace engine
