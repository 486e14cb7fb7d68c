/*
 * Finds what a ray or segment meets by testing it against the triangles of the drawn shapes.
 * Meshes are broken into DrawnParts, and the tests go from cheap to dear: the sphere around the
 * mesh, the sphere around the part, the box around the geometry in its own space, then the
 * triangles. Geometry is made on first need and kept for the launch under its ShapeKey. A part is
 * a snapshot: it holds the pose read when it was made and a bare pointer to its mesh, so it must
 * not outlive that mesh.
 */
#include "engine/render/picking.h"

#include "engine/core/runtime.h"

namespace engine {

namespace {

/// A shape's finest geometry, and the most that its vertices reach along each axis, before and after the stretch.
struct PickShape {
  ShapeGeometry geometry;
  Vec3 position{0}, offset{0};
};

/// Each shape's, made when first picked.
struct PickGeometry {
  // Adding to a map leaves its other entries in place, so a reference handed out by Shape stays
  // good while later keys are added.
  std::map<ShapeKey, PickShape> shapes;

  const PickShape& Shape(const ShapeKey& key) {
    auto found = shapes.find(key);
    if (found == shapes.end()) {
      PickShape shape{MakeShape(key)};
      for (const ShapeVertex& vertex : shape.geometry.vertices) {
        shape.position = glm::max(shape.position, glm::abs(vertex.position));
        shape.offset = glm::max(shape.offset, glm::abs(vertex.offset));
      }
      found = shapes.emplace(key, std::move(shape)).first;
    }
    return found->second;
  }
  const ShapeGeometry& For(const ShapeKey& key) { return Shape(key).geometry; }
};

void AddPart(std::vector<DrawnPart>& parts, Mesh& mesh, Shape shape, Vec3 size, float bevel, const Mat4& pose,
             float alpha) {
  // What draws nothing gets no part, so an invisible shape can neither be hit nor block a ray.
  if (shape == Shape::None || alpha <= 0) return;
  const ShapeFit fit = FitShape(shape, size, bevel);
  DrawnPart part{.mesh = &mesh, .key = fit.key, .model = glm::scale(pose, fit.scale), .stretch = fit.stretch};
  // The lengths of the first three columns are the scales along the shape's own axes. The sphere
  // has to grow by the largest: scales of 1, 2 and 1 double its radius.
  const float stretch =
      std::max({glm::length(Vec3(part.model[0])), glm::length(Vec3(part.model[1])), glm::length(Vec3(part.model[2]))});
  const PickShape& drawn = PerLaunch<PickGeometry>().Shape(fit.key);
  part.centre = Vec3(part.model[3]);
  part.radius = (fit.radius > 0 ? fit.radius : drawn.geometry.radius) * stretch;
  // Bounds what Corner yields, by the same formula: a position reach of 0.5 stretched by 2 with an
  // offset reach of 0.1 at w 1 gives 1.1. If Corner changes, this must follow, or MeetPart's box
  // test would drop real hits.
  part.half = drawn.position * Vec3(fit.stretch) + drawn.offset * fit.stretch.w;
  // Half sizes of 1, 0.05 and 0.2 in an unscaled pose give 0.1, the full width along the thinnest
  // axis.
  part.thickness =
      2 * std::min({part.half.x * glm::length(Vec3(part.model[0])), part.half.y * glm::length(Vec3(part.model[1])),
                    part.half.z * glm::length(Vec3(part.model[2]))});
  parts.push_back(part);
}

void AddMesh(std::vector<DrawnPart>& parts, Mesh& mesh) {
  const Mat4& pose = mesh.Self().Matrix();
  // A model replaces the mesh's own shape, size and bevel, but the mesh's alpha still multiplies
  // that of each part: at 0 it hides the whole model.
  if (!mesh.model) return AddPart(parts, mesh, mesh.shape, mesh.size, mesh.bevel, pose, mesh.color.a);
  const std::vector<Mat4>& poses = mesh.model->PartPoses();
  for (size_t i = 0; i < poses.size(); ++i) {
    const ModelPart& part = mesh.model->parts[i];
    AddPart(parts, mesh, part.shape, part.size, part.bevel, pose * poses[i], part.color.a * mesh.color.a);
  }
}

/// Whether the segment from `origin` along the unit `direction` for `length` passes within `radius` of `centre`.
bool Passes(Vec3 origin, Vec3 direction, float length, Vec3 centre, float radius) {
  // Clamping picks the nearest point of the segment, not of the endless line: for a centre 3 ahead
  // and a length of 2 it is the end at 2, so the sphere needs a radius of at least 1.
  const float along = std::clamp(Dot(centre - origin, direction), 0.0f, length);
  return Length(origin + direction * along - centre) <= radius;
}

/// The mesh with a sphere around all that it draws, found without making its parts.
BoundedMesh Bounds(Mesh& mesh) {
  const SceneObject& object = mesh.Self();
  // A mirrored object has a negative scale; its size is what counts here.
  const Vec3 scale = glm::abs(object.Scale());
  // A size of (2, 1, 2) has a diagonal of 3 and so a radius of 1.5; a scale of (1, 2, 1) makes it
  // 3. Taking the largest scale keeps the sphere valid however the shape is turned.
  return {&mesh, object.Position(),
          (mesh.model ? mesh.model->Reach() : Length(mesh.size) / 2) * std::max({scale.x, scale.y, scale.z})};
}

/// How far along the ray it meets the triangle: from either side (`facing` 0), or only from the side that its winding
/// faces (1), or only from the other (-1).
std::optional<float> MeetTriangle(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, Vec3 c, float facing) {
  // The Möller–Trumbore test: it solves for the distance t and for the weights u and v of corners
  // b and c, leaving early once one is out of range. t counts in lengths of `direction`, which
  // need not be a unit.
  const Vec3 ab = b - a, ac = c - a;
  const Vec3 p = Cross(direction, ac);
  const float determinant = Dot(ab, p);
  // Near zero the ray runs along the triangle's plane or the triangle has no area, and the
  // division below would blow up. The sign tells which side the ray comes from.
  if (std::abs(determinant) < 1e-12f || determinant * facing < 0) return std::nullopt;
  const float inverse = 1 / determinant;
  const Vec3 s = origin - a;
  const float u = Dot(s, p) * inverse;
  if (u < 0 || u > 1) return std::nullopt;
  const Vec3 q = Cross(s, ab);
  const float v = Dot(direction, q) * inverse;
  if (v < 0 || u + v > 1) return std::nullopt;
  const float t = Dot(ac, q) * inverse;
  if (t < 0) return std::nullopt;
  return t;
}

// The position stretches along each axis by itself while the offset grows evenly by w: position
// 0.5 at stretch 4 with offset 0.1 at w 1 lands at 2.1.
Vec3 Corner(const ShapeVertex& vertex, Vec4 stretch) {
  return vertex.position * Vec3(stretch) + vertex.offset * stretch.w;
}

/// The nearest meeting with the part's triangles within `reach`, along a ray of unit length; with `first`, any one.
std::optional<float> MeetPart(const DrawnPart& part, Vec3 origin, Vec3 direction, float reach, Faces faces,
                              bool first = false) {
  if (!Passes(origin, direction, reach, part.centre, part.radius)) return std::nullopt;
  // In the geometry's own space the ray keeps its parameter, as the model matrix is affine, and the triangles wind
  // outward whatever the pose; a ray that meets the outside of one there has a positive determinant.
  const Mat4 inverse = glm::inverse(part.model);
  // A w of 1 lets the matrix's translation act on the origin, and 0 keeps it off the direction.
  // `along` must stay unnormalised, or t would no longer count metres.
  const Vec3 from(inverse * Vec4(origin, 1)), along(inverse * Vec4(direction, 0));
  // Nothing to meet unless the ray crosses the box around the geometry within reach.
  float enter = 0, leave = reach;
  // Each axis narrows the stretch of ray that lies between two faces of the box. From -3 along +1
  // with a half size of 1 it is 2 to 4; once it is empty, the ray misses the box.
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to these faces never crosses them: it is between them all the way or not at
    // all, and dividing by its near-zero step must be avoided.
    if (std::abs(along[axis]) < 1e-9f) {
      if (std::abs(from[axis]) > part.half[axis]) return std::nullopt;
      continue;
    }
    float near = (-part.half[axis] - from[axis]) / along[axis], far = (part.half[axis] - from[axis]) / along[axis];
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    if (enter > leave) return std::nullopt;
  }
  const float facing = faces == Faces::Both ? 0.0f : 1.0f;
  const ShapeGeometry& geometry = PerLaunch<PickGeometry>().For(part.key);
  std::optional<float> nearest;
  for (size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
    const auto t = MeetTriangle(from, along, Corner(geometry.vertices[geometry.indices[i]], part.stretch),
                                Corner(geometry.vertices[geometry.indices[i + 1]], part.stretch),
                                Corner(geometry.vertices[geometry.indices[i + 2]], part.stretch), facing);
    if (t && *t <= reach && (!nearest || *t < *nearest)) {
      nearest = t;
      // This may not be the nearest meeting, which is enough for MeshesMet, as it only asks
      // whether there is one.
      if (first) break;
    }
  }
  return nearest;
}

/// Whether the filter takes the mesh's shapes by its object: its layer, and whether it is ignored.
bool TakesMesh(const PickFilter& filter, const Mesh& mesh) {
  const SceneObject& object = mesh.Self();
  return filter.layers.Contains(object.layer) &&
         std::ranges::none_of(filter.ignore, [&](const SceneObject* ignored) { return object.IsWithin(*ignored); });
}

// `accept` comes last since it needs a finished part; an empty one takes whatever passed the
// object's test.
bool Accepts(const PickFilter& filter, const DrawnPart& part) {
  return TakesMesh(filter, *part.mesh) && (!filter.accept || filter.accept(part));
}

}  // namespace

