#include "minigames/harvest/harvest_field.h"

#include "garden/scene/garden_controller.h"
#include "monetization/ads/inter_ads_manager.h"
#include "monetization/ads/rewarded_ads_manager.h"
#include "world/character/player_controller.h"

namespace minigames {

namespace {

constexpr int kGoldItemId = 145585481;

world::KelvanPlayerController* PlayerOf(Collider& other) {
  if (!garden::IsPlayer(other)) return nullptr;
  return other.Self().GetInParents<world::KelvanPlayerController>();
}

}  // namespace

HarvestItemConfig* HarvestItemCollection::GetItemById(int itemId) const {
  for (const Ref<HarvestItemConfig>& item : items)
    if (item && item->Id() == itemId) return item.Get();
  return nullptr;
}

void HarvestFieldItemsGrower::Clear() {
  for (const Ref<HarvestItemView>& item : items)
    if (item) item->Self().Destroy();
  items.clear();
}

void HarvestFieldItemsGrower::CreateItems(const Ref<Template>& itemTemplate) {
  std::vector<int> all(spawnPoints.size());
  std::iota(all.begin(), all.end(), 0);
  CreateItemsByIndex(itemTemplate, all);
}

void HarvestFieldItemsGrower::CreateItemsByIndex(const Ref<Template>& itemTemplate, std::span<const int> indices) {
  Clear();
  for (int index : indices) {
    if (index < 0 || index >= MaxCountItems()) continue;
    SceneObject& copy = itemTemplate->Instantiate(itemContainer.Get());
    copy.SetPosition(spawnPoints[index]->Position());
    HarvestItemView* view = copy.Get<HarvestItemView>();
    if (!view) view = &copy.Add<HarvestItemView>();
    view->Index = index;
    items.emplace_back(view);
  }
}

void HarvestFieldItemsGrower::GrowingScaleAnimation(float progress, Vec3 initial, Vec3 target) {
  const float p = std::clamp(progress, 0.0f, 1.0f);
  const Vec3 scale = initial + p * (target - initial);
  for (const Ref<HarvestItemView>& item : items)
    if (item) item->Self().SetLocalScale(scale);
}

void HarvestFieldItemsGrower::PickUp(Vec3 at) {
  for (size_t i = 0; i < items.size();) {
    HarvestItemView* item = items[i].Get();
    if (!item || Distance(item->Self().Position(), at) > maxDistanceToPickup) {
      ++i;
      continue;
    }
    const int index = item->Index;
    if (pickUpFxTemplate) {
      SceneObject& fx = pickUpFxTemplate->Instantiate(&Self());
      fx.SetPosition(item->Self().Position());
      fx.DestroyAfter(2);
    }
    item->Self().Destroy();
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    OnItemPickuped.Invoke(index);
  }
}

void HarvestInteractableZone::OnTriggerEnter(Collider& other) {
  if (auto* player = PlayerOf(other)) OnEnterZone.Invoke(player);
}

void HarvestFieldProgressWorldUI::Initialize() {
  completedSprite->SetActive(false);
  FillAnimation(0);
}

void HarvestFieldProgressWorldUI::FillAnimation(float progress) {
  angle = progress < 0 ? 360 : 360 - std::min(progress, 1.0f) * 360;
  // The bar under the icon stands for the ring: full width when done.
  Vec3 scale = fill->LocalScale();
  scale.x = std::max((360 - angle) / 360, 0.001f);
  fill->SetLocalScale(scale);
}

void HarvestFieldProgressWorldUI::Complete() {
  FillAnimation(1);
  completedSprite->SetActive(true);
}

void HarvestFieldProgressWorldUI::SetIcon(Sprite icon) { iconSprite->sprite = std::move(icon); }

void UIHarvestCollectableItemsPopup::OnCreate() {
  Listen(popupEvent->Action, &UIHarvestCollectableItemsPopup::PopupEventHandler);
  panel->SetActive(false);
}

void UIHarvestCollectableItemsPopup::PopupEventHandler(const UIHarvestCollectableItemsPopupEventCommand& command) {
  if (command.Open && !isOpened) {
    isOpened = true;
    panel->SetActive(true);
  } else if (!command.Open && isOpened) {
    isOpened = false;
    panel->SetActive(false);
  }
  if (!isOpened) return;
  if (ItemIcon) ItemIcon->sprite = command.ItemIcon;
  CountValue->SetText(fmt::format("{}/{}", command.CurrentCountItems, command.MaxCountItems));
  if (ProgressFill) {
    ProgressFill->SetFillAmount(command.MaxCountItems > 0 ? (1.0f / static_cast<float>(command.MaxCountItems)) *
                                                                static_cast<float>(command.CurrentCountItems)
                                                          : 0);
  }
}

// The five states. The controller hands field entries, spot entries and popup answers to the current state alone.
class HarvestFieldController::States {
 public:
  struct Base : IState {
    explicit Base(HarvestFieldController& c) : c(c) {}
    void Enter() override {}
    void Tick() override {}
    void Exit() override {}
    virtual void OnEnterField() {}
    virtual void OnSpot(ITarget*) {}
    virtual void OnShopAnswer(const garden::UIHarvestShopPopupClosedCommand&) {}
    virtual void OnSaleAnswer() {}
    HarvestFieldController& c;
  };

