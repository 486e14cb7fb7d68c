#pragma once

// Passes its object's contact and trigger events on to listeners, so that a controller elsewhere hears what touches
// this object. A listener subscribes with an owner and ends with it.

#include "framework/layer.h"

namespace framework {

class CollisionProvider final : public Component {
 public:
  Event<const Collision&> CollisionEnter;
  Event<const Collision&> CollisionExit;
  /// The other collider; its object is `Self()` of it once physics is merged in.
  Event<Collider&> TriggerEnter;
  Event<Collider&> TriggerExit;

 private:
  void OnCollisionEnter(const Collision& collision) override { CollisionEnter.Invoke(collision); }
  void OnCollisionExit(const Collision& collision) override { CollisionExit.Invoke(collision); }
  void OnTriggerEnter(Collider& other) override { TriggerEnter.Invoke(other); }
  void OnTriggerExit(Collider& other) override { TriggerExit.Invoke(other); }
};

/// Copies a template under `container` at each spawn point, in order, and destroys each copy `timeToDestroy` seconds
/// later.
class EffectSpawnerComponent final : public Component {
 public:
  static void Describe(Schema<EffectSpawnerComponent>& s) {
    s.Required("spawnParticleEffectTemplate", &EffectSpawnerComponent::spawnParticleEffectTemplate);
    s.Required("container", &EffectSpawnerComponent::container);
    s.Field("spawnPoints", &EffectSpawnerComponent::spawnPoints);
    s.Field("timeToDestroy", &EffectSpawnerComponent::timeToDestroy);
    s.Method("OnSpawn", &EffectSpawnerComponent::OnSpawn);
  }

  void OnSpawn() {
    for (const Ref<SceneObject>& point : spawnPoints) SpawnAt(point->Position());
  }
  /// One copy at that place, for a spawner whose effect goes where the spawned thing is.
  void SpawnAt(Vec3 position) {
    SceneObject& effect = spawnParticleEffectTemplate->Instantiate(container.Get());
    effect.SetPosition(position);
    effect.DestroyAfter(timeToDestroy);
  }

  Ref<Template> spawnParticleEffectTemplate;
  Ref<SceneObject> container;
  std::vector<Ref<SceneObject>> spawnPoints;
  float timeToDestroy = 0;  // seconds
};

}  // namespace framework
