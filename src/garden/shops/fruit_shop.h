#pragma once

// The fruit shop. Walking into its zone quotes every fruit in the bag: common fruits pay gold and every rarer one gems,
// each at its weight times its price per kilogram, the sums rounded half to even. The sale popup shows both sums and
// weights; the player claims them, claims them multiplied after a rewarded advertisement, or closes the popup. A claim
// removes exactly the fruits that were quoted, pays once, and ends the quote; with no quote pending it does nothing. A
// fruit that no description knows is left out of the quote, stays in the bag, and is never sold.

#include "framework/channels/event_channel.h"
#include "framework/currencies/currency_definition.h"
#include "framework/helpers/collision_provider.h"
#include "garden/descriptions/descriptions.h"
#include "garden/inventory/player_inventory.h"
#include "garden/shops/seed_shop.h"
#include "shell/ui/screens.h"

namespace garden {

/// The fruit shop's sale (`HarvestType` None), or a harvest field's, which shows its crop's icon, name, count and
/// gold instead of the two sums and weights.
struct UIHarvestOpenRewardPopupEventCommand {
  int MultiplyModifier = 1;
  float CountWeightCommonFruits = 0;
  int IncomeCommonFruits = 0;
  float CountWeightMagicFruits = 0;
  int IncomeMagicFruits = 0;
  garden::HarvestType HarvestType = garden::HarvestType::None;
  Sprite ItemIcon;
  std::string ItemName;
  int CountItems = 0;
  int64_t Income = 0;
};

/// Exactly one flag is true. `HarvestType` is the opening command's, so that each seller hears only its own sale.
struct UIHarvestClosedRewardPopupEventCommand {
  bool Closed = false;
  bool ClaimReward = false;
  bool ClaimRewardWithAds = false;
  garden::HarvestType HarvestType = garden::HarvestType::None;
};

class UIHarvestOpenRewardPopupEvent final : public EventChannel<UIHarvestOpenRewardPopupEventCommand> {};
class UIHarvestClosedRewardPopupEvent final : public EventChannel<UIHarvestClosedRewardPopupEventCommand> {};

/// What the bag's fruits are worth.
class IInventoryIncomeService {
 public:
  virtual ~IInventoryIncomeService() = default;
  /// Gold, for the common fruits.
  virtual int GetFruitsIncome() = 0;
  virtual float CalculateTotalCommonFruitWeight() = 0;
  /// Gems, for every rarer fruit.
  virtual int GetMagicFruitsIncome() = 0;
  virtual float CalculateTotalMagicFruitWeight() = 0;
};

class InventoryIncomeService final : public IInventoryIncomeService {
 public:
  /// Fetches the descriptions library and the bag.
  InventoryIncomeService();
  InventoryIncomeService(const DescriptionsLibrary& library, PlayerInventory& inventory)
      : library(library), inventory(inventory) {}

  int GetFruitsIncome() override { return Income(true); }
  float CalculateTotalCommonFruitWeight() override { return Weight(true); }
  int GetMagicFruitsIncome() override { return Income(false); }
  float CalculateTotalMagicFruitWeight() override { return Weight(false); }

  /// The bag's fruits that a description knows, common or not.
  [[nodiscard]] std::vector<std::shared_ptr<InventoryItem>> Fruits(bool common) const;

 private:
  int Income(bool common) const;
  float Weight(bool common) const;

  const DescriptionsLibrary& library;
  PlayerInventory& inventory;
};

/// A quote of the bag's fruits and its one payment.
class FruitSale {
 public:
  FruitSale(InventoryIncomeService& income, PlayerInventory& inventory) : income(income), inventory(inventory) {}

  /// Replaces any pending quote.
  UIHarvestOpenRewardPopupEventCommand Quote(int multiplier);
  [[nodiscard]] bool Pending() const { return pending; }
  /// Removes the quoted fruits that are still held and pays the quote times `multiplier`; false with no quote.
  bool Claim(int multiplier, ObscuredLongVariable& gold, ObscuredIntVariable& gems);

  int incomeFruits = 0, incomeMagicFruits = 0;

 private:
  InventoryIncomeService& income;
  PlayerInventory& inventory;
  std::vector<std::weak_ptr<InventoryItem>> quoted;
  bool pending = false;
};

/// The placement under which the sale asks for its rewarded advertisement; answers exactly once.
using RewardedAdShow = std::function<void(const std::string& placement, Callback<bool> onClosed)>;

/// The shop zone: quotes the bag when the player walks in and pays on the popup's claim.
class FruitShopController final : public Component {
 public:
  static void Describe(Schema<FruitShopController>& s) {
    s.Required("_animationEvent", &FruitShopController::_animationEvent);
    s.Required("_openPopupEvent", &FruitShopController::_openPopupEvent);
    s.Required("_popupClosedEvent", &FruitShopController::_popupClosedEvent);
    s.Required("PlayerCoinsCurrency", &FruitShopController::PlayerCoinsCurrency);
    s.Required("PlayerGesmCurrency", &FruitShopController::PlayerGesmCurrency);
    s.Required("_collisionProvider", &FruitShopController::_collisionProvider);
  }

