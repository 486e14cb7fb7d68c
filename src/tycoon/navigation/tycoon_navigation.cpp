/*
 * Chooses a goal for the guide line and redraws the line towards it each frame. Choosing runs as a
 * task, since the object list may not be loaded yet, and it leaves either an object or a store
 * plate as the target. Unlock and wallet events start a new choice only when the present goal may
 * no longer fit.
 */
#include "tycoon/navigation/tycoon_navigation.h"

namespace tycoon {

void TycoonNavigationSystem::OnCreate() {
  navigationActive->OnValueChanged.AddListener(this, &TycoonNavigationSystem::OnNavigationStatusChanged);
  walletVar->OnValueChanged.AddListener(this, &TycoonNavigationSystem::OnWalletValueChanged);
  playerVar->OnValueChanged.AddListener(this, &TycoonNavigationSystem::OnPlayerChanged);
  // The player is read before the navigation state, because switching on starts a choice that
  // needs the player's position.
  OnPlayerChanged();
  OnNavigationStatusChanged();
}

void TycoonNavigationSystem::OnPlayerChanged() { currentPlayer = playerVar->Value(); }

void TycoonNavigationSystem::OnNavigationStatusChanged() {
  isActive = navigationActive->Value();
  if (isActive) {
    FindTarget();
    lineRenderer->SetEnabled(true);
    return;
  }
  lineRenderer->SetEnabled(false);
  // While navigation is off the target's unlock is not followed; switching on again chooses
  // afresh.
  if (targetObject) targetObject->OnUnlock.RemoveListener(this, &TycoonNavigationSystem::OnTargetObjectUnlocked);
}

void TycoonNavigationSystem::FindTarget() { Run(Choose()); }

// Detaches from the former target before attaching to the new one, so choosing the same object
// twice leaves a single listener. An object without an unlock plate gives no end point, and
// OnUpdate then leaves the line alone.
void TycoonNavigationSystem::Aim(TycoonObject& object) {
  storageTarget = false;
  if (targetObject) targetObject->OnUnlock.RemoveListener(this, &TycoonNavigationSystem::OnTargetObjectUnlocked);
  targetObject = &object;
  targetTransform = object.UnlockButton() ? &object.UnlockButton()->Self() : nullptr;
  object.OnUnlock.AddListener(this, &TycoonNavigationSystem::OnTargetObjectUnlocked);
}

// Rewarded objects come first and are judged by distance alone, without waiting for the list to
// load. Only when none qualifies does the choice go on to prices and then to stores.
Task TycoonNavigationSystem::Choose() {
  if (showRewardObjects->Value() && currentPlayer) {
    TycoonObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Ref<TycoonObject>& object : objectList->List()) {
      if (!object || !object->IsRewarded() || !object->UnlockButton()) continue;
      const float distance = glm::distance(object->UnlockButton()->Self().Position(), currentPlayer->Position());
      if (distance <= best) best = distance, nearest = object.Get();
    }
    if (nearest) {
      Aim(*nearest);
      co_return;
    }
  }
  co_await Until([this] { return objectList->IsLoaded(); });
  int64_t minCost = std::numeric_limits<int64_t>::max();
  TycoonObject* cheapest = nullptr;
  for (const Ref<TycoonObject>& object : objectList->List()) {
    // Equal prices are skipped, so the first of them stays chosen: prices 300, 100 and 100 select
    // the second object.
    if (!object || object->IsRewarded() || !object->CanBeUnlocked() || object->UnlockPrice() >= minCost) continue;
    minCost = object->UnlockPrice();
    cheapest = object.Get();
  }
  if (cheapest && walletVar->Value() >= minCost) {
    Aim(*cheapest);
    co_return;
  }
  // Kept for OnWalletValueChanged, which compares the wallet with it while the line points at a
  // store. With no object to buy it stays at the largest int64_t.
  cachedMinCost = minCost;
  SceneObject* player = playerVar->Value().Get();
  SceneObject* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const Ref<TycoonWalletStorage>& store : storageList->list) {
    if (!store || !player) continue;
    SceneObject& plate = store->Button().Self();
    const float distance = glm::distance(plate.Position(), player->Position());
    if (distance <= best) best = distance, nearest = &plate;
  }
  targetTransform = nearest;
  storageTarget = true;
}

// Chooses again here only if the wallet still covers the price of the object just unlocked. At
// price 100, a wallet of 150 does so; one of 40 does not, as a drop below the price is the wallet
// handler's case.
void TycoonNavigationSystem::OnTargetObjectUnlocked() {
  if (!isActive || !targetObject) return;
  targetObject->OnUnlock.RemoveListener(this, &TycoonNavigationSystem::OnTargetObjectUnlocked);
  if (walletVar->Value() >= targetObject->UnlockPrice()) FindTarget();
}

// Handles both directions: falling below the target's price, and reaching the cheapest price while
// a store is the goal. With a cached price of 100, a rise from 60 to 120 moves the line from the
// store to the object.
void TycoonNavigationSystem::OnWalletValueChanged() {
  if (!isActive) return;
  if (targetObject && walletVar->Value() < targetObject->UnlockPrice()) FindTarget();
  if (storageTarget && walletVar->Value() >= cachedMinCost) FindTarget();
}

void TycoonNavigationSystem::OnUpdate() {
  if (!isActive || !targetTransform || !currentPlayer) return;
  // Both ends are rebuilt each frame, so the line follows a moving player or target.
  lineRenderer->points = {currentPlayer->Position() + playerOffset, targetTransform->Position() + targetOffset};
}

}  // namespace tycoon
