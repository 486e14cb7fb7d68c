#pragma once

// Rewards: small assets that give the player something, a currency amount or a skin. The roulette's pieces are
// rewards; playtime rewards are rewards that a timer makes available, claimed on the playtime screen
// (progression/rewards/playtime_rewards.h), and a one-time
// one is remembered as gained under its own name in the save document (claiming saves the document at once). A gained
// one-time reward with a replacer comes back pending and gives the replacer's content. The daily rewards reuse
// playtime rewards without their timers: an ordered list whose current entry is the one after the last gained, the
// first claimable at once and each later one when the shared wait timer has run out, or at once for an advertisement.
// A special entry gives an owned world item, which the camera flies to see arrive.

#include "engine/render/sprite.h"
#include "framework/channels/event_channel.h"
#include "framework/currencies/currency_definition.h"
#include "progression/cases/cases.h"
#include "progression/skins/skins.h"
#include "shell/startup/initializable.h"
#include "shell/timers/timer.h"
#include "world/owned/owned_items.h"

namespace progression {

using shell::InitializableSO;
using shell::Timer;

/// Something given to the player, with its icon and the text under it.
class Reward : public Asset {
 public:
  static void Describe(Schema<Reward>& s);

  [[nodiscard]] virtual std::string CountText() const { return countText; }
  [[nodiscard]] virtual Sprite GetIcon() const = 0;
  virtual void GiveReward() = 0;
  /// What it gives, by name: `title` when content gives one, else the name of the case or skin it gives.
  [[nodiscard]] virtual Term Title() const { return title; }

  Rarity rarity = Rarity::COMMON;
  std::string countText;
  Term title;
};

/// An amount of a currency, flown to its counter.
class CurrencyReward final : public Reward {
 public:
  static void Describe(Schema<CurrencyReward>& s);
  [[nodiscard]] Sprite GetIcon() const override { return icon; }
  void GiveReward() override;

  Ref<ShowReceiveItemAnimationEventChannel> showReceiveItemAnimationEventChannel;
  Ref<ItemIdentifier> itemIdentifier;
  Sprite icon;
  Ref<CurrencyDefinition> currency;
  int amount = 0;
};

/// An amount of a long currency, such as gold, flown to its counter.
class LongCurrencyReward final : public Reward {
 public:
  static void Describe(Schema<LongCurrencyReward>& s);
  [[nodiscard]] Sprite GetIcon() const override { return icon; }
  void GiveReward() override;

  Ref<ShowReceiveItemAnimationEventChannel> showReceiveItemAnimationEventChannel;
  Ref<ItemIdentifier> itemIdentifier;
  Sprite icon;
  Ref<LongCurrencyDefinition> currency;
  int amount = 0;
};

/// Cases of one kind, added to its count.
class CaseReward final : public Reward {
 public:
  static void Describe(Schema<CaseReward>& s);
  [[nodiscard]] Sprite GetIcon() const override;
  void GiveReward() override;
  [[nodiscard]] Term Title() const override { return title ? title : Case->caseName; }

  Ref<Case> Case;
  int amount = 1;
  Ref<ShowReceiveItemAnimationEventChannel> showReceiveItemAnimationEventChannel;
};

class SkinReward final : public Reward {
 public:
  static void Describe(Schema<SkinReward>& s);
  [[nodiscard]] Sprite GetIcon() const override { return skin->icon; }
  void GiveReward() override { skin->Unlock(); }
  [[nodiscard]] Term Title() const override { return title ? title : skin->title; }

  Ref<Skin> skin;
};

/// A reward that becomes available when its timer ends, or when the daily rewards say so.
class PlaytimeReward : public Reward {
 public:
  static void Describe(Schema<PlaytimeReward>& s);

  /// The hash of the asset's name.
  [[nodiscard]] int Id() const;
  [[nodiscard]] std::string CountText() const override;
  [[nodiscard]] Sprite GetIcon() const override;
  /// The replacer's when replaced.
  [[nodiscard]] Term Title() const override;
  /// Reads the saved flag, and waits for the timer unless it is gained for good.
  void Load();
  /// The same without the timer.
  void LoadFromPrefs();
  void MakeAvailable();
  /// Gives the content (the replacer's when replaced), stores a one-time flag and saves the document.
  void GiveReward() override;
  [[nodiscard]] bool Pending() const { return !Gained && !Available; }