  struct Initialize final : Base {
    using Base::Base;
    void Enter() override {
      const int fieldId = c.FieldIdentifierContainer->Id();
      c.StorageData = LoadHarvestRecord(
          fieldId, [this](int crop) { return c.ItemCollection->GetItemById(crop) != nullptr; },
          c.GrowerController->MaxCountItems());
      const HarvestFieldStorageData& record = c.StorageData;
      if (record.PlantItemId != -1) c.PlantedItemConfig = c.ItemCollection->GetItemById(record.PlantItemId);
      if (record.Income > 0 && record.RemainingTime == 0 && record.NotCollectedItems.empty() && c.PlantedItemConfig) {
        c.WorldUIProgress->SetIcon(c.PlantedItemConfig->icon);
        c.HarvestInteractableZone->Self().SetActive(false);
        c.ForceState(FieldState::Rewarded);
        return;
      }
      c.SetState(FieldState::CanBePlanted);
    }
  };

  struct CanBePlanted final : Base {
    using Base::Base;
    void Enter() override {
      c.HarvestInteractableZone->Self().SetActive(true);
      if (c.ZoneEffectController) c.ZoneEffectController->SetState(ZoneEffectController::State::Waiting);
      c.WorldUIProgress->Disable();
      HarvestFieldStorageData& record = c.StorageData;
      if (record.PlantItemId >= 0 && c.PlantedItemConfig) {
        if (record.Income == 0) record.Income = c.PlantedItemConfig->GetGoldIncome();
        c.SetState(FieldState::Growing);
      }
    }
    void OnSpot(ITarget* who) override {
      if (waiting) return;
      target = who;
      waiting = true;
      c.LockAdsAndStarterPack();
      c.HideHUD();
      if (c.OpenShopPopupEvent) c.OpenShopPopupEvent->Invoke({c.ItemCollection, c.HarvestType, {}});
    }
    void OnShopAnswer(const garden::UIHarvestShopPopupClosedCommand& answer) override {
      if (!waiting) return;
      if (answer.Close && answer.PlantItem < 0) {
        waiting = false;
        target = nullptr;
        c.ShowHUD();
        c.UnlockAdsAndStarterPack();
        return;
      }
      if (answer.PlantItem <= 0) return;
      HarvestItemConfig* item = c.ItemCollection->GetItemById(answer.PlantItem);
      if (!item) return;
      waiting = false;
      c.PlantedItemConfig = item;
      if (!item->plantByReward) {
        Plant();
        return;
      }
      monetization::RewardedAdsManager* ads = monetization::RewardedAdsManager::Instance();
      auto failed = [this] {
        target = nullptr;
        c.ShowHUD();
        c.UnlockAdsAndStarterPack();
      };
      if (!ads) return failed();
      ads->ShowRewarded(fmt::format("PlantItem:{}", item->Id()), Callback<bool>(&c, [this, failed](bool success) {
                          if (c.State() != FieldState::CanBePlanted) return;
                          if (success) {
                            Plant();
                          } else {
                            failed();
                          }
                        }));
    }
    void Plant() {
      DebugDispatcher::Log(fmt::format("Save Income {}", c.PlantedItemConfig->GetGoldIncome()));
      c.StorageData.Income = c.PlantedItemConfig->GetGoldIncome();
      c.StorageData.PlantItemId = c.PlantedItemConfig->Id();
      c.Save();
      c.Target = target;
      if (c.ShowInteractButtonEvent) c.ShowInteractButtonEvent->Invoke(false);
      c.ShowHUD();
      c.UnlockAdsAndStarterPack();
      c.SetState(FieldState::Growing);
    }
    void Exit() override {
      waiting = false;
      c.HarvestInteractableZone->Self().SetActive(false);
    }

