/*
 * Drives the shared popups and zone pieces through event channels: a command arrives, the matching
 * popup fills its widgets and opens, and a button sends the answer back. A locked zone ties
 * several of them together: CheckLock opens the timer popup with a prepared command, the popup's
 * answer returns to PopupEventHandler, and a watched advertisement ends the timer and checks the
 * lock again. Progress commands feed both the counter popup and the achievement listener. The text
 * tweens at the end animate the rising gain message.
 */
#include "minigames/frame/popups.h"

#include "engine/tween/scene_tweens.h"
#include "monetization/ads/rewarded_ads_manager.h"

namespace minigames {

void UITimerLockedPopup::Init() {
  Listen(openEvent->Action, &UITimerLockedPopup::ManualOpenPopup);
  // Kept because each opening may overwrite the label's term; without it an opening with no title
  // would show the previous opener's.
  if (title) ownTitle = title->term;
  UIPopup::Init();
}

void UITimerLockedPopup::DropTimers() {
  if (timer) timer->OnTimerChanged.RemoveListeners(this);
  // The mini-game timer is a plain pointer, so its owner tells whether it still exists; once the
  // owner is gone the pointer is only cleared, not followed.
  if (miniGameTimer && miniGameTimerOwner) {
    miniGameTimer->OnChanged.RemoveListeners(this);
    miniGameTimer->OnFinished.RemoveListeners(this);
  }
  timer = nullptr;
  miniGameTimer = nullptr;
  miniGameTimerOwner = nullptr;
}

void UITimerLockedPopup::ManualOpenPopup(const TimerLockedPopupCommand& command) {
  // The earlier timer goes first, or it would keep writing its own time here and could close the
  // popup for the new opener.
  DropTimers();
  answer.Ask(command.Answer);
  if (IconZone) IconZone->sprite = command.ZoneIcon;
  if (title) {
    title->term = command.Title ? command.Title : ownTitle;
    title->SetText(title->term.Text());
  }
  // A mini-game timer wins when a command carries both. Each branch refreshes once by hand, so the
  // label is right before the timer's next change.
  if (command.MiniGameTimer) {
    miniGameTimer = command.MiniGameTimer;
    miniGameTimerOwner = command.MiniGameTimerOwner;
    miniGameTimer->OnChanged.AddListener(this, &UITimerLockedPopup::RefreshMiniGameTimer);
    miniGameTimer->OnFinished.AddListener(this, [this] { Close(); });
    RefreshMiniGameTimer();
  } else if (command.Timer) {
    timer = command.Timer;
    timer->OnTimerChanged.AddListener(this, &UITimerLockedPopup::RefreshCounterMesh);
    RefreshCounterMesh();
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
  // Closed before the answer goes out, so an asker that opens this popup again in response does
  // not have it shut straight away.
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
  // The first opening fills the counter before the panel shows, so no old numbers appear. Its
  // count is already the new one, and an animation asked for by the same command has nothing left
  // to climb.
  if (!isOpened) {
    isOpened = true;
    currentCount = command.CurrentCountItems;
    UpdateCounter(command);
    panel->SetActive(true);
  }
  // Stored because icons land after this command has been handled, and each landing redraws
  // against the target.
  target = command.TargetCountItems;
  if (command.RefreshWithAnimation) {
    UpdateCounterWithAnimation(command);
  } else {
    UpdateCounter(command);
  }
}

void MiniGameProgressCollectableItemsPopup::UpdateCounter(const MiniGameProgressCollectableItemsCommand& command) {
  if (_view->ItemIcon) _view->ItemIcon->sprite = command.ItemIcon;
  currentCount = latestCount = command.CurrentCountItems;
  UpdateCounterValue(command.CurrentCountItems, command.TargetCountItems);
  UpdateSlider(command);
}

void MiniGameProgressCollectableItemsPopup::UpdateSlider(const MiniGameProgressCollectableItemsCommand& command) {
  if (_view->ProgressSlider) {
    _view->ProgressSlider->SetFillAmount(CalculateSliderValue(command.CurrentCountItems, command.TargetCountItems));
  }
}

void MiniGameProgressCollectableItemsPopup::UpdateCounterWithAnimation(
    const MiniGameProgressCollectableItemsCommand& command) {
  if (!_animation) {
    UpdateCounter(command);
  } else {
    latestCount = command.CurrentCountItems;
    _animation->Animate(command.ItemIcon, command.CountAddItems, Callback<>(this, [this] {
                          // With 3 shown and 5 sent, two landings show 4 and then 5, and a third
                          // stays at 5.
                          currentCount = std::min(currentCount + 1, latestCount);
                          UpdateCounterValue(currentCount, target);
                        }));
  }
  // The gain message appears with or without a drop animation, but not for commands that refresh
  // plainly.
  AnimateStats(command.Stats);
}

void MiniGameProgressCollectableItemsPopup::UpdateCounterValue(int current, int total) {
  _view->CountValue->SetText(FormatCountValue(current, total));
  if (_view->ProgressSlider) _view->ProgressSlider->SetFillAmount(CalculateSliderValue(current, total));
}

void MiniGameProgressCollectableItemsPopup::AnimateStats(int stats) {
  if (!statsMessageTemplate || stats <= 0) return;
  Label& message = statsMessageTemplate.Instantiate(&Self());
  message.SetText(StatsFormat(stats));
  SceneObject& object = message.Self();
  Ref<RectTransform> rect(object.Get<RectTransform>());
  if (rect) rect->position = Vec2(0);
  // The text grows for 0.6 seconds, then fades for 1, so it is invisible by 1.6, well before the
  // object is destroyed at 4.
  ScaleText(message, 0, 1.5f, 0.6f).SetEase(Ease::OutBack);
  if (rect) {
    TweenTo<float>(
        object.Life(), [rect] { return rect ? rect->position.y : 0.0f; },
        [rect](float y) {
          if (rect) rect->position.y = y;
        },
        -150, 0.8f)
        .SetEase(Ease::InOutSine);
  }
  FadeOut(message, 1).SetDelay(0.6f);
  object.DestroyAfter(4);
}

void MiniGameRewardPopup::Init() {
  Listen(RewardButton->onClick, &MiniGameRewardPopup::ClickRewardButton);
  Listen(AdsRewardButton->onClick, &MiniGameRewardPopup::ClickAdsRewardButton);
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

void MiniGameRewardPopup::ClickRewardButton() {
  // Closing comes before the event, so a listener may open the popup again.
  Close();
  closeEvent->Invoke({.RewardWithAds = false});
}

void MiniGameRewardPopup::ClickAdsRewardButton() {
  Close();
  closeEvent->Invoke({.RewardWithAds = true});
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
      // An unknown state leaves both the recorded state and the colours as they were.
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
  // The empty mini-game timer and owner make the popup count down the zone's timer asset.
  timerLockedPopupCommand =
      TimerLockedPopupCommand{timer,
                              ZoneIcon,
                              nullptr,
                              nullptr,
                              Callback<RewardPopupNameEvent>(this, &TimerZoneLockerController::PopupEventHandler),
                              title};
}

void TimerZoneLockerController::CheckLock() {
  if (!timer->Started()) {
    Unlocked.Invoke();
    return;
  }
  openPopupEvent->Invoke(timerLockedPopupCommand);
}

void TimerZoneLockerController::PopupEventHandler(RewardPopupNameEvent result) {
  // Declining leaves the timer running and the zone locked, as does a missing ads manager or a
  // failed advertisement.
  if (result != RewardPopupNameEvent::ClaimRewardWithAds) return;
  monetization::RewardedAdsManager* ads = monetization::RewardedAdsManager::Instance();
  if (!ads) return;
  ads->ShowRewarded(fmt::format("TimerZoneLocker{}", identifierZone),
                    Callback<bool>(this, &TimerZoneLockerController::TryUnlockZone));
}

void TimerZoneLockerController::TryUnlockZone(bool success) {
  if (!success) return;
  timer->EndTimer();
  // Goes through the same check as the player, so Unlocked is raised only if the timer now reads
  // as not started.
  CheckLock();
}

void MiniGameAchievementListener::OnProgress(const MiniGameProgressCollectableItemsCommand& command) {
  // Commands that add nothing, such as a plain refresh, raise no achievement.
  if (command.EventType != miniGameType || command.CountAddItems <= 0) return;
  achievementsEventChannel->Invoke(AchievementEventData{achievementIdentifiers, command.CountAddItems});
}

Tween ScaleText(Label& label, float from, float to, float duration) {
  Ref<Label> scaled(label);
  const float size = label.size;
  // Applied at once, so the label does not flash at full size before the first step. Size 40 from
  // 0 to 1.5 starts at 0 and ends at 60.
  label.size = size * from;
  return TweenFromTo<float>(label.Life(), from, to, duration, [scaled, size](float share) {
    if (scaled) scaled->size = size * share;
  });
}

Tween FadeOut(Label& label, float duration) {
  Ref<Label> faded(label);
  // Starting alphas are kept so both fade in proportion: a text alpha of 0.8 is 0.4 halfway.
  const float text = label.color.a, outline = label.outlineColor.a;
  return Fade(label.Life(), 1, 0, duration, [faded, text, outline](float share) {
    if (!faded) return;
    faded->color.a = text * share;
    faded->outlineColor.a = outline * share;
  });
}

void AddFrameTypes(TypeList& types) {
  types.Add<UITimerLockedPopupOpenEvent, UITimerLockedPopupClosedEvent, UIRewardPopupClosedEvent,
            MiniGameProgressCollectableItemsEvent, UIOpenMiniGameRewardPopupEvent, UIOnClosedMiniGameRewardPopupEvent,
            UIHarvestCollectableItemsView, UITimerLockedPopup, MiniGameProgressCollectableItemsPopup,
            MiniGameRewardPopup, ZoneEffectController, TimerZoneLockerController, MiniGameOpener,
            MiniGameAchievementListener>();
}

}  // namespace minigames
