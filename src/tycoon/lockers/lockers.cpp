/*
 * Compares the number of unlocked objects with a threshold and removes a barrier once it is
 * reached. The zone lock polls the service each frame, while the lobby lock waits for its unlock
 * event and keeps its result through the model. Both fetch the service in OnCreate, before their
 * later steps use it.
 */
#include "tycoon/lockers/lockers.h"

#include "engine/tween/scene_tweens.h"
#include "framework/services/service_locator.h"

namespace tycoon {

void TycoonProgressZoneLockerController::OnCreate() {
  service = &ServiceLocator::Get<TycoonObjectsService>();
  if (lockVisualHolder) lockVisualHolder->SetActive(true);
  for (const Ref<SceneObject>& object : unlockingObjects) object->SetActive(false);
  // The count is still 0 here, so a threshold of 10 shows "0/10"; a threshold of 0 opens the zone
  // immediately.
  CheckUnlockTycoonObjectHandler();
}

void TycoonProgressZoneLockerController::OnUpdate() {
  // Work is done only when the count differs from the last one seen, which also picks up a
  // restored count. An opened zone stops polling.
  if (!isLocked || service->UnlockedObjects() == currentUnlockedTycoonObjects) return;
  currentUnlockedTycoonObjects = service->UnlockedObjects();
  CheckUnlockTycoonObjectHandler();
}

std::string TycoonProgressZoneLockerController::GetUnlockedObjectUIValue() const {
  return fmt::format("{}/{}", currentUnlockedTycoonObjects, countTycoonObjectForOpenZone);
}

void TycoonProgressZoneLockerController::CheckUnlockTycoonObjectHandler() {
  if (currentUnlockedTycoonObjects < countTycoonObjectForOpenZone) {
    if (unlockCountText) unlockCountText->text = GetUnlockedObjectUIValue();
    return;
  }
  // Nothing here sets this back to true, so the zone stays open for the rest of the run.
  isLocked = false;
  if (lockVisualHolder) lockVisualHolder->SetActive(false);
  if (boundsCollider) boundsCollider->SetEnabled(false);
  LogInfo("Identifeir Zone{}", identifierZone);
  for (const Ref<SceneObject>& object : unlockingObjects) object->SetActive(true);
}

void LobbyLockerController::OnCreate() { service = &ServiceLocator::Get<TycoonObjectsService>(); }

void LobbyLockerController::OnStart() {
  // Init must come first, because it loads the state tested next. A lobby already open loses its
  // body without the animation and needs no listener.
  model->Init();
  if (model->IsUnlocked()) {
    view->Body->Destroy();
  } else {
    service->OnUnlockObject.AddListener(this, &LobbyLockerController::UnlockObjectHandler);
  }
  Refresh();
}

// With a threshold of 10, a count of 9 only redraws the text and a count of 10 opens the lobby and
// ends the listening.
void LobbyLockerController::UnlockObjectHandler() {
  if (service->UnlockedObjects() < model->ObjectsToUnlock()) {
    Refresh();
    return;
  }
  OpenLobby();
  service->OnUnlockObject.RemoveListener(this, &LobbyLockerController::UnlockObjectHandler);
}

void LobbyLockerController::OpenLobby() {
  DebugDispatcher::Log("Open Lobby");
  // The state is recorded before the one-second shrink, so it does not depend on the animation
  // finishing.
  model->Unlock();
  Ref<SceneObject> body = view->Body;
  if (body) {
    // The callback holds its own reference and tests it again, since the body may be gone by the
    // time the tween ends.
    ScaleTo(*body, Vec3(0), 1).SetEase(Ease::InOutBack).OnComplete([body] {
      if (body) body->Destroy();
    });
  }
  Refresh();
}

std::string LobbyLockerController::GetLobbyDescription() const {
  const LobbyModel& m = *model;
  if (m.IsUnlocked()) {
    return fmt::format("{}: {} \n {}: {}", m.LobbyTerm.Text(), m.NameLobbyTerm.Text(), m.BelongsTerm.Text(),
                       m.PlayerNameTerm.Text());
  }
  return fmt::format("{}: {} \n {}: - \n {}: {} / {}", m.LobbyTerm.Text(), m.NameLobbyTerm.Text(), m.BelongsTerm.Text(),
                     m.UnlockTerm.Text(), service ? service->UnlockedObjects() : 0, m.ObjectsToUnlock());
}

}  // namespace tycoon
