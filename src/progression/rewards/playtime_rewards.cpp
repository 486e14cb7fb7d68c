/*
 * Ties reward state to what the player sees. The screen builds its frames once; each frame then
 * follows its own reward's events, while a shared next-reward variable tells the screen which
 * countdown to show. A click goes the other way: the frame asks the reward to give itself, and the
 * reward's gained event repaints the frame. The HUD timer works from shared variables and redraws
 * from them on each change, so it needs no link to the screen.
 */
#include "progression/rewards/playtime_rewards.h"

#include "engine/content/loader.h"

namespace progression {

// Frame

void UIPlaytimeRewardFrame::Describe(Schema<UIPlaytimeRewardFrame>& s) {
  s.Field("gainedBackgroundColor", &UIPlaytimeRewardFrame::gainedBackgroundColor);
  s.Field("glow", &UIPlaytimeRewardFrame::glow);
  s.Required("availableFocus", &UIPlaytimeRewardFrame::availableFocus);
  s.Required("icon", &UIPlaytimeRewardFrame::icon);
  s.Required("timerCounter", &UIPlaytimeRewardFrame::timerCounter);
  s.Required("countMesh", &UIPlaytimeRewardFrame::countMesh);
  s.Field("titleMesh", &UIPlaytimeRewardFrame::titleMesh);
  s.Required("background", &UIPlaytimeRewardFrame::background);
  s.Required("checkIcon", &UIPlaytimeRewardFrame::checkIcon);
  s.Required("claimButton", &UIPlaytimeRewardFrame::claimButton);
  s.Required("lockedVisual", &UIPlaytimeRewardFrame::lockedVisual);
}

void UIPlaytimeRewardFrame::Init(PlaytimeReward& newReward) {
  // Must come before `reward` is reassigned: Unfollow reaches the old reward through that field,
  // and its events would otherwise go on repainting this frame.
  Unfollow();
  reward = &newReward;
  Listen(newReward.OnAvailable, &UIPlaytimeRewardFrame::ShowAvailable);
  Listen(newReward.OnGained, &UIPlaytimeRewardFrame::ShowGained);
  if (glow) glow->SetActive(true);
  availableFocus->SetActive(false);
  claimButton->Self().SetActive(false);
  Listen(claimButton->onClick, [this] {
    // Available is tested at click time because GiveReward does not test it and would give the
    // content again.
    if (reward && reward->Available) reward->GiveReward();
  });
  countMesh->SetText(newReward.CountText());
  if (titleMesh) {
    const Term title = newReward.Title();
    titleMesh->text.clear();
    titleMesh->term = title;
    titleMesh->Self().SetActive(static_cast<bool>(title));
  }
  checkIcon->SetActive(false);
  icon->sprite = newReward.GetIcon();
  timerCounter->SetTimer(newReward.unlockTimer.Get());
  background->color = RarityColor::Background(newReward.rarity);
  // Events report only later changes, so the state the reward is already in is drawn here. A
  // pending reward starts locked until the screen picks its countdown.
  if (newReward.Gained) {
    ShowGained();
  } else if (newReward.Available) {
    ShowAvailable();
  } else {
    ShowTimer(false);
  }
}

void UIPlaytimeRewardFrame::ShowAvailable() {
  claimButton->Self().SetActive(true);
  availableFocus->SetActive(true);
  lockedVisual->SetActive(false);
  timerCounter->Self().SetActive(false);
}

void UIPlaytimeRewardFrame::ShowGained() {
  // A gained frame stops listening, so a later MakeAvailable on the same reward does not bring its
  // claim button back.
  Unfollow();
  if (glow) glow->SetActive(false);
  availableFocus->SetActive(false);
  claimButton->Self().SetActive(false);
  lockedVisual->SetActive(false);
  timerCounter->Self().SetActive(false);
  checkIcon->SetActive(true);
  icon->tint = gainedBackgroundColor;
  countMesh->tint = gainedBackgroundColor;
  background->tint = gainedBackgroundColor;
}

void UIPlaytimeRewardFrame::ShowTimer(bool show) {
  // The screen calls this on frames in any state; without the test a lock or countdown would
  // reappear over an available or gained one.
  if (!reward || !reward->Pending()) return;
  timerCounter->Self().SetActive(show);
  lockedVisual->SetActive(!show);
}

void UIPlaytimeRewardFrame::Unfollow() {
  if (PlaytimeReward* old = reward.Get()) {
    old->OnAvailable.RemoveListeners(this);
    old->OnGained.RemoveListeners(this);
  }
  if (claimButton) claimButton->onClick.RemoveListeners(this);
}

// Screen

void UIPlaytimeRewardsScreen::Describe(Schema<UIPlaytimeRewardsScreen>& s) {
  s.Inherit<UIScreen>();
  s.Required("rewardsData", &UIPlaytimeRewardsScreen::rewardsData);
  s.Required("frameTemplate", &UIPlaytimeRewardsScreen::frameTemplate);
  s.Required("frameGrid", &UIPlaytimeRewardsScreen::frameGrid);
}

void UIPlaytimeRewardsScreen::OnCreate() {
  for (const Ref<PlaytimeReward>& reward : rewardsData->Rewards) {
    UIPlaytimeRewardFrame& frame = frameTemplate.Instantiate(frameGrid.Get());
    // Named after its reward, so that each frame can be told apart.
    frame.Self().SetName(reward->Name());
    frame.Init(*reward);
    frames.emplace_back(&frame);
  }
  Listen(*rewardsData->NextReward, &UIPlaytimeRewardsScreen::OnNextRewardChanged);
  OnNextRewardChanged();
}

void UIPlaytimeRewardsScreen::OnNextRewardChanged() {
  const PlaytimeReward* next = rewardsData->NextReward->Value().Get();
  // With no next reward the frames keep what they last showed.
  if (!next) return;
  for (const Ref<UIPlaytimeRewardFrame>& frame : frames) {
    if (frame) frame->ShowTimer(frame->RewardId() == next->Id());
  }
}

// HUD timer

void UINextPlaytimeRewardTimer::Describe(Schema<UINextPlaytimeRewardTimer>& s) {
  s.Required("timerVisual", &UINextPlaytimeRewardTimer::timerVisual);
  s.Field("readyVisual", &UINextPlaytimeRewardTimer::readyVisual);
  s.Required("timerCounter", &UINextPlaytimeRewardTimer::timerCounter);
  s.Required("availableCount", &UINextPlaytimeRewardTimer::availableCount);
  s.Required("nextPlaytimeReward", &UINextPlaytimeRewardTimer::nextPlaytimeReward);
}

void UINextPlaytimeRewardTimer::OnCreate() {
  Listen(*availableCount, &UINextPlaytimeRewardTimer::Refresh);
  Listen(*nextPlaytimeReward, &UINextPlaytimeRewardTimer::Refresh);
}

void UINextPlaytimeRewardTimer::Refresh() {
  if (readyVisual) readyVisual->SetActive(availableCount->Value() > 0);
  // Waiting rewards win over the countdown: with a count of 1 the counter is detached from its
  // timer even if a next reward exists. Once claims bring the count to 0, the code below attaches
  // it again.
  if (availableCount->Value() > 0) {
    timerCounter->SetTimer(nullptr);
    timerVisual->SetActive(false);
    return;
  }
  PlaytimeReward* next = nextPlaytimeReward->Value().Get();
  if (next) {
    Self().SetActive(true);
    timerVisual->SetActive(true);
    timerCounter->SetTimer(next->unlockTimer.Get());
  } else {
    timerVisual->SetActive(false);
  }
}

void AddPlaytimeRewardTypes(TypeList& types) {
  types.Add<UIPlaytimeRewardFrame, UIPlaytimeRewardsScreen, UINextPlaytimeRewardTimer>();
}

}  // namespace progression
