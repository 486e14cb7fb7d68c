/*
 * Rolls the seed stock, sells from it and shows it as cards. SeedShopController fills
 * SeedStockInventory on creation and opens the popup when the player enters; the popup reads the
 * stock and builds a card for each seed it can describe. A purchase click goes from card to popup,
 * through the buy signal to the controller, and ends in BuySeedStock, which alone touches wallet
 * and bag. The stock must be rolled before the popup opens, or there are no cards to show.
 */
#include "garden/shops/seed_shop.h"

#include "framework/identifiers/identifier_maps.h"
#include "framework/services/service_locator.h"
#include "garden/views/style_setters.h"
#include "world/character/player_controller.h"

namespace garden {

bool SeedStock::TryGetPrice(int currencyId, int& price) const {
  const auto found = std::ranges::find(Prices, currencyId, &Price::CurrencyId);
  // A missing price is written as 0, not left alone; OnOpenCommand ignores the result and relies
  // on that 0.
  price = found == Prices.end() ? 0 : found->Value;
  return found != Prices.end();
}

void SeedStockInventory::AddStock(int id, const SeedStock& stock) {
  const auto found = std::ranges::find(stocks, id, &std::pair<int, SeedStock>::first);
  if (found == stocks.end()) {
    stocks.emplace_back(id, stock);
  } else {
    // An id already in stock is replaced in place, so it keeps its position, and OnStockAdded is
    // raised for it as well.
    found->second = stock;
  }
  OnStockAdded.Invoke(id, stock);
}

void SeedStockInventory::RemoveStock(int id) {
  if (std::erase_if(stocks, [id](const auto& entry) { return entry.first == id; }) > 0) OnStockRemoved.Invoke(id);
}

const SeedStock* SeedStockInventory::TryGetStock(int id) const {
  const auto found = std::ranges::find(stocks, id, &std::pair<int, SeedStock>::first);
  // The pointer leads into the stock list itself, so do not keep it across calls that add or
  // remove stock.
  return found == stocks.end() ? nullptr : &found->second;
}

void SeedStockInventory::UpdateStock(int id, const SeedStock& stock) {
  const auto found = std::ranges::find(stocks, id, &std::pair<int, SeedStock>::first);
  // An unknown id is neither added nor announced; AddStock is the way in.
  if (found == stocks.end()) return;
  found->second = stock;
  OnStockUpdated.Invoke(id, stock);
}

void SeedStockInventory::Roll(const DescriptionsLibrary& library, RandomSource& random) {
  std::vector<const SeedStockDescription*> records = library.GetAllSeedStockDescriptions();
  const auto rank = [](const SeedStockDescription* record) {
    // Rarity decides first and the id breaks ties: rank 1 with id 9 comes before rank 2 with id 3.
    // New stock is appended in this order, which is also the order in which the popup first makes
    // its cards.
    return std::pair(ItemExtensions::RarityRank(record->RarityId()), record->Id());
  };
  std::sort(records.begin(), records.end(), [&](const auto* a, const auto* b) { return rank(a) < rank(b); });
  for (const SeedStockDescription* record : records) {
    SeedStock stock{record, random.Range(record->MixSizeStock, record->MaxSizeStock), {}};
    for (const PriceDescription& price : record->PriceDescriptions) {
      stock.Prices.push_back({price.CurrencyId(), random.Range(price.MinPurchasePrice, price.MaxPurchasePrice)});
    }
    AddStock(record->Id(), stock);
  }
}

bool IsPlayer(Collider& other) {
  SceneObject& object = other.Self();
  if (object.Get<world::PlayerInteracterProvider>()) return true;
  // Looks at direct children and no deeper, so the provider must sit on the collider's object or
  // one level below it.
  return std::ranges::any_of(
      object.Children(), [](SceneObject* child) { return child->Get<world::PlayerInteracterProvider>() != nullptr; });
}

int64_t Wallet::Balance(int currencyId) const {
  if (currencyId == CurrencyIdentifierMap::Gold) return gold.Value();
  if (currencyId == CurrencyIdentifierMap::Gems) return gems.Value();
  return 0;
}

bool Wallet::TryPay(int currencyId, int price) {
  // A negative price is refused because subtracting it would add money. An unknown currency has a
  // balance of 0, so a price of 0 passes this test and is refused by the last branch below.
  if (price < 0 || Balance(currencyId) < price) return false;
  if (currencyId == CurrencyIdentifierMap::Gold) {
    gold.SetValue(SaturatingSubtract(gold.Value(), price));
  } else if (currencyId == CurrencyIdentifierMap::Gems) {
    gems.SetValue(SaturatingSubtract(gems.Value(), price));
  } else {
    return false;
  }
  return true;
}

// The checks run before any change: stock, price, room, then payment. A full bag is therefore
// found before money is taken. The stock is read but not reduced, so the same seed can be bought
// again at the same price.
bool BuySeedStock(const SeedStockInventory& stocks, PlayerInventory& inventory, Wallet wallet, int seedId,
                  int currencyId) {
  const SeedStock* stock = stocks.TryGetStock(seedId);
  if (!stock || !stock->Description) {
    DebugDispatcher::LogWarning(fmt::format("No seed stock found for id {}", seedId));
    return false;
  }
  int price = 0;
  if (!stock->TryGetPrice(currencyId, price)) {
    DebugDispatcher::LogWarning(fmt::format("Seed stock {} has no price in currency {}", seedId, currencyId));
    return false;
  }
  const SeedStockDescription& record = *stock->Description;
  if (!inventory.CanAddItem(seedId, record.IsStackable, record.IsUnique)) {
    DebugDispatcher::LogWarning(fmt::format("No room in the bag for seed {}", seedId));
    return false;
  }
  if (!wallet.TryPay(currencyId, price)) {
    DebugDispatcher::Log(currencyId == CurrencyIdentifierMap::Gold ? "Not enough gold" : "Not enough gems");
    return false;
  }
  inventory.TryAddItem(seedId, ItemTypeIdentifierMap::Seed, stock->Size, 0, record.IsStackable, record.IsUnique);
  return true;
}

void SeedShopController::OnCreate() {
  // Rolling comes before the listeners, so an entry or a purchase finds the stock filled.
  ServiceLocator::Get<SeedStockInventory>().Roll(ServiceLocator::Get<DescriptionsLibrary>(), Random());
  Listen(_collisionProvider->TriggerEnter, &SeedShopController::OnEntered);
  Listen(buySeedStockSignal->Action, &SeedShopController::OnBuy);
  isInitialized = true;
}

void SeedShopController::OnEntered(Collider& other) {
  if (!IsPlayer(other)) return;
  // The default command carries no crops, which makes the popup choose its seed cards.
  OpenShopPopupEvent->Invoke(HasrvestOpenShopPopupCommand{});
}

void SeedShopController::OnBuy(int seedId, int currencyId) {
  BuySeedStock(ServiceLocator::Get<SeedStockInventory>(), ServiceLocator::Get<PlayerInventory>(),
               Wallet{*PlayerCoinsCurrency->playerAmount, *PlayerGesmCurrency}, seedId, currencyId);
}

void UIHarvestItemCardView::Init(int id, int rarityId, const Sprite& iconSprite, const std::string& name, int gold,
                                 int gem) {
  seedId = id;
  goldPrice = gold;
  gemPrice = gem;
  icon->sprite = iconSprite ? iconSprite : fallbackIcon;
  SetVisualStileBelow(Self(), rarityId);
  labelText->SetText(name);
  goldPriceText->SetText(fmt::format("{} <sprite=0>", gold));
  gemPriceText->SetText(fmt::format("{} <sprite=2>", gem));
  initialized = true;
  // Applies the new prices to both buttons right away; the flag above has to be set first, or
  // OnUpdate would return at once.
  OnUpdate();
}

void UIHarvestItemCardView::OnEnable() {
  ListenWhileEnabled(goldPurchaseButton->onClick,
                     [this] { PurchaseButtonClick.Invoke(seedId, CurrencyIdentifierMap::Gold); });
  ListenWhileEnabled(gemPurchaseButton->onClick,
                     [this] { PurchaseButtonClick.Invoke(seedId, CurrencyIdentifierMap::Gems); });
}

void UIHarvestItemCardView::OnUpdate() {
  // The prices mean nothing until Init has run.
  if (!initialized) return;
  // A currency without a price shows 0 on a button that is there and cannot be pressed; such a button is faded.
  const auto live = [](Button& button, bool can) {
    button.SetInteractable(can);
    // The tint is left alone while the button is held down; whether it can be pressed is still
    // updated.
    if (auto* graphic = button.Self().Get<Graphic>(); graphic && !button.IsPressed()) {
      graphic->tint = can ? Color{} : Color{0.8f, 0.8f, 0.8f, 0.55f};
    }
  };
  // Checked on every update, so the buttons follow the balance while the popup is open: with a
  // price of 50 they are dead at 49 and live at 50.
  live(*goldPurchaseButton, goldPrice > 0 && playerGold->playerAmount->Value() >= goldPrice);
  live(*gemPurchaseButton, gemPrice > 0 && playerGem->Value() >= gemPrice);
}

void UIHarvestShopPopup::Init() {
  Listen(openEvent->Action, &UIHarvestShopPopup::OnOpenCommand);
  Listen(closeButton->onClick, &UIHarvestShopPopup::OnCloseClicked);
  UIPopup::Init();
}

void UIHarvestShopPopup::OnOpenCommand(const HasrvestOpenShopPopupCommand& command) {
  if (OpenForCrops(command)) return;
  HideCropCards();
  harvestType = command.HarvestType;
  const auto& library = ServiceLocator::Get<DescriptionsLibrary>();
  for (const auto& [id, stock] : ServiceLocator::Get<SeedStockInventory>().Stocks()) {
    const SeedDescription* seed = library.FindSeedDescription(id);
    if (!seed) {
      DebugDispatcher::LogWarning(fmt::format("Seed stock {} has no seed description", id));
      continue;
    }
    // The first sight of an id creates an empty entry, filled below. Later openings reuse the
    // card, so the purchase listener is added once and a click is not sent twice.
    Ref<UIHarvestItemCardView>& card = cards[id];
    if (!card) {
      card = &itemCardTemplate.Instantiate(itemsHolder.Get());
      Listen(card->PurchaseButtonClick, &UIHarvestShopPopup::OnPurchaseClick);
    }
    int gold = 0, gem = 0;
    stock.TryGetPrice(CurrencyIdentifierMap::Gold, gold);
    stock.TryGetPrice(CurrencyIdentifierMap::Gems, gem);
    card->Self().SetName(fmt::format("Card{}", seed->_identifier ? seed->_identifier->Name() : std::to_string(id)));
    card->Init(id, seed->RarityId(), seed->Icon, seed->_name ? seed->_name.Text() : std::string(), gold, gem);
    card->Self().SetActive(true);
  }
  if (opener) {
    opener->Invoke();
  } else {
    Open();
  }
}

void UIHarvestShopPopup::OnPurchaseClick(int seedId, int currencyId) {
  // A bag with no slot left warns, also of a seed already held.
  if (ServiceLocator::Get<PlayerInventory>().CanAddItem(seedId, false, false)) {
    buySeedStockSignal->Invoke(seedId, currencyId);
  } else {
    infoPopupEvent->Invoke(InfoPopupCommand{VisualTypeIdentifierMap::Warning, inventoryFullMessage.Text(), {}});
  }
}

void UIHarvestShopPopup::OnCloseClicked() {
  // Minus one means that nothing was planted. The harvest type is the one stored by the last
  // opening, so a listener can tell whose popup was closed.
  if (closedEvent) closedEvent->Invoke(UIHarvestShopPopupClosedCommand{harvestType, -1, true});
  plantItem = -1;
  // The cards are hidden, not destroyed; the next opening shows again those whose seeds are in
  // stock.
  for (auto& [id, card] : cards) {
    if (card) card->Self().SetActive(false);
  }
  HideCropCards();
  Close();
}

}  // namespace garden
