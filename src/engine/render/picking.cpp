#include "engine/render/picking.h"

#include "engine/core/runtime.h"

namespace engine {

namespace {

/// Each shape's finest geometry, made when first picked.
struct PickGeometry {
  std::map<ShapeKey, ShapeGeometry> shapes;

  const ShapeGeometry& For(const ShapeKey& key) {
    auto found = shapes.find(key);
    if (found == shapes.end()) found = shapes.emplace(key, MakeShape(key)).first;
    return found->second;
  }
};

void AddPart(std::vector<DrawnPart>& parts, const Mesh& mesh, Shape shape, Vec3 size, float bevel, const Mat4& pose,
             float alpha) {
  if (shape == Shape::None || alpha <= 0) return;
  const ShapeFit fit = FitShape(shape, size, bevel);
  DrawnPart part{.mesh = &mesh, .key = fit.key, .model = glm::scale(pose, fit.scale), .stretch = fit.stretch};
  const float stretch =
      std::max({glm::length(Vec3(part.model[0])), glm::length(Vec3(part.model[1])), glm::length(Vec3(part.model[2]))});
  part.centre = Vec3(part.model[3]);
  part.radius = (fit.radius > 0 ? fit.radius : PerLaunch<PickGeometry>().For(fit.key).radius) * stretch;
  parts.push_back(part);
}

void AddMesh(std::vector<DrawnPart>& parts, const Mesh& mesh) {
  const Mat4& pose = mesh.Self().Matrix();
  if (!mesh.model) return AddPart(parts, mesh, mesh.shape, mesh.size, mesh.bevel, pose, mesh.color.a);
  for (const ModelPart& part : mesh.model->parts) {
    const Mat4 local = glm::translate(Mat4(1), part.position) * glm::mat4_cast(Euler(part.rotation));
    AddPart(parts, mesh, part.shape, part.size, part.bevel, pose * local, part.color.a * mesh.color.a);
  }
}

/// Whether the segment from `origin` along the unit `direction` for `length` passes within `radius` of `centre`.
bool Passes(Vec3 origin, Vec3 direction, float length, Vec3 centre, float radius) {
  const float along = std::clamp(Dot(centre - origin, direction), 0.0f, length);
  return Length(origin + direction * along - centre) <= radius;
}

/// How far along the ray it meets the triangle, from either side.
std::optional<float> MeetTriangle(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 ab = b - a, ac = c - a;
  const Vec3 p = Cross(direction, ac);
  const float determinant = Dot(ab, p);
  if (std::abs(determinant) < 1e-12f) return std::nullopt;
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

Vec3 Corner(const ShapeVertex& vertex, Vec4 stretch) {
  return vertex.position * Vec3(stretch) + vertex.offset * stretch.w;
}

/// The nearest meeting with the part's triangles within `reach`, along a ray of unit length.
std::optional<float> MeetPart(const DrawnPart& part, Vec3 origin, Vec3 direction, float reach) {
  if (!Passes(origin, direction, reach, part.centre, part.radius)) return std::nullopt;
  // In the geometry's own space the ray keeps its parameter, as the model matrix is affine.
  const Mat4 inverse = glm::inverse(part.model);
  const Vec3 from(inverse * Vec4(origin, 1)), along(inverse * Vec4(direction, 0));
  const ShapeGeometry& geometry = PerLaunch<PickGeometry>().For(part.key);
  std::optional<float> nearest;
  for (size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
    const auto t = MeetTriangle(from, along, Corner(geometry.vertices[geometry.indices[i]], part.stretch),
                                Corner(geometry.vertices[geometry.indices[i + 1]], part.stretch),
                                Corner(geometry.vertices[geometry.indices[i + 2]], part.stretch));
    if (t && *t <= reach && (!nearest || *t < *nearest)) nearest = t;
  }
  return nearest;
}

bool Accepts(const PickFilter& filter, const DrawnPart& part) {
  const SceneObject& object = part.mesh->Self();
  if (!filter.layers.Contains(object.layer)) return false;
  if (filter.ignore && object.IsWithin(*filter.ignore)) return false;
  return !filter.accept || filter.accept(part);
}

}  // namespace

std::vector<DrawnPart> DrawnParts(const SceneObject* root) {
  std::vector<DrawnPart> parts;
  for (const Mesh* mesh : RenderWorld::Current().meshes) {
    if (!root || mesh->Self().IsWithin(*root)) AddMesh(parts, *mesh);
  }
  return parts;
}

std::vector<Vec3> DrawnCorners(const DrawnPart& part) {
  const ShapeGeometry& geometry = PerLaunch<PickGeometry>().For(part.key);
  std::vector<Vec3> corners;
  corners.reserve(geometry.vertices.size());
  for (const ShapeVertex& vertex : geometry.vertices) {
    corners.emplace_back(part.model * Vec4(Corner(vertex, part.stretch), 1));
  }
  return corners;
}

std::optional<DrawnHit> PickAmong(std::span<const DrawnPart> parts, Vec3 origin, Vec3 direction, float maxDistance) {
  const float length = Length(direction);
  if (length < 1e-6f) return std::nullopt;
  const Vec3 unit = direction / length;
  std::optional<DrawnHit> best;
  for (const DrawnPart& part : parts) {
    const auto t = MeetPart(part, origin, unit, best ? best->distance : maxDistance);
    if (t && (!best || *t < best->distance)) best = DrawnHit{part, origin + unit * *t, *t};
  }
  return best;
}

std::optional<DrawnHit> PickDrawn(Vec3 origin, Vec3 direction, float maxDistance, const PickFilter& filter) {
  const float length = Length(direction);
  if (length < 1e-6f) return std::nullopt;
  const Vec3 unit = direction / length;
  std::optional<DrawnHit> best;
  std::vector<DrawnPart> parts;
  for (const Mesh* mesh : RenderWorld::Current().meshes) {
    parts.clear();
    AddMesh(parts, *mesh);
    for (const DrawnPart& part : parts) {
      const float reach = best ? best->distance : maxDistance;
      if (!Passes(origin, unit, reach, part.centre, part.radius) || !Accepts(filter, part)) continue;
      if (const auto t = MeetPart(part, origin, unit, reach)) best = DrawnHit{part, origin + unit * *t, *t};
    }
  }
  return best;
}

}  // namespace engine
