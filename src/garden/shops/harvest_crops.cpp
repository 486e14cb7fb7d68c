/*
 * Fills the seed-shop popup with a field's crops and reports the one chosen. OpenForCrops hides
 * the seed cards, reuses or makes crop cards and swaps the title; HideCropCards undoes this for
 * the garden's mode. A click travels from the card's Chosen event to OnCropChosen, which answers
 * with the harvest type stored at opening.
 */
#include "garden/shops/harvest_crops.h"

#include "garden/shops/seed_shop.h"

namespace garden {

std::string GrowingTimeText(float seconds, const TimeUnits& units) {
  // A negative time becomes 0, and fractions are dropped: 59.9 shows as 59 s.
  const auto whole = static_cast<int64_t>(std::max(seconds, 0.0f));
  const int64_t hours = whole / 3600, minutes = whole / 60 % 60, rest = whole % 60;
  const auto [h, min, s] = units;
  // At most two units are shown, so 3905 seconds read "1 h 5 min" without the last 5 seconds, and
  // 3605 read "1 h".
  if (hours > 0)
    return minutes > 0 ? fmt::format("{} {} {} {}", hours, h, minutes, min) : fmt::format("{} {}", hours, h);
  if (minutes > 0)
    return rest > 0 ? fmt::format("{} {} {} {}", minutes, min, rest, s) : fmt::format("{} {}", minutes, min);
  return fmt::format("{} {}", rest, s);
}

void UIHarvestCropCardView::Init(const HarvestCropRenderData& crop) {
  cropId = crop.Id;
  byReward = crop.PlantByReward;
  icon->sprite = crop.Icon;
  labelText->SetText(crop.Name);
  const auto unit = [](const Term& term, std::string_view english) {
    return term ? std::string_view(term.Text()) : english;
  };
  const TimeUnits units{unit(hoursUnit, "h"), unit(minutesUnit, "min"), unit(secondsUnit, "s")};
  growingTimeText->SetText(fmt::format("⏱ {}", GrowingTimeText(crop.GrowingTime, units)));
  if (incomeText) incomeText->SetText(fmt::format("+{} 🪙", crop.Income));
  if (adBadge) adBadge->SetActive(byReward);
  // Sets the button at once instead of leaving a reused card with the previous crop's state until
  // the next update.
  OnUpdate();
}

void UIHarvestCropCardView::OnEnable() {
  ListenWhileEnabled(plantButton->onClick, [this] { Chosen.Invoke(cropId); });
}

void UIHarvestCropCardView::OnUpdate() {
  plantButton->SetInteractable(!byReward || !rewardedAvailable || rewardedAvailable->Value());
}

void UIHarvestShopPopup::DescribeHarvestMode(Schema<UIHarvestShopPopup>& s) {
  s.Field("cropCardTemplate", &UIHarvestShopPopup::cropCardTemplate);
  s.Field("title", &UIHarvestShopPopup::title);
  s.Field("cropsTitle", &UIHarvestShopPopup::cropsTitle);
}

bool UIHarvestShopPopup::OpenForCrops(const HasrvestOpenShopPopupCommand& command) {
  // False tells OnOpenCommand to go on with the seed cards; nothing has been changed yet.
  if (command.Crops.empty() || !cropCardTemplate) return false;
  harvestType = command.HarvestType;
  for (auto& [id, card] : cards) {
    if (card) card->Self().SetActive(false);
  }
  if (title && cropsTitle) {
    // When crops are opened twice in a row the title already carries cropsTitle, and saving that
    // would lose the garden's own.
    if (title->term.key != cropsTitle.key) ownTitle = title->term;
    title->term = cropsTitle;
    title->SetText(cropsTitle.Text());
  }
  // Dead references go first, because the loops below index and dereference the cards unchecked.
  std::erase_if(cropCards, [](const Ref<UIHarvestCropCardView>& card) { return !card; });
  for (size_t i = 0; i < command.Crops.size(); ++i) {
    // Cards are made, and listened to, when the pool runs short. After five crops, an opening with
    // three reuses three cards and hides two.
    if (i == cropCards.size()) {
      UIHarvestCropCardView& made = cropCardTemplate.Instantiate(itemsHolder.Get());
      Listen(made.Chosen, &UIHarvestShopPopup::OnCropChosen);
      cropCards.emplace_back(&made);
    }
    UIHarvestCropCardView& card = *cropCards[i];
    const HarvestCropRenderData& crop = command.Crops[i];
    card.Self().SetName("Crop" + (crop.Identifier.empty() ? std::to_string(crop.Id) : crop.Identifier));
    card.Init(crop);
    card.Self().SetActive(true);
  }
  for (size_t i = command.Crops.size(); i < cropCards.size(); ++i) cropCards[i]->Self().SetActive(false);
  if (opener) {
    opener->Invoke();
  } else {
    Open();
  }
  return true;
}

void UIHarvestShopPopup::HideCropCards() {
  for (const Ref<UIHarvestCropCardView>& card : cropCards) {
    if (card) card->Self().SetActive(false);
  }
  if (title && ownTitle) {
    title->term = ownTitle;
    title->SetText(ownTitle.Text());
  }
}

void UIHarvestShopPopup::OnCropChosen(int cropId) {
  if (closedEvent) closedEvent->Invoke(UIHarvestShopPopupClosedCommand{harvestType, cropId, true});
  for (auto& [id, card] : cards) {
    if (card) card->Self().SetActive(false);
  }
  HideCropCards();
  Close();
}

}  // namespace garden
