#include "minigames/chopping/wood_chopping.h"

#include "framework/helpers/number_text.h"
#include "framework/save/save_system.h"
#include "garden/shops/seed_shop.h"
#include "monetization/ads/inter_ads_manager.h"
#include "monetization/ads/rewarded_ads_manager.h"
#include "world/character/player_controller.h"

namespace minigames {

namespace {

constexpr int kGoldItemId = 145585481;

void LockAds(bool locked, const Ref<BoolVariable>& starterPack) {
  if (monetization::InterAdsManager* ads = monetization::InterAdsManager::Instance()) ads->DEBUG_LOCK_SHOW_ADS = locked;
  if (starterPack) starterPack->SetValue(locked);
}

}  // namespace

bool WoodChoppingConfig::PlayerPurchasedSaw() const {
  bool bought = false;
  SaveSystem::Instance().TryGetBool(sawSkin->Name(), bought);
  return bought || sawSkin->Unlocked();
}

void ChoppingAnimation::Spawn(const Ref<Template>& effect, Vec3 position, float seconds) {
  if (!effect) return;
  SceneObject& copy = effect->Instantiate(&Self());
  copy.SetPosition(position);
  copy.DestroyAfter(seconds);
}

void ChoppingAnimation::ChopTree(ChoppableTreeView& tree) {
  if (chopTree) chopTree->SetLocalRotation(chopTreeRotation);
  chopTree = tree.TreeView;
  chopTreeRotation = chopTree->LocalRotation();
  shakeLeft = shakeDuration;
  Spawn(ChoppingEffect, tree.Self().Position() + OffsetSpawnTreeChoppingEffect, 4);
}

void ChoppingAnimation::ChopDownTree(ChoppableTreeView& tree) {
  Spawn(TreeChoppedEffect, tree.Self().Position() + OffsetSpawnTreeChoppedEffect, 4);
  tree.Show(false);
}

void ChoppingAnimation::OnUpdate() {
  if (!chopTree || shakeLeft <= 0) return;
  shakeLeft = std::max(shakeLeft - Time::Delta(), 0.0f);
  const float fade = shakeDuration > 0 ? shakeLeft / shakeDuration : 0;
  const float wobble = std::sin(shakeLeft * 60) * shakeStrength * fade;
  chopTree->SetLocalRotation(chopTreeRotation * Euler(Vec3(wobble, 0, wobble * 0.5f)));
}

void GrowingTreeAnimation::StartGrowing(std::span<const Ref<ChoppableTreeView>> trees) {
  if (!growingEffectTemplate) return;
  for (const Ref<ChoppableTreeView>& tree : trees) {
    SceneObject& effect = growingEffectTemplate->Instantiate(&Self());
    effect.SetPosition(tree->Self().Position());
    effects.emplace_back(&effect);
  }
}

void GrowingTreeAnimation::FinishGrowing(std::span<const Ref<ChoppableTreeView>> trees) {
  for (const Ref<SceneObject>& effect : effects) {
    if (effect) effect->Destroy();
  }
  effects.clear();
  for (const Ref<ChoppableTreeView>& tree : trees) {
    if (treeGrowedEffect) {
      SceneObject& puff = treeGrowedEffect->Instantiate(&Self());
      puff.SetPosition(tree->Self().Position());
      puff.DestroyAfter(3);
    }
    tree->Show(true);
  }
}

void SimpleSoundsPlayer::OnCreate() {
  if (volume) Follow(volume->OnValueChanged, [this] { source->volume = volume->Value(); });
  if (isGamePaused) {
    // Held where it is while the game is paused, and going on from there.
    Listen(isGamePaused->OnValueChanged, [this] { isGamePaused->Value() ? source->Pause() : source->UnPause(); });
  }
}

void SimpleSoundsPlayer::Play(const std::string& name) {
  const auto found = std::ranges::find(sound, name, &std::pair<std::string, Ref<SoundClip>>::first);
  if (found == sound.end()) {
    DebugDispatcher::LogError("Нет звука на событие " + name);
    return;
  }
  source->clip = found->second;
  source->Play();
}

void WoodChoppingZone::OnTriggerEnter(Collider& other) {
  if (!garden::IsPlayer(other)) return;
  auto* player = other.Self().GetInParents<world::KelvanPlayerController>();
  if (!player) return;
  ++inside;
  if (target == player) return;
  target = player;
  targetLife = player;
  OnEnterZone.Invoke(target);
}

void WoodChoppingZone::OnTriggerExit(Collider& other) {
  if (!garden::IsPlayer(other) || !target) return;
  if (--inside > 0) return;
  inside = 0;
  ITarget* left = target;
  target = nullptr;
  targetLife = nullptr;
  OnLostZone.Invoke(left);
}

// The five states. Each hears the zone, the interact button and the popups' answers only while it is current, since
// the controller hands those events to the current state alone.
class WoodChoppingController::States {
 public:
  struct Base : IState {
    explicit Base(WoodChoppingController& c) : c(c) {}
    void Tick() override {}
    void Exit() override {}
    virtual void OnEnterZone() {}
    virtual void OnLostZone() {}
    virtual void OnRewardAnswer(bool) {}
    WoodChoppingController& c;
  };

