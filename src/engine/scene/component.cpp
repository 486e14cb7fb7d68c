/*
 * Derives a component's running state from its own flag and its object's activity, calling the
 * hooks only on a change; nothing is enabled before it has been created.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace engine {

void Component::SetEnabled(bool enable) {
  if (enabled == enable) return;
  enabled = enable;
  UpdateEnabled();
}

void Component::CreateIfDue() {
  if (created || !self->IsActive()) return;
  // Set before the hook, so that OnCreate cannot be started again from within itself.
  created = true;
  Guarded([this] { OnCreate(); });
}

void Component::UpdateEnabled() {
  const bool wanted = created && enabled && self->IsActive();
  if (wanted == IsActiveAndEnabled()) return;
  if (wanted) {
    enabledLife = Lifetime::Begin();
    Scene::Current().Enlist(*this);
    Guarded([this] { OnEnable(); });
  } else {
    enabledLife.End();
    enabledLife = Lifetime();
    Guarded([this] { OnDisable(); });
  }
}

}  // namespace engine
