/*
 * Builds or rearranges children straight in the scene: two commands make unlit cubes under a
 * parent, the other two move or recolour children that exist already. The stairs and the tower
 * both take their objects from MakeCube and their colours from HueColor. Neither removes earlier
 * cubes, so a second run adds a second set.
 */
#include "world/authoring/scenery_tools.h"

#include "engine/core/random.h"

namespace world {

namespace {

SceneObject& MakeCube(std::string name, SceneObject& parent, Vec3 position, Vec3 size, Color color) {
  SceneObject& cube = Scene::Current().Create(std::move(name), &parent);
  cube.SetPosition(position);
  Mesh& mesh = cube.Add<Mesh>();
  mesh.shape = Shape::Box;
  mesh.size = size;
  mesh.color = color;
  mesh.unlit = true;
  return cube;
}

}  // namespace

Color HueColor(float hue) {
  // Whole turns drop out and the rest picks one of six sectors: hue 1.25 becomes 0.25, h is 1.5,
  // and case 1 gives (0.5, 1, 0).
  const float h = (hue - std::floor(hue)) * 6;
  const float rising = h - std::floor(h), falling = 1 - rising;
  switch (static_cast<int>(h)) {
    case 0:
      return Color{1, rising, 0, 1};
    case 1:
      return Color{falling, 1, 0, 1};
    case 2:
      return Color{0, 1, rising, 1};
    case 3:
      return Color{0, falling, 1, 1};
    case 4:
      return Color{rising, 0, 1, 1};
    default:
      return Color{1, 0, falling, 1};
  }
}

void GridArranger::ArrangeGrid() {
  // At least one, since perRow divides below; with 5 columns child 7 lands in column 2 of row 1.
  const int perRow = std::max(columns, 1);
  const std::vector<SceneObject*> children = Self().Children();
  for (size_t i = 0; i < children.size(); ++i) {
    SceneObject& child = *children[i];
    const int column = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
    child.SetLocalPosition(Vec3(static_cast<float>(column) * spacingX * child.LocalScale().x, 0,
                                static_cast<float>(row) * spacingZ * child.LocalScale().z));
  }
}

void GridArranger::ApplyMaterial() {
  if (!targetColor) {
    LogWarning("GridArranger: no target colour is set on {}", Self().Path());
    return;
  }
  for (SceneObject* child : Self().Children()) {
    for (Mesh* mesh : child->GetAllInChildren<Mesh>(true)) {
      mesh->color = *targetColor;
      ++mesh->version;
    }
  }
}

void RainbowStaircase::CreateStairs() {
  for (int i = 0; i < steps; ++i) {
    const float step = static_cast<float>(i);
    // With the defaults step 3 sits at y 1.8 and z 3 with hue 0.3; the last hue is 0.9, short of
    // coming back to red.
    const Vec3 local(0, (stepHeight + stepSpacing) * step, stepDepth * step);
    MakeCube(fmt::format("Step_{}", i), Self(), Self().TransformPoint(local), Vec3(stepWidth, stepHeight, stepDepth),
             HueColor(step / static_cast<float>(steps)));
  }
}

void TowerGenerator::GenerateTower() {
  SceneObject& parent = Container ? *Container : Self();
  const float top = cubeSize * towerHeight;
  for (int i = 0; i < cubeCount; ++i) {
    const float x = Random().Range(-cubeSize, cubeSize), z = Random().Range(-cubeSize, cubeSize);
    const float y = Random().Range(0.0f, top);
    // A top of 0 or less would make the division meaningless, so those cubes are all red.
    MakeCube(fmt::format("Cube_{}", i), parent, parent.TransformPoint(Vec3(x, y, z)), Vec3(cubeSize),
             HueColor(top > 0 ? y / top : 0));
  }
}

void AddAuthoringTypes(TypeList& types) { types.Add<GridArranger, RainbowStaircase, TowerGenerator>(); }

}  // namespace world
