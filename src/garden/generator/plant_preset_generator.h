#pragma once

// An authoring tool that dresses the world around the garden: it scatters plants with fruits on their branches over
// two box zones. The copies are decoration: their plant view and tap receiver are switched off, so they neither grow
// nor take taps. The same seed and settings always give the same layout. `author run` runs Generate and prints the
// tool with what it made, which the shipped scene keeps; each copy is named after its template and its place in the
// list of what was made, so that references to it stay unambiguous.

#include "garden/layer.h"

namespace garden {

/// A box relative to the tool: its centre and full size.
struct PresetZone {
  static void Describe(Schema<PresetZone>& s) {
    s.Field("center", &PresetZone::center);
    s.Field("size", &PresetZone::size);
  }
  Vec3 center{0};
  Vec3 size{10};
};

struct PlantData {
  static void Describe(Schema<PlantData>& s) {
    s.Field("plantTemplate", &PlantData::plantTemplate);
    s.Field("fruitTemplate", &PlantData::fruitTemplate);
  }
  Ref<Template> plantTemplate, fruitTemplate;
};

class PlantPresetGenerator final : public Component {
 public:
  static void Describe(Schema<PlantPresetGenerator>& s) {
    s.Field("zone1", &PlantPresetGenerator::zone1);
    s.Field("zone2", &PlantPresetGenerator::zone2);
    s.Field("plantDatas", &PlantPresetGenerator::plantDatas);
    s.Field("seed", &PlantPresetGenerator::seed);
    s.Field("minCount", &PlantPresetGenerator::minCount);
    s.Field("maxCount", &PlantPresetGenerator::maxCount);
    s.Field("scaleMin", &PlantPresetGenerator::scaleMin);
    s.Field("scaleMax", &PlantPresetGenerator::scaleMax);
    s.Field("rotMin", &PlantPresetGenerator::rotMin);
    s.Field("rotMax", &PlantPresetGenerator::rotMax);
    s.Field("spawned", &PlantPresetGenerator::spawned);
    s.Command("Generate", &PlantPresetGenerator::Generate);
    s.Command("Clear", &PlantPresetGenerator::Clear);
  }

  /// Clears, reseeds the engine's random source, and fills zone 1, then zone 2.
  void Generate();
  /// Destroys what the last generation made, last first.
  void Clear();
  [[nodiscard]] const std::vector<Ref<SceneObject>>& Spawned() const { return spawned; }

  PresetZone zone1, zone2;
  std::vector<PlantData> plantDatas;
  int32_t seed = 0;
  int32_t minCount = 5, maxCount = 10;
  /// Only x is used: the range of the uniform scale.
  Vec3 scaleMin{1}, scaleMax{1};
  /// Degrees per axis.
  Vec3 rotMin{0}, rotMax{0};

 private:
  void GenerateIn(const PresetZone& zone);
  [[nodiscard]] Quat RandomRotation() const;

  std::vector<Ref<SceneObject>> spawned;
};

}  // namespace garden
