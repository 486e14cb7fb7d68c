/*
 * Runs the wood-chopping minigame as a cycle of states: ready, chopping, reward, growing, and
 * ready again. InitializeState picks the entry point from the lumber data, and each later state
 * moves on through the shared context as the player enters or leaves the zone, a swing lands, a
 * popup is answered or a timer ends. The states work on the same LumberData, whose tree health,
 * chopped logs and remaining lock time carry progress between them, and save it after changes that
 * must last.
 */
#include "minigames/chopping/chopping_states.h"

#include "framework/helpers/number_text.h"
#include "minigames/chopping/wood_chopping.h"
#include "monetization/ads/inter_ads_manager.h"
#include "monetization/ads/rewarded_ads_manager.h"
#include "world/character/player_controller.h"

namespace minigames {

namespace {

constexpr int kGoldItemId = 145585481;

// Open locks and Pay unlocks, so every path out of an opened reward popup has to end in Pay.
// Either target may be absent.
void LockAds(bool locked, const Ref<BoolVariable>& starterPack) {
  if (monetization::InterAdsManager* ads = monetization::InterAdsManager::Instance()) ads->DEBUG_LOCK_SHOW_ADS = locked;
  if (starterPack) starterPack->SetValue(locked);
}

}  // namespace

void InitializeState::Enter() {
  std::vector<TreeStock> stock;
  for (size_t i = 0; i < context.Trees.size(); ++i) {
    // A tree's Index, its place in the stock list and its slot in TreeHealth are the same number.
    // Reordering the trees would give saved health to the wrong ones.
    context.Trees[i]->Index = static_cast<int>(i);
    stock.push_back({context.Trees[i]->Config->MaxHealth(), context.Trees[i]->Config->LogStock()});
  }
  LumberData& lumber = context.Data();
  bool refilled = false;
  // This runs before the trees are shown, because a refill changes the health that decides which
  // of them are visible.
  const LumberResume resume = Resume(lumber, stock, refilled);
  if (refilled) DebugDispatcher::Log("Enter:InitState and FORCE MERGE DATA", context.Self().Name());
  for (size_t i = 0; i < context.Trees.size(); ++i) context.Trees[i]->Show(lumber.TreeHealth[i] > 0);
  switch (resume) {
    case LumberResume::Growing:
      context.ForceSetState(WoodChoppingState::Growing);
      break;
    case LumberResume::AddReward:
      context.ForceSetState(WoodChoppingState::AddReward);
      break;
    case LumberResume::ReadyChopping:
      if (!refilled) DebugDispatcher::Log("Enter:InitState", context.Self().Name());
      DebugDispatcher::Log("Complete:InitState", context.Self().Name());
      context.HandleState(WoodChoppingState::ReadyChopping);
      break;
  }
}

void ReadyChoppingState::Enter() {
  if (context.ZoneEffect) context.ZoneEffect->SetState(ZoneEffectController::State::Waiting);
  // The player may already be standing here, for instance when the trees finish growing, and
  // should not have to walk out and in again.
  if (context.Zone->PlayerIn()) context.HandleState(WoodChoppingState::Chopping);
}

void ReadyChoppingState::OnEnterZone() { context.HandleState(WoodChoppingState::Chopping); }

void ChoppingState::Enter() {
  lumberData = &context.Data();
  currentChoppedLogs = lumberData->ChoppedLogs;
  interactButtonPressed = false;
  if (context.Zone->PlayerIn()) TakeTool();
  context.HideHudEvent->Invoke(context.rightButtons->Id());
  ShowInteractButton(true);
  SendProgress(false);
}

void ChoppingState::OnEnterZone() {
  // Taking the tool twice would record the axe or saw as the skin to restore, and the player's own
  // would be lost.
  if (!toolTaken) TakeTool();
  ShowInteractButton(true);
  SendProgress(false);
}

void ChoppingState::OnLostZone() { context.ForceSetState(WoodChoppingState::ReadyChopping); }

// A swing has to land before another can start, and the next starts on a later tick at the
// earliest. Holding the button therefore repeats whole swings.
void ChoppingState::Tick() {
  if (isAnimationPlayed) {
    chopLeft -= Time::Delta();
    if (chopLeft <= 0) Land();
  } else if ((interactButtonPressed || context.InteractButtonHeld()) && context.Zone->PlayerIn()) {
    StartChop();
  }
}

// Also ends a swing that has not landed, which then does no damage. The counters are zeroed before
// the last progress message, so the panel closes on empty values.
void ChoppingState::Exit() {
  interactButtonPressed = isAnimationPlayed = false;
  playerAnimatable = nullptr;
  chopLeft = 0;
  tree = -1;
  currentChoppedLogs = countAddedLog = 0;
  context.ShowHudEvent->Invoke(context.rightButtons->Id());
  ShowInteractButton(false);
  // Restores the old skin only if a tool was taken; otherwise there is no remembered skin to give
  // back.
  if (toolTaken) context.Config->TakeInRightHand(currentSkinInRightHand.Get());
  currentSkinInRightHand = nullptr;
  toolTaken = false;
  SendProgress(false, false);
}

void ChoppingState::TakeTool() {
  // Remembered before the tool replaces it, for Exit to restore.
  currentSkinInRightHand = context.Config->PlayerHasSkinInRightHand();
  const bool saw = context.Config->PlayerPurchasedSaw();
  hasAxe = !saw;
  currentDamage = saw ? context.Config->SawDamage : context.Config->AxeDamage;
  context.Config->TakeInRightHand(saw ? context.Config->SawSkin() : context.Config->AxeSkin());
  toolTaken = true;
}

void ChoppingState::ShowInteractButton(bool show) {
  // The button shows the tool in the hand: the axe's icon, or the saw's once the player owns it.
  if (show && context.DrawInteractButtonEvent) {
    // A saw without an icon of its own falls back to the configured button icon.
    const bool saw = context.Config->PlayerPurchasedSaw() && context.Config->SawSkin()->icon;
    context.DrawInteractButtonEvent->Invoke(
        {saw ? context.Config->SawSkin()->icon : context.Config->InteractButtonIcon});
  }
  if (context.ShowInteractButtonEvent) context.ShowInteractButtonEvent->Invoke(show);
}

void ChoppingState::SendProgress(bool animate, bool open) {
  // The animated amount is 0 unless animate is set. After a hit worth 3 logs, Land sends 3 to
  // animate; re-entering the zone animates none.
  context.MiniGameProgressCollectItemsEvent->Invoke({context.Config->LogIcon, countAddedLog, currentChoppedLogs,
                                                     context.GetCountLog(), open, animate, animate ? countAddedLog : 0,
                                                     MiniGameProgressCollectableItemsEventType::Chopping});
}

void ChoppingState::StartChop() {
  ITarget* player = context.Zone->Target();
  if (!player) return;
  const Vec3 at = player->Transform().Position();
  tree = -1;
  // Takes the first living tree within reach in list order, not the nearest: with trees 0 and 2
  // both in reach, tree 0 is hit. With none in reach, tree stays -1 and the swing still plays as a
  // miss.
  for (size_t i = 0; i < context.Trees.size(); ++i) {
    if (lumberData->TreeHealth[i] > 0 &&
        Distance(context.Trees[i]->Self().Position(), at) < context.Config->CheckDistanceTree) {
      tree = static_cast<int>(i);
      break;
    }
  }
  if (context.SimpleSoundsPlayer) {
    context.SimpleSoundsPlayer->Play(tree < 0 ? "ChopMiss" : hasAxe ? "ChopAxe" : "ChopSaw");
  }
  playerAnimatable = dynamic_cast<world::IAnimatable*>(player);
  if (playerAnimatable) {
    if (engine::Animator* animator = playerAnimatable->GetAnimator()) {
      animator->SetTrigger(context.Config->NameAnimation);
    }
  }
  if (tree >= 0) {
    const Vec3 trunk = context.Trees[tree]->Self().Position();
    // Aims at the trunk at the player's own height, so the player turns without tilting up or
    // down.
    player->Transform().LookAt(Vec3(trunk.x, at.y, trunk.z));
  }
  isAnimationPlayed = true;
  // A configured duration of 0 or less counts as 0.01 seconds.
  chopLeft = std::max(context.Config->ChopDuration, 0.01f);
}

void ChoppingState::Land() {
  chopLeft = 0;
  isAnimationPlayed = false;
  // A miss ends here, with nothing changed or saved.
  if (tree < 0) return;
  ChoppableTreeView& view = *context.Trees[tree];
  // The damage goes to the tree chosen when the swing began; the distance is not measured again.
  const HitResult hit = minigames::Hit(*lumberData, static_cast<size_t>(tree), currentDamage, view.Config->LogStock());
  tree = -1;
  countAddedLog = hit.logs;
  currentChoppedLogs = lumberData->ChoppedLogs;
  if (hit.felled) {
    if (context.Chopping) context.Chopping->ChopDownTree(view);
  } else if (context.Chopping) {
    context.Chopping->ChopTree(view);
  }
  context.Save();
  SendProgress(true);
  // Gives the last swing's effects time to play: a ChopDuration of 0.8 waits 1.6 seconds. The
  // felled tree is saved before the wait starts.
  if (!HasLivingTree(*lumberData)) context.WaitForReward(2 * std::max(context.Config->ChopDuration, 0.01f));
}

void AddRewardState::Enter() {
  lumberData = &context.Data();
  opened = false;
  // The popup waits for the player to be in the zone. Once it has opened, further entries are
  // ignored, so it does not open twice.
  waitingEntry = !context.Zone->PlayerIn();
  if (!waitingEntry) Open();
}

void AddRewardState::OnEnterZone() {
  if (!waitingEntry) return;
  waitingEntry = false;
  Open();
}

void AddRewardState::Exit() { opened = waitingEntry = false; }

void AddRewardState::Open() {
  const auto modifier = static_cast<int64_t>(context.Config->IncomeModifier);
  // With 50 per second, 20 logs and a modifier of 2, the income is 2000. The popup shows it
  // through RoundLong, while Pay uses the exact figure.
  income = context.IncomePerSeconds->Value() * context.GetCountLog() * modifier;
  LockAds(true, context.LockShowStarterPack);
  context.HideHUD();
  opened = true;
  if (context.SimpleSoundsPlayer) context.SimpleSoundsPlayer->Play("Rewarded");
  context.OpenRewardPopupEvent->Invoke({.IconMiniGame = context.Config->GameIcon,
                                        .IconItem = context.Config->LogIcon,
                                        .CountItem = context.GetCountLog(),
                                        .Income = TycoonUtils::RoundLong(income),
                                        .Multiply = context.Config->MultiplyRewardByAds});
}

void AddRewardState::OnRewardAnswer(bool withAds) {
  if (!opened) return;
  // Cleared before anything else, so a second answer cannot pay again while the ad is running.
  opened = false;
  monetization::RewardedAdsManager* ads = monetization::RewardedAdsManager::Instance();
  // Without an ads manager the player still gets the plain income, as also happens when the ad
  // does not succeed.
  if (!withAds || !ads) {
    Pay(false);
    return;
  }
  ads->ShowRewarded(fmt::format("RewardLumber:{}", context.LumberId->Name()),
                    Callback<bool>(&context, [this](bool success) {
                      // The ad answers later, so the state is checked again before paying.
                      if (context.State() == WoodChoppingState::AddReward) Pay(success);
                    }));
}

void AddRewardState::Pay(bool multiplied) {
  // An income of 2000 with a multiplier of 3 pays 6000. Both the product and the new balance stop
  // at the type's limit instead of wrapping round.
  const int64_t amount = multiplied ? SaturatingMultiply(income, context.Config->MultiplyRewardByAds) : income;
  if (context.ShowReceiveItemAnimationEventChannel) {
    context.ShowReceiveItemAnimationEventChannel->Invoke({kGoldItemId, multiplied ? 500 : 100});
  }
  ObscuredLongVariable& gold = *context.CoinsCurrency->playerAmount;
  gold.SetValue(SaturatingAdd(gold.Value(), amount));
  // Cleared before the save, so the stored data no longer holds logs that have been paid for.
  lumberData->ChoppedLogs = 0;
  context.Save();
  context.ShowHUD();
  LockAds(false, context.LockShowStarterPack);
  context.HandleState(WoodChoppingState::Growing);
}

void GrowingState::Enter() {
  timeSinceLastSave = 0;
  if (context.ZoneEffect) context.ZoneEffect->SetState(ZoneEffectController::State::Active);
  lumberData = &context.Data();
  // A saved remainder resumes the wait: 45 left means 45 seconds, while 0 starts the full
  // configured duration.
  growingTimer.StartTimer(lumberData->LockTimeRemaining > 0 ? static_cast<float>(lumberData->LockTimeRemaining)
                                                            : context.Config->DurationGrowingTrees);
  for (const Ref<ChoppableTreeView>& tree : context.Trees) tree->Show(false);
  if (context.GrowingTree) context.GrowingTree->StartGrowing(context.Trees);
  isGrowing = true;
}

void GrowingState::Tick() {
  if (!isGrowing) return;
  growingTimer.Tick(Time::Delta());
  timeSinceLastSave += Time::Delta();
  if (timeSinceLastSave >= saveInterval) {
    // Stored in whole seconds, so 12.7 left is saved as 12, and never below 0.
    lumberData->LockTimeRemaining = std::max(static_cast<int>(growingTimer.Value()), 0);
    context.Save();
    timeSinceLastSave = 0;
  }
  if (growingTimer.IsFinish()) Finish();
}

void GrowingState::OnEnterZone() {
  if (context.ShowInteractButtonEvent) context.ShowInteractButtonEvent->Invoke(false);
  context.OpenTimeLockerPopup->Invoke(
      {nullptr, context.Config->GameIcon, &growingTimer, Ref<Object>(&context),
       Callback<RewardPopupNameEvent>(&context, [this](RewardPopupNameEvent answer) { OnTimerAnswer(answer); })});
}

void GrowingState::OnTimerAnswer(RewardPopupNameEvent answer) {
  if (answer != RewardPopupNameEvent::ClaimRewardWithAds || !isGrowing) return;
  monetization::RewardedAdsManager* ads = monetization::RewardedAdsManager::Instance();
  if (!ads) return;
  ads->ShowRewarded("Reward", Callback<bool>(&context, [this](bool success) {
                      // The timer keeps running during the ad and may have finished the growth
                      // already; the checks stop Finish from running a second time.
                      if (success && isGrowing && context.State() == WoodChoppingState::Growing) Finish();
                    }));
}

void GrowingState::Finish() {
  isGrowing = false;
  growingTimer.StopAndReset();
  // With a GrowingTree, showing the trees again is left to it; otherwise they appear at once.
  if (context.GrowingTree) {
    context.GrowingTree->FinishGrowing(context.Trees);
  } else {
    for (const Ref<ChoppableTreeView>& tree : context.Trees) tree->Show(true);
  }
  context.HandleState(WoodChoppingState::ReadyChopping);
}

void GrowingState::Exit() {
  isGrowing = false;
  // Zero makes the next growth start from the full duration, and the refilled health makes the
  // trees choppable again.
  lumberData->LockTimeRemaining = 0;
  context.SetMaxHealthForTrees();
}

}  // namespace minigames
