/*
 * Drives a fishing turn from the use of the pond's spot to the payment of its gems. The zone
 * passes a use to the controller, which asks its FishingTurn for the rules and mirrors state,
 * catches and attempts into shared variables that the HUD and the achievement listener watch.
 * Button presses and popup answers come back through event channels. Completing only fills the
 * reward data and publishes the state; the popup's answer then pays and ends the turn. The start
 * and the exit mirror each other in locks, camera, rod and HUD groups, so a change to one usually
 * needs its counterpart in the other.
 */
#include "minigames/fishing/fishing.h"

#include "engine/physics/physics.h"
#include "framework/analytics/analytics_service.h"
#include "framework/save/save_system.h"
#include "monetization/ads/inter_ads_manager.h"
#include "monetization/ads/rewarded_ads_manager.h"

namespace minigames {

namespace {

// Tells the receive-item animation which item to show; the balance itself changes through
// playerGemsCurrencyVariable.
constexpr int kGemItemId = 73172885;

void DesignEvent(std::string_view name) {
  if (auto* analytics = ServiceLocator::Find<AnalyticsService>()) analytics->NewDesignEvent(name);
}

// Both locks are set from one flag so that they go on and off together. Either may be absent: no
// ads manager, or no starter pack variable assigned.
void LockAds(bool locked, const Ref<BoolVariable>& starterPack) {
  if (monetization::InterAdsManager* ads = monetization::InterAdsManager::Instance()) ads->DEBUG_LOCK_SHOW_ADS = locked;
  if (starterPack) starterPack->SetValue(locked);
}

// Expects count to be at least 1, which both callers ensure by returning early on an empty list;
// with 0 the upper bound of the clamp would be -1, below its lower bound. With 3 entries, level 5
// is logged and gives 2, and level -1 is logged and gives 0.
int LevelIndex(int level, size_t count, std::string_view what) {
  if (level >= 0 && static_cast<size_t>(level) < count) return level;
  DebugDispatcher::LogError(fmt::format("The fishing config has no {} for level {}", what, level));
  return std::clamp(level, 0, static_cast<int>(count) - 1);
}

// Show and hide channels carry a number, so both sides must use the same group name to mean the
// same HUD group.
void Raise(const Ref<IntEventChannel>& channel, std::string_view group) {
  if (channel) channel->Invoke(IndexGenerator::GetIndexForType(group));
}

/// Seats or stands the character at a point: the capsule off while seated, the sitting pose, looking and moving.
void Place(ITarget* target, const Ref<SceneObject>& point, bool seated) {
  if (!target) return;
  SceneObject& body = target->Transform();
  if (auto* capsule = body.Get<CharacterMover>()) capsule->SetEnabled(!seated);
  if (auto* animatable = dynamic_cast<world::IAnimatable*>(target)) {
    if (engine::Animator* animator = animatable->GetAnimator()) animator->SetBool("IsSitting", seated);
  }
  if (point) body.PlaceAt(*point);
}

}  // namespace

int FishingConfig::GetRewardByLevel(int level) const {
  if (GemsRewardByLevel.empty()) return 0;
  return GemsRewardByLevel[LevelIndex(level, GemsRewardByLevel.size(), "reward")];
}

// An empty list gives a default LevelData, without a log.
FishingConfig::LevelData FishingConfig::GetLevelData(int level) const {
  if (LevelDatas.empty()) return {};
  return LevelDatas[LevelIndex(level, LevelDatas.size(), "bar settings")];
}

// Keeps the rest height and angles from the scene, which OnUpdate swings around, and hides the rod
// until a turn starts.
void FishingRod::OnCreate() {
  floatHeight = rodfloat->LocalPosition().y;
  stickAngles = EulerAngles(stick->LocalRotation());
  Deactivate();
}

void FishingRod::SetShown(bool shown) {
  activated = shown;
  Self().SetActive(shown);
}

// Each pose is worked out from the rest pose and the running time, not from the last frame, so
// errors don't add up. With the default speed of 1 and amplitude of 30, the stick swings 30
// degrees either way in about 6.3 seconds. The time stands still while the rod is hidden, so the
// sway resumes where it stopped.
void FishingRod::OnUpdate() {
  if (!activated) return;
  time += Time::Delta();
  Vec3 at = rodfloat->LocalPosition();
  at.y = floatHeight + rodFloatAmplitutede * std::sin(time * rodFloatSpeed);
  rodfloat->SetLocalPosition(at);
  stick->SetLocalRotation(Euler(stickAngles + Vec3(amplitude * std::sin(time * speed), 0, 0)));
  // The points are turned into the line object's own space, and after the float and the stick have
  // moved, so the line meets them where they are this frame.
  if (fishingLine && firstPointFishingLine && secondPointFishingLine) {
    const SceneObject& line = fishingLine->Self();
    fishingLine->points = {line.InverseTransformPoint(firstPointFishingLine->Position()),
                           line.InverseTransformPoint(secondPointFishingLine->Position())};
  }
}

void FishingInteractableZone::OnCreate() {
  InteractableObject::OnCreate();
  OnInteracted.AddListener(controller.Get(), &FishingController::InteractHandler);
}

// Remembers the user before the lock is checked, because Unlock comes later and without arguments.
// targetLife tells whether the target still exists; a target that is not an Object leaves it null
// and counts as gone.
void FishingInteractableZone::Interact(IOwner* by, ITarget* who) {
  owner = by;
  target = who;
  targetLife = dynamic_cast<Object*>(who);
  if (HasLocked) {
    OnCheckLocked.Invoke();
  } else {
    OnInteracted.Invoke(owner, target);
  }
}

// If the user has gone while the lock was being checked, null is sent on, and InteractHandler logs
// it and starts nothing.
void FishingInteractableZone::Unlock() { OnInteracted.Invoke(owner, targetLife ? target : nullptr); }

// The entries given as Field may be left empty, and the code tests each reference among them
// before use. The Required ones are used without a test, so moving one to Field means adding a
// test wherever it is used.
void FishingController::Describe(Schema<FishingController>& s) {
  s.Required("catchButtonEvent", &FishingController::catchButtonEvent);
  s.Required("exitButtonEvent", &FishingController::exitButtonEvent);
  s.Required("rewardPopupClosedEvent", &FishingController::rewardPopupClosedEvent);
  s.Required("levelChanged", &FishingController::levelChanged);
  s.Field("showReceiveItemAnimationEventChannel", &FishingController::showReceiveItemAnimationEventChannel);
  s.Required("fishingStateVariable", &FishingController::fishingStateVariable);
  s.Required("caughtFishVariable", &FishingController::caughtFishVariable);
  s.Required("amountAttemptsVariable", &FishingController::amountAttemptsVariable);
  s.Required("playerGemsCurrencyVariable", &FishingController::playerGemsCurrencyVariable);
  s.Field("lockShowStarterPack", &FishingController::lockShowStarterPack);
  s.Required("config", &FishingController::config);
  s.Required("startFishingAbilityDescription", &FishingController::startFishingAbilityDescription);
  s.Required("completeFishingAbilityDescription", &FishingController::completeFishingAbilityDescription);
  s.Required("virtualCamera", &FishingController::virtualCamera);
  s.Field("worldUIVisualHolder", &FishingController::worldUIVisualHolder);
  s.Required("fishingRod", &FishingController::fishingRod);
  s.Required("rewardByFishingData", &FishingController::rewardByFishingData);
  s.Required("StartPointPlayer", &FishingController::StartPointPlayer);
  s.Required("ExitPointPlayer", &FishingController::ExitPointPlayer);
  s.Field("ZoneEffect", &FishingController::ZoneEffect);
  s.Field("OnCompleted", &FishingController::OnCompleted);
}

// The abilities are fetched once here and reused by each turn. The pond's camera stays off until
// StartFishing.
void FishingController::OnCreate() {
  startFishingAbility = &startFishingAbilityDescription->GetAbility();
  completeFishingAbility = &completeFishingAbilityDescription->GetAbility();
  Listen(catchButtonEvent->Action, &FishingController::CatchButtonReaction);
  Listen(exitButtonEvent->Action, &FishingController::ExitButtonReaction);
  Listen(rewardPopupClosedEvent->Action, &FishingController::RewardPopupEventHandler);
  virtualCamera->SetEnabled(false);
}

void FishingController::InteractHandler(IOwner*, ITarget* who) {
  if (!who) {
    DebugDispatcher::LogError("Target is null", Self().Name());
    return;
  }
  // A use during a running turn is dropped before target is overwritten, so the turn keeps the
  // character it seated.
  if (turn.MyState() != FishingState::Waiting) return;
  target = who;
  targetLife = dynamic_cast<Object*>(who);
  StartFishing();
}

// Sends the turn's whole state at its start and end; a catch press publishes step by step instead.
void FishingController::Publish() {
  fishingStateVariable->SetValue(static_cast<int>(turn.MyState()));
  caughtFishVariable->SetValue(turn.FishCatchAmount());
  amountAttemptsVariable->SetValue(turn.AttemptsAmount());
}

// Has no state check of its own: InteractHandler has already made sure the turn is waiting and has
// set target. The ability runs first and shows the HUD; the bar then gets level 0's settings
// before the Fishing state and the counters go out.
void FishingController::StartFishing() {
  LockAds(true, lockShowStarterPack);
  if (worldUIVisualHolder) worldUIVisualHolder->SetActive(false);
  DesignEvent("Start_Fishing");
  startFishingAbility->Execute(this, targetLife ? target : nullptr);
  virtualCamera->SetEnabled(true);
  turn.Start(config->Rules());
  levelChanged->Invoke(config->GetLevelData(0));
  Publish();
  fishingRod->Activate();
}

void FishingController::CatchButtonReaction(bool caught) {
  // Read before Press, which may change the level, so that the two can be compared below.
  const int level = turn.CurrentLevel();
  // A press the turn doesn't accept publishes nothing.
  if (!turn.Press(caught)) return;
  // The HUD hears the catch or the miss before the turn moves on.
  const FishingState after = turn.MyState();
  // CatchFish and MissedFish are passing states for the HUD's effects. On a last catch it hears
  // CatchFish and then Completed, so both the catch effect and the popup follow.
  fishingStateVariable->SetValue(static_cast<int>(caught ? FishingState::CatchFish : FishingState::MissedFish));
  caughtFishVariable->SetValue(turn.FishCatchAmount());
  amountAttemptsVariable->SetValue(turn.AttemptsAmount());
  // The bar gets new settings only when the level moved: going from 0 to 1 sends entry 1, while an
  // unchanged level sends nothing.
  if (turn.CurrentLevel() != level) levelChanged->Invoke(config->GetLevelData(turn.CurrentLevel()));
  if (after == FishingState::Completed) {
    Complete();
  } else {
    fishingStateVariable->SetValue(static_cast<int>(after));
  }
}

// Exit decides between the two endings: true leads to the reward popup, false ends the turn at
// once without pay.
void FishingController::ExitButtonReaction() {
  if (turn.MyState() == FishingState::Waiting) return;
  if (turn.Exit()) {
    Complete();
  } else {
    ExitFishing();
  }
}

// Fills the reward data before publishing Completed, since the popup reads it when it opens. A
// reward of 10 with a multiplier of 2 stores 10 and 20. Nothing is paid here, and the turn stays
// Completed until the popup is answered.
void FishingController::Complete() {
  DebugDispatcher::Log("Fishing Completed", Self().Name());
  const int reward = config->GetRewardByLevel(turn.CurrentLevel());
  rewardByFishingData->CatchedFish = turn.FishCatchAmount();
  rewardByFishingData->RewardGems = reward;
  rewardByFishingData->MultiplyRewards = config->MultiplyAdsReward;
  rewardByFishingData->MultiplyRewardGems = reward * config->MultiplyAdsReward;
  fishingStateVariable->SetValue(static_cast<int>(FishingState::Completed));
  OnCompleted.Invoke();
}

void FishingController::Pay(int gems) {
  if (showReceiveItemAnimationEventChannel) showReceiveItemAnimationEventChannel->Invoke({kGemItemId, gems});
  // Goes through SaturatingAdd because a plain int sum past the maximum is undefined in C++.
  playerGemsCurrencyVariable->SetValue(SaturatingAdd(playerGemsCurrencyVariable->Value(), gems));
  // Paid gems are kept at once: the advertisement's answer can come after the turn's last save.
  SaveSystem::Instance().Save();
}

void FishingController::RewardPopupEventHandler(const UIRewardPopupClosedEventCommand& command) {
  const RewardPopupNameEvent answer = command.Result;
  // Drops answers that belong to no completed turn, and a second answer while the advertisement is
  // pending, so one turn can't be paid twice.
  if (turn.MyState() != FishingState::Completed || awaitingAd) return;
  const int reward = rewardByFishingData->RewardGems;
  monetization::RewardedAdsManager* ads = monetization::RewardedAdsManager::Instance();
  // Without an ads manager this choice falls through to the plain reward, so the player is still
  // paid and released.
  if (answer == RewardPopupNameEvent::ClaimRewardWithAds && ads) {
    // The turn, and with it the locks on interstitials and the starter pack, lasts until the advertisement answers.
    const int multiplied = config->MultiplyAdsReward * reward;
    // Set before the call, so that even an answer given during ShowRewarded finds it true and
    // leaves it false.
    awaitingAd = true;
    ads->ShowRewarded("FishingController", Callback<bool>(this, [this, multiplied](bool success) {
                        awaitingAd = false;
                        if (success) Pay(multiplied);
                        ExitFishing();
                      }));
    DesignEvent("RewardPopup_Click_GetMultiplerReward");
    return;
  }
  Pay(reward);
  ExitFishing();
  DesignEvent("RewardPopup_Click_Continue");
}

// Ends the turn before publishing, so listeners see the ended state. If the character is gone, the
// ability gets null and still restores the HUD and the locks; only the placing is skipped.
// Payment, where due, has been made by the callers before this.
void FishingController::ExitFishing() {
  turn.End();
  Publish();
  virtualCamera->SetEnabled(false);
  if (worldUIVisualHolder) worldUIVisualHolder->SetActive(true);
  completeFishingAbility->Execute(this, targetLife ? target : nullptr);
  fishingRod->Deactivate();
  LockAds(false, lockShowStarterPack);
  DesignEvent("Exit_Fishing");
}

void FishingHudAbility::Describe(Schema<FishingHudAbility>& s) {
  s.Field("showHudEventChannel", &FishingHudAbility::showHudEventChannel);
  s.Field("hideHudEventChannel", &FishingHudAbility::hideHudEventChannel);
  s.Field("playerMoveLocked", &FishingHudAbility::playerMoveLocked);
  s.Field("playerLookLocked", &FishingHudAbility::playerLookLocked);
  s.Field("settingsCameraDistance", &FishingHudAbility::settingsCameraDistance);
  s.Field("otherHuds", &FishingHudAbility::otherHuds);
}

// The owner must be a FishingController, since the start point and zone effect are read from it;
// another owner changes nothing.
void StartFishingAbility::Execute(IOwner* owner, ITarget* target) {
  DebugDispatcher::Log("Start Fishine Ability");
  auto* controller = dynamic_cast<FishingController*>(owner);
  if (!controller) return;
  for (std::string_view group : {"HUDRightButtons", "HUDLeftButtons", "HUDNavigationButton", "HUDTopPanel"})
    Raise(hideHudEventChannel, group);
  for (const Ref<UiIdentifier>& hud : otherHuds)
    if (hideHudEventChannel) hideHudEventChannel->Invoke(hud->Id());
  if (playerLookLocked) playerLookLocked->SetValue(true);
  // Relative to the current setting, so the player's own distance survives: 5 becomes 7 and
  // returns to 5 on completion. This needs one completion for each start.
  if (settingsCameraDistance) settingsCameraDistance->SetValue(settingsCameraDistance->Value() + 2);
  Raise(showHudEventChannel, "HUDFishing");
  if (controller->ZoneEffect) controller->ZoneEffect->SetActive(false);
  if (playerMoveLocked) playerMoveLocked->SetValue(true);
  Place(target, controller->StartPointPlayer, true);
}

void CompleteFishingAbility::Execute(IOwner* owner, ITarget* target) {
  DebugDispatcher::Log("Complete Fishine Ability");
  auto* controller = dynamic_cast<FishingController*>(owner);
  if (!controller) return;
  for (std::string_view group :
       {"HUDMobileMoveInput", "HUDRightButtons", "HUDLeftButtons", "HUDNavigationButton", "HUDTopPanel"})
    Raise(showHudEventChannel, group);
  for (const Ref<UiIdentifier>& hud : otherHuds)
    if (showHudEventChannel) showHudEventChannel->Invoke(hud->Id());
  Raise(hideHudEventChannel, "HUDFishing");
  if (controller->ZoneEffect) controller->ZoneEffect->SetActive(true);
  if (playerLookLocked) playerLookLocked->SetValue(false);
  if (settingsCameraDistance) settingsCameraDistance->SetValue(settingsCameraDistance->Value() - 2);
  if (playerMoveLocked) playerMoveLocked->SetValue(false);
  Place(target, controller->ExitPointPlayer, false);
}

// Adds 1 per change rather than the count itself: catches going 1, 2, 3 add 3 in total, not 6. The
// test for 0 keeps a counter reset from counting as a catch.
void FishingAchievementListener::OnEnable() {
  ListenWhileEnabled(caughtFishVariable->OnValueChanged, [this] {
    if (caughtFishVariable->Value() > 0)
      achievementsEventChannel->Invoke(AchievementEventData{achievementIdentifiers, 1});
  });
}

// The two abilities are registered through their description containers.
void AddFishingTypes(TypeList& types) {
  types.Add<FishingConfig, RewardByFishingData, FishingStateVariable, FishingLevelChangedEventChannel, FishingRod,
            FishingInteractableZone, FishingController, StartFishingAbilityDescriptionContainer,
            CompleteFishingAbilityDescriptionContainer, FishingAchievementListener>();
}

}  // namespace minigames
