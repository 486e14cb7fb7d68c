/*
 * Runs a plot through planting, growing, picking and selling as a state machine whose states share
 * one controller. Trigger entries and popup answers reach the current state through listeners, and
 * a state moves on by calling SetState with the key of the step it has finished. The saved record
 * is the shared memory: planting, growing, picking and payment write and save it before they ask
 * for the next state, so a later start can rebuild the field from it. The grower holds the item
 * objects and reports picks through an event, while the ring and the count popup draw what they
 * are told.
 */
#include "minigames/harvest/harvest_field.h"

#include <numbers>

#include "engine/tween/scene_tweens.h"
#include "garden/scene/garden_controller.h"
#include "monetization/ads/inter_ads_manager.h"
#include "monetization/ads/rewarded_ads_manager.h"

namespace minigames {

namespace {

// Used for the receive animation alone; the balance itself changes through PlayerCoinsCurrency.
constexpr int kGoldItemId = 145585481;
// The shrink outlasts the jump by 0.1 seconds, so an item reaches the player before the end of the
// shrink destroys it.
constexpr float kPickJumpSeconds = 0.5f, kPickJumpPower = 3, kPickShrinkSeconds = 0.6f;

// Returns null both for a collider that is not the player's and for one with no controller above
// it, so callers need a single null check.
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

// Destroys the scene objects as well as dropping the references; entries whose object is already
// gone are skipped.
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

// Replaces whatever stands on the field. Each item keeps its spawn index, not its place in the
// list, so indices {1, 4} give two items that still report 1 and 4 when picked.
void HarvestFieldItemsGrower::CreateItemsByIndex(const Ref<Template>& itemTemplate, std::span<const int> indices) {
  Clear();
  for (int index : indices) {
    // Indices can come from a saved record, so one outside the present spawn points is skipped
    // rather than used to read past the vector.
    if (index < 0 || index >= MaxCountItems()) continue;
    SceneObject& copy = itemTemplate->Instantiate(itemContainer.Get());
    copy.SetPosition(spawnPoints[index]->Position());
    HarvestItemView* view = copy.Get<HarvestItemView>();
    // A template without a view gets one here, because picking and saving both go through the
    // view's index.
    if (!view) view = &copy.Add<HarvestItemView>();
    view->SetIndex(index);
    items.emplace_back(view);
  }
}

// Blends linearly between the two scales: from 0.2 to 1, a progress of 0.5 gives 0.6. Progress
// outside 0 to 1 is clamped, so items never pass their final scale.
void HarvestFieldItemsGrower::GrowingScaleAnimation(float progress, Vec3 initial, Vec3 target) {
  const float p = std::clamp(progress, 0.0f, 1.0f);
  const Vec3 scale = initial + p * (target - initial);
  for (const Ref<HarvestItemView>& item : items)
    if (item) item->Self().SetLocalScale(scale);
}

void HarvestFieldItemsGrower::PickUp(SceneObject& target) {
  const Vec3 at = target.Position();
  // The index moves on only when an item is left in place. After a pick, erase slides the next
  // item into the same slot, and stepping forward would miss it.
  for (size_t i = 0; i < items.size();) {
    HarvestItemView* item = items[i].Get();
    if (!item || Distance(item->Self().Position(), at) > maxDistanceToPickup) {
      ++i;
      continue;
    }
    // Copied now because the event is raised after the entry has left the list.
    const int index = item->Index;
    SceneObject& picked = item->Self();
    Ref<SceneObject> fx;
    if (pickUpFxTemplate) {
      // The effect hangs under the grower and not under the item, so it does not shrink or fly
      // along with it.
      SceneObject& puff = pickUpFxTemplate->Instantiate(&Self());
      puff.SetPosition(picked.Position());
      fx = puff;
    }
    // The item shrinks away as it jumps once to the player, who may still be moving.
    Ref<SceneObject> moved(picked);
    // Held as a reference that can be tested, since the player may go away during the jump; the
    // item then flies on to the last position seen.
    Ref<SceneObject> to(target);
    const Vec3 from = picked.Position();
    TweenFromTo<float>(picked.Life(), 0, 1, kPickJumpSeconds, [moved, to, from, last = at](float t) mutable {
      if (!moved) return;
      if (to) last = to->Position();
      // A straight line to the player's present position plus a sine arch: the added height is 0
      // at both ends and 3 at t = 0.5.
      moved->SetPosition(from + (last - from) * t +
                         Vec3(0, kPickJumpPower * std::sin(std::numbers::pi_v<float> * t), 0));
    }).SetEase(Ease::Linear);
    ScaleTo(picked, Vec3(0), kPickShrinkSeconds).SetEase(Ease::OutBack).OnComplete([moved, fx] {
      if (fx) fx->Destroy();
      if (moved) moved->Destroy();
    });
    // The entry must go before the event is raised. The pick-up state's listener rebuilds the
    // saved list from Items(), and would otherwise save the picked item as still standing and
    // never see the field empty.
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    OnItemPickuped.Invoke(index);
  }
}

void HarvestInteractableZone::Interact(IOwner* owner, ITarget* target) {
  // Cleared before the ability and the listeners run, so that an offer made again during this call
  // is kept.
  offered = false;
  InteractableObject::Interact(owner, target);
  OnInteracted.Invoke(owner, target);
}

void HarvestInteractableZone::OfferButton() {
  // Nothing is marked as offered unless the player is on the spot and there is a channel to show
  // the button, so `offered` implies that the button was asked for.
  if (!PlayerIn() || !player || !showInteractButtonEvent) return;
  offered = true;
  DrawButton();
  showInteractButtonEvent->Invoke(true);
}

void HarvestInteractableZone::OnCreate() {
  InteractableObject::OnCreate();
  if (interactEvent) Listen(interactEvent->Action, &HarvestInteractableZone::OnInteractClick);
  if (!pad) return;
  Listen(pad->TriggerEnter, &HarvestInteractableZone::Entered);
  Listen(pad->TriggerExit, &HarvestInteractableZone::Left);
}

void HarvestInteractableZone::OnInteractClick() {
  // Where the player's reach meets the sign, or another object, the player's own tap acts on it.
  if (!offered || !PlayerIn() || !player || player->CurrentInteractable()) return;
  Interact(nullptr, player.Get());
}

void HarvestInteractableZone::OnTriggerEnter(Collider& other) {
  // With a pad, its triggers are already listened to; counting this collider too would mix two
  // areas in `inside`.
  if (!pad) Entered(other);
}

void HarvestInteractableZone::OnTriggerExit(Collider& other) {
  if (!pad) Left(other);
}

void HarvestInteractableZone::Entered(Collider& other) {
  auto* who = PlayerOf(other);
  if (!who) return;
  // Counts colliders, not players, so a player with two colliders brings it to 2. OnEnterZone is
  // raised for each of them, and the can-plant state ignores the repeats while its popup is open.
  ++inside;
  player = who;
  OnEnterZone.Invoke(who);
}

void HarvestInteractableZone::Left(Collider& other) {
  // An exit can arrive after OnDisable has set the count to 0; ignoring it keeps the count from
  // going negative.
  if (!PlayerOf(other) || inside == 0) return;
  --inside;
  // The button is withdrawn only when the last collider has left and only if this spot offered it,
  // so a button shown for something else stays.
  if (inside > 0 || !offered) return;
  offered = false;
  // The button goes with the player, unless their reach has found something else to use.
  if (showInteractButtonEvent && (!player || !player->CurrentInteractable())) showInteractButtonEvent->Invoke(false);
}

void HarvestFieldProgressWorldUI::Enable() {
  // Stops a shrink still under way, whose completion would hide the ring that is being shown here.
  containerTween.Kill();
  Self().SetActive(true);
  if (containerTimer) containerTween = ScaleTo(*containerTimer, Vec3(sizeTimer), 1).SetEase(Ease::OutBounce);
}

void HarvestFieldProgressWorldUI::Disable() {
  containerTween.Kill();
  // With no container to shrink, or with the ring already hidden, there is nothing to animate and
  // it is switched off at once.
  if (!containerTimer || !Self().IsActive()) {
    Self().SetActive(false);
    return;
  }
  Ref<SceneObject> ring(Self());
  containerTween = ScaleTo(*containerTimer, Vec3(0), 0.6f).SetEase(Ease::InBack).OnComplete([ring] {
    if (ring) ring->SetActive(false);
  });
}

// Takes away the check mark that Complete left from the previous crop, so it has to run before a
// new crop's ring is shown.
void HarvestFieldProgressWorldUI::Initialize() {
  completedSprite->SetActive(false);
  FillAnimation(0);
}

void HarvestFieldProgressWorldUI::FillAnimation(float progress) {
  // Progress 0.25 leaves an angle of 270 and, below, a bar scale of 0.25. Negative progress counts
  // as none and anything above 1 as done.
  angle = progress < 0 ? 360 : 360 - std::min(progress, 1.0f) * 360;
  // The bar under the icon stands for the ring: full width when done.
  Vec3 scale = fill->LocalScale();
  // The floor of 0.001 keeps the bar from collapsing to zero width; only x changes, so the other
  // two axes keep their set size.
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

// The panel switches only on a real change, so repeated open commands merely refresh the contents.
// A closing command returns before the updates and leaves the old contents in the hidden panel.
void UIHarvestCollectableItemsPopup::PopupEventHandler(const UIHarvestCollectableItemsPopupEventCommand& command) {
  if (command.Open && !isOpened) {
    isOpened = true;
    panel->SetActive(true);
  } else if (!command.Open && isOpened) {
    isOpened = false;
    panel->SetActive(false);
  }
  if (!isOpened) return;
  UpdateIcon(command);
  UpdateCount(command);
  UpdateSlider(command);
}

void UIHarvestCollectableItemsPopup::UpdateIcon(const UIHarvestCollectableItemsPopupEventCommand& command) {
  if (collectableItemsView->ItemIcon) collectableItemsView->ItemIcon->sprite = command.ItemIcon;
}

void UIHarvestCollectableItemsPopup::UpdateCount(const UIHarvestCollectableItemsPopupEventCommand& command) {
  collectableItemsView->CountValue->SetText(
      MiniGameProgressCollectableItemsPopup::FormatCountValue(command.CurrentCountItems, command.MaxCountItems));
}

void UIHarvestCollectableItemsPopup::UpdateSlider(const UIHarvestCollectableItemsPopupEventCommand& command) {
  if (!collectableItemsView->ProgressSlider) return;
  collectableItemsView->ProgressSlider->SetFillAmount(
      MiniGameProgressCollectableItemsPopup::CalculateSliderValue(command.CurrentCountItems, command.MaxCountItems));
}

// The five states. The controller hands field entries, spot entries and popup answers to the current state alone.
class HarvestFieldController::States {
 public:
  // The handlers do nothing by default, so an event that the current state does not override is
  // dropped, such as a shop answer that arrives while a crop is growing.
  struct Base : IState {
    explicit Base(HarvestFieldController& c) : c(c) {}
    void Enter() override {}
    void Tick() override {}
    void Exit() override {}
    virtual void OnEnterField() {}
    virtual void OnSpot(ITarget*) {}
    virtual void OnShopAnswer(const garden::UIHarvestShopPopupClosedCommand&) {}
    virtual void OnSaleAnswer(const garden::UIHarvestClosedRewardPopupEventCommand&) {}
    HarvestFieldController& c;
  };

  struct Initialize final : Base {
    using Base::Base;
    // Turns the saved record into a starting state. Only a crop fully picked but not yet paid goes
    // straight to the sale; an empty record and a crop still on the field both go through the
    // can-plant state, which sends the latter on to growing.
    void Enter() override {
      const int fieldId = c.FieldIdentifierContainer->Id();
      c.StorageData = LoadHarvestRecord(
          *c.SaveLoadDataService, fieldId, [this](int crop) { return c.ItemCollection->GetItemById(crop) != nullptr; },
          c.GrowerController->MaxCountItems());
      const HarvestFieldStorageData& record = c.StorageData;
      if (record.PlantItemId != -1) c.PlantedItemConfig = c.ItemCollection->GetItemById(record.PlantItemId);
      // This combination is what the pick-up state saves after the last item: gold owed, time back
      // at 0 and no items listed.
      if (record.Income > 0 && record.RemainingTime == 0 && record.NotCollectedItems.empty() && c.PlantedItemConfig) {
        c.WorldUIProgress->SetIcon(c.PlantedItemConfig->icon);
        // Normally the can-plant state's Exit hides the spot. That state is skipped here, so it is
        // hidden by hand.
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
      waiting = adPending = false;
      c.HarvestInteractableZone->Self().SetActive(true);
      if (c.ZoneEffectController) c.ZoneEffectController->SetState(ZoneEffectController::State::Waiting);
      c.WorldUIProgress->Disable();
      HarvestFieldStorageData& record = c.StorageData;
      // A restored crop passes straight through to growing. After a payout the record is reset and
      // the config is null, so the field stays here and waits for a choice.
      if (record.PlantItemId >= 0 && c.PlantedItemConfig) {
        // A record with a crop but no income gets its value worked out now, as the sale pays from
        // the record.
        if (record.Income == 0) record.Income = c.PlantedItemConfig->GetGoldIncome();
        c.SetState(FieldState::Growing);
      }
    }
    /// The crops of the field's collection, as the seed-shop popup lists them.
    [[nodiscard]] std::vector<garden::HarvestCropRenderData> Crops() const {
      std::vector<garden::HarvestCropRenderData> crops;
      for (const Ref<HarvestItemConfig>& item : c.ItemCollection->items) {
        if (!item) continue;
        const Term name{item->nameKey};
        crops.push_back({item->Id(), item->id->Name(), name ? name.Text() : item->Name(), item->icon, item->growingTime,
                         item->GetGoldIncome(), item->plantByReward});
      }
      return crops;
    }
    void OnSpot(ITarget* who) override {
      // Walking in and pressing the button both end up here; the flags stop a second popup while
      // one is open or an advertisement is running.
      if (waiting || adPending) return;
      target = who;
      // Set before the event is raised, since an answer given within the same call would otherwise
      // be dropped.
      waiting = true;
      c.LockAdsAndStarterPack();
      c.HideHUD();
      if (c.OpenShopPopupEvent) c.OpenShopPopupEvent->Invoke({c.ItemCollection, c.HarvestType, {}, Crops()});
    }
    void OnShopAnswer(const garden::UIHarvestShopPopupClosedCommand& answer) override {
      if (!waiting) return;
      // Closing with a negative id means that no crop was chosen. An answer with id 0, or with an
      // id not in the collection, is passed over below and the state keeps waiting for another.
      if (answer.Close && answer.PlantItem < 0) {
        waiting = false;
        Forget();
        return;
      }
      if (answer.PlantItem <= 0) return;
      HarvestItemConfig* item = c.ItemCollection->GetItemById(answer.PlantItem);
      if (!item) return;
      waiting = false;
      // Set before the advertisement because Plant reads it; Forget clears it again if nothing is
      // planted.
      c.PlantedItemConfig = item;
      if (!item->plantByReward) {
        Plant();
        return;
      }
      monetization::RewardedAdsManager* ads = monetization::RewardedAdsManager::Instance();
      // Without an ads manager the reward cannot be earned, so the choice is dropped as if the
      // advertisement had failed.
      if (!ads) return Forget();
      adPending = true;
      ads->ShowRewarded(fmt::format("PlantItem:{}", item->Id()), Callback<bool>(&c, [this](bool success) {
                          // The result may come late or twice. Only the first one to arrive in
                          // this state, with the request still open, can plant.
                          if (c.State() != FieldState::CanBePlanted || !adPending) return;
                          adPending = false;
                          if (success) {
                            Plant();
                          } else {
                            Forget();
                          }
                        }));
    }
    /// The choice came to nothing: the HUD and the locks as before, and the interact button back for a player who
    /// still stands on the spot, to choose again.
    void Forget() {
      target = nullptr;
      c.PlantedItemConfig = nullptr;
      c.ShowHUD();
      c.UnlockAdsAndStarterPack();
      c.HarvestInteractableZone->OfferButton();
    }
    // Fills and saves the record before the change of state, because Growing's Enter reads its
    // start time and item list from there.
    void Plant() {
      DebugDispatcher::Log(fmt::format("Save Income {}", c.PlantedItemConfig->GetGoldIncome()));
      // The income is fixed at planting and the sale pays this stored value, so modifiers that
      // change during growth do not alter it.
      c.StorageData.Income = c.PlantedItemConfig->GetGoldIncome();
      c.StorageData.PlantItemId = c.PlantedItemConfig->Id();
      c.StorageData.RemainingTime = 0;
      // Every spawn point is listed from the planting on, so that a record saved before the first whole second of
      // growth reads as growing, not as a crop picked and owed its gold, which lists none.
      c.StorageData.NotCollectedItems.resize(static_cast<size_t>(c.GrowerController->MaxCountItems()));
      std::iota(c.StorageData.NotCollectedItems.begin(), c.StorageData.NotCollectedItems.end(), 0);
      c.Save();
      c.Target = target;
      if (c.ShowInteractButtonEvent) c.ShowInteractButtonEvent->Invoke(false);
      c.ShowHUD();
      c.UnlockAdsAndStarterPack();
      c.SetState(FieldState::Growing);
    }
    void Exit() override {
      // Clearing the flags also makes a late advertisement result harmless to the next planting.
      waiting = adPending = false;
      c.HarvestInteractableZone->Self().SetActive(false);
    }

    ITarget* target = nullptr;
    bool waiting = false, adPending = false;
  };

  struct Growing final : Base {
    using Base::Base;
    void Enter() override {
      if (c.ZoneEffectController) c.ZoneEffectController->SetState(ZoneEffectController::State::Active);
      const HarvestItemConfig& item = *c.PlantedItemConfig;
      // The lower bound keeps the division in Show from dividing by zero for a crop with no
      // growing time.
      growTime = std::max(item.growingTime, 0.01f);
      // Despite its name, RemainingTime holds the seconds already grown: it starts at 0 and counts
      // up.
      elapsed = c.StorageData.RemainingTime;
      sinceSave = 0;
      // An empty list stands for the whole field. Otherwise only the listed points get items, so
      // those picked before a restart do not come back.
      if (c.StorageData.NotCollectedItems.empty()) {
        c.GrowerController->CreateItems(item.firstStageTemplate);
      } else {
        c.GrowerController->CreateItemsByIndex(item.firstStageTemplate, c.StorageData.NotCollectedItems);
      }
      c.WorldUIProgress->Initialize();
      c.WorldUIProgress->SetIcon(item.icon);
      c.WorldUIProgress->Enable();
      growing = true;
      // Applies the restored progress at once, so the new items do not wait for the next tick to
      // take their scale.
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
        // Stops the tick from finishing the same crop twice.
        growing = false;
        elapsed = growTime;
        // A growing time of 30 is saved as 30, so a restart finishes on its first tick; 12.5 is
        // saved as 12 and grows for another half second. Either way the field returns to pick-up
        // with the items still listed.
        c.StorageData.RemainingTime = std::floor(elapsed);
        c.Save();
        c.WorldUIProgress->Complete();
        if (c.ZoneEffectController) c.ZoneEffectController->SetState(ZoneEffectController::State::Completed);
        c.SetState(FieldState::Grown);
        return;
      }
      if (sinceSave >= saveInterval) {
        // Subtracting the interval rather than zeroing keeps the remainder: a save at 1.2 seconds
        // leaves 0.2 towards the next, and the saves do not drift.
        sinceSave -= saveInterval;
        // Rounded down, so growth of 7.9 seconds resumes from 7 after a restart.
        c.StorageData.RemainingTime = std::floor(elapsed);
        c.Save();
      }
    }

    float growTime = 1, elapsed = 0, sinceSave = 0;
    float saveInterval = 1;  // seconds
    bool growing = false;
  };

  struct PickUp final : Base {
    using Base::Base;
    void Enter() override {
      maximum = c.GrowerController->MaxCountItems();
      const auto& left = c.StorageData.NotCollectedItems;
      // An empty list means that nothing is picked yet. With 12 spawn points and 5 items left, the
      // count resumes at 7.
      collected = left.empty() ? 0 : maximum - static_cast<int>(left.size());
      // Registered under the controller, which is the key that Exit uses to remove it; without
      // that removal the next crop would count every pick twice.
      c.GrowerController->OnItemPickuped.AddListener(&c, [this](int) { Picked(); });
      shown = false;
      picking = true;
      Refresh();
    }
    void Refresh() {
      const bool open = c.PlayerStayOnField;
      // No closing command goes out for a popup that this state never opened.
      if (!open && !shown) return;
      shown = open;
      c.CollectableItemsPopupEvent->Invoke({c.PlantedItemConfig->icon, collected, maximum, open});
    }
    void Tick() override {
      if (c.PlayerStayOnField != shown) Refresh();
      // Target is a raw pointer, so the reference kept beside it is tested as well before the
      // player's position is used.
      if (picking && c.PlayerStayOnField && c.Target && c.targetLife) c.GrowerController->PickUp(c.Target->Transform());
    }
    // Runs inside the grower's loop, once per picked item. It saves the items still standing after
    // each pick, and the last pick ends the state.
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
      // Time 0 with an empty list and the income still set marks the crop as picked but unpaid,
      // which Initialize recognises after a restart.
      c.StorageData.RemainingTime = 0;
      c.Save();
      if (shown) c.CollectableItemsPopupEvent->Invoke({c.PlantedItemConfig->icon, collected, maximum, false});
      // Cleared so that Exit, which follows from the change of state, does not close the popup a
      // second time.
      shown = false;
      // The key names the step just finished, so this enters the reward state.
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
      waiting = adPending = hudHidden = false;
      c.WorldUIProgress->Enable();
      c.WorldUIProgress->Complete();
      if (c.ZoneEffectController) c.ZoneEffectController->SetState(ZoneEffectController::State::Completed);
      // The last pick usually leaves the player standing on the field, where no new entry would be
      // raised to open the popup.
      if (c.PlayerStayOnField) Open();
    }
    void OnEnterField() override { Open(); }
    void Open() {
      if (waiting || adPending) return;
      c.LockAdsAndStarterPack();
      // `hudHidden` pairs each hiding of the HUD with one showing, which Release does.
      if (!hudHidden) c.HideHUD();
      hudHidden = true;
      c.WorldUIProgress->Enable();
      c.WorldUIProgress->Complete();
      waiting = true;
      garden::UIHarvestOpenRewardPopupEventCommand command;
      command.MultiplyModifier = multiplyFactor;
      command.HarvestType = c.HarvestType;
      command.CountItems = c.GrowerController->MaxCountItems();
      command.Income = c.StorageData.Income;
      if (const HarvestItemConfig* item = c.PlantedItemConfig) {
        command.ItemIcon = item->icon;
        const Term name{item->nameKey};
        command.ItemName = name ? name.Text() : item->Name();
      }
      c.OpenRewardPopupEvent->Invoke(command);
    }
    void OnSaleAnswer(const garden::UIHarvestClosedRewardPopupEventCommand& answer) override {
      // Answers are dropped when this field has not asked or when they concern another harvest
      // type. If both claim flags are set, the plain claim wins.
      if (!waiting || answer.HarvestType != c.HarvestType) return;
      waiting = false;
      if (answer.ClaimReward) {
        Pay(false);
      } else if (answer.ClaimRewardWithAds) {
        monetization::RewardedAdsManager* ads = monetization::RewardedAdsManager::Instance();
        // With no ads manager the player still gets the plain gold, as after a failed
        // advertisement.
        if (!ads) return Pay(false);
        adPending = true;
        ads->ShowRewarded(fmt::format("RewardHarvest:{}", c.FieldIdentifierContainer->Name()),
                          Callback<bool>(&c, [this](bool success) {
                            if (c.State() != FieldState::Rewarded || !adPending) return;
                            adPending = false;
                            Pay(success);
                          }));
      } else {
        // Closed: nothing is paid, and the sale waits for the next visit.
        Release();
      }
    }
    /// The field's payout: the crop's gold, times `multiplyFactor` after a successful advertisement.
    void Pay(bool withAds) {
      // An income of 500 pays 500, or 1500 with the default factor of 3.
      const int64_t amount = SaturatingMultiply(c.StorageData.Income, withAds ? multiplyFactor : 1);
      if (c.ShowReceiveItemAnimationEventChannel)
        c.ShowReceiveItemAnimationEventChannel->Invoke({kGoldItemId, withAds ? 20 : 10});
      ObscuredLongVariable& gold = *c.PlayerCoinsCurrency->playerAmount;
      gold.SetValue(SaturatingAdd(gold.Value(), amount));
      // Both the reset and the null config are needed before the change of state: the can-plant
      // state would take a record with a crop as one to go on growing.
      c.StorageData.Reset();
      c.PlantedItemConfig = nullptr;
      c.Save();
      // Finishing the sale enters the can-plant state; Exit brings the HUD back and lifts the
      // locks on the way.
      c.SetState(FieldState::Rewarded);
    }
    /// The HUD back and the locks off.
    void Release() {
      if (hudHidden) c.ShowHUD();
      hudHidden = false;
      c.UnlockAdsAndStarterPack();
    }
    void Exit() override {
      c.WorldUIProgress->Disable();
      Release();
      waiting = adPending = false;
    }

    int multiplyFactor = 3;
    bool waiting = false, adPending = false, hudHidden = false;
  };

  explicit States(HarvestFieldController& c) : initialize(c), canBePlanted(c), growing(c), pickUp(c), reward(c) {}

  Initialize initialize;
  CanBePlanted canBePlanted;
  Growing growing;
  PickUp pickUp;
  Reward reward;
  // Null until the first SetState, which is why the field's trigger handler tests it.
  Base* current = nullptr;
};

// Members added with Field may be left unset and are tested before use; those added with Required
// are used without a test. Moving one from Required to Field means adding null checks wherever it
// is used.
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
  // The states must exist before the listeners, which reach through `states`, and the first change
  // comes last, once the machine knows every state.
  states = std::make_unique<States>(*this);
  machine.Add(FieldState::Initialize, states->initialize);
  machine.Add(FieldState::CanBePlanted, states->canBePlanted);
  machine.Add(FieldState::Growing, states->growing);
  machine.Add(FieldState::PickUp, states->pickUp);
  machine.Add(FieldState::Rewarded, states->reward);
  Listen(HarvestInteractableZone->OnEnterZone, [this](ITarget* who) { states->current->OnSpot(who); });
  Listen(HarvestInteractableZone->OnInteracted, [this](IOwner*, ITarget* who) { states->current->OnSpot(who); });
  Listen(ShopPopupClosedEvent->Action,
         [this](const garden::UIHarvestShopPopupClosedCommand& answer) { states->current->OnShopAnswer(answer); });
  Listen(ClosedRewardPopupEvent->Action, [this](const garden::UIHarvestClosedRewardPopupEventCommand& answer) {
    states->current->OnSaleAnswer(answer);
  });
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

// Takes the finished step, not always the state to enter: Grown enters pick-up, PickUp enters the
// reward and Rewarded enters can-plant. The other three keys enter their own state.
void HarvestFieldController::SetState(FieldState key) {
  // The machine holds each state under the key that enters it. The current state is noted first, for its Enter may
  // itself ask for the next change.
  const FieldState entered = AfterStep(key);
  // The reward state is the fallback because Rewarded is the one result not tested below;
  // AfterStep never returns Grown.
  States::Base* next = &states->reward;
  if (entered == FieldState::Initialize) next = &states->initialize;
  if (entered == FieldState::CanBePlanted) next = &states->canBePlanted;
  if (entered == FieldState::Growing) next = &states->growing;
  if (entered == FieldState::PickUp) next = &states->pickUp;
  states->current = next;
  machine.Change(entered);
}

// Enters the state that the key names, by passing SetState the step before it: Rewarded goes in as
// PickUp and comes out as Rewarded. Grown has no state of its own and is ignored.
void HarvestFieldController::ForceState(FieldState key) {
  if (key == FieldState::Grown) return;
  SetState(key == FieldState::Rewarded ? FieldState::PickUp : key == FieldState::PickUp ? FieldState::Grown : key);
}

void HarvestFieldController::OnUpdate() {
  if (states) machine.Tick();
}

void HarvestFieldController::OnDestroy() {
  // The machine refers to the states, so it is cleared before they are destroyed.
  machine.Clear();
  states.reset();
}

// These are plain flags and not counts: locking twice changes nothing, and one unlock lifts both.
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
  // Counts the player's colliders, so only the first one in marks the arrival. The flag and target
  // are set before the event and the state's handler, which may read them.
  if (++inside > 1) return;
  PlayerStayOnField = true;
  Target = player;
  targetLife = player;
  OnEnterField.Invoke();
  if (states && states->current) states->current->OnEnterField();
}

void HarvestFieldController::OnTriggerExit(Collider& other) {
  if (!PlayerOf(other) || inside == 0) return;
  // The player has left only when the last collider is out; until then picking goes on.
  if (--inside > 0) return;
  Target = nullptr;
  targetLife = nullptr;
  PlayerStayOnField = false;
  OnLostField.Invoke();
}

// The states and the command struct are absent because they are built directly in code.
void AddHarvestTypes(TypeList& types) {
  types.Add<HarvestItemConfig, HarvestItemCollection, HarvestItemView, HarvestFieldItemsGrower, HarvestInteractableZone,
            HarvestFieldProgressWorldUI, UIHarvestCollectableItemsPopupEvent, UIHarvestCollectableItemsPopup,
            HarvestFieldController>();
}

}  // namespace minigames