  Event<> OnAvailable;
  Event<> OnGained;
  bool Replaced = false, Gained = false, Available = false;
  bool OneTime = false;
  Ref<Timer> unlockTimer;
  Ref<PlaytimeReward> Replacer;

 protected:
  virtual void GivePlaytimeReward() = 0;
  [[nodiscard]] virtual Sprite GetPlaytimeRewardIcon() const = 0;
  [[nodiscard]] virtual Term GetPlaytimeRewardTitle() const { return title; }

 private:
  /// Returns whether it stopped, gained for good.
  bool ReadSaved();

  mutable int id = 0;
};

class CurrencyPlaytimeReward final : public PlaytimeReward {
 public:
  static void Describe(Schema<CurrencyPlaytimeReward>& s);

  Sprite icon;
  Ref<CurrencyDefinition> currency;
  int amount = 0;
  Ref<ShowReceiveItemAnimationEventChannel> showReceiveItemAnimationEventChannel;
  Ref<ItemIdentifier> itemIdentifier;

 protected:
  void GivePlaytimeReward() override;
  [[nodiscard]] Sprite GetPlaytimeRewardIcon() const override { return icon; }
};

class SkinPlaytimeReward final : public PlaytimeReward {
 public:
  static void Describe(Schema<SkinPlaytimeReward>& s);

  Ref<Skin> skin;

 protected:
  void GivePlaytimeReward() override { skin->Unlock(); }
  [[nodiscard]] Sprite GetPlaytimeRewardIcon() const override { return skin->icon; }
  [[nodiscard]] Term GetPlaytimeRewardTitle() const override { return title ? title : skin->title; }
};

/// Cases of one kind, added to its count and flown to it.
class CasePlaytimeReward final : public PlaytimeReward {
 public:
  static void Describe(Schema<CasePlaytimeReward>& s);

  Ref<Case> Case;
  int amount = 1;
  Ref<ShowReceiveItemAnimationEventChannel> showReceiveItemAnimationEventChannel;

 protected:
  void GivePlaytimeReward() override;
  [[nodiscard]] Sprite GetPlaytimeRewardIcon() const override;
  [[nodiscard]] Term GetPlaytimeRewardTitle() const override { return title ? title : Case->caseName; }
};

/// An owned world item; the daily rewards' special flow adds the item itself.
class ItemDailyReward final : public PlaytimeReward {
 public:
  static void Describe(Schema<ItemDailyReward>& s);

  Sprite icon;
  Ref<AssetItemConfig> itemConfig;
  int amount = 1;

 protected:
  void GivePlaytimeReward() override;
  [[nodiscard]] Sprite GetPlaytimeRewardIcon() const override { return icon; }
};

class PlaytimeRewardVariable final : public ReferenceVariable<PlaytimeReward> {};

/// The playtime rewards in screen order, the one whose timer the HUD shows, and how many wait to be claimed.
class PlaytimeRewardsData final : public InitializableSO {
 public:
  static void Describe(Schema<PlaytimeRewardsData>& s);

  void Init() override;
  /// The first pending reward from the second on, or any pending one whose started timer has less left.
  void SetNextRewardVariable();

  std::vector<Ref<PlaytimeReward>> Rewards;
  Ref<PlaytimeRewardVariable> NextReward;
  Ref<IntVariable> AvailableCount;
};

/// Ends the next playtime reward's timer, which makes it available at once.
class EndNextPlaytimeRewardAction final : public VoidScriptableAction {
 public:
  static void Describe(Schema<EndNextPlaytimeRewardAction>& s);
  void Invoke() override;

  Ref<PlaytimeRewardsData> data;
};

struct DailyRewardData {
  static void Describe(Schema<DailyRewardData>& s);

  Ref<PlaytimeReward> reward;
  /// An ItemDailyReward whose item the special flow delivers.
  bool IsSpecial = false;
};

class DailyRewardCollection final : public InitializableSO {
 public:
  static void Describe(Schema<DailyRewardCollection>& s);

  void Init() override;
  /// After the last gained entry; none past the end.
  [[nodiscard]] std::optional<size_t> CurrentIndex() const;
  [[nodiscard]] const std::vector<DailyRewardData>& Collection() const { return _collection; }
  [[nodiscard]] size_t Count() const { return _collection.size(); }

  std::vector<DailyRewardData> _collection;
};

void AddRewardTypes(TypeList& types);

}  // namespace progression