std::vector<DrawnPart> DrawnParts(const SceneObject* root) {
  std::vector<DrawnPart> parts;
  for (Mesh* mesh : RenderWorld::Current().meshes) {
    if (!root || mesh->Self().IsWithin(*root)) AddMesh(parts, *mesh);
  }
  return parts;
}

// Only the layers and the ignored objects are applied here: `accept` judges parts, and none are
// made yet.
std::vector<BoundedMesh> MeshesNear(Vec3 centre, float range, const PickFilter& filter) {
  std::vector<BoundedMesh> near;
  for (Mesh* mesh : RenderWorld::Current().meshes) {
    if (!TakesMesh(filter, *mesh)) continue;
    const BoundedMesh bounded = Bounds(*mesh);
    if (Length(bounded.centre - centre) <= range + bounded.radius) near.push_back(bounded);
  }
  return near;
}

std::vector<DrawnPart> DrawnPartsAlong(std::span<const Segment> segments, float range, const PickFilter& filter,
                                       int detail, const std::vector<BoundedMesh>* meshes) {
  struct Line {
    Vec3 from, unit;
    float length;
  };
  std::vector<Line> lines;
  lines.reserve(segments.size());
  for (const Segment& segment : segments) {
    const float length = Length(segment.to - segment.from);
    // A segment without length has no direction, so any unit vector will do: Passes clamps to the
    // length and tests the starting point alone.
    lines.push_back({segment.from, length > 1e-6f ? (segment.to - segment.from) / length : kForward, length});
  }
  const auto near = [&](Vec3 centre, float radius) {
    // Growing the sphere by `range` turns "within range of it" into a plain passing test.
    return std::ranges::any_of(
        lines, [&](const Line& line) { return Passes(line.from, line.unit, line.length, centre, range + radius); });
  };
  std::vector<DrawnPart> found, parts;
  const auto take = [&](const BoundedMesh& bounded) {
    if (!TakesMesh(filter, *bounded.mesh) || !near(bounded.centre, bounded.radius)) return;
    parts.clear();
    AddMesh(parts, *bounded.mesh);
    for (const DrawnPart& part : parts) {
      if (!near(part.centre, part.radius) || (filter.accept && !filter.accept(part))) continue;
      found.push_back(part);
      // The detail is set after `accept` has seen the part at full detail. The bounds and the
      // thickness also remain those of the full geometry.
      found.back().key = AtDetail(part.key, detail);
    }
  };
  // The spheres in `meshes` date from when that list was made, while AddMesh reads the poses now,
  // so the list should be used before its meshes move.
  if (meshes) {
    for (const BoundedMesh& bounded : *meshes) take(bounded);
  } else {
    for (Mesh* mesh : RenderWorld::Current().meshes) take(Bounds(*mesh));
  }
  return found;
}

