#pragma once

// The base's money. Unlocked objects raise the income, a money amount per tick kept by the shared income counter. The
// manager adds income times the multiplier to the money store once per second of game time, so nothing is earned
// while paused or while the game is closed. It also pays the gems income of the unlocked rewarded objects into the
// player's gems once per `gemsGenerationCooldown` of game time, with its resource event and the gem icons flying to
// the HUD's counter; that too stops while paused and credits nothing for the time the game was closed. Money stores are
// collect points, each hidden until its object is unlocked; walking onto one moves the store into the wallet and saves.
// With auto-collect each tick goes straight to the wallet. The saver saves on a fixed period. The reward manager
// unlocks an object after a rewarded advertisement that was watched to its end; one closed early or failed counts as a
// failure, and it stops listening either way.

#include "tycoon/objects/tycoon_object.h"

namespace tycoon {

class TycoonWalletStorage;

/// The money stores that are visible, in the order in which they appeared; empty at every launch.
class TycoonStorageListSO final : public Asset {
 public:
  std::vector<Ref<TycoonWalletStorage>> list;

 protected:
  void OnEnable() override { list.clear(); }
};

/// Pays the income into the store once per `incomeGenerationCooldown` seconds of game time, and the gems income
/// into the gems once per `gemsGenerationCooldown`.
class TycoonManager final : public Component {
 public:
  static void Describe(Schema<TycoonManager>& s) {
    s.Field("incomeGenerationCooldown", &TycoonManager::incomeGenerationCooldown);
    s.Field("gemsGenerationCooldown", &TycoonManager::gemsGenerationCooldown);
    s.Required("walletVar", &TycoonManager::walletVar);
    s.Required("incomeVar", &TycoonManager::incomeVar);
    s.Required("storageVar", &TycoonManager::storageVar);
    s.Field("gemsVar", &TycoonManager::gemsVar);
    s.Field("gemsIncome", &TycoonManager::gemsIncome);
    s.Field("multiplier", &TycoonManager::multiplier);
    s.Field("isAutoCollect", &TycoonManager::isAutoCollect);
    s.Field("showReceiveItemAnimationEventChannel", &TycoonManager::showReceiveItemAnimationEventChannel);
  }

  static constexpr int kGemItemId = 73172885;

 private:
  void OnCreate() override { timer = incomeGenerationCooldown, gemsTimer = gemsGenerationCooldown; }
  void OnUpdate() override;
  void PayGems();

  float incomeGenerationCooldown = 1;
  float gemsGenerationCooldown = 60;  // seconds of game time
  Ref<ObscuredLongVariable> walletVar, incomeVar, storageVar;
  /// The player's gems, and the gems income of the unlocked rewarded objects.
  Ref<ObscuredIntVariable> gemsVar, gemsIncome;
  Ref<ObscuredDoubleVariable> multiplier;
  Ref<BoolVariable> isAutoCollect;
  Ref<ShowReceiveItemAnimationEventChannel> showReceiveItemAnimationEventChannel;
  float timer = 0, gemsTimer = 0;
};

/// The collect plate of a money store.
class TycoonStorageButton final : public Component {
 public:
  static void Describe(Schema<TycoonStorageButton>& s) {
    s.Field("OnPlayerEntered", &TycoonStorageButton::OnPlayerEntered);
  }

  Reactions<> OnPlayerEntered;

 private:
  void OnTriggerEnter(Collider& other) override;
};

/// A money store: shows the stored money and the income, and moves the store into the wallet when walked onto.
class TycoonWalletStorage final : public Component {
 public:
  static void Describe(Schema<TycoonWalletStorage>& s) {
    s.Field("OnMoneyCollected", &TycoonWalletStorage::OnMoneyCollected);
    s.Required("button", &TycoonWalletStorage::button);
    s.Required("walletVar", &TycoonWalletStorage::walletVar);
    s.Required("storageVar", &TycoonWalletStorage::storageVar);
    s.Required("incomeVar", &TycoonWalletStorage::incomeVar);
    s.Required("linkedTycoonObject", &TycoonWalletStorage::linkedTycoonObject);
    s.Field("balanceMesh", &TycoonWalletStorage::balanceMesh);
    s.Field("incomeMesh", &TycoonWalletStorage::incomeMesh);
    s.Field("visual", &TycoonWalletStorage::visual);
    s.Required("storageList", &TycoonWalletStorage::storageList);
    s.Field("showReceiveItemAnimationEventChannel", &TycoonWalletStorage::showReceiveItemAnimationEventChannel);
    s.Field("playerSpawnPlacement", &TycoonWalletStorage::playerSpawnPlacement);
  }

