/*
 * Runs a grove of trees through a state machine and draws its effects. The zone's triggers, the
 * interact button and the reward popup raise events; the controller passes zone and reward events
 * to the state recorded as current, and button changes straight to the chopping state. Progress
 * lives in the LumberStorage service, which has to be registered before OnStart looks it up. The
 * animation classes only move, show and spawn scene objects and never touch that record.
 */
#include "minigames/chopping/wood_chopping.h"

#include "framework/save/save_system.h"
#include "garden/shops/seed_shop.h"
#include "minigames/chopping/chopping_states.h"
#include "world/character/player_controller.h"

namespace minigames {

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

// A sine of Vibrato half-waves, faded by the easing. With Duration 0.35 and Vibrato 10 it crosses
// zero every 0.035 s; at t = 0.05 the sine is 1 and OutQuad leaves a fade of about 0.9, so the
// offset is 0.9 of Strength times the axes. It starts at zero and is exactly zero from Duration
// on, which brings the tree back to rest.
Vec3 ShakeScaleAnimationConfig::Offset(float elapsed, Vec3 axes) const {
  if (Duration <= 0 || elapsed >= Duration) return Vec3(0);
  const float t = std::clamp(elapsed / Duration, 0.0f, 1.0f);
  const float fade = 1 - EaseValue(Easing, t);
  return Strength * axes * (fade * std::sin(t * static_cast<float>(std::max(Vibrato, 1)) * kPi));
}

// Randomness 0 makes each axis 1 or -1. At 90 the size falls anywhere from 0 to 1: a drawn angle
// of 60 degrees gives 0.5 or -0.5.
Vec3 ShakeScaleAnimationConfig::DrawAxes() const {
  // Each axis swings by the cosine of an angle drawn up to Randomness degrees off its full swing, either way round.
  const float spread = std::clamp(Randomness, 0.0f, 180.0f);
  const auto axis = [spread] {
    const float swing = std::cos(Radians(Random().Range(0.0f, spread)));
    return Random().Value() < 0.5f ? -swing : swing;
  };
  return {axis(), axis(), axis()};
}

void ChoppingAnimation::ChopTree(ChoppableTreeView& tree) {
  // The last tree hit is put back in its rest pose before the new pose is read. Without this, a
  // second hit on the same tree in mid-shake would record the swung pose as its rest, and the tree
  // would drift with each hit.
  if (chopTree) {
    chopTree->SetLocalRotation(chopTreeRotation);
    chopTree->SetLocalScale(chopTreeScale);
  }
  chopTree = tree.TreeView;
  chopTreeRotation = chopTree->LocalRotation();
  chopTreeScale = chopTree->LocalScale();
  if (shakeScaleAnimation) scaleAxes = shakeScaleAnimation->DrawAxes();
  if (shakeRotationAnimation) rotationAxes = shakeRotationAnimation->DrawAxes();
  // Zero starts the shake, or restarts one under way; OnUpdate does the moving.
  shakeTime = 0;
  Spawn(ChoppingEffect, tree.Self().Position() + OffsetSpawnTreeChoppingEffect, 4);
}

// A running shake is not stopped here. OnUpdate carries on with the hidden tree until it is back
// at rest, so it has its proper pose when shown again.
void ChoppingAnimation::ChopDownTree(ChoppableTreeView& tree) {
  Spawn(TreeChoppedEffect, tree.Self().Position() + OffsetSpawnTreeChoppedEffect, 4);
  tree.Show(false);
}

void ChoppingAnimation::OnUpdate() {
  if (!chopTree || shakeTime < 0) return;
  shakeTime += Time::Delta();
  const Vec3 scale = shakeScaleAnimation ? shakeScaleAnimation->Offset(shakeTime, scaleAxes) : Vec3(0);
  const Vec3 turn = shakeRotationAnimation ? shakeRotationAnimation->Offset(shakeTime, rotationAxes) : Vec3(0);
  // Both lines start from the stored rest pose, not from the last frame, so offsets do not add up.
  // The scale offset is a share: 0.1 on a scale of 2 gives 2.2.
  chopTree->SetLocalScale(chopTreeScale * (Vec3(1) + scale));
  chopTree->SetLocalRotation(chopTreeRotation * Euler(turn));
  // The shake lasts as long as the longer of the two settings; the shorter one yields zero
  // meanwhile. The pose is written before this test, so the last frame leaves the tree exactly at
  // rest.
  const float longest = std::max(shakeScaleAnimation ? shakeScaleAnimation->Duration : 0.0f,
                                 shakeRotationAnimation ? shakeRotationAnimation->Duration : 0.0f);
  if (shakeTime >= longest) shakeTime = -1;
}

// The effects made here are kept in `effects` until FinishGrowing destroys them. Without a
// template nothing is made, and FinishGrowing still works.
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
    // An effect may already be gone by now, so each reference is tested before use.
    if (effect) effect->Destroy();
  }
  effects.clear();
  for (const Ref<ChoppableTreeView>& tree : trees) {
    if (treeGrowedEffect) {
      SceneObject& puff = treeGrowedEffect->Instantiate(&Self());
      puff.SetPosition(tree->Self().Position());
      puff.DestroyAfter(3);
    }
    // Standing the trees up does not depend on the puff: it happens even when no effect is set.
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
  // There is one source, so a new sound takes the place of the one before it.
  source->clip = found->second;
  source->Play();
}

