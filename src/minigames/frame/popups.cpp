#include "minigames/frame/popups.h"

#include "monetization/ads/rewarded_ads_manager.h"

namespace minigames {

void UITimerLockedPopup::Init() {
  Listen(openEvent->Action, &UITimerLockedPopup::ManualOpenPopup);
  if (title) ownTitle = title->term;
  UIPopup::Init();
}

void UITimerLockedPopup::DropTimers() {
  if (timer) timer->OnTimerChanged.RemoveListeners(this);
  if (miniGameTimer && miniGameTimerOwner) {
    miniGameTimer->OnChanged.RemoveListeners(this);
    miniGameTimer->OnFinished.RemoveListeners(this);
  }
  timer = nullptr;
  miniGameTimer = nullptr;
  miniGameTimerOwner = nullptr;
}

void UITimerLockedPopup::ManualOpenPopup(const TimerLockedPopupCommand& command) {
  DropTimers();
  answer.Ask(command.Answer);
  if (IconZone) IconZone->sprite = command.ZoneIcon;
  if (title) {
    title->term = command.Title ? command.Title : ownTitle;
    title->SetText(title->term.Text());
  }
  if (command.MiniGameTimer) {
    miniGameTimer = command.MiniGameTimer;
    miniGameTimerOwner = command.MiniGameTimerOwner;
    miniGameTimer->OnChanged.AddListener(this, [this] { Refresh(miniGameTimer->Value()); });
    miniGameTimer->OnFinished.AddListener(this, [this] { Close(); });
    Refresh(miniGameTimer->Value());
  } else if (command.Timer) {
    timer = command.Timer;
    timer->OnTimerChanged.AddListener(this, [this] { Refresh(timer->Value()); });
    Refresh(timer->Value());
  }
  if (opener) {
    opener->Invoke();
  } else {
    Open();
  }
}

void UITimerLockedPopup::ClickControl(const std::string& nameControl) {
  RewardPopupNameEvent result;
  if (nameControl == "AdsButton") {
    result = RewardPopupNameEvent::ClaimRewardWithAds;
  } else if (nameControl == "CloseButton") {
    result = RewardPopupNameEvent::ClaimReward;
  } else {
    return;
  }
  Close();
  answer.Deliver(result);
  if (closedEvent) closedEvent->Invoke(result);
}

void UITimerLockedPopup::Close() {
  UIPopup::Close();
  DropTimers();
}

void MiniGameProgressCollectableItemsPopup::OnCreate() {
  Listen(_event->Action, &MiniGameProgressCollectableItemsPopup::EventReaction);
  panel->SetActive(false);
}

void MiniGameProgressCollectableItemsPopup::EventReaction(const MiniGameProgressCollectableItemsCommand& command) {
  if (!command.Open) {
    if (isOpened) panel->SetActive(false);
    isOpened = false;
    return;
  }
  if (!isOpened) {
    isOpened = true;
    panel->SetActive(true);
  }
  if (ItemIcon) ItemIcon->sprite = command.ItemIcon;
  CountValue->SetText(fmt::format("{}/{}", command.CurrentCountItems, command.TargetCountItems));
  if (ProgressFill) {
    ProgressFill->SetFillAmount(command.TargetCountItems > 0 ? (1.0f / static_cast<float>(command.TargetCountItems)) *
                                                                   static_cast<float>(command.CurrentCountItems)
                                                             : 0);
  }
  if (command.RefreshWithAnimation && StatsText && command.Stats > 0) {
    StatsText->SetText(fmt::format("+{}", command.Stats));
    StatsText->Self().SetActive(true);
    statsShown = 0.9f;
  }
}

void MiniGameProgressCollectableItemsPopup::OnUpdate() {
  if (statsShown <= 0 || !StatsText) return;
  statsShown -= Time::Delta();
  if (statsShown <= 0) StatsText->Self().SetActive(false);
}

void MiniGameRewardPopup::Init() {
  Listen(RewardButton->onClick, [this] { Answer(false); });
  Listen(AdsRewardButton->onClick, [this] { Answer(true); });
  Listen(onOpenEvent->Action, &MiniGameRewardPopup::ManualOpen);
  UIPopup::Init();
}

void MiniGameRewardPopup::ManualOpen(const OpenMiniGameRewardPopupCommand& command) {
  if (IconMiniGame) IconMiniGame->sprite = command.IconMiniGame;
  if (IconItem) IconItem->sprite = command.IconItem;
  if (CountItem) CountItem->SetText(std::to_string(command.CountItem));
  if (IncomeValue) IncomeValue->SetText(command.Income);
  if (MulitplyValue) MulitplyValue->SetText(fmt::format("x{}", command.Multiply));
  if (opener) {
    opener->Invoke();
  } else {
    Open();
  }
}

void MiniGameRewardPopup::Answer(bool withAds) {
  Close();
  closeEvent->Invoke(withAds);
}

void ZoneEffectController::SetState(State state) {
  Color color;
  switch (state) {
    case State::Waiting:
      color = EmptyColor;
      break;
    case State::Active:
      color = ActiveColor;
      break;
    case State::Completed:
      color = CompletedColor;
      break;
    default:
      return;
  }
  zoneState = state;
  for (const Ref<ParticleEmitter>& fx : zoneFX) fx->color = color;
  for (const Ref<Mesh>& mesh : zoneMeshes) {
    mesh->color = color;
    ++mesh->version;
  }
}

void TimerZoneLockerController::OnStart() {
  if (lockedOnStart) timer->StartTimer();
}

void TimerZoneLockerController::CheckLock() {
  if (!timer->Started()) {
    Unlocked.Invoke();
    return;
  }
  openPopupEvent->Invoke(TimerLockedPopupCommand{
      timer, ZoneIcon, nullptr, nullptr,
      Callback<RewardPopupNameEvent>(this, &TimerZoneLockerController::PopupEventHandler), title});
}

void TimerZoneLockerController::PopupEventHandler(RewardPopupNameEvent result) {
  if (result != RewardPopupNameEvent::ClaimRewardWithAds) return;
  monetization::RewardedAdsManager* ads = monetization::RewardedAdsManager::Instance();
  if (!ads) return;
  ads->ShowRewarded(fmt::format("TimerZoneLocker{}", identifierZone),
                    Callback<bool>(this, &TimerZoneLockerController::TryUnlockZone));
}

void TimerZoneLockerController::TryUnlockZone(bool success) {
  if (!success) return;
  timer->EndTimer();
  CheckLock();
}

void MiniGameAchievementListener::OnProgress(const MiniGameProgressCollectableItemsCommand& command) {
  if (command.EventType != miniGameType || command.CountAddItems <= 0) return;
  achievementsEventChannel->Invoke(AchievementEventData{achievementIdentifiers, command.CountAddItems});
}

void AddFrameTypes(TypeList& types) {
  types.Add<UITimerLockedPopupOpenEvent, UITimerLockedPopupClosedEvent, UIRewardPopupClosedEvent,
            MiniGameProgressCollectableItemsEvent, UIOpenMiniGameRewardPopupEvent, UIOnClosedMiniGameRewardPopupEvent,
            UITimerLockedPopup, MiniGameProgressCollectableItemsPopup, MiniGameRewardPopup, ZoneEffectController,
            TimerZoneLockerController, MiniGameOpener, MiniGameAchievementListener>();
}

}  // namespace minigames
