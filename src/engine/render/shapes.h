#pragma once

// The triangles of each shape. One geometry serves every size of a shape: most are made at size 1 and scaled, a torus
// keeping the ratio of its thickness; boxes and capsules, whose rounding must not stretch, are placed as
// `position * stretch.xyz + offset * stretch.w` (the half size and the bevel; the half size and the length between a
// capsule's caps), which gives each size its true surface and normals. Triangles wind so that their normal points out
// by the right-hand rule. Each shape comes in kDetailLevels levels of detail: 0 is the finest, for what is near and
// large on screen; the last has few enough triangles for a speck of a few pixels.

#include "engine/render/render.h"

namespace engine {

struct ShapeVertex {
  Vec3 position, normal;
  /// Moves the vertex by the shape's stretch.w: zero for shapes that are only scaled.
  Vec3 offset{0};
};

struct ShapeGeometry {
  std::vector<ShapeVertex> vertices;
  std::vector<uint32_t> indices;
  /// The farthest vertex from the origin, at stretch (1, 1, 1, 0).
  float radius = 0;
};

constexpr int kDetailLevels = 5;

struct ShapeKey {
  Shape shape = Shape::Box;
  /// A torus's thickness in hundredths of its size; 1 for a box with rounded edges.
  int form = 0;
  int detail = 0;

  auto operator<=>(const ShapeKey&) const = default;
};

/// How a shape of some size is drawn: its geometry's key at the finest detail, the scale that the pose gets, the
/// stretch of each vertex and the radius of what is drawn before the scale.
struct ShapeFit {
  ShapeKey key;
  Vec3 scale{1};
  Vec4 stretch{1, 1, 1, 0};
  float radius = 0;
};

ShapeFit FitShape(Shape shape, Vec3 size, float bevel);
/// The key that `key` is made with at `detail`: shapes that look the same at two levels share one geometry.
ShapeKey AtDetail(ShapeKey key, int detail);
ShapeGeometry MakeShape(const ShapeKey& key);

}  // namespace engine
