#include "framework/services/update_services.h"

#include "framework/services/service_locator.h"

namespace framework {

void UpdateLocalService::UpdateLocal() {
  updatables.Apply();
  for (size_t i = 0; i < updatables.Size(); ++i) {
    IUpdatable* updatable = updatables.At(i);
    if (updatable && updatable->IsAlive()) updatable->UpdateLocal();
  }
}

void FixUpdateLocalService::FixedUpdateLocal() {
  fixUpdatables.Apply();
  for (size_t i = 0; i < fixUpdatables.Size(); ++i) {
    IFixUpdatable* updatable = fixUpdatables.At(i);
    if (updatable && updatable->IsAlive()) updatable->FixedUpdateLocal();
  }
}

void CooldownTimerService::UpdateLocal() {
  cooldowns.Apply([](ICoolDownable& timer) { timer.Dispose(); });
  for (size_t i = 0; i < cooldowns.Size(); ++i) {
    ICoolDownable* timer = cooldowns.At(i);
    if (!timer || timer->IsPaused()) continue;
    if (timer->CurrentTime() > 0) {
      timer->ChangeCooldown(-Time::Delta());
    } else {
      timer->EndCooldown();
      timer->Dispose();
      UnRegisterObject(*timer);
    }
  }
}

void UpdateLocalServiceMonoComponent::Init() {
  updateLocalService = std::make_shared<UpdateLocalService>();
  ServiceLocator::SetService<IUpdateService>(updateLocalService);
  isInitialized = true;
}

void UpdateLocalServiceMonoComponent::OnUpdate() {
  if (updateLocalService) updateLocalService->UpdateLocal();
}

}  // namespace framework
