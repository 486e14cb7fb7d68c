#include "engine/render/shapes.h"

namespace engine {

namespace {

int Hundredths(float value) { return static_cast<int>(std::lround(value * 100)); }
float Metres(int hundredths) { return static_cast<float>(hundredths) / 100; }

/// The stretch at which triangles are wound and the radius is taken: a box of half size 1 with a bevel of 0.3, a
/// capsule of radius 1 and a length of 1 between its caps.
constexpr Vec4 kSample{1, 1, 1, 0.3f};

class Builder {
 public:
  uint32_t Vertex(Vec3 position, Vec3 normal, Vec3 offset = Vec3(0)) {
    geometry.vertices.push_back({position, Normalized(normal), offset});
    geometry.radius = std::max(geometry.radius, Length(position));
    return static_cast<uint32_t>(geometry.vertices.size() - 1);
  }
  /// Adds the triangle unless two of its corners are one point at every stretch (a pole's row of a round shape).
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = geometry.vertices;
    const auto same = [&](uint32_t i, uint32_t j) {
      return Length(v[i].position - v[j].position) < 1e-5f && Length(v[i].offset - v[j].offset) < 1e-5f;
    };
    if (same(a, b) || same(b, c) || same(a, c)) return;
    const auto at = [&](uint32_t i) { return v[i].position * Vec3(kSample) + v[i].offset * kSample.w; };
    const Vec3 face = Cross(at(b) - at(a), at(c) - at(a));
    const Vec3 outward = v[a].normal + v[b].normal + v[c].normal;
    if (Dot(face, outward) < 0) std::swap(b, c);
    geometry.indices.insert(geometry.indices.end(), {a, b, c});
  }
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  /// Rings of `columns + 1` vertices each, joined into quads.
  void Grid(uint32_t first, int rows, int columns) {
    const auto at = [&](int row, int column) { return first + static_cast<uint32_t>(row * (columns + 1) + column); };
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        Quad(at(row, column), at(row, column + 1), at(row + 1, column + 1), at(row + 1, column));
      }
    }
  }

  ShapeGeometry geometry;
};

/// A box of half size 1 whose vertices the bevel moves: each face a grid that rounds its edges in two steps, or in one
/// at lower detail; without rounding a face is one quad. A vertex's position is the corner of the box's flat core that
/// it belongs to, and its offset leads from there to the rounded surface at a bevel of 1.
void Box(Builder& out, bool round, int detail) {
  constexpr float kStep = 0.41421356f;  // tan 22.5 degrees: two steps a face to each edge's quarter circle
  struct Along {
    float corner, away;
  };
  const std::vector<Along> along =
      !round        ? std::vector<Along>{{-1, -1}, {1, 1}}
      : detail == 1 ? std::vector<Along>{{-1, -1}, {-1, 0}, {1, 0}, {1, 1}}
                    : std::vector<Along>{{-1, -1}, {-1, -kStep}, {-1, 0}, {1, 0}, {1, kStep}, {1, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (const float sign : {-1.0f, 1.0f}) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      Vec3 face(0);
      face[axis] = sign;
      const uint32_t first = static_cast<uint32_t>(out.geometry.vertices.size());
      for (const Along& y : along) {
        for (const Along& x : along) {
          Vec3 corner(0), away(0);
          corner[axis] = away[axis] = sign;
          corner[u] = x.corner;
          corner[v] = y.corner;
          away[u] = x.away;
          away[v] = y.away;
          if (!round) {
            out.Vertex(corner, face);
            continue;
          }
          const Vec3 normal = Normalized(away);
          out.Vertex(corner, normal, normal - corner);
        }
      }
      out.Grid(first, static_cast<int>(along.size()) - 1, static_cast<int>(along.size()) - 1);
    }
  }
}

/// Rows and columns of a round shape at each detail.
constexpr std::array<int, kDetailLevels> kRows{12, 8, 5, 4, 2}, kColumns{20, 12, 8, 6, 4};