  struct Initialize final : Base {
    using Base::Base;
    void Enter() override {
      std::vector<TreeStock> stock;
      for (size_t i = 0; i < c.Trees.size(); ++i) {
        c.Trees[i]->Index = static_cast<int>(i);
        stock.push_back({c.Trees[i]->Config->maxHealth, c.Trees[i]->Config->logStock});
      }
      LumberData& lumber = c.Data();
      bool refilled = false;
      const LumberResume resume = Resume(lumber, stock, refilled);
      if (refilled) DebugDispatcher::Log("Enter:InitState and FORCE MERGE DATA", c.Self().Name());
      for (size_t i = 0; i < c.Trees.size(); ++i) c.Trees[i]->Show(lumber.TreeHealth[i] > 0);
      switch (resume) {
        case LumberResume::Growing:
          c.ForceSetState(WoodChoppingState::Growing);
          break;
        case LumberResume::AddReward:
          c.ForceSetState(WoodChoppingState::AddReward);
          break;
        case LumberResume::ReadyChopping:
          if (!refilled) DebugDispatcher::Log("Enter:InitState", c.Self().Name());
          DebugDispatcher::Log("Complete:InitState", c.Self().Name());
          c.HandleState(WoodChoppingState::ReadyChopping);
          break;
      }
    }
  };

  struct ReadyChopping final : Base {
    using Base::Base;
    void Enter() override {
      if (c.ZoneEffect) c.ZoneEffect->SetState(ZoneEffectController::State::Waiting);
      if (c.Zone->PlayerIn()) c.HandleState(WoodChoppingState::Chopping);
    }
    void OnEnterZone() override { c.HandleState(WoodChoppingState::Chopping); }
  };

  struct Chopping final : Base {
    using Base::Base;
    void Enter() override {
      pressed = false;
      if (c.Zone->PlayerIn()) TakeTool();
      c.HideHudEvent->Invoke(c.rightButtons->Id());
      ShowInteractButton(true);
      SendProgress(0, false);
    }
    void OnEnterZone() override {
      if (!toolTaken) TakeTool();
      ShowInteractButton(true);
      SendProgress(0, false);
    }
    void OnLostZone() override { c.ForceSetState(WoodChoppingState::ReadyChopping); }
    void Tick() override {
      if (chopLeft > 0) {
        chopLeft -= Time::Delta();
        if (chopLeft <= 0) Land();
      } else if ((pressed || c.InteractButtonHeld()) && c.Zone->PlayerIn()) {
        StartChop();
      }
    }
    void Exit() override {
      pressed = false;
      chopLeft = 0;
      tree = -1;
      c.ShowHudEvent->Invoke(c.rightButtons->Id());
      ShowInteractButton(false);
      if (toolTaken) c.Config->TakeInRightHand(previousSkin.Get());
      previousSkin = nullptr;
      toolTaken = false;
      SendProgress(0, false, false);
    }