    ITarget* target = nullptr;
    bool waiting = false;
  };

  struct Growing final : Base {
    using Base::Base;
    void Enter() override {
      if (c.ZoneEffectController) c.ZoneEffectController->SetState(ZoneEffectController::State::Active);
      const HarvestItemConfig& item = *c.PlantedItemConfig;
      growTime = std::max(item.growingTime, 0.01f);
      elapsed = c.StorageData.RemainingTime;
      sinceSave = 0;
      if (c.StorageData.NotCollectedItems.empty()) {
        c.GrowerController->CreateItems(item.firstStageTemplate);
      } else {
        c.GrowerController->CreateItemsByIndex(item.firstStageTemplate, c.StorageData.NotCollectedItems);
      }
      c.WorldUIProgress->Initialize();
      c.WorldUIProgress->SetIcon(item.icon);
      c.WorldUIProgress->Enable();
      growing = true;
      Show();
    }
    void Show() {
      const float progress = std::clamp(elapsed / growTime, 0.0f, 1.0f);
      c.GrowerController->GrowingScaleAnimation(progress, c.PlantedItemConfig->initialScale,
                                                c.PlantedItemConfig->completedScale);
      c.WorldUIProgress->FillAnimation(progress);
    }
    void Tick() override {
      if (!growing) return;
      elapsed += Time::Delta();
      sinceSave += Time::Delta();
      Show();
      if (elapsed >= growTime) {
        growing = false;
        elapsed = growTime;
        c.StorageData.RemainingTime = std::floor(elapsed);
        c.Save();
        c.WorldUIProgress->Complete();
        if (c.ZoneEffectController) c.ZoneEffectController->SetState(ZoneEffectController::State::Completed);
        c.SetState(FieldState::Grown);
        return;
      }
      if (sinceSave >= 1) {
        sinceSave -= 1;
        c.StorageData.RemainingTime = std::floor(elapsed);
        c.Save();
      }
    }

    float growTime = 1, elapsed = 0, sinceSave = 0;
    bool growing = false;
  };

  struct PickUp final : Base {
    using Base::Base;
    void Enter() override {
      maximum = c.GrowerController->MaxCountItems();
      const auto& left = c.StorageData.NotCollectedItems;
      collected = left.empty() ? 0 : maximum - static_cast<int>(left.size());
      c.GrowerController->OnItemPickuped.AddListener(&c, [this](int) { Picked(); });
      shown = false;
      picking = true;
      Refresh();
    }
    void Refresh() {
      const bool open = c.PlayerStayOnField;
      if (!open && !shown) return;
      shown = open;
      c.CollectableItemsPopupEvent->Invoke({c.PlantedItemConfig->icon, collected, maximum, open});
    }
    void Tick() override {
      if (c.PlayerStayOnField != shown) Refresh();
      if (picking && c.PlayerStayOnField && c.Target && c.targetLife)
        c.GrowerController->PickUp(c.Target->Transform().Position());
    }
    void Picked() {
      std::vector<int>& left = c.StorageData.NotCollectedItems;
      left.clear();
      for (const Ref<HarvestItemView>& item : c.GrowerController->Items()) left.push_back(item->Index);
      c.Save();
      ++collected;
      Refresh();
      if (!c.GrowerController->Items().empty()) return;
      picking = false;
      left.clear();
      c.StorageData.RemainingTime = 0;
      c.Save();
      if (shown) c.CollectableItemsPopupEvent->Invoke({c.PlantedItemConfig->icon, collected, maximum, false});
      shown = false;
      c.SetState(FieldState::PickUp);
    }
    void Exit() override {
      c.GrowerController->OnItemPickuped.RemoveListeners(&c);
      if (shown) c.CollectableItemsPopupEvent->Invoke({c.PlantedItemConfig->icon, collected, maximum, false});
      shown = false;
      collected = 0;
    }

