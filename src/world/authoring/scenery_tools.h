#pragma once

// Scenery tools that build or arrange objects while a scene is authored. They do nothing while the game runs; their
// commands are run with `author run`, and the objects they leave are printed as content to be kept in the scene.

#include "engine/render/render.h"
#include "world/layer.h"

namespace world {

/// Lays its children out on a grid of `columns` columns, each step scaled by the child's own local x and z scale,
/// and paints every mesh under them.
class GridArranger final : public Component {
 public:
  static void Describe(Schema<GridArranger>& s) {
    s.Field("columns", &GridArranger::columns);
    s.Field("spacingX", &GridArranger::spacingX);
    s.Field("spacingZ", &GridArranger::spacingZ);
    s.Field("targetColor", &GridArranger::targetColor);
    s.Command("ArrangeGrid", &GridArranger::ArrangeGrid);
    s.Command("ApplyMaterial", &GridArranger::ApplyMaterial);
  }

  void ArrangeGrid();
  /// Warns "GridArranger: ..." and changes nothing when no colour is set.
  void ApplyMaterial();

  int columns = 5;
  float spacingX = 1, spacingZ = 1;
  std::optional<Color> targetColor;
};

/// Builds `steps` unlit cubes rising in a staircase, each one hue further round the colour wheel.
class RainbowStaircase final : public Component {
 public:
  static void Describe(Schema<RainbowStaircase>& s) {
    s.Field("steps", &RainbowStaircase::steps);
    s.Field("stepWidth", &RainbowStaircase::stepWidth);
    s.Field("stepHeight", &RainbowStaircase::stepHeight);
    s.Field("stepDepth", &RainbowStaircase::stepDepth);
    s.Field("stepSpacing", &RainbowStaircase::stepSpacing);
    s.Command("CreateStairs", &RainbowStaircase::CreateStairs);
  }

  void CreateStairs();

  int steps = 10;
  float stepWidth = 2, stepHeight = 0.5f, stepDepth = 1, stepSpacing = 0.1f;
};

/// Scatters cubes in a column, coloured by their height.
class TowerGenerator final : public Component {
 public:
  static void Describe(Schema<TowerGenerator>& s) {
    s.Field("Container", &TowerGenerator::Container);
    s.Field("towerHeight", &TowerGenerator::towerHeight);
    s.Field("cubeCount", &TowerGenerator::cubeCount);
    s.Field("cubeSize", &TowerGenerator::cubeSize);
    s.Command("GenerateTower", &TowerGenerator::GenerateTower);
  }

  /// Under Container, or under the generator itself when none is set.
  void GenerateTower();

  Ref<SceneObject> Container;
  float towerHeight = 10;
  int cubeCount = 50;
  float cubeSize = 1;
};

/// A hue in [0, 1) at full saturation and value.
[[nodiscard]] Color HueColor(float hue);

void AddAuthoringTypes(TypeList& types);

}  // namespace world