    void TakeTool() {
      previousSkin = c.Config->PlayerHasSkinInRightHand();
      const bool saw = c.Config->PlayerPurchasedSaw();
      hasAxe = !saw;
      damage = saw ? c.Config->SawDamage : c.Config->AxeDamage;
      c.Config->TakeInRightHand(saw ? c.Config->sawSkin.Get() : c.Config->axeSkin.Get());
      toolTaken = true;
    }
    void ShowInteractButton(bool show) {
      // The button shows the tool in the hand: the axe's icon, or the saw's once the player owns it.
      if (show && c.DrawInteractButtonEvent) {
        const bool saw = c.Config->PlayerPurchasedSaw() && c.Config->sawSkin->icon;
        c.DrawInteractButtonEvent->Invoke({saw ? c.Config->sawSkin->icon : c.Config->InteractButtonIcon});
      }
      if (c.ShowInteractButtonEvent) c.ShowInteractButtonEvent->Invoke(show);
    }
    void SendProgress(int added, bool animate, bool open = true) {
      c.MiniGameProgressCollectItemsEvent->Invoke({c.Config->LogIcon, added, c.Data().ChoppedLogs, c.GetCountLog(),
                                                   open, animate, added,
                                                   MiniGameProgressCollectableItemsEventType::Chopping});
    }
    void StartChop() {
      ITarget* player = c.Zone->Target();
      if (!player) return;
      const Vec3 at = player->Transform().Position();
      tree = -1;
      const LumberData& lumber = c.Data();
      for (size_t i = 0; i < c.Trees.size(); ++i) {
        if (lumber.TreeHealth[i] > 0 && Distance(c.Trees[i]->Self().Position(), at) < c.Config->CheckDistanceTree) {
          tree = static_cast<int>(i);
          break;
        }
      }
      if (c.SimpleSoundsPlayer) c.SimpleSoundsPlayer->Play(tree < 0 ? "ChopMiss" : hasAxe ? "ChopAxe" : "ChopSaw");
      if (auto* animatable = dynamic_cast<world::IAnimatable*>(player)) {
        if (engine::Animator* animator = animatable->GetAnimator()) animator->SetTrigger(c.Config->NameAnimation);
      }
      if (tree >= 0)
        player->Transform().LookAt(Vec3(c.Trees[tree]->Self().Position().x, at.y, c.Trees[tree]->Self().Position().z));
      chopLeft = std::max(c.Config->ChopDuration, 0.01f);
    }
    void Land() {
      chopLeft = 0;
      if (tree < 0) return;
      ChoppableTreeView& view = *c.Trees[tree];
      const HitResult hit = minigames::Hit(c.Data(), static_cast<size_t>(tree), damage, view.Config->logStock);
      tree = -1;
      if (hit.felled) {
        if (c.Chopping) c.Chopping->ChopDownTree(view);
      } else if (c.Chopping) {
        c.Chopping->ChopTree(view);
      }
      c.Save();
      SendProgress(hit.logs, true);
      if (!HasLivingTree(c.Data())) c.rewardWait = 2 * std::max(c.Config->ChopDuration, 0.01f);
    }

    Ref<progression::Skin> previousSkin;
    bool toolTaken = false, hasAxe = true, pressed = false;
    int damage = 1, tree = -1;
    float chopLeft = 0;
  };

  struct AddReward final : Base {
    using Base::Base;
    void Enter() override {
      opened = false;
      waitingEntry = !c.Zone->PlayerIn();
      if (!waitingEntry) Open();
    }
    void OnEnterZone() override {
      if (!waitingEntry) return;
      waitingEntry = false;
      Open();
    }
    void Exit() override { opened = waitingEntry = false; }
    void Open() {
      const auto modifier = static_cast<int64_t>(c.Config->IncomeModifier);
      income = c.IncomePerSeconds->Value() * c.GetCountLog() * modifier;
      LockAds(true, c.LockShowStarterPack);
      c.HideHUD();
      opened = true;
      if (c.SimpleSoundsPlayer) c.SimpleSoundsPlayer->Play("Rewarded");
      c.OpenRewardPopupEvent->Invoke({c.Config->GameIcon, c.Config->LogIcon, "", c.GetCountLog(),
                                      TycoonUtils::RoundLong(income), c.Config->MultiplyRewardByAds});
    }
    void OnRewardAnswer(bool withAds) override {
      if (!opened) return;
      opened = false;
      monetization::RewardedAdsManager* ads = monetization::RewardedAdsManager::Instance();
      if (!withAds || !ads) {
        Pay(false);
        return;
      }
      ads->ShowRewarded(fmt::format("RewardLumber:{}", c.LumberId->Name()), Callback<bool>(&c, [this](bool success) {
                          if (c.State() == WoodChoppingState::AddReward) Pay(success);
                        }));
    }
    void Pay(bool multiplied) {
      const int64_t amount = multiplied ? income * c.Config->MultiplyRewardByAds : income;
      if (c.ShowReceiveItemAnimationEventChannel) {
        c.ShowReceiveItemAnimationEventChannel->Invoke({kGoldItemId, multiplied ? 500 : 100});
      }
      ObscuredLongVariable& gold = *c.CoinsCurrency->playerAmount;
      gold.SetValue(gold.Value() + amount);
      c.Data().ChoppedLogs = 0;
      c.Save();
      c.ShowHUD();
      LockAds(false, c.LockShowStarterPack);
      c.HandleState(WoodChoppingState::Growing);
    }