/// The faces of `corners`, each cut into `cuts` × `cuts` triangles whose corners are pushed out onto the sphere of
/// diameter 1. For the same greatest gap between sphere and triangles this takes fewer triangles than rows and columns,
/// which crowd at the poles.
void Geodesic(Builder& out, const std::vector<Vec3>& corners, const std::vector<std::array<int, 3>>& faces, int cuts) {
  const float step = 1.0f / static_cast<float>(cuts);
  for (const auto& [i, j, k] : faces) {
    const Vec3 a = corners[static_cast<size_t>(i)], b = corners[static_cast<size_t>(j)],
               c = corners[static_cast<size_t>(k)];
    const auto at = [&](int u, int v) {
      const Vec3 normal =
          Normalized(a + (b - a) * (static_cast<float>(u) * step) + (c - a) * (static_cast<float>(v) * step));
      return out.Vertex(normal * 0.5f, normal);
    };
    for (int u = 0; u < cuts; ++u) {
      for (int v = 0; u + v < cuts; ++v) {
        out.Triangle(at(u, v), at(u + 1, v), at(u, v + 1));
        if (u + v + 1 < cuts) out.Triangle(at(u + 1, v), at(u + 1, v + 1), at(u, v + 1));
      }
    }
  }
}

/// A sphere of diameter 1: an icosahedron cut finer at each detail (320, 180, 80 and 20 triangles), and an
/// octahedron (8) for a speck.
void Sphere(Builder& out, int detail) {
  if (detail == kDetailLevels - 1) {
    Geodesic(out, {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}},
             {{0, 2, 4}, {0, 4, 3}, {0, 3, 5}, {0, 5, 2}, {1, 4, 2}, {1, 3, 4}, {1, 5, 3}, {1, 2, 5}}, 1);
    return;
  }
  constexpr float t = 1.6180340f;  // the golden ratio
  static const std::vector<Vec3> kCorners{{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                          {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  static const std::vector<std::array<int, 3>> kFaces{{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                                      {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                                      {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                                      {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  constexpr std::array<int, kDetailLevels - 1> kCuts{4, 3, 2, 1};
  Geodesic(out, kCorners, kFaces, kCuts[static_cast<size_t>(detail)]);
}

/// A capsule of radius 1 along y, whose caps its length moves apart.
void Capsule(Builder& out, int detail) {
  const int halfRows = kRows[detail] / 2, columns = kColumns[detail];
  const uint32_t first = static_cast<uint32_t>(out.geometry.vertices.size());
  for (int row = 0; row <= 2 * halfRows + 1; ++row) {
    const bool top = row > halfRows;
    const float pitch =
        0.5f * kPi * static_cast<float>(row - (top ? halfRows + 1 : halfRows)) / static_cast<float>(halfRows);
    for (int column = 0; column <= columns; ++column) {
      const float turn = 2 * kPi * static_cast<float>(column) / static_cast<float>(columns);
      const Vec3 normal(std::cos(pitch) * std::cos(turn), std::sin(pitch), std::cos(pitch) * std::sin(turn));
      out.Vertex(normal, normal, Vec3(0, top ? 1 : -1, 0));
    }
  }
  out.Grid(first, 2 * halfRows + 1, columns);
}

/// A round side from `bottom` to `top` radius, with flat caps: a cylinder or a cone.
void Round(Builder& out, float bottom, float top, int detail) {
  const int columns = kColumns[detail];
  const float slope = bottom - top;  // the side's normal leans up by this over a height of 1
  for (int column = 0; column < columns; ++column) {
    const float a = 2 * kPi * static_cast<float>(column) / static_cast<float>(columns),
                b = 2 * kPi * static_cast<float>(column + 1) / static_cast<float>(columns);
    const Vec3 ra(std::cos(a), 0, std::sin(a)), rb(std::cos(b), 0, std::sin(b));
    const Vec3 na = ra + Vec3(0, slope, 0), nb = rb + Vec3(0, slope, 0);
    const uint32_t a0 = out.Vertex(ra * bottom + Vec3(0, -0.5f, 0), na);
    const uint32_t b0 = out.Vertex(rb * bottom + Vec3(0, -0.5f, 0), nb);
    const uint32_t b1 = out.Vertex(rb * top + Vec3(0, 0.5f, 0), top > 0 ? nb : (na + nb) * 0.5f);
    const uint32_t a1 = out.Vertex(ra * top + Vec3(0, 0.5f, 0), top > 0 ? na : (na + nb) * 0.5f);
    out.Quad(a0, b0, b1, a1);
    const uint32_t centre = out.Vertex({0, -0.5f, 0}, -kUp);
    out.Triangle(centre, out.Vertex(ra * bottom + Vec3(0, -0.5f, 0), -kUp),
                 out.Vertex(rb * bottom + Vec3(0, -0.5f, 0), -kUp));
    if (top > 0) {
      const uint32_t cap = out.Vertex({0, 0.5f, 0}, kUp);
      out.Triangle(cap, out.Vertex(ra * top + Vec3(0, 0.5f, 0), kUp), out.Vertex(rb * top + Vec3(0, 0.5f, 0), kUp));
    }
  }
}

void Flat(Builder& out, std::initializer_list<Vec3> corners) {
  const std::vector<Vec3> points(corners);
  const Vec3 normal = Normalized(Cross(points[1] - points[0], points[2] - points[0]));
  std::vector<uint32_t> ids;
  ids.reserve(points.size());
  for (const Vec3& point : points) ids.push_back(out.Vertex(point, normal));
  for (size_t i = 2; i < ids.size(); ++i) out.Triangle(ids[0], ids[i - 1], ids[i]);
}

void Wedge(Builder& out) {
  const Vec3 a(-0.5f, -0.5f, -0.5f), b(-0.5f, -0.5f, 0.5f), c(-0.5f, 0.5f, 0);
  const Vec3 d(0.5f, -0.5f, -0.5f), e(0.5f, -0.5f, 0.5f), f(0.5f, 0.5f, 0);
  Flat(out, {a, c, b});
  Flat(out, {d, e, f});
  Flat(out, {a, d, f, c});
  Flat(out, {b, c, f, e});
  Flat(out, {a, b, e, d});
}

void Torus(Builder& out, float thickness, int detail) {
  constexpr std::array<int, kDetailLevels> kRingsAt{28, 18, 12, 8, 6}, kSidesAt{10, 7, 5, 4, 3};
  const int rings = kRingsAt[detail], sides = kSidesAt[detail];
  const float tube = std::min(0.5f * thickness, 0.24f), major = 0.5f - tube;
  const uint32_t first = static_cast<uint32_t>(out.geometry.vertices.size());
  for (int ring = 0; ring <= rings; ++ring) {
    const float turn = 2 * kPi * static_cast<float>(ring) / static_cast<float>(rings);
    const Vec3 out2(std::sin(turn), 0, std::cos(turn));
    for (int side = 0; side <= sides; ++side) {
      const float around = 2 * kPi * static_cast<float>(side) / static_cast<float>(sides);
      const Vec3 normal = out2 * std::cos(around) + kUp * std::sin(around);
      out.Vertex(out2 * major + normal * tube, normal);
    }
  }
  out.Grid(first, rings, sides);
}

}  // namespace

ShapeFit FitShape(Shape shape, Vec3 size, float bevel) {
  switch (shape) {
    case Shape::Box: {
      size = glm::max(size, Vec3(0.01f));
      const float b = std::clamp(bevel, 0.0f, 0.49f * std::min({size.x, size.y, size.z}));
      const bool round = b > 1e-4f;
      return {{shape, round ? 1 : 0}, Vec3(1), Vec4(size * 0.5f, round ? b : 0), Length(size * 0.5f)};
    }
    case Shape::Capsule: {
      size = glm::max(size, Vec3(0.01f));
      const float radius = 0.5f * std::min(size.x, size.z), middle = std::max(0.5f * size.y - radius, 0.0f);
      const Vec3 reach(0.5f * size.x, radius + middle, 0.5f * size.z);
      return {{shape}, Vec3(1), Vec4(0.5f * size.x, radius, 0.5f * size.z, middle), Length(reach)};
    }
    case Shape::Torus:
      return {{shape, Hundredths(size.y / std::max(size.x, 0.01f))}, Vec3(size.x, size.x, size.z)};
    default:
      return {{shape}, size};
  }
}

ShapeKey AtDetail(ShapeKey key, int detail) {
  key.detail = std::clamp(detail, 0, kDetailLevels - 1);
  // A box loses its rounding at the two lowest details; a wedge has no detail to lose.
  if (key.shape == Shape::Box && key.detail >= 2) key.form = 0;
  if ((key.shape == Shape::Box && key.form == 0) || key.shape == Shape::Wedge) key.detail = 0;
  return key;
}

ShapeGeometry MakeShape(const ShapeKey& key) {
  Builder out;
  const int detail = std::clamp(key.detail, 0, kDetailLevels - 1);
  switch (key.shape) {
    case Shape::Box:
      Box(out, key.form != 0, detail);
      break;
    case Shape::Capsule:
      Capsule(out, detail);
      break;
    case Shape::Cylinder:
      Round(out, 0.5f, 0.5f, detail);
      break;
    case Shape::Cone:
      Round(out, 0.5f, 0, detail);
      break;
    case Shape::Wedge:
      Wedge(out);
      break;
    case Shape::Torus:
      Torus(out, Metres(key.form), detail);
      break;
    case Shape::Sphere:
    case Shape::None:
      Sphere(out, detail);
      break;
  }
  return std::move(out.geometry);
}

}  // namespace engine
