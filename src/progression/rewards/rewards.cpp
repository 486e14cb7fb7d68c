/*
 * Carries a reward from its saved flag to its claim. Loading a timed reward resets its state from
 * the save document, the end of its timer makes it available, and a claim marks it gained,
 * announces that, gives the content and saves. The playtime data listens to these announcements to
 * keep the shared count of waiting rewards and the next one to count down to. Daily entries use
 * the same flags without the timer, and their progress is worked out from the flags alone.
 */
#include "progression/rewards/rewards.h"

#include "engine/content/loader.h"

namespace progression {

namespace {

void Resource(std::string_view itemType, int amount, std::string_view name) {
  // Analytics is optional: without the service nothing is reported and the reward is still given.
  if (auto* analytics = ServiceLocator::Find<AnalyticsService>()) {
    analytics->NewResourceEvent(ResourceFlowType::Source, "GEMS", static_cast<float>(amount), itemType, name);
  }
}

void Design(const std::string& name) {
  if (auto* analytics = ServiceLocator::Find<AnalyticsService>()) analytics->NewDesignEvent(name);
}

}  // namespace

void Reward::Describe(Schema<Reward>& s) {
  s.Field("Rarity", &Reward::rarity);
  s.Field("CountText", &Reward::countText);
  s.Field("title", &Reward::title);
  s.Method("GiveReward", &Reward::GiveReward);
}

void CurrencyReward::Describe(Schema<CurrencyReward>& s) {
  s.Inherit<Reward>();
  s.Field("showReceiveItemAnimationEventChannel", &CurrencyReward::showReceiveItemAnimationEventChannel);
  s.Field("itemIdentifier", &CurrencyReward::itemIdentifier);
  s.Field("icon", &CurrencyReward::icon);
  s.Required("currency", &CurrencyReward::currency);
  s.Field("amount", &CurrencyReward::amount);
}

void CurrencyReward::GiveReward() {
  ObscuredIntVariable& balance = *currency->playerAmount;
  // The sum stops at the type's limit instead of wrapping: 2147483000 plus 1000 becomes
  // 2147483647. The balance changes whether or not an animation can be shown.
  balance.SetValue(SaturatingAdd(balance.Value(), amount));
  if (showReceiveItemAnimationEventChannel && itemIdentifier) {
    showReceiveItemAnimationEventChannel->Invoke({.ItemId = itemIdentifier->Id(), .Count = amount});
  }
}

void LongCurrencyReward::Describe(Schema<LongCurrencyReward>& s) {
  s.Inherit<Reward>();
  s.Field("showReceiveItemAnimationEventChannel", &LongCurrencyReward::showReceiveItemAnimationEventChannel);
  s.Field("itemIdentifier", &LongCurrencyReward::itemIdentifier);
  s.Field("icon", &LongCurrencyReward::icon);
  s.Required("currency", &LongCurrencyReward::currency);
  s.Field("amount", &LongCurrencyReward::amount);
}

void LongCurrencyReward::GiveReward() {
  ObscuredLongVariable& balance = *currency->playerAmount;
  balance.SetValue(SaturatingAdd(balance.Value(), amount));
  if (showReceiveItemAnimationEventChannel && itemIdentifier) {
    showReceiveItemAnimationEventChannel->Invoke({.ItemId = itemIdentifier->Id(), .Count = amount});
  }
}

void CaseReward::Describe(Schema<CaseReward>& s) {
  s.Inherit<Reward>();
  s.Required("Case", &CaseReward::Case);
  s.Field("amount", &CaseReward::amount);
  s.Field("showReceiveItemAnimationEventChannel", &CaseReward::showReceiveItemAnimationEventChannel);
}

Sprite CaseReward::GetIcon() const { return Case->Icon; }

void CaseReward::GiveReward() {
  IntVariable& count = *Case->AvailableCount;
  count.SetValue(SaturatingAdd(count.Value(), amount));
  if (showReceiveItemAnimationEventChannel) {
    showReceiveItemAnimationEventChannel->Invoke({.ItemId = Case->ItemId(), .Count = amount});
  }
  Resource("REWARD", amount, Name());
}

void SkinReward::Describe(Schema<SkinReward>& s) {
  s.Inherit<Reward>();
  s.Required("skin", &SkinReward::skin);
}

// PlaytimeReward

void PlaytimeReward::Describe(Schema<PlaytimeReward>& s) {
  s.Inherit<Reward>();
  s.Field("id", &PlaytimeReward::id);
  s.Field("OneTime", &PlaytimeReward::OneTime);
  s.Field("unlockTimer", &PlaytimeReward::unlockTimer);
  s.Field("Replacer", &PlaytimeReward::Replacer);
  s.Method("MakeAvailable", &PlaytimeReward::MakeAvailable);
}

int PlaytimeReward::Id() const {
  // Worked out on first use and kept; a non-zero `id` set in content wins over the hash.
  if (id == 0) id = IndexGenerator::GetIndexForType(Name());
  return id;
}

std::string PlaytimeReward::CountText() const { return Replaced && Replacer ? Replacer->CountText() : countText; }

Term PlaytimeReward::Title() const {
  return Replaced && Replacer ? Replacer->GetPlaytimeRewardTitle() : GetPlaytimeRewardTitle();
}

Sprite PlaytimeReward::GetIcon() const {
  return Replaced && Replacer ? Replacer->GetPlaytimeRewardIcon() : GetPlaytimeRewardIcon();
}

// Clears all three flags first, so only the save decides. For a one-time reward saved as gained,
// no replacer means Gained stays true and the result is true; with a replacer it ends Replaced and
// pending and the result is false, so Load waits for the timer again.
bool PlaytimeReward::ReadSaved() {
  Available = Replaced = Gained = false;
  if (!OneTime) return false;
  bool saved = false;
  Gained = SaveSystem::Instance().TryGetBool(Name(), saved) && saved;
  if (!Gained) return false;
  if (Replacer) {
    Replaced = true;
    Gained = false;
    return false;
  }
  return true;
}

void PlaytimeReward::Load() {
  if (ReadSaved()) return;
  if (unlockTimer) {
    // Removed first so that loading twice leaves one listener, not two.
    unlockTimer->OnTimerEnded.RemoveListener(this, &PlaytimeReward::MakeAvailable);
    unlockTimer->OnTimerEnded.AddListener(this, &PlaytimeReward::MakeAvailable);
  }
}

void PlaytimeReward::LoadFromPrefs() { ReadSaved(); }

// Meant for a pending reward: each call raises OnAvailable, and PlaytimeRewardsData adds one to
// its count each time. Dropping the timer listener keeps a later end of the same timer from
// reopening a claimed reward. The flags are set before the event because its listeners read
// Pending().
void PlaytimeReward::MakeAvailable() {
  if (unlockTimer) unlockTimer->OnTimerEnded.RemoveListener(this, &PlaytimeReward::MakeAvailable);
  Gained = false;
  Available = true;
  OnAvailable.Invoke();
}

// Leaves the test of Available to the caller. The flags change before OnGained so that listeners
// see the final state, and Save comes last so that it includes the one-time flag.
void PlaytimeReward::GiveReward() {
  Gained = true;
  Available = false;
  OnGained.Invoke();
  // Only the replacer's content is used; its own flags and events stay untouched. The one-time
  // flag below still goes under this reward's name, so the next load finds it and replaces the
  // reward again.
  PlaytimeReward& giver = Replaced && Replacer ? *Replacer : *this;
  Design("PLAYTIME_REWARD:" + giver.Name());
  giver.GivePlaytimeReward();
  if (OneTime) SaveSystem::Instance().SetBool(Name(), true);
  SaveSystem::Instance().Save();
}

void CurrencyPlaytimeReward::Describe(Schema<CurrencyPlaytimeReward>& s) {
  s.Inherit<PlaytimeReward>();
  s.Field("icon", &CurrencyPlaytimeReward::icon);
  s.Required("currency", &CurrencyPlaytimeReward::currency);
  s.Field("amount", &CurrencyPlaytimeReward::amount);
  s.Field("showReceiveItemAnimationEventChannel", &CurrencyPlaytimeReward::showReceiveItemAnimationEventChannel);
  s.Field("itemIdentifier", &CurrencyPlaytimeReward::itemIdentifier);
}

void CurrencyPlaytimeReward::GivePlaytimeReward() {
  ObscuredIntVariable& balance = *currency->playerAmount;
  balance.SetValue(SaturatingAdd(balance.Value(), amount));
  Resource("PLAYTIME_REWARD", amount, Name());
  if (showReceiveItemAnimationEventChannel && itemIdentifier) {
    showReceiveItemAnimationEventChannel->Invoke({.ItemId = itemIdentifier->Id(), .Count = amount});
  }
}

void SkinPlaytimeReward::Describe(Schema<SkinPlaytimeReward>& s) {
  s.Inherit<PlaytimeReward>();
  s.Required("skin", &SkinPlaytimeReward::skin);
}

void CasePlaytimeReward::Describe(Schema<CasePlaytimeReward>& s) {
  s.Inherit<PlaytimeReward>();
  s.Required("Case", &CasePlaytimeReward::Case);
  s.Field("amount", &CasePlaytimeReward::amount);
  s.Field("showReceiveItemAnimationEventChannel", &CasePlaytimeReward::showReceiveItemAnimationEventChannel);
}

Sprite CasePlaytimeReward::GetPlaytimeRewardIcon() const { return Case->Icon; }

void CasePlaytimeReward::GivePlaytimeReward() {
  IntVariable& count = *Case->AvailableCount;
  count.SetValue(SaturatingAdd(count.Value(), amount));
  if (showReceiveItemAnimationEventChannel) {
    showReceiveItemAnimationEventChannel->Invoke({.ItemId = Case->ItemId(), .Count = amount});
  }
}

void ItemDailyReward::Describe(Schema<ItemDailyReward>& s) {
  s.Inherit<PlaytimeReward>();
  s.Field("icon", &ItemDailyReward::icon);
  s.Required("itemConfig", &ItemDailyReward::itemConfig);
  s.Field("amount", &ItemDailyReward::amount);
}

// Does not touch the owned items: claiming without the special flow marks the reward gained and
// reports it, but brings no item.
void ItemDailyReward::GivePlaytimeReward() {
  DebugDispatcher::Log(fmt::format("Add reward Item{}", itemConfig->Id()));
  Resource("DAILY_REWARD", amount, Name());
}

// PlaytimeRewardsData

void PlaytimeRewardsData::Describe(Schema<PlaytimeRewardsData>& s) {
  s.Field("Rewards", &PlaytimeRewardsData::Rewards);
  s.Required("NextReward", &PlaytimeRewardsData::NextReward);
  s.Required("AvailableCount", &PlaytimeRewardsData::AvailableCount);
}

void PlaytimeRewardsData::Init() {
  for (const Ref<PlaytimeReward>& reward : Rewards) {
    reward->Load();
    // Clearing this object's listeners first keeps a second Init from counting each event twice.
    reward->OnAvailable.RemoveListeners(this);
    reward->OnGained.RemoveListeners(this);
    reward->OnAvailable.AddListener(this, [this] {
      AvailableCount->SetValue(SaturatingAdd(AvailableCount->Value(), 1));
      SetNextRewardVariable();
    });
    // A claim only lowers the count. The next reward was already chosen again when this one became
    // available, and claiming it changes no other reward's pending state.
    reward->OnGained.AddListener(this,
                                 [this] { AvailableCount->SetValue(SaturatingSubtract(AvailableCount->Value(), 1)); });
  }
  SetNextRewardVariable();
}

// Say three pending rewards have started timers with 30, 60 and 20 seconds left. The first loop
// skips index 0 and picks the second (60); the second loop moves to the first (30), then to the
// third (20). A tie keeps the current candidate, and one without a timer loses to any started
// timer below the float maximum. If no reward from index 1 on is pending, the result is null,
// whatever the first one's state.
void PlaytimeRewardsData::SetNextRewardVariable() {
  if (Rewards.empty()) return;
  if (Rewards.size() == 1) {
    NextReward->SetValue(nullptr);
    return;
  }
  PlaytimeReward* candidate = nullptr;
  for (size_t i = 1; i < Rewards.size() && !candidate; ++i) {
    if (Rewards[i]->Pending()) candidate = Rewards[i].Get();
  }
  if (candidate) {
    for (const Ref<PlaytimeReward>& reward : Rewards) {
      if (!reward->Pending() || !reward->unlockTimer || !reward->unlockTimer->Started()) continue;
      const float left = candidate->unlockTimer ? candidate->unlockTimer->Value() : std::numeric_limits<float>::max();
      if (reward->unlockTimer->Value() < left) candidate = reward.Get();
    }
  }
  NextReward->SetValue(candidate);
}

void EndNextPlaytimeRewardAction::Describe(Schema<EndNextPlaytimeRewardAction>& s) {
  s.Inherit<VoidScriptableAction>();
  s.Required("data", &EndNextPlaytimeRewardAction::data);
}

void EndNextPlaytimeRewardAction::Invoke() {
  PlaytimeReward* next = data->NextReward->Value().Get();
  // The reward leaves the pending ones when its timer ends, so another call acts on the reward
  // chosen after it.
  if (next && next->unlockTimer) next->unlockTimer->EndTimer();
}

// DailyRewardCollection

void DailyRewardData::Describe(Schema<DailyRewardData>& s) {
  s.Required("reward", &DailyRewardData::reward);
  s.Field("IsSpecial", &DailyRewardData::IsSpecial);
}

void DailyRewardCollection::Describe(Schema<DailyRewardCollection>& s) {
  s.Field("_collection", &DailyRewardCollection::_collection);
}

void DailyRewardCollection::Init() {
  // Progress lasts between sessions only for entries marked OneTime, as ReadSaved leaves others
  // ungained; an entry with a replacer also comes back ungained.
  for (DailyRewardData& entry : _collection) entry.reward->LoadFromPrefs();
}

// Counts from the last gained entry, not the first ungained one, so gaps are passed over: of five
// entries with 0, 1 and 3 gained, the current one is 4 and entry 2 is skipped. With none gained it
// is 0; an empty list gives none.
std::optional<size_t> DailyRewardCollection::CurrentIndex() const {
  size_t next = 0;
  for (size_t i = 0; i < _collection.size(); ++i) {
    if (_collection[i].reward->Gained) next = i + 1;
  }
  if (next >= _collection.size()) return std::nullopt;
  return next;
}

void AddRewardTypes(TypeList& types) {
  types.Add<CurrencyReward, LongCurrencyReward, CaseReward, SkinReward, CurrencyPlaytimeReward, SkinPlaytimeReward,
            CasePlaytimeReward, ItemDailyReward, PlaytimeRewardsData, PlaytimeRewardVariable,
            EndNextPlaytimeRewardAction, DailyRewardCollection>();
}

}  // namespace progression
