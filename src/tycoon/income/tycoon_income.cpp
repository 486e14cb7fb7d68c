/*
 * Moves money and gems through shared variables: a timed tick fills the store, and a collect plate
 * or auto-collect empties it into the wallet. The store displays follow those variables through
 * change listeners, so the payer and the displays do not call each other. Visible stores enter a
 * shared list, which the start-position code searches to record the nearest one and to place the
 * player there at the next launch. Rewarded advertisements run as a request followed by one
 * closing step that drops the listeners and settles the result.
 */
#include "tycoon/income/tycoon_income.h"

#include "engine/core/time.h"
#include "framework/analytics/analytics_service.h"
#include "framework/helpers/number_text.h"
#include "framework/services/service_locator.h"
#include "monetization/ads/ads_service.h"

namespace tycoon {

namespace {

// Looked up at each use and null when no service is found, so callers test the pointer before
// sending an event.
AnalyticsService* Analytics() { return ServiceLocator::Find<AnalyticsService>(); }

}  // namespace

// The two countdowns are independent. Each restarts from its full cooldown without carrying the
// overshoot, so one long frame pays at most once per countdown.
void TycoonManager::OnUpdate() {
  gemsTimer -= Time::Delta();
  if (gemsTimer <= 0) {
    gemsTimer = gemsGenerationCooldown;
    PayGems();
  }
  timer -= Time::Delta();
  if (timer > 0) return;
  const double factor = multiplier ? multiplier->Value() : 1.0;
  // A missing multiplier counts as 1. Income 10 at multiplier 1.5 adds 15.
  const auto add = Truncate<int64_t>(static_cast<double>(incomeVar->Value()) * factor);
  // Waits, without restarting the timer, until a tick would leave something in the store.
  const int64_t stored = SaturatingAdd(storageVar->Value(), add);
  if (stored <= 0) return;
  // The store is written before the auto-collect test, so money left from earlier ticks is swept
  // up as well. With wallet 100, store 20 and a tick of 5, the store becomes 25, the wallet 125,
  // and the store then returns to 0.
  storageVar->SetValue(stored);
  if (isAutoCollect && isAutoCollect->Value()) {
    walletVar->SetValue(SaturatingAdd(walletVar->Value(), storageVar->Value()));
    storageVar->SetValue(0);
  }
  timer = incomeGenerationCooldown;
}

void TycoonManager::PayGems() {
  // The caller has already restarted the gems countdown, so gems income gained after an empty
  // period is first paid at the end of a running period, not at once.
  if (!gemsVar || !gemsIncome || gemsIncome->Value() <= 0) return;
  const int amount = gemsIncome->Value();
  gemsVar->SetValue(SaturatingAdd(gemsVar->Value(), amount));
  if (AnalyticsService* analytics = Analytics()) {
    analytics->NewResourceEvent(ResourceFlowType::Source, "GEMS", static_cast<float>(amount), "TYCOON", "GemsIncome");
  }
  if (showReceiveItemAnimationEventChannel) showReceiveItemAnimationEventChannel->Invoke({kGemItemId, amount});
}

void TycoonStorageButton::OnTriggerEnter(Collider& other) {
  if (other.Self().HasTag(TycoonButton::playerTag)) OnPlayerEntered.Invoke();
}

// A store whose object is already unlocked goes straight to Init. Otherwise it hides its visual
// and plate and waits for either unlock event, both of which lead to the same Init.
void TycoonWalletStorage::OnCreate() {
  RefreshIncome();
  if (linkedTycoonObject->IsUnlocked()) {
    Init();
    return;
  }
  if (visual) visual->SetActive(false);
  button->Self().SetActive(false);
  linkedTycoonObject->OnUnlock.AddListener(this, &TycoonWalletStorage::Init);
  linkedTycoonObject->OnSilentUnlock.AddListener(this, &TycoonWalletStorage::Init);
}

void TycoonWalletStorage::Init() {
  // Keeps the list entry and the listeners single even if Init is called again.
  if (shown) return;
  shown = true;
  storageList->list.emplace_back(this);
  if (visual) visual->SetActive(true);
  button->Self().SetActive(true);
  button->OnPlayerEntered.AddListener(this, &TycoonWalletStorage::TycoonStorageButton_OnPlayerEntered);
  linkedTycoonObject->OnUnlock.RemoveListener(this, &TycoonWalletStorage::Init);
  linkedTycoonObject->OnSilentUnlock.RemoveListener(this, &TycoonWalletStorage::Init);
  storageVar->OnValueChanged.AddListener(this, &TycoonWalletStorage::RefreshBalance);
  incomeVar->OnValueChanged.AddListener(this, &TycoonWalletStorage::RefreshIncome);
  // The listeners report later changes only, so the current values are drawn here once.
  RefreshBalance();
  RefreshIncome();
}

void TycoonWalletStorage::RefreshBalance() {
  if (balanceMesh) balanceMesh->text = TycoonUtils::RoundLong(storageVar->Value());
}

void TycoonWalletStorage::RefreshIncome() {
  if (incomeMesh) incomeMesh->text = "<sprite=1>+" + TycoonUtils::RoundLong(incomeVar->Value());
}

// The stored amount is read once, before anything is written, so the icons and the wallet work
// from the same number. The collected reaction and the analytics event are raised even when there
// was nothing to move.
void TycoonWalletStorage::TycoonStorageButton_OnPlayerEntered() {
  const int64_t stored = storageVar->Value();
  // Tests the sum, not the store alone: wallet 50 with an empty store still saves but shows no
  // icons, while 0 and 0 skips both.
  if (SaturatingAdd(walletVar->Value(), stored) > 0) {
    if (showReceiveItemAnimationEventChannel && stored > 0) {
      // Only the icon event takes a narrowed amount; the wallet below receives the full 64-bit
      // value.
      showReceiveItemAnimationEventChannel->Invoke({kGoldItemId, static_cast<int>(static_cast<uint32_t>(stored))});
    }
    walletVar->SetValue(SaturatingAdd(walletVar->Value(), stored));
    storageVar->SetValue(0);
    // Saving comes after both writes, so the document holds the money in the wallet and not in the
    // store as well.
    SaveSystem::Instance().Save();
  }
  OnMoneyCollected.Invoke();
  if (AnalyticsService* analytics = Analytics()) analytics->NewDesignEvent("Action:CollectMoney");
}

void TycoonSaver::OnStart() {
  tutorialCompleted->OnValueChanged.AddListener(this, &TycoonSaver::OnTutorialChanged);
  // Called directly so that a tutorial already completed at start also causes a save.
  OnTutorialChanged();
  saveTimer = saveCooldown;
}

void TycoonSaver::OnTutorialChanged() {
  if (tutorialCompleted->Value()) Save();
}

void TycoonSaver::OnUpdate() {
  saveTimer -= Time::Delta();
  if (saveTimer > 0) return;
  Save();
  saveTimer = saveCooldown;
}

// Copies the rotation of the first camera in the list rather than aiming at its position. With no
// camera the object keeps its rotation.
void BillboardText::OnLateUpdate() {
  for (const Camera* camera : RenderWorld::Current().cameras) {
    Self().SetRotation(camera->Self().Rotation());
    return;
  }
}

TycoonRewardManager* TycoonRewardManager::Instance() { return InstanceOf<TycoonRewardManager>().Get(); }

void TycoonRewardManager::OnCreate() {
  InstanceOf<TycoonRewardManager>() = Ref<TycoonRewardManager>(this);
  timer = rewardAdCooldown->Value();
  rewardAdAvailable->SetValue(true);
}

// Counts only while no advertisement is available, and in unscaled time, so slowing or stopping
// game time does not lengthen the wait.
void TycoonRewardManager::OnUpdate() {
  if (rewardAdAvailable->Value()) return;
  timer -= Time::UnscaledDelta();
  if (timer <= 0) rewardAdAvailable->SetValue(true);
}

void TycoonRewardManager::RewardRequest(const Ref<TycoonObject>& object) {
  auto* service = ServiceLocator::Find<monetization::IAdsService>();
  if (!object || !service) return;
  DebugDispatcher::Log("Request " + object->Name());
  tycoonObject = object;
  // Cleared for each request, so that a completion from an earlier advertisement cannot turn an
  // early close into a success.
  completed = false;
  if (AnalyticsService* analytics = Analytics()) {
    analytics->NewAdEvent(AdAction::Request, AdType::Rewarded, sdkName, object->ID());
  }
  // The listeners go in before ShowAd, so a result raised during that call is still heard.
  service->RewardedAdCompleted.AddListener(this, &TycoonRewardManager::OnCompleted);
  service->RewardedAdClosed.AddListener(this, &TycoonRewardManager::OnClosed);
  service->RewardedAdFailedToShow.AddListener(this, &TycoonRewardManager::OnFailed);
  service->ShowAd(AdType::Rewarded);
}

// Completion alone only sets a flag; the unlock waits for the close event, which passes that flag
// here, while a failure passes false. Only success starts the cooldown, so after a failure the
// player may ask again at once.
void TycoonRewardManager::Ads_OnRewardedClose(bool success) {
  DebugDispatcher::Log(fmt::format("Rewarded End {}", success));
  if (auto* service = ServiceLocator::Find<monetization::IAdsService>()) {
    service->RewardedAdCompleted.RemoveListeners(this);
    service->RewardedAdClosed.RemoveListeners(this);
    service->RewardedAdFailedToShow.RemoveListeners(this);
  }
  AnalyticsService* analytics = Analytics();
  const std::string placement = tycoonObject ? tycoonObject->ID() : std::string();
  if (success) {
    if (analytics) analytics->NewAdEvent(AdAction::Show, AdType::Rewarded, sdkName, placement);
    if (tycoonObject) tycoonObject->Unlock();
    timer = rewardAdCooldown->Value();
    rewardAdAvailable->SetValue(false);
  } else if (analytics) {
    analytics->NewAdEvent(AdAction::FailedShow, AdType::Rewarded, sdkName, placement);
  }
  tycoonObject = nullptr;
}

// Without a saved identifier, or when no listed store matches it, the player stays where the scene
// put them. A store without its own spawn placement uses its collect plate, and the height offset
// is added in both cases.
void PlayerStartPositionManager::OnStart() {
  std::string savedId;
  if (!SaveSystem::Instance().TryGetString(NearestWalletStorageSaveKey, savedId)) return;
  for (const Ref<TycoonWalletStorage>& store : storageListSO->list) {
    if (!store || !store->LinkedObject() || store->LinkedObject()->ID() != savedId) continue;
    const SceneObject& spawn = store->PlayerSpawnPlacement() ? *store->PlayerSpawnPlacement() : store->Button().Self();
    playerController->SetPosition(spawn.Position() + Vec3(0, spawnHeightOffset, 0));
    return;
  }
}

void PlayerStartPositionManager::OnUpdate() {
  timer += Time::Delta();
  if (timer < timeBetweenSavings) return;
  SaveNearest();
  timer = 0;
}

// Stores the identifier of the linked object, which OnStart compares at the next launch. This sets
// the value without calling Save itself. With no usable store in the list the earlier value stays,
// and at equal distances the store listed first wins.
void PlayerStartPositionManager::SaveNearest() {
  const TycoonWalletStorage* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  const Vec3 player = playerController->Position();
  for (const Ref<TycoonWalletStorage>& store : storageListSO->list) {
    if (!store || !store->LinkedObject()) continue;
    const float distance = glm::distance(store->Self().Position(), player);
    if (distance < best) best = distance, nearest = store.Get();
  }
  if (nearest) SaveSystem::Instance().SetString(NearestWalletStorageSaveKey, nearest->LinkedObject()->ID());
}

}  // namespace tycoon
