/*
 * Runs the ticks of the frame, physics and cooldown registries, and the component that drives the
 * frame one. A tick applies its queues first and then walks the list by index, passing over
 * entries whose object is gone. Init must run before the component's updates have any effect.
 */
#include "framework/services/update_services.h"

#include "framework/services/service_locator.h"

namespace framework {

void UpdateLocalService::UpdateLocal() {
  detail::ApplyQueues(updatables, addUpdatables, removeUpdatables);
  for (size_t i = 0; i < updatables.size(); ++i) {
    IUpdatable* updatable = detail::At(updatables, i);
    if (updatable && updatable->IsAlive()) updatable->UpdateLocal();
  }
}

void FixUpdateLocalService::FixedUpdateLocal() {
  detail::ApplyQueues(fixUpdatables, addFixUpdatables, removeFixUpdatables);
  for (size_t i = 0; i < fixUpdatables.size(); ++i) {
    IFixUpdatable* updatable = detail::At(fixUpdatables, i);
    if (updatable && updatable->IsAlive()) updatable->FixedUpdateLocal();
  }
}

void CooldownTimerService::UpdateLocal() {
  detail::ApplyQueues(cooldowns, addCooldowns, removeCooldowns, [](ICoolDownable& timer) { timer.Dispose(); });
  for (size_t i = 0; i < cooldowns.size(); ++i) {
    ICoolDownable* timer = detail::At(cooldowns, i);
    if (!timer || timer->IsPaused()) continue;
    // A timer at 0.5 with frames of 0.3 goes to 0.2, then to -0.1, and ends in the third tick.
    if (timer->CurrentTime() > 0) {
      timer->ChangeCooldown(-Time::Delta());
    } else {
      timer->EndCooldown();
      timer->Dispose();
      // This only queues the removal; applying it next tick disposes the timer again, so Dispose
      // must bear a second call.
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
