#pragma once

// The guide line. While navigation is on, a line runs from the player to the next goal: a rewarded object's plate when
// rewarded objects are to be shown, else the plate of the cheapest money object once the wallet covers it, else the
// nearest money store, where the player collects towards it. The goal is chosen again when it is bought, when the
// wallet drops below its price, and when the wallet reaches the cheapest price while the line points at a store.

#include "tycoon/income/tycoon_income.h"

namespace tycoon {

class TycoonNavigationSystem final : public Component {
 public:
  static void Describe(Schema<TycoonNavigationSystem>& s) {
    s.Field("playerOffset", &TycoonNavigationSystem::playerOffset);
    s.Field("targetOffset", &TycoonNavigationSystem::targetOffset);
    s.Required("walletVar", &TycoonNavigationSystem::walletVar);
    s.Required("playerVar", &TycoonNavigationSystem::playerVar);
    s.Required("objectList", &TycoonNavigationSystem::objectList);
    s.Required("storageList", &TycoonNavigationSystem::storageList);
    s.Required("navigationActive", &TycoonNavigationSystem::navigationActive);
    s.Sibling("lineRenderer", &TycoonNavigationSystem::lineRenderer);
    s.Required("showRewardObjects", &TycoonNavigationSystem::showRewardObjects);
  }

  void OnNavigationStatusChanged();
  void FindTarget();
  void OnTargetObjectUnlocked();
  void OnWalletValueChanged();

  [[nodiscard]] SceneObject* Target() const { return targetTransform.Get(); }
  [[nodiscard]] bool IsStorageTarget() const { return storageTarget; }
  [[nodiscard]] int64_t CachedMinCost() const { return cachedMinCost; }

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void OnPlayerChanged();
  Task Choose();
  void Aim(TycoonObject& object);

  Vec3 playerOffset{0, 0.3f, 0}, targetOffset{0, 0.3f, 0};
  Ref<ObscuredLongVariable> walletVar;
  Ref<TransformVariable> playerVar;
  Ref<TycoonObjectListSO> objectList;
  Ref<TycoonStorageListSO> storageList;
  Ref<BoolVariable> navigationActive;
  Ref<LineRenderer> lineRenderer;
  Ref<BoolVariable> showRewardObjects;
  int64_t cachedMinCost = std::numeric_limits<int64_t>::max();
  bool storageTarget = false;
  bool isActive = false;
  Ref<TycoonObject> targetObject;
  Ref<SceneObject> targetTransform;
  Ref<SceneObject> currentPlayer;
};

}  // namespace tycoon
