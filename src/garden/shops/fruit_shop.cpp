/*
 * Prices the bag's fruits, holds the result as a quote, and pays it when the popup answers.
 * FruitShopController takes the quote on entry and sends it through the open event;
 * UIHarvestRewardPopup draws it and later raises the closed event, which leads back to Claim.
 * Controller and popup meet in these two channels, and the harvest type carried both ways tells a
 * fruit sale from a field's. FruitSale keeps the quote between the two events, so Quote has to run
 * before Claim can pay.
 */
#include "garden/shops/fruit_shop.h"

#include "framework/identifiers/identifier_maps.h"
#include "framework/services/service_locator.h"
#include "monetization/ads/rewarded_ads_manager.h"
#include "world/character/player_controller.h"

namespace garden {

InventoryIncomeService::InventoryIncomeService()
    : InventoryIncomeService(ServiceLocator::Get<DescriptionsLibrary>(), ServiceLocator::Get<PlayerInventory>()) {}

std::vector<std::shared_ptr<InventoryItem>> InventoryIncomeService::Fruits(bool common) const {
  std::vector<std::shared_ptr<InventoryItem>> fruits;
  for (const auto& item : inventory.Items()) {
    if (item->TypeId != ItemTypeIdentifierMap::FruitType) continue;
    const FruitDescription* fruit = library.FindFruitDescription(item->Id);
    // The null test comes first, so a fruit without a description lands in neither the common nor
    // the rarer list. Income relies on this.
    if (fruit && (fruit->RarityId() == RarityIdentifierMap::Common) == common) fruits.push_back(item);
  }
  return fruits;
}

int InventoryIncomeService::Income(bool common) const {
  float sum = 0;
  for (const auto& item : Fruits(common)) {
    // Fruits() has already dropped items without a description, so the lookup can be dereferenced
    // here. A unit weight of 0.5, a count of 3 and a price of 10 add 15.
    sum += item->UnitWeight * static_cast<float>(item->Count) *
           static_cast<float>(library.FindFruitDescription(item->Id)->SellPrice);
  }
  // Rounding happens once, on the whole sum: two fruits worth 1.4 each give 2.8 and pay 3, where
  // rounding them singly would pay 2.
  return RoundToInt(sum);
}

float InventoryIncomeService::Weight(bool common) const {
  float sum = 0;
  for (const auto& item : Fruits(common)) sum += item->UnitWeight * static_cast<float>(item->Count);
  return sum;
}

UIHarvestOpenRewardPopupEventCommand FruitSale::Quote(int multiplier) {
  incomeFruits = income.GetFruitsIncome();
  incomeMagicFruits = income.GetMagicFruitsIncome();
  // The list holds weak pointers, so a quote does not keep an item alive. It is refilled in the
  // same call that takes the sums, which keeps the amounts and the items to remove in step.
  quoted.clear();
  for (bool common : {true, false}) {
    for (const auto& item : income.Fruits(common)) quoted.push_back(item);
  }
  pending = true;
  return {multiplier, income.CalculateTotalCommonFruitWeight(), incomeFruits, income.CalculateTotalMagicFruitWeight(),
          incomeMagicFruits};
}

bool FruitSale::Claim(int multiplier, ObscuredLongVariable& gold, ObscuredIntVariable& gems) {
  if (!pending) return false;
  // Cleared before anything is removed or paid, so a second claim, even one raised from inside
  // this call, returns false.
  pending = false;
  // The exchange leaves the member empty and loops over the old list. A fruit that no longer
  // exists fails to lock and is skipped.
  for (const auto& weak : std::exchange(quoted, {})) {
    if (const auto item = weak.lock()) inventory.RemoveItem(item.get());
  }
  // The multiplier is widened so that the gold product is not held to int: 3 times 1,000,000,000
  // does not fit in 32 bits. The gem product stays an int, like its currency.
  gold.SetValue(SaturatingAdd(gold.Value(), SaturatingMultiply(int64_t{multiplier}, incomeFruits)));
  gems.SetValue(SaturatingAdd(gems.Value(), SaturatingMultiply(multiplier, incomeMagicFruits)));
  return true;
}

RewardedAdShow& FruitShopController::ShowRewarded() {
  // Built on the first call and returned by reference, so a function assigned through
  // ShowRewarded() serves later calls too.
  static RewardedAdShow show = [](const std::string& placement, Callback<bool> onClosed) {
    if (monetization::RewardedAdsManager* manager = monetization::RewardedAdsManager::Instance()) {
      manager->ShowRewarded(placement, std::move(onClosed));
    } else {
      DebugDispatcher::LogWarning("No rewarded advertisements in this launch");
      // Answering false keeps the promise of one answer when there is no manager; the sale then
      // pays nothing.
      onClosed(false);
    }
  };
  return show;
}

void FruitShopController::OnCreate() {
  // The cast is unchecked, so the registered service must be an InventoryIncomeService; FruitSale
  // needs Fruits(), which the interface lacks. The sale is made before the listeners because both
  // handlers dereference it.
  sale =
      std::make_unique<FruitSale>(static_cast<InventoryIncomeService&>(ServiceLocator::Get<IInventoryIncomeService>()),
                                  ServiceLocator::Get<PlayerInventory>());
  Listen(_collisionProvider->TriggerEnter, &FruitShopController::OnEntered);
  Listen(_popupClosedEvent->Action, &FruitShopController::OnClosed);
  isInitialized = true;
}

void FruitShopController::OnEntered(Collider& other) {
  if (!IsPlayer(other)) return;
  _openPopupEvent->Invoke(sale->Quote(ServiceLocator::Get<GameSettings>().MultiplyAdsIncome));
  if (auto* analytics = ServiceLocator::Find<AnalyticsService>()) analytics->NewDesignEvent("FruitShop:Open");
}

void FruitShopController::OnClosed(const UIHarvestClosedRewardPopupEventCommand& command) {
  // Closures of field sales arrive on the same channel and must not spend this quote. A plain
  // close passes this test but pays nothing; the quote stays pending until the next entry replaces
  // it.
  if (command.HarvestType != HarvestType::None || !sale->Pending()) return;
  if (command.ClaimReward) {
    Pay(1);
  } else if (command.ClaimRewardWithAds) {
    ShowRewarded()("FarmID", Callback<bool>(this, [this](bool success) {
                     // The quote is still pending while the advertisement runs, and Claim tests it
                     // again when the answer comes.
                     if (success) Pay(ServiceLocator::Get<GameSettings>().MultiplyAdsIncome);
                   }));
  }
}

void FruitShopController::Pay(int multiplier) {
  // A refused claim plays no animation. After a successful one the two incomes can still be read,
  // since Claim resets just the list and the flag.
  if (!sale->Claim(multiplier, *PlayerCoinsCurrency->playerAmount, *PlayerGesmCurrency)) return;
  DebugDispatcher::Log("Fruit Sell");
  // The reward animations know the gold and gem items, not the currencies.
  _animationEvent->Invoke(ReceiveItemAnimationCommand{ItemIdentifierMap::Gold, multiplier * sale->incomeFruits});
  _animationEvent->Invoke(ReceiveItemAnimationCommand{ItemIdentifierMap::Gem, multiplier * sale->incomeMagicFruits});
}

void UIHarvestRewardPopup::Init() {
  Listen(openEvent->Action, &UIHarvestRewardPopup::OnOpenCommand);
  Listen(ClaimButton->onClick, [this] { Finish("FruitShop:Sell", {.ClaimReward = true}); });
  Listen(ClaimWithRewardButton->onClick, [this] { Finish("FruitShop:SellWithAds", {.ClaimRewardWithAds = true}); });
  Listen(CloseButton->onClick, [this] { Finish("FruitShop:Close", {.Closed = true}); });
  if (rewardedAvailable) Listen(rewardedAvailable->OnValueChanged, [this] { ShowAdsButton(); });
  // Sets the button's first state, before any change of the variable has been reported.
  ShowAdsButton();
  UIPopup::Init();
}

void UIHarvestRewardPopup::ShowAdsButton() {
  ClaimWithRewardButton->Self().SetActive(!rewardedAvailable || rewardedAvailable->Value());
}

void UIHarvestRewardPopup::OnOpenCommand(const UIHarvestOpenRewardPopupEventCommand& command) {
  // The designed title, kind and icon are saved once, before a field's sale can overwrite them.
  // Saving on a later opening could store a field's look as the shop's own.
  if (!ownKept) {
    ownKept = true;
    if (title) ownTitle = title->term;
    if (CommonKind) ownKind = CommonKind->term;
    if (CommonRowIcon) ownRowIcon = CommonRowIcon->sprite;
  }
  harvestType = command.HarvestType;
  if (harvestType == HarvestType::None) {
    ShowFruitSale(command);
  } else {
    ShowHarvest(command);
  }
  MulitplyValue->SetText(fmt::format("x{}", command.MultiplyModifier));
  ShowAdsButton();
  open = true;
  if (opener) {
    opener->Invoke();
  } else {
    Open();
  }
}

void UIHarvestRewardPopup::ShowFruitSale(const UIHarvestOpenRewardPopupEventCommand& command) {
  if (title) {
    title->term = ownTitle;
    title->SetText(ownTitle.Text());
  }
  if (CommonKind) {
    CommonKind->term = ownKind;
    CommonKind->SetText(ownKind.Text());
  }
  if (CommonRowIcon) CommonRowIcon->sprite = ownRowIcon;
  if (MagicRow) MagicRow->SetActive(true);
  IncomeCommonFruitsMesh->SetText(std::to_string(command.IncomeCommonFruits));
  IncomeMagicFruitsMesh->SetText(std::to_string(command.IncomeMagicFruits));
  CountWeightCommonFruitsMesh->SetText(fmt::format("{:.2f} kg", command.CountWeightCommonFruits));
  CountWeightMagicFruits->SetText(fmt::format("{:.2f} kg", command.CountWeightMagicFruits));
  // Sums that round to 0 cannot be claimed: fruits worth 0.4 gold in all leave both claim buttons
  // dead, and the close button still works.
  const bool anything = command.IncomeCommonFruits > 0 || command.IncomeMagicFruits > 0;
  ClaimButton->SetInteractable(anything);
  ClaimWithRewardButton->SetInteractable(anything);
}

void UIHarvestRewardPopup::ShowHarvest(const UIHarvestOpenRewardPopupEventCommand& command) {
  if (title && harvestTitle) {
    title->term = harvestTitle;
    title->SetText(harvestTitle.Text());
  }
  if (CommonKind) {
    // The crop's name arrives as finished text, so the label's term is emptied; ShowFruitSale puts
    // it back from ownKind.
    CommonKind->term = {};
    CommonKind->SetText(command.ItemName);
  }
  if (CommonRowIcon) CommonRowIcon->sprite = command.ItemIcon;
  if (MagicRow) MagicRow->SetActive(false);
  CountWeightCommonFruitsMesh->SetText(fmt::format("× {}", command.CountItems));
  IncomeCommonFruitsMesh->SetText(std::to_string(command.Income));
  ClaimButton->SetInteractable(command.Income > 0);
  ClaimWithRewardButton->SetInteractable(command.Income > 0);
}

void UIHarvestRewardPopup::Finish(std::string_view designEvent, UIHarvestClosedRewardPopupEventCommand command) {
  // A second click, or a click on another button after the first, ends here, which keeps one
  // closure per opening.
  if (!open) return;
  open = false;
  command.HarvestType = harvestType;
  Close();
  // A field's sale reports as the field's: "HarvestField:Sell" and so on.
  std::string event(designEvent);
  // "FruitShop:" is ten characters long, so substr(10) of "FruitShop:SellWithAds" keeps
  // "SellWithAds".
  if (harvestType != HarvestType::None && event.starts_with("FruitShop:")) event = "HarvestField:" + event.substr(10);
  if (auto* analytics = ServiceLocator::Find<AnalyticsService>()) analytics->NewDesignEvent(event);
  closedEvent->Invoke(command);
}

}  // namespace garden