    int maximum = 0, collected = 0;
    bool shown = false, picking = false;
  };

  struct Reward final : Base {
    using Base::Base;
    void Enter() override {
      c.WorldUIProgress->Enable();
      c.WorldUIProgress->Complete();
      if (c.ZoneEffectController) c.ZoneEffectController->SetState(ZoneEffectController::State::Completed);
      if (c.PlayerStayOnField) Open();
    }
    void OnEnterField() override { Open(); }
    void Open() {
      c.LockAdsAndStarterPack();
      c.HideHUD();
      c.WorldUIProgress->Enable();
      c.WorldUIProgress->Complete();
      waiting = true;
      c.OpenRewardPopupEvent->Invoke({0, 0, 0, 0, 0});
    }
    void OnSaleAnswer() override {
      if (!waiting) return;
      waiting = false;
      c.ShowHUD();
      c.UnlockAdsAndStarterPack();
    }
    /// The field's payout: nothing calls it, for the sale popup's answer does not reach it.
    void Pay(bool withAds) {
      const int64_t amount = c.StorageData.Income * (withAds ? multiplyFactor : 1);
      if (c.ShowReceiveItemAnimationEventChannel)
        c.ShowReceiveItemAnimationEventChannel->Invoke({kGoldItemId, withAds ? 20 : 10});
      ObscuredLongVariable& gold = *c.PlayerCoinsCurrency->playerAmount;
      gold.SetValue(gold.Value() + amount);
      c.StorageData.Reset();
      c.Save();
      c.SetState(FieldState::Rewarded);
    }
    void Exit() override {
      c.WorldUIProgress->Disable();
      if (waiting) {
        c.UnlockAdsAndStarterPack();
        c.ShowHUD();
      }
      waiting = false;
    }

    int multiplyFactor = 3;
    bool waiting = false;
  };

  explicit States(HarvestFieldController& c) : initialize(c), canBePlanted(c), growing(c), pickUp(c), reward(c) {}