  void Init();
  void RefreshBalance();
  void RefreshIncome();
  void TycoonStorageButton_OnPlayerEntered();

  [[nodiscard]] TycoonObject* LinkedObject() const { return linkedTycoonObject.Get(); }
  [[nodiscard]] SceneObject* PlayerSpawnPlacement() const { return playerSpawnPlacement.Get(); }
  [[nodiscard]] TycoonStorageButton& Button() const { return *button; }

  Reactions<> OnMoneyCollected;
  static constexpr int kGoldItemId = 145585481;

 private:
  void OnCreate() override;

  Ref<TycoonStorageButton> button;
  Ref<ObscuredLongVariable> walletVar, storageVar, incomeVar;
  Ref<TycoonObject> linkedTycoonObject;
  Ref<WorldText> balanceMesh, incomeMesh;
  Ref<SceneObject> visual;
  Ref<TycoonStorageListSO> storageList;
  Ref<ShowReceiveItemAnimationEventChannel> showReceiveItemAnimationEventChannel;
  Ref<SceneObject> playerSpawnPlacement;
  bool shown = false;
};

/// Saves the document every `saveCooldown` seconds of game time, and when the tutorial completes.
class TycoonSaver final : public Component {
 public:
  static void Describe(Schema<TycoonSaver>& s) {
    s.Required("tutorialCompleted", &TycoonSaver::tutorialCompleted);
    s.Required("saveCooldown", &TycoonSaver::saveCooldown);
    s.Method("Save", &TycoonSaver::Save);
  }
  void Save() { SaveSystem::Instance().Save(); }

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnTutorialChanged();

  Ref<BoolVariable> tutorialCompleted;
  float saveCooldown = 30;
  float saveTimer = 0;
};

/// Turns its object to face the way the main camera looks, after every frame's updates.
class BillboardText final : public Component {
 private:
  void OnLateUpdate() override;
};

/// Unlocks an object, or restarts a booster's cooldown, after a rewarded advertisement shown through the service.
class TycoonRewardManager final : public Component {
 public:
  static void Describe(Schema<TycoonRewardManager>& s) {
    s.Required("rewardAdAvailable", &TycoonRewardManager::rewardAdAvailable);
    s.Required("rewardAdCooldown", &TycoonRewardManager::rewardAdCooldown);
    s.Method("RewardRequest", &TycoonRewardManager::RewardRequest);
  }

  static TycoonRewardManager* Instance();
  void RewardRequest(const Ref<TycoonObject>& object);

  std::string sdkName = "CAS";

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void OnCompleted() { completed = true; }
  void OnClosed() { Ads_OnRewardedClose(completed); }
  void OnFailed() { Ads_OnRewardedClose(false); }
  void Ads_OnRewardedClose(bool success);

  Ref<BoolVariable> rewardAdAvailable;
  Ref<FloatVariable> rewardAdCooldown;
  Ref<TycoonObject> tycoonObject;
  float timer = 0;
  bool completed = false;
};

/// Puts the player at the money store nearest to where the last run ended, and records the nearest store every
/// `timeBetweenSavings` seconds of game time.
class PlayerStartPositionManager final : public Component {
 public:
  static void Describe(Schema<PlayerStartPositionManager>& s) {
    s.Field("timeBetweenSavings", &PlayerStartPositionManager::timeBetweenSavings);
    s.Required("playerController", &PlayerStartPositionManager::playerController);
    s.Required("storageListSO", &PlayerStartPositionManager::storageListSO);
    s.Field("spawnHeightOffset", &PlayerStartPositionManager::spawnHeightOffset);
  }

  static constexpr std::string_view NearestWalletStorageSaveKey = "NearestWalletStorageSaveKey";

 private:
  void OnStart() override;
  void OnUpdate() override;
  void SaveNearest();

  float timeBetweenSavings = 5;
  Ref<SceneObject> playerController;
  Ref<TycoonStorageListSO> storageListSO;
  float spawnHeightOffset = 0.1f;
  float timer = 0;
};

}  // namespace tycoon