void WoodChoppingZone::OnTriggerEnter(Collider& other) {
  if (!garden::IsPlayer(other)) return;
  auto* player = other.Self().GetInParents<world::KelvanPlayerController>();
  if (!player) return;
  // Counts the player's colliders inside, not players. With two colliders the count goes 1, 2 and
  // OnEnterZone is raised only at the first; on the way out it goes 1, 0 and OnLostZone is raised
  // only at the last. The count must rise before the early return below, or the first exit would
  // end the visit.
  ++inside;
  if (target == player) return;
  target = player;
  // Target() hands out the raw pointer only while this reference holds.
  targetLife = player;
  OnEnterZone.Invoke(target);
}

void WoodChoppingZone::OnTriggerExit(Collider& other) {
  if (!garden::IsPlayer(other) || !target) return;
  if (--inside > 0) return;
  inside = 0;
  ITarget* left = target;
  // Cleared before the event, so a listener that asks PlayerIn() already gets false.
  target = nullptr;
  targetLife = nullptr;
  OnLostZone.Invoke(left);
}

// The five state objects, under their keys.
struct WoodChoppingController::States {
  explicit States(WoodChoppingController& c) : initialize(c), readyChopping(c), chopping(c), addReward(c), growing(c) {}

  [[nodiscard]] WoodChoppingStateBase& Of(WoodChoppingState key) {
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
    // Reached only by a value outside the five keys.
    return initialize;
  }

  InitializeState initialize;
  ReadyChoppingState readyChopping;
  ChoppingState chopping;
  AddRewardState addReward;
  GrowingState growing;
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
  // Some keys differ from their members: here ZoneEffectController fills ZoneEffect, and the next
  // two fill Chopping and GrowingTree.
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

Task LumberStorageRegistration::Register(const ServiceLocatorInitializer& initializer) {
  // One storage serves every grove; each controller's OnStart fetches this same object.
  ServiceLocator::SetService(std::make_shared<LumberStorage>());
  DebugDispatcher::Log("LumberStorage initialized", initializer.Name());
  co_return;
}

// The order matters. The record is registered before any state can ask for Data(), which throws
// for an unknown grove; the states exist before the listeners that dereference them; and
// Initialize is set last, once every key is in the machine.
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
  // Goes to the chopping state whichever state is current, so a button pressed or released at
  // another time is still known when chopping begins.
  Listen(InteractButtonPressedEvent->Action,
         [this](bool pressed) { states->chopping.SetInteractButtonPressed(pressed); });
  Listen(OnClosedRewardPopupEvent->Action, [this](const UIClosedMiniGameRewardPopupCommand& command) {
    states->Of(State()).OnRewardAnswer(command.RewardWithAds);
  });
  ForceSetState(WoodChoppingState::Initialize);
}

void WoodChoppingController::OnUpdate() {
  // There are no states before OnStart or after OnDestroy.
  if (!states) return;
  machine.Tick();
  // The countdown runs after the tick, so a wait that a state sets during its tick already loses
  // this frame's time.
  if (rewardWait > 0) {
    rewardWait -= Time::Delta();
    if (rewardWait <= 0) {
      rewardWait = 0;
      // The player may have left the zone during the wait, so ReadyChopping leads to the reward as
      // well as Chopping. In any other state the wait simply runs out.
      if (State() == WoodChoppingState::Chopping || State() == WoodChoppingState::ReadyChopping) {
        HandleState(WoodChoppingState::AddReward);
      }
    }
  }
}

void WoodChoppingController::OnDestroy() {
  // The machine was given objects that `states` owns, so it is emptied before they are destroyed.
  machine.Clear();
  states.reset();
}

IState* WoodChoppingController::CurrentState() const { return states ? &states->Of(State()) : nullptr; }

void WoodChoppingController::ForceSetState(WoodChoppingState key) { machine.Change(key); }

// Does the same as ForceSetState: neither checks which state is current.
void WoodChoppingController::HandleState(WoodChoppingState key) { machine.Change(key); }

// Restores and saves health alone. Unlike Refill, it leaves the logs and the regrowth time as they
// are.
void WoodChoppingController::SetMaxHealthForTrees() {
  LumberData& lumber = Data();
  lumber.TreeHealth.clear();
  for (const Ref<ChoppableTreeView>& tree : Trees) lumber.TreeHealth.push_back(tree->Config->MaxHealth());
  Save();
}

// The same sum as CountLogs, taken from the trees' configs: three trees with the default 3 health
// and 2 logs per point give 18.
int WoodChoppingController::GetCountLog() const {
  int total = 0;
  for (const Ref<ChoppableTreeView>& tree : Trees) total += tree->Config->MaxHealth() * tree->Config->LogStock();
  return total;
}

void WoodChoppingController::HideHUD() { hideHudAndLockCameraAbility->GetAbility().Execute(this, nullptr); }

void WoodChoppingController::ShowHUD() { showHudAndUnlockCameraAbility->GetAbility().Execute(this, nullptr); }

// Returns the stored record itself, so changes made through it are seen by every later call and
// reach the save only through Save(). Valid only after OnStart has set `storage`.
LumberData& WoodChoppingController::Data() const { return storage->GetData(LumberId->Id()); }

void WoodChoppingController::Save() const { storage->Save(LumberId->Id()); }

// The state classes are absent because the controller builds them itself in OnStart.
void AddChoppingTypes(TypeList& types) {
  types.Add<ChoppableTreeConfig, WoodChoppingConfig, ChoppableTreeView, ShakeScaleAnimationConfig, ChoppingAnimation,
            GrowingTreeAnimation, SimpleSoundsPlayer, ChopAnimationEvents, WoodChoppingZone, LumberStorageRegistration,
            WoodChoppingController>();
}

}  // namespace minigames