  Initialize initialize;
  CanBePlanted canBePlanted;
  Growing growing;
  PickUp pickUp;
  Reward reward;
  Base* current = nullptr;
};

void HarvestFieldController::Describe(Schema<HarvestFieldController>& s) {
  s.Required("FieldIdentifierContainer", &HarvestFieldController::FieldIdentifierContainer);
  s.Field("OpenShopPopupEvent", &HarvestFieldController::OpenShopPopupEvent);
  s.Required("ShopPopupClosedEvent", &HarvestFieldController::ShopPopupClosedEvent);
  s.Required("OpenRewardPopupEvent", &HarvestFieldController::OpenRewardPopupEvent);
  s.Required("ClosedRewardPopupEvent", &HarvestFieldController::ClosedRewardPopupEvent);
  s.Required("CollectableItemsPopupEvent", &HarvestFieldController::CollectableItemsPopupEvent);
  s.Required("HarvestInteractableZone", &HarvestFieldController::HarvestInteractableZone);
  s.Field("ZoneEffectController", &HarvestFieldController::ZoneEffectController);
  s.Required("ItemCollection", &HarvestFieldController::ItemCollection);
  s.Required("GrowerController", &HarvestFieldController::GrowerController);
  s.Required("WorldUIProgress", &HarvestFieldController::WorldUIProgress);
  s.Field("ShowInteractButtonEvent", &HarvestFieldController::ShowInteractButtonEvent);
  s.Field("LockShowStarterPack", &HarvestFieldController::LockShowStarterPack);
  s.Required("PlayerCoinsCurrency", &HarvestFieldController::PlayerCoinsCurrency);
  s.Field("ShowReceiveItemAnimationEventChannel", &HarvestFieldController::ShowReceiveItemAnimationEventChannel);
  s.Required("hideHudAndLockCameraAbility", &HarvestFieldController::hideHudAndLockCameraAbility);
  s.Required("showHudAndUnlockCameraAbility", &HarvestFieldController::showHudAndUnlockCameraAbility);
}

void HarvestFieldController::OnStart() {
  states = std::make_unique<States>(*this);
  machine.Add(FieldState::Initialize, states->initialize);
  machine.Add(FieldState::CanBePlanted, states->canBePlanted);
  machine.Add(FieldState::Growing, states->growing);
  machine.Add(FieldState::PickUp, states->pickUp);
  machine.Add(FieldState::Rewarded, states->reward);
  Listen(HarvestInteractableZone->OnEnterZone, [this](ITarget* who) { states->current->OnSpot(who); });
  Listen(ShopPopupClosedEvent->Action,
         [this](const garden::UIHarvestShopPopupClosedCommand& answer) { states->current->OnShopAnswer(answer); });
  Listen(ClosedRewardPopupEvent->Action,
         [this](const garden::UIHarvestClosedRewardPopupEventCommand&) { states->current->OnSaleAnswer(); });
  SetState(FieldState::Initialize);
}

namespace {

/// The state that SetState enters for the key of the step just finished.
FieldState AfterStep(FieldState key) {
  switch (key) {
    case FieldState::Grown:
      return FieldState::PickUp;
    case FieldState::PickUp:
      return FieldState::Rewarded;
    case FieldState::Rewarded:
      return FieldState::CanBePlanted;
    default:
      return key;
  }
}

}  // namespace

void HarvestFieldController::SetState(FieldState key) {
  // The machine holds each state under the key that enters it. The current state is noted first, for its Enter may
  // itself ask for the next change.
  const FieldState entered = AfterStep(key);
  States::Base* next = &states->reward;
  if (entered == FieldState::Initialize) next = &states->initialize;
  if (entered == FieldState::CanBePlanted) next = &states->canBePlanted;
  if (entered == FieldState::Growing) next = &states->growing;
  if (entered == FieldState::PickUp) next = &states->pickUp;
  states->current = next;
  machine.Change(entered);
}

void HarvestFieldController::ForceState(FieldState key) {
  if (key == FieldState::Grown) return;
  SetState(key == FieldState::Rewarded ? FieldState::PickUp : key == FieldState::PickUp ? FieldState::Grown : key);
}

void HarvestFieldController::OnUpdate() {
  if (states) machine.Tick();
}

void HarvestFieldController::OnDestroy() {
  machine.Clear();
  states.reset();
}

void HarvestFieldController::LockAdsAndStarterPack() {
  if (monetization::InterAdsManager* ads = monetization::InterAdsManager::Instance()) ads->DEBUG_LOCK_SHOW_ADS = true;
  if (LockShowStarterPack) LockShowStarterPack->SetValue(true);
}

void HarvestFieldController::UnlockAdsAndStarterPack() {
  if (monetization::InterAdsManager* ads = monetization::InterAdsManager::Instance()) ads->DEBUG_LOCK_SHOW_ADS = false;
  if (LockShowStarterPack) LockShowStarterPack->SetValue(false);
}

void HarvestFieldController::OnTriggerEnter(Collider& other) {
  auto* player = PlayerOf(other);
  if (!player) return;
  if (++inside > 1) return;
  PlayerStayOnField = true;
  Target = player;
  targetLife = player;
  OnEnterField.Invoke();
  if (states && states->current) states->current->OnEnterField();
}

void HarvestFieldController::OnTriggerExit(Collider& other) {
  if (!PlayerOf(other) || inside == 0) return;
  if (--inside > 0) return;
  Target = nullptr;
  targetLife = nullptr;
  PlayerStayOnField = false;
  OnLostField.Invoke();
}

void AddHarvestTypes(TypeList& types) {
  types.Add<HarvestItemConfig, HarvestItemCollection, HarvestItemView, HarvestFieldItemsGrower, HarvestInteractableZone,
            HarvestFieldProgressWorldUI, UIHarvestCollectableItemsPopupEvent, UIHarvestCollectableItemsPopup,
            HarvestFieldController>();
}

}  // namespace minigames
