/*
 * Runs the daily gifts: the controller finds the current day in the reward collection, makes it
 * available when the wait ends, and has it claimed by button or by a watched ad. The screen and
 * its tiles just show that state, and tiles redraw themselves on their reward's own events. An
 * ordinary claim gives the reward, restarts the timer and saves; a special item claim plays a
 * camera flight across several frames. During that flight `claiming` is set, which holds off other
 * claims and timer checks. `current` is an index that goes stale after a claim, so it is read
 * again from the collection before use.
 */
#include "progression/rewards/daily_rewards.h"

#include "engine/content/loader.h"
#include "monetization/ads/rewarded_ads_manager.h"
#include "world/owned/camera_director.h"

namespace progression {

// UIDailyRewardFrameView

void UIDailyRewardFrameView::Describe(Schema<UIDailyRewardFrameView>& s) {
  s.Required("dayValue", &UIDailyRewardFrameView::dayValue);
  s.Required("rewardCountValue", &UIDailyRewardFrameView::rewardCountValue);
  s.Required("rewardIcon", &UIDailyRewardFrameView::rewardIcon);
  s.Required("selectedState", &UIDailyRewardFrameView::selectedState);
  s.Required("availableState", &UIDailyRewardFrameView::availableState);
  s.Required("gainedState", &UIDailyRewardFrameView::gainedState);
  s.Required("closedState", &UIDailyRewardFrameView::closedState);
  s.Field("specialState", &UIDailyRewardFrameView::specialState);
}

// Draws once straight away, since the two events tell of later changes and not of the state the
// reward already has.
void UIDailyRewardFrameView::Init(PlaytimeReward& newReward) {
  reward = &newReward;
  Listen(newReward.OnAvailable, &UIDailyRewardFrameView::Redraw);
  Listen(newReward.OnGained, &UIDailyRewardFrameView::Redraw);
  Redraw();
}

void UIDailyRewardFrameView::Redraw() {
  if (!reward) return;
  rewardCountValue->SetText(reward->CountText());
  rewardIcon->sprite = reward->GetIcon();
  availableState->SetActive(reward->Available);
  gainedState->SetActive(reward->Gained);
  closedState->SetActive(reward->Pending());
}

// UIDailyRewardScreen

void UIDailyRewardScreen::Describe(Schema<UIDailyRewardScreen>& s) {
  s.Inherit<UIScreen>();
  s.Required("gratzKey", &UIDailyRewardScreen::gratzKey);
  s.Required("dayKey", &UIDailyRewardScreen::dayKey);
  s.Field("nextKey", &UIDailyRewardScreen::nextKey);
  s.Required("timeToNextRewardValue", &UIDailyRewardScreen::timeToNextRewardValue);
  s.Required("container", &UIDailyRewardScreen::container);
  s.Field("LeftParticle", &UIDailyRewardScreen::LeftParticle);
  s.Field("RightParticle", &UIDailyRewardScreen::RightParticle);
  s.Required("closeButton", &UIDailyRewardScreen::closeButton);
  s.Required("claimRewardButton", &UIDailyRewardScreen::claimRewardButton);
  s.Required("claimAdsRewardButton", &UIDailyRewardScreen::claimAdsRewardButton);
  s.Required("frameTemplateView", &UIDailyRewardScreen::frameTemplateView);
}

// Rebuilds the tiles from nothing, so it can be called again. Tiles are filed by reward id, which
// must therefore differ between days: a repeated id would replace the earlier tile in the map.
void UIDailyRewardScreen::CreateFrames(const DailyRewardCollection& collection) {
  for (auto& [id, frame] : frameViews) {
    if (frame) frame->Self().Destroy();
  }
  frameViews.clear();
  const std::string day = Localisation::Current().Translate(dayKey);
  for (size_t i = 0; i < collection.Count(); ++i) {
    const DailyRewardData& entry = collection.Collection()[i];
    UIDailyRewardFrameView& frame = frameTemplateView.Instantiate(container.Get());
    frame.Init(*entry.reward);
    frame.Special(entry.IsSpecial);
    // Days count from 1 for the player, so index 0 shows as 1. The number follows the translated
    // text directly, and any space between them has to come from the translation.
    frame.SetTittle(fmt::format("{}{}", day, i + 1));
    frame.Select(false);
    frameViews[entry.reward->Id()] = &frame;
  }
}

void UIDailyRewardScreen::OnRewardSelected(int id) {
  for (auto& [key, frame] : frameViews) {
    if (frame) frame->Select(key == id);
  }
}

void UIDailyRewardScreen::OnRewardAvailable() {
  claimRewardButton->Self().SetActive(true);
  claimAdsRewardButton->Self().SetActive(false);
  timeToNextRewardValue->SetText(Localisation::Current().Translate(gratzKey));
}

// Leaves the text alone; the next timer change with time left writes the countdown there.
void UIDailyRewardScreen::OnRewardNotAvailable() {
  claimRewardButton->Self().SetActive(false);
  claimAdsRewardButton->Self().SetActive(true);
}

void UIDailyRewardScreen::OnRewardGained() {
  OnRewardNotAvailable();
  for (ParticleEmitter* emitter : {LeftParticle.Get(), RightParticle.Get()}) {
    if (!emitter) continue;
    for (ParticleEmitter* each : emitter->Self().GetAllInChildren<ParticleEmitter>()) each->Play();
  }
}

void UIDailyRewardScreen::OnTimerRewardChanged(int seconds) {
  // At zero the text stays as it is, so the congratulation set by OnRewardAvailable is not
  // overwritten by "00:00:00".
  if (seconds <= 0) return;
  const int hours = seconds / 3600;
  // For 3725 seconds: 1 hour, 62 - 60 = 2 minutes and 5 seconds, so "01:02:05". Hours do not roll
  // over into days: 90000 seconds read "25:00:00".
  const std::string time = fmt::format("{:02}:{:02}:{:02}", hours, seconds / 60 - hours * 60, seconds % 60);
  timeToNextRewardValue->SetText(
      nextKey.empty() ? time : fmt::format("{} {}", Localisation::Current().Translate(nextKey), time));
}

// UIDailyRewardScreenController

void UIDailyRewardScreenController::Describe(Schema<UIDailyRewardScreenController>& s) {
  s.Required("screen", &UIDailyRewardScreenController::screen);
  s.Required("dailyButton", &UIDailyRewardScreenController::dailyButton);
  s.Required("openDailyRewardScreenEvent", &UIDailyRewardScreenController::openDailyRewardScreenEvent);
  s.Required("closeScreenEvent", &UIDailyRewardScreenController::closeScreenEvent);
  s.Required("unlockAllDailyRewardsEvent", &UIDailyRewardScreenController::unlockAllDailyRewardsEvent);
  s.Required("addItemToInventoryEvent", &UIDailyRewardScreenController::addItemToInventoryEvent);
  s.Required("rewardTimer", &UIDailyRewardScreenController::rewardTimer);
  s.Required("rewards", &UIDailyRewardScreenController::rewards);
  s.Method("Claim", &UIDailyRewardScreenController::Claim);
  s.Method("ClaimWithAds", &UIDailyRewardScreenController::ClaimWithAds);
  s.Method("UnlockAll", &UIDailyRewardScreenController::UnlockAll);
}

// Null when no day is left. Callers that use the result directly check `current` first.
PlaytimeReward* UIDailyRewardScreenController::Current() const {
  return current ? rewards->Collection()[*current].reward.Get() : nullptr;
}

void UIDailyRewardScreenController::OnCreate() {
  rewards->Init();
  Listen(rewardTimer->OnTimerChanged, &UIDailyRewardScreenController::CheckAvailability);
  Listen(screen->CloseButton().onClick, &UIDailyRewardScreenController::CloseScreen);
  Listen(screen->ClaimRewardButtonButton().onClick, &UIDailyRewardScreenController::Claim);
  Listen(screen->ClaimAdsRewardButtonButton().onClick, &UIDailyRewardScreenController::ClaimWithAds);
  Listen(unlockAllDailyRewardsEvent->Action, &UIDailyRewardScreenController::UnlockAll);
}

void UIDailyRewardScreenController::OnStart() {
  // Items of specials gained in an earlier launch whose flight never finished; owned ones are not added twice.
  for (const DailyRewardData& entry : rewards->Collection()) {
    auto* item = dynamic_cast<ItemDailyReward*>(entry.reward.Get());
    if (entry.IsSpecial && item && item->Gained) addItemToInventoryEvent->Invoke(item->itemConfig->Id());
  }
  current = rewards->CurrentIndex();
  if (!current) {
    End();
    return;
  }
  screen->CreateFrames(*rewards);
  screen->OnRewardSelected(Current()->Id());
  // The first day has no wait before it. Otherwise the screen opens by itself at launch only if
  // the timer stands at zero; with time left it stays closed, with the ad button ready.
  if (*current == 0 || rewardTimer->Value() == 0) {
    OpenScreen();
    Current()->MakeAvailable();
    screen->OnRewardAvailable();
  } else {
    screen->OnRewardNotAvailable();
  }
}

void UIDailyRewardScreenController::OpenScreen() { openDailyRewardScreenEvent->Invoke(); }

void UIDailyRewardScreenController::CloseScreen() {
  if (screen->Self().IsActive()) closeScreenEvent->Invoke();
}

void UIDailyRewardScreenController::CheckAvailability() {
  // Rounds to the nearest second, so 0.4 seconds left already counts as zero and the day opens
  // then.
  const int seconds = static_cast<int>(std::nearbyint(rewardTimer->Value()));
  screen->OnTimerRewardChanged(seconds);
  if (seconds > 0 || claiming) return;
  current = rewards->CurrentIndex();
  // The timer may report zero more than once; a day that is already available is not announced
  // again.
  if (!current || Current()->Available) return;
  screen->OnRewardAvailable();
  Current()->MakeAvailable();
}

void UIDailyRewardScreenController::Claim() {
  if (claiming) return;
  current = rewards->CurrentIndex();
  if (!current) return;
  ClaimCurrent();
}

// Needs `current` set and no flow under way. A special day takes the flight only when its reward
// is an item; other specials are paid like ordinary days.
void UIDailyRewardScreenController::ClaimCurrent() {
  const DailyRewardData& entry = rewards->Collection()[*current];
  if (auto* item = dynamic_cast<ItemDailyReward*>(entry.reward.Get()); entry.IsSpecial && item) {
    Run(SpecialFlow(*item));
    return;
  }
  entry.reward->GiveReward();
  screen->OnRewardGained();
  rewardTimer->StartTimer();
  // The claim saved the document before the wait began; the wait must survive a relaunch too.
  SaveSystem::Instance().Save();
  SelectNextOrEnd();
}

void UIDailyRewardScreenController::ClaimWithAds() {
  if (claiming) return;
  auto* ads = monetization::RewardedAdsManager::Instance();
  if (!ads) return;
  // The answer comes after the ad, when another claim may have started or finished, so both
  // `claiming` and the current day are checked again inside.
  ads->ShowRewarded(Name(), Callback<bool>(this, [this](bool success) {
                      if (!success) {
                        DebugDispatcher::Log("Rewarded Ads showed False in " + Name());
                        return;
                      }
                      if (claiming) return;
                      current = rewards->CurrentIndex();
                      if (!current) return;
                      // The day may still be waiting on the timer; the ad lifts that wait. For an
                      // ordinary day the claim then starts a full new wait for the next one.
                      Current()->MakeAvailable();
                      ClaimCurrent();
                    }));
}

// Gives the reward before the flight, so if the game closes midway the reward is already gained
// and OnStart adds the item at the next launch. The timer is not started here. With no camera
// director the flights are skipped, but both one-second pauses remain.
Task UIDailyRewardScreenController::SpecialFlow(ItemDailyReward& reward) {
  claiming = true;
  CloseScreen();
  reward.GiveReward();
  const int item = reward.itemConfig->Id();
  if (auto* director = world::CameraDirector::Instance()) co_await director->GoTo(item);
  co_await Seconds(1);
  addItemToInventoryEvent->Invoke(item);
  co_await Seconds(1);
  if (auto* director = world::CameraDirector::Instance()) co_await director->Back();
  // Has to be cleared before the next day is selected, so that timer checks and claims work again
  // from then on.
  claiming = false;
  SelectNextOrEnd();
}

void UIDailyRewardScreenController::UnlockAll() {
  if (claiming) return;
  Run(UnlockAllFlow());
}

// Each pass claims one day and relies on the claim to move the collection's current index on, or
// the loop would not end. Ordinary days finish within the call; a special one holds the loop until
// its flight clears `claiming`.
Task UIDailyRewardScreenController::UnlockAllFlow() {
  while ((current = rewards->CurrentIndex())) {
    DebugDispatcher::Log("Add Reward");
    Current()->MakeAvailable();
    ClaimCurrent();
    co_await Until([this] { return !claiming; });
  }
}

void UIDailyRewardScreenController::SelectNextOrEnd() {
  current = rewards->CurrentIndex();
  if (current) {
    screen->OnRewardSelected(Current()->Id());
    // After a special day the wait may have run out already, and no change of the timer would tell.
    if (rewardTimer->Ended() && !Current()->Available) {
      Current()->MakeAvailable();
      screen->OnRewardAvailable();
    }
  } else {
    End();
  }
}

// Reached at launch when nothing is left, or after the last claim. The two log lines say that the
// gifts have run out and that the window is not shown.
void UIDailyRewardScreenController::End() {
  DebugDispatcher::Log("Подарки закончились");
  dailyButton->SetActive(false);
  CloseScreen();
  DebugDispatcher::Log("Подарков нет, окно не показываем");
}

void UnlockAllDailyRewardsAction::Describe(Schema<UnlockAllDailyRewardsAction>& s) {
  s.Inherit<VoidScriptableAction>();
  s.Required("unlockAllDailyRewardsEvent", &UnlockAllDailyRewardsAction::unlockAllDailyRewardsEvent);
}

void DailyRewardObjectDestroyer::Describe(Schema<DailyRewardObjectDestroyer>& s) {
  s.Field("checkInUpdate", &DailyRewardObjectDestroyer::checkInUpdate);
  s.Required("dailyReward", &DailyRewardObjectDestroyer::dailyReward);
}

void DailyRewardObjectDestroyer::DestroyIfGained() {
  if (dailyReward->Gained) Self().Destroy();
}

void AddDailyRewardTypes(TypeList& types) {
  types.Add<UIDailyRewardFrameView, UIDailyRewardScreen, UIDailyRewardScreenController, UnlockAllDailyRewardsAction,
            DailyRewardObjectDestroyer>();
}

}  // namespace progression
