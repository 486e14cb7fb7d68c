#pragma once

// Picking against what is drawn: the triangles of the enabled meshes as the renderer draws them at full detail, each
// shape of a model at its own pose, both sides of every triangle. It needs no graphics, so that the camera can keep
// clear of what would hide its target and a tool can ask what a ray meets on screen. Meshes drawn wholly transparent
// are not met.

#include "engine/render/render.h"
#include "engine/render/shapes.h"

namespace engine {

/// One shape as it is drawn: a mesh's own, or one part of its model.
struct DrawnPart {
  Mesh* mesh = nullptr;
  /// The geometry that it is drawn with, at full detail.
  ShapeKey key;
  /// Takes the shape's geometry to the world.
  Mat4 model{1};
  Vec4 stretch{1, 1, 1, 0};
  /// The half size of a box around the geometry, in its own space.
  Vec3 half{0};
  /// A sphere around everything that is drawn of it.
  Vec3 centre{0};
  float radius = 0;
  /// Its least width across, in metres: a post's or a plank's.
  float thickness = 0;
};

/// Where a ray first meets a drawn surface.
struct DrawnHit {
  DrawnPart part;
  Vec3 point{0};
  float distance = 0;
};

/// Which parts a pick looks at: those of meshes on objects of `layers`, other than those at or below any of `ignore`,
/// that `accept` takes when given.
struct PickFilter {
  LayerMask layers;
  std::vector<const SceneObject*> ignore;
  std::function<bool(const DrawnPart&)> accept;
};

/// The shapes that the meshes at or below `root`, or all enabled meshes, draw now.
std::vector<DrawnPart> DrawnParts(const SceneObject* root = nullptr);

/// A piece of a line, from `from` to `to`.
struct Segment {
  Vec3 from{0}, to{0};
};

/// A mesh with a sphere around all that it draws.
struct BoundedMesh {
  Mesh* mesh = nullptr;
  Vec3 centre{0};
  float radius = 0;
};

/// The enabled meshes whose objects `filter` takes that may draw within `range` of `centre`, judged by their spheres.
std::vector<BoundedMesh> MeshesNear(Vec3 centre, float range, const PickFilter& filter = {});

/// The shapes of `meshes`, or of all enabled meshes, that `filter` takes and that reach within `range` of any of the
/// segments, their geometry at a level of detail (shapes.h): a coarser one serves where a few centimetres do not
/// matter, for a fraction of the triangles.
std::vector<DrawnPart> DrawnPartsAlong(std::span<const Segment> segments, float range, const PickFilter& filter = {},
                                       int detail = 0, const std::vector<BoundedMesh>* meshes = nullptr);

/// The corners of the part's drawn triangles, in the world.
std::vector<Vec3> DrawnCorners(const DrawnPart& part);

/// The meshes that any of `parts` draws on the way from `from` to `to`, from either side.
std::vector<Mesh*> MeshesMet(std::span<const DrawnPart> parts, Vec3 from, Vec3 to);

/// The nearest drawn surface along the ray within `maxDistance`. `direction` need not be of unit length: the distance
/// is in metres all the same.
std::optional<DrawnHit> PickDrawn(Vec3 origin, Vec3 direction, float maxDistance, const PickFilter& filter = {});

/// Which sides of a drawn surface a ray meets: both, or only the outside, so that a ray that starts within a shape
/// goes out of it unmet.
enum class Faces { Both, Outside };

/// The same among `parts` only.
std::optional<DrawnHit> PickAmong(std::span<const DrawnPart> parts, Vec3 origin, Vec3 direction, float maxDistance,
                                  Faces faces = Faces::Both);

}  // namespace engine
