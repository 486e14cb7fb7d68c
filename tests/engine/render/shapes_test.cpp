#include "engine/render/shapes.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

Vec3 Placed(const ShapeVertex& vertex, Vec4 stretch) {
  return vertex.position * Vec3(stretch) + vertex.offset * stretch.w;
}

// One geometry serves every size: placed by its stretch, each vertex of a box lies on the rounded surface of that
// size, with the normal of that surface, and each vertex of a capsule on its caps or between them.
TEST(ShapesTest, SharedGeometryTakesTheTrueSurfaceOfEachSize) {
  for (const auto& [size, bevel] : {std::pair{Vec3(2, 1, 0.5f), 0.1f}, {Vec3(0.3f, 4, 0.3f), 0.05f}, {Vec3(1), 0.9f}}) {
    const ShapeFit fit = FitShape(Shape::Box, size, bevel);
    const float b = fit.stretch.w;
    const Vec3 core = Vec3(fit.stretch) - b;
    EXPECT_GT(b, 0);
    for (int detail = 0; detail < kDetailLevels; ++detail) {
      const ShapeGeometry geometry = MakeShape(AtDetail(fit.key, detail));
      for (const ShapeVertex& vertex : geometry.vertices) {
        const Vec3 at = Placed(vertex, fit.stretch);
        const Vec3 outside = glm::abs(at) - size * 0.5f;
        EXPECT_LE(std::max({outside.x, outside.y, outside.z}), 1e-4f);
        if (AtDetail(fit.key, detail).form == 0) continue;  // sharp at the lowest details
        const Vec3 away = at - glm::clamp(at, -core, core);
        EXPECT_NEAR(Length(away), b, 1e-4f);
        EXPECT_LT(Length(Normalized(away) - vertex.normal), 1e-3f);
      }
      EXPECT_LE(Length(Vec3(fit.stretch)), fit.radius + 1e-4f);
    }
  }
  const ShapeFit fit = FitShape(Shape::Capsule, Vec3(0.4f, 2, 0.4f), 0);
  for (const ShapeVertex& vertex : MakeShape(AtDetail(fit.key, 0)).vertices) {
    const Vec3 at = Placed(vertex, fit.stretch);
    const Vec3 centre(0, std::clamp(at.y, -0.8f, 0.8f), 0);
    EXPECT_NEAR(Length(at - centre), 0.2f, 1e-4f);
    EXPECT_LE(Length(at), fit.radius + 1e-4f);
  }
}

TEST(ShapesTest, BoxesOfEverySizeShareTheirGeometries) {
  const ShapeKey small = FitShape(Shape::Box, Vec3(0.2f, 0.3f, 0.4f), 0.05f).key;
  const ShapeKey large = FitShape(Shape::Box, Vec3(9, 0.1f, 7), 0.02f).key;
  const ShapeKey sharp = FitShape(Shape::Box, Vec3(9, 0.1f, 7), 0).key;
  EXPECT_EQ(small, large);
  EXPECT_NE(small, sharp);
  EXPECT_EQ(AtDetail(small, kDetailLevels - 1), AtDetail(sharp, 0));  // rounding is dropped far away
  EXPECT_EQ(MakeShape(AtDetail(sharp, 0)).indices.size(), 36u);
}

// Each coarser level of a round shape has fewer triangles, none of them a sliver of no area, all facing out; a sphere's
// corners lie on it and its triangles keep close to it (a gap of at most 2%, 3%, 7%, 21% and 43% of the radius).
TEST(ShapesTest, RoundShapesLoseTrianglesLevelByLevelAndKeepTheirSurface) {
  for (const Shape shape : {Shape::Sphere, Shape::Capsule, Shape::Cylinder, Shape::Cone, Shape::Torus}) {
    const ShapeFit fit = FitShape(shape, Vec3(1, 1.5f, 1), 0);
    size_t finer = SIZE_MAX;
    for (int detail = 0; detail < kDetailLevels; ++detail) {
      SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(shape) << " detail " << detail);
      const ShapeGeometry geometry = MakeShape(AtDetail(fit.key, detail));
      EXPECT_LT(geometry.indices.size(), finer);
      finer = geometry.indices.size();
      float gap = 0;
      for (size_t i = 0; i < geometry.indices.size(); i += 3) {
        const ShapeVertex& a = geometry.vertices[geometry.indices[i]];
        const ShapeVertex& b = geometry.vertices[geometry.indices[i + 1]];
        const ShapeVertex& c = geometry.vertices[geometry.indices[i + 2]];
        const Vec3 pa = Placed(a, fit.stretch), pb = Placed(b, fit.stretch), pc = Placed(c, fit.stretch);
        const Vec3 face = Cross(pb - pa, pc - pa);
        ASSERT_GT(Length(face), 1e-6f);
        EXPECT_GT(Dot(face, a.normal + b.normal + c.normal), 0);
        if (shape == Shape::Sphere) gap = std::max(gap, 1 - 2 * std::abs(Dot(Normalized(face), pa)));
      }
      if (shape != Shape::Sphere) continue;
      for (const ShapeVertex& vertex : geometry.vertices) EXPECT_NEAR(Length(vertex.position), 0.5f, 1e-5f);
      EXPECT_LT(gap, (std::array{0.02f, 0.03f, 0.07f, 0.21f, 0.43f}[static_cast<size_t>(detail)]));
    }
  }
}

}  // namespace
}  // namespace engine