    int64_t income = 0;
    bool opened = false, waitingEntry = false;
  };

  struct Growing final : Base {
    using Base::Base;
    void Enter() override {
      sinceSave = 0;
      if (c.ZoneEffect) c.ZoneEffect->SetState(ZoneEffectController::State::Active);
      const LumberData& lumber = c.Data();
      countdown.StartTimer(lumber.LockTimeRemaining > 0 ? static_cast<float>(lumber.LockTimeRemaining)
                                                        : c.Config->DurationGrowingTrees);
      for (const Ref<ChoppableTreeView>& tree : c.Trees) tree->Show(false);
      if (c.GrowingTree) c.GrowingTree->StartGrowing(c.Trees);
      growing = true;
    }
    void Tick() override {
      if (!growing) return;
      countdown.Tick(Time::Delta());
      sinceSave += Time::Delta();
      if (sinceSave >= 1) {
        c.Data().LockTimeRemaining = std::max(static_cast<int>(countdown.Value()), 0);
        c.Save();
        sinceSave = 0;
      }
      if (countdown.IsFinish()) Finish();
    }
    void OnEnterZone() override {
      if (c.ShowInteractButtonEvent) c.ShowInteractButtonEvent->Invoke(false);
      c.OpenTimeLockerPopup->Invoke(
          {nullptr, c.Config->GameIcon, &countdown, Ref<Object>(&c),
           Callback<RewardPopupNameEvent>(&c, [this](RewardPopupNameEvent answer) { OnTimerAnswer(answer); })});
    }
    void OnTimerAnswer(RewardPopupNameEvent answer) {
      if (answer != RewardPopupNameEvent::ClaimRewardWithAds || !growing) return;
      monetization::RewardedAdsManager* ads = monetization::RewardedAdsManager::Instance();
      if (!ads) return;
      ads->ShowRewarded("Reward", Callback<bool>(&c, [this](bool success) {
                          if (success && growing && c.State() == WoodChoppingState::Growing) Finish();
                        }));
    }
    void Finish() {
      growing = false;
      countdown.StopAndReset();
      if (c.GrowingTree) {
        c.GrowingTree->FinishGrowing(c.Trees);
      } else {
        for (const Ref<ChoppableTreeView>& tree : c.Trees) tree->Show(true);
      }
      c.HandleState(WoodChoppingState::ReadyChopping);
    }
    void Exit() override {
      growing = false;
      c.Data().LockTimeRemaining = 0;
      c.SetMaxHealthForTrees();
    }

    MiniGameTimer countdown;
    float sinceSave = 0;
    bool growing = false;
  };

  explicit States(WoodChoppingController& c) : initialize(c), readyChopping(c), chopping(c), addReward(c), growing(c) {}

  [[nodiscard]] Base& Of(WoodChoppingState key) {
    switch (key) {
      case WoodChoppingState::Initialize:
        return initialize;
      case WoodChoppingState::ReadyChopping:
        return readyChopping;
      case WoodChoppingState::Chopping:
        return chopping;
      case WoodChoppingState::AddReward:
        return addReward;
      case WoodChoppingState::Growing:
        return growing;
    }
    return initialize;
  }