// Gives one corner per vertex in the geometry's order, however many triangles share it, at the
// detail that the part's key names.
std::vector<Vec3> DrawnCorners(const DrawnPart& part) {
  const ShapeGeometry& geometry = PerLaunch<PickGeometry>().For(part.key);
  std::vector<Vec3> corners;
  corners.reserve(geometry.vertices.size());
  for (const ShapeVertex& vertex : geometry.vertices) {
    corners.emplace_back(part.model * Vec4(Corner(vertex, part.stretch), 1));
  }
  return corners;
}

std::optional<DrawnHit> PickAmong(std::span<const DrawnPart> parts, Vec3 origin, Vec3 direction, float maxDistance,
                                  Faces faces) {
  const float length = Length(direction);
  if (length < 1e-6f) return std::nullopt;
  const Vec3 unit = direction / length;
  std::optional<DrawnHit> best;
  for (const DrawnPart& part : parts) {
    // Each hit shortens the reach for the parts after it, so most farther ones fall out at the
    // sphere or the box. At equal distances the earlier part stays.
    const auto t = MeetPart(part, origin, unit, best ? best->distance : maxDistance, faces);
    if (t && (!best || *t < best->distance)) best = DrawnHit{part, origin + unit * *t, *t};
  }
  return best;
}

std::vector<Mesh*> MeshesMet(std::span<const DrawnPart> parts, Vec3 from, Vec3 to) {
  std::vector<Mesh*> met;
  const float length = Length(to - from);
  if (length < 1e-6f) return met;
  const Vec3 unit = (to - from) / length;
  for (const DrawnPart& part : parts) {
    // One met part is enough for a mesh, which spares testing its others and lists it once. The
    // result follows the order of `parts`, not the distance.
    if (std::ranges::find(met, part.mesh) != met.end()) continue;
    if (MeetPart(part, from, unit, length, Faces::Both, true)) met.push_back(part.mesh);
  }
  return met;
}

std::optional<DrawnHit> PickDrawn(Vec3 origin, Vec3 direction, float maxDistance, const PickFilter& filter) {
  const float length = Length(direction);
  if (length < 1e-6f) return std::nullopt;
  const Vec3 unit = direction / length;
  std::optional<DrawnHit> best;
  std::vector<DrawnPart> parts;
  for (Mesh* mesh : RenderWorld::Current().meshes) {
    const BoundedMesh bounded = Bounds(*mesh);
    if (!Passes(origin, unit, best ? best->distance : maxDistance, bounded.centre, bounded.radius)) continue;
    parts.clear();
    AddMesh(parts, *mesh);
    for (const DrawnPart& part : parts) {
      const float reach = best ? best->distance : maxDistance;
      // `accept` is asked before any triangle is tested, so it also sees parts that the ray then
      // misses.
      if (!Passes(origin, unit, reach, part.centre, part.radius) || !Accepts(filter, part)) continue;
      // No comparison is needed, as the reach is already the best distance. At an equal distance
      // the later part takes over, unlike in PickAmong.
      if (const auto t = MeetPart(part, origin, unit, reach, Faces::Both))
        best = DrawnHit{part, origin + unit * *t, *t};
    }
  }
  return best;
}

}  // namespace engine
