/*
 * Scatters plant copies over two zones by drawing random spots and rejecting those too close to
 * plants already placed. Every random value comes from the shared source that Generate reseeds, so
 * the number and order of the draws are part of the result: adding, removing or moving one changes
 * the layout that follows it.
 */
#include "garden/generator/plant_preset_generator.h"

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "garden/ecs/components.h"
#include "garden/scene/garden_controller.h"

namespace garden {

void PlantPresetGenerator::Generate() {
  Clear();
  // Going through uint32_t keeps a negative seed from being sign-extended: -1 becomes 4294967295.
  Random() = RandomSource(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
  GenerateIn(zone1);
  GenerateIn(zone2);
}

void PlantPresetGenerator::Clear() {
  // Backwards, so fruits go before the plant that is their parent. References that are already
  // empty are skipped.
  for (size_t i = spawned.size(); i-- > 0;) {
    if (SceneObject* object = spawned[i]) object->DestroyNow();
  }
  spawned.clear();
}

Quat PlantPresetGenerator::RandomRotation() const {
  // Three separate statements fix the order of the draws; as arguments of one call their order
  // would be unspecified.
  const float x = Random().Range(rotMin.x, rotMax.x);
  const float y = Random().Range(rotMin.y, rotMax.y);
  const float z = Random().Range(rotMin.z, rotMax.z);
  return Euler(Vec3(x, y, z));
}

void PlantPresetGenerator::GenerateIn(const PresetZone& zone) {
  // The upper bound is exclusive, hence the + 1: 5 and 10 give 5 to 10 plants.
  const int wanted = Random().Range(minCount, maxCount + 1);
  if (wanted < 1 || plantDatas.empty()) return;
  const Vec3 extents = zone.size * 0.5f;
  const Vec3 origin = Self().Position();
  std::vector<std::pair<Vec3, float>> placed;  // point and keep-away radius
  // A crowded zone may end up with fewer plants than wanted: for 5 wanted it stops after 50
  // attempts. Skipped entries and rejected spots use up attempts too.
  for (int attempt = 0; attempt < 10 * wanted && static_cast<int>(placed.size()) < wanted; ++attempt) {
    const PlantData& data = plantDatas[static_cast<size_t>(Random().Range(0, static_cast<int>(plantDatas.size())))];
    if (!data.plantTemplate || !data.fruitTemplate) continue;
    const float scale = Random().Range(scaleMin.x, scaleMax.x);
    // The plant's box collider sets its footprint; one without is skipped.
    SceneObject& plant = data.plantTemplate->Instantiate(&Self());
    const BoxCollider* box = plant.Get<BoxCollider>();
    if (!box) {
      plant.DestroyNow();
      continue;
    }
    const Vec3 half = box->size * 0.5f * scale;
    // The range shrinks by half the scaled box, so an unrotated plant stays inside the zone: a
    // zone 10 wide centred on 0 and a box 2 wide at scale 1 give -4 to 4.
    const float x = Random().Range(zone.center.x - extents.x + half.x, zone.center.x + extents.x - half.x);
    const float z = Random().Range(zone.center.z - extents.z + half.z, zone.center.z + extents.z - half.z);
    const Vec3 point = origin + Vec3(x, zone.center.y, z);
    const float radius = 2 * glm::length(half);
    bool tooNear = false;
    for (const auto& [other, keep] : placed) tooNear = tooNear || glm::distance(other, point) < radius;
    if (tooNear) {
      plant.DestroyNow();
      continue;
    }
    placed.emplace_back(point, radius);
    plant.SetPosition(point);
    plant.SetLocalScale(Vec3(scale));
    plant.SetLocalRotation(RandomRotation());
    // Named before it is added, so the number is the plant's own index in spawned.
    plant.SetName(fmt::format("{}_{}", plant.Name(), spawned.size()));
    spawned.emplace_back(&plant);
    if (PlantView* view = plant.Get<PlantView>(); view && !view->Branches().empty()) {
      for (const Ref<SceneObject>& branch : view->Branches()) {
        if (!branch) continue;
        SceneObject& fruit = data.fruitTemplate->Instantiate(branch->Position(), RandomRotation(), &plant);
        fruit.SetLocalScale(Vec3(Random().Range(scaleMin.x, scaleMax.x)));
        fruit.SetName(fmt::format("{}_{}", fruit.Name(), spawned.size()));
        spawned.emplace_back(&fruit);
      }
      view->SetEnabled(false);
      if (auto* listener = plant.Get<ClickPlantProtoActionListener>()) listener->SetEnabled(false);
    }
  }
}

}  // namespace garden