  Initialize initialize;
  ReadyChopping readyChopping;
  Chopping chopping;
  AddReward addReward;
  Growing growing;
};

void WoodChoppingController::Describe(Schema<WoodChoppingController>& s) {
  s.Required("HideHudEvent", &WoodChoppingController::HideHudEvent);
  s.Required("ShowHudEvent", &WoodChoppingController::ShowHudEvent);
  s.Required("rightButtons", &WoodChoppingController::rightButtons);
  s.Required("OpenTimeLockerPopup", &WoodChoppingController::OpenTimeLockerPopup);
  s.Required("MiniGameProgressCollectItemsEvent", &WoodChoppingController::MiniGameProgressCollectItemsEvent);
  s.Required("OpenRewardPopupEvent", &WoodChoppingController::OpenRewardPopupEvent);
  s.Required("OnClosedRewardPopupEvent", &WoodChoppingController::OnClosedRewardPopupEvent);
  s.Field("LockShowStarterPack", &WoodChoppingController::LockShowStarterPack);
  s.Field("SimpleSoundsPlayer", &WoodChoppingController::SimpleSoundsPlayer);
  s.Field("ShowInteractButtonEvent", &WoodChoppingController::ShowInteractButtonEvent);
  s.Field("DrawInteractButtonEvent", &WoodChoppingController::DrawInteractButtonEvent);
  s.Required("InteractButtonPressedEvent", &WoodChoppingController::InteractButtonPressedEvent);
  s.Field("InteractButton", &WoodChoppingController::InteractButton);
  s.Required("IncomePerSeconds", &WoodChoppingController::IncomePerSeconds);
  s.Required("CoinsCurrency", &WoodChoppingController::CoinsCurrency);
  s.Required("Config", &WoodChoppingController::Config);
  s.Field("ZoneEffectController", &WoodChoppingController::ZoneEffect);
  s.Field("ChoppingAnimation", &WoodChoppingController::Chopping);
  s.Field("GrowingTreeAnimation", &WoodChoppingController::GrowingTree);
  s.Required("Trees", &WoodChoppingController::Trees);
  s.Required("Zone", &WoodChoppingController::Zone);
  s.Field("ShowReceiveItemAnimationEventChannel", &WoodChoppingController::ShowReceiveItemAnimationEventChannel);
  s.Required("LumberId", &WoodChoppingController::LumberId);
  s.Required("hideHudAndLockCameraAbility", &WoodChoppingController::hideHudAndLockCameraAbility);
  s.Required("showHudAndUnlockCameraAbility", &WoodChoppingController::showHudAndUnlockCameraAbility);
}

void LumberStorageRegistration::Init() {
  ServiceLocator::SetService(std::make_shared<LumberStorage>());
  DebugDispatcher::Log("LumberStorage initialized", Self().Name());
  isInitialized = true;
}

void WoodChoppingController::OnStart() {
  storage = &ServiceLocator::Get<LumberStorage>();
  storage->RegisterLumber(LumberId->Id());
  states = std::make_unique<States>(*this);
  for (WoodChoppingState key :
       {WoodChoppingState::Initialize, WoodChoppingState::ReadyChopping, WoodChoppingState::Chopping,
        WoodChoppingState::AddReward, WoodChoppingState::Growing}) {
    machine.Add(key, states->Of(key));
  }
  Listen(Zone->OnEnterZone, [this](ITarget*) { states->Of(State()).OnEnterZone(); });
  Listen(Zone->OnLostZone, [this](ITarget*) { states->Of(State()).OnLostZone(); });
  Listen(InteractButtonPressedEvent->Action, [this](bool pressed) { states->chopping.pressed = pressed; });
  Listen(OnClosedRewardPopupEvent->Action, [this](bool withAds) { states->Of(State()).OnRewardAnswer(withAds); });
  ForceSetState(WoodChoppingState::Initialize);
}

void WoodChoppingController::OnUpdate() {
  if (!states) return;
  machine.Tick();
  if (rewardWait > 0) {
    rewardWait -= Time::Delta();
    if (rewardWait <= 0) {
      rewardWait = 0;
      if (State() == WoodChoppingState::Chopping || State() == WoodChoppingState::ReadyChopping) {
        HandleState(WoodChoppingState::AddReward);
      }
    }
  }
}

void WoodChoppingController::OnDestroy() {
  machine.Clear();
  states.reset();
}

void WoodChoppingController::ForceSetState(WoodChoppingState key) { machine.Change(key); }

void WoodChoppingController::HandleState(WoodChoppingState key) { machine.Change(key); }

void WoodChoppingController::SetMaxHealthForTrees() {
  LumberData& lumber = Data();
  lumber.TreeHealth.clear();
  for (const Ref<ChoppableTreeView>& tree : Trees) lumber.TreeHealth.push_back(tree->Config->maxHealth);
  Save();
}

int WoodChoppingController::GetCountLog() const {
  int total = 0;
  for (const Ref<ChoppableTreeView>& tree : Trees) total += tree->Config->maxHealth * tree->Config->logStock;
  return total;
}

void WoodChoppingController::HideHUD() { hideHudAndLockCameraAbility->GetAbility().Execute(this, nullptr); }

void WoodChoppingController::ShowHUD() { showHudAndUnlockCameraAbility->GetAbility().Execute(this, nullptr); }

LumberData& WoodChoppingController::Data() const { return storage->GetData(LumberId->Id()); }

void WoodChoppingController::Save() const { storage->Save(LumberId->Id()); }

void AddChoppingTypes(TypeList& types) {
  types.Add<ChoppableTreeConfig, WoodChoppingConfig, ChoppableTreeView, ChoppingAnimation, GrowingTreeAnimation,
            SimpleSoundsPlayer, ChopAnimationEvents, WoodChoppingZone, LumberStorageRegistration,
            WoodChoppingController>();
}

}  // namespace minigames