  [[nodiscard]] bool IsInitialized() const { return isInitialized; }
  /// The rewarded advertisement; the rewarded manager unless a test puts in another.
  static RewardedAdShow& ShowRewarded();

 private:
  void OnCreate() override;
  void OnEntered(Collider& other);
  void OnClosed(const UIHarvestClosedRewardPopupEventCommand& command);
  void Pay(int multiplier);

  Ref<ShowReceiveItemAnimationEventChannel> _animationEvent;
  Ref<UIHarvestOpenRewardPopupEvent> _openPopupEvent;
  Ref<UIHarvestClosedRewardPopupEvent> _popupClosedEvent;
  Ref<LongCurrencyDefinition> PlayerCoinsCurrency;
  Ref<ObscuredIntVariable> PlayerGesmCurrency;
  Ref<CollisionProvider> _collisionProvider;

  std::unique_ptr<FruitSale> sale;
  bool isInitialized = false;
};

/// The sale popup: both sums and weights, claim, claim with the advertisement, and close. It raises one closure per
/// opening, and opens through its opener like the seed-shop popup. The advertisement's button shows only while the
/// rewarded-availability variable is true, when one is given.
class UIHarvestRewardPopup final : public shell::UIPopup {
 public:
  static void Describe(Schema<UIHarvestRewardPopup>& s) {
    s.Inherit<shell::UIPopup>();
    s.Required("CloseButton", &UIHarvestRewardPopup::CloseButton);
    s.Required("ClaimWithRewardButton", &UIHarvestRewardPopup::ClaimWithRewardButton);
    s.Required("ClaimButton", &UIHarvestRewardPopup::ClaimButton);
    s.Field("IconItem", &UIHarvestRewardPopup::IconItem);
    s.Field("NameItem", &UIHarvestRewardPopup::NameItem);
    s.Required("CountWeightCommonFruitsMesh", &UIHarvestRewardPopup::CountWeightCommonFruitsMesh);
    s.Required("IncomeCommonFruitsMesh", &UIHarvestRewardPopup::IncomeCommonFruitsMesh);
    s.Required("CountWeightMagicFruits", &UIHarvestRewardPopup::CountWeightMagicFruits);
    s.Required("IncomeMagicFruitsMesh", &UIHarvestRewardPopup::IncomeMagicFruitsMesh);
    s.Required("MulitplyValue", &UIHarvestRewardPopup::MulitplyValue);
    s.Required("openEvent", &UIHarvestRewardPopup::openEvent);
    s.Required("closedEvent", &UIHarvestRewardPopup::closedEvent);
    s.Field("opener", &UIHarvestRewardPopup::opener);
    s.Field("rewardedAvailable", &UIHarvestRewardPopup::rewardedAvailable);
    s.Field("title", &UIHarvestRewardPopup::title);
    s.Field("harvestTitle", &UIHarvestRewardPopup::harvestTitle);
    s.Field("CommonRowIcon", &UIHarvestRewardPopup::CommonRowIcon);
    s.Field("CommonKind", &UIHarvestRewardPopup::CommonKind);
    s.Field("MagicRow", &UIHarvestRewardPopup::MagicRow);
  }

  void Init() override;

 private:
  void OnOpenCommand(const UIHarvestOpenRewardPopupEventCommand& command);
  void ShowAdsButton();
  /// The fruit sale's look, or a field's; each puts back what the other changed.
  void ShowFruitSale(const UIHarvestOpenRewardPopupEventCommand& command);
  void ShowHarvest(const UIHarvestOpenRewardPopupEventCommand& command);
  void Finish(std::string_view designEvent, UIHarvestClosedRewardPopupEventCommand command);

  Ref<Button> CloseButton, ClaimWithRewardButton, ClaimButton;
  Ref<ui::Image> IconItem;
  Ref<Label> NameItem;
  Ref<Label> CountWeightCommonFruitsMesh, IncomeCommonFruitsMesh, CountWeightMagicFruits, IncomeMagicFruitsMesh;
  Ref<Label> MulitplyValue;
  Ref<UIHarvestOpenRewardPopupEvent> openEvent;
  Ref<UIHarvestClosedRewardPopupEvent> closedEvent;
  Ref<UIVoidEventChannel> opener;
  Ref<BoolVariable> rewardedAvailable;
  Ref<Label> title;
  Term harvestTitle;
  Ref<ui::Image> CommonRowIcon;
  Ref<Label> CommonKind;
  Ref<SceneObject> MagicRow;

  bool open = false;
  garden::HarvestType harvestType = garden::HarvestType::None;
  /// What the fruit sale shows, kept while a field's sale is shown.
  Term ownTitle, ownKind;
  Sprite ownRowIcon;
  bool ownKept = false;
};

}  // namespace garden
