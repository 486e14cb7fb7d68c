#pragma once

// The seed shop. Every shop zone rolls a fresh stock when it is created: one pack size and one price per currency for
// each seed-stock record, commonest rarity first, kept for the launch in the SeedStockInventory service and never
// saved. Walking into the zone opens the seed-shop popup, one card per stock entry; a card's buy button for a currency
// is live only while the stock has a price in it and the balance covers it, and shows a price of 0 otherwise. A bag
// with no slot left warns before any purchase, of a seed already held too. A purchase pays only when the stock has a
// price in that currency, the balance covers it and the pack fits in the bag; then the whole pack joins the bag as one
// seed stack. The stock never runs out. The popup and its channels are shared with the harvest field, which opens it
// with its own harvest type.

#include "engine/ui/widgets.h"
#include "framework/channels/event_channel.h"
#include "framework/currencies/currency_definition.h"
#include "framework/helpers/collision_provider.h"
#include "garden/descriptions/descriptions.h"
#include "garden/inventory/player_inventory.h"
#include "garden/shops/harvest_crops.h"
#include "shell/ui/screens.h"

namespace garden {

enum class HarvestType { None = 0, Field = 1, Greenhouse = 2 };

struct HasrvestOpenShopPopupCommand {
  /// The harvest field's items; empty from the seed shop.
  Ref<Asset> ItemCollection;
  garden::HarvestType HarvestType = garden::HarvestType::None;
  std::vector<int> SeedStockRenderData;
  /// A harvest field's crops, which the popup offers in place of the seed stock; empty from the seed shop.
  std::vector<HarvestCropRenderData> Crops;
};

struct UIHarvestShopPopupClosedCommand {
  garden::HarvestType HarvestType = garden::HarvestType::None;
  int PlantItem = -1;
  bool Close = false;
};

class UIHarvestOpenShopPopupEvent final : public EventChannel<HasrvestOpenShopPopupCommand> {};
class UIHarvestShopPopupClosedEvent final : public EventChannel<UIHarvestShopPopupClosedCommand> {};
/// A buy request: seed id, currency id.
class UIBuySeedStockSignal final : public EventChannel<int, int> {};

struct Price {
  int CurrencyId = 0;
  int Value = 0;
};

/// One rolled stock entry; its id is the seed's.
struct SeedStock {
  const SeedStockDescription* Description = nullptr;
  int Size = 1;
  std::vector<Price> Prices;

  [[nodiscard]] int Id() const { return Description ? Description->Id() : 0; }
  /// The first price in that currency; false and 0 when there is none.
  bool TryGetPrice(int currencyId, int& price) const;
};

/// The launch's seed stock, by seed id in insertion order.
class SeedStockInventory {
 public:
  [[nodiscard]] const std::vector<std::pair<int, SeedStock>>& Stocks() const { return stocks; }

  /// Replaces an entry of the same id in place.
  void AddStock(int id, const SeedStock& stock);
  void RemoveStock(int id);
  [[nodiscard]] const SeedStock* TryGetStock(int id) const;
  /// Only for an id that is present.
  void UpdateStock(int id, const SeedStock& stock);

  /// Rolls one entry per record, commonest rarity first: pack sizes and prices from their ranges, maxima excluded.
  void Roll(const DescriptionsLibrary& library, RandomSource& random);

  Event<int, const SeedStock&> OnStockAdded, OnStockUpdated;
  Event<int> OnStockRemoved;

 private:
  std::vector<std::pair<int, SeedStock>> stocks;
};

/// Whether the collider is the player's: its trigger, or the body that carries it, since zones meet the body.
bool IsPlayer(Collider& other);

/// The two balances that buy seeds.
struct Wallet {
  ObscuredLongVariable& gold;
  ObscuredIntVariable& gems;

  [[nodiscard]] int64_t Balance(int currencyId) const;
  /// False, and nothing taken, for a currency other than gold and gems or a balance below the price.
  bool TryPay(int currencyId, int price);
};

/// Pays for one pack of that seed and adds it to the bag, or changes nothing and says why in the log.
bool BuySeedStock(const SeedStockInventory& stocks, PlayerInventory& inventory, Wallet wallet, int seedId,
                  int currencyId);

/// The shop zone: rolls the stock when created, opens the popup when the player walks in, and serves buy requests.
class SeedShopController final : public Component {
 public:
  static void Describe(Schema<SeedShopController>& s) {
    s.Required("_collisionProvider", &SeedShopController::_collisionProvider);
    s.Required("PlayerCoinsCurrency", &SeedShopController::PlayerCoinsCurrency);
    s.Required("PlayerGesmCurrency", &SeedShopController::PlayerGesmCurrency);
    s.Required("OpenShopPopupEvent", &SeedShopController::OpenShopPopupEvent);
    s.Required("buySeedStockSignal", &SeedShopController::buySeedStockSignal);
  }

  [[nodiscard]] bool IsInitialized() const { return isInitialized; }

 private:
  void OnCreate() override;
  void OnEntered(Collider& other);
  void OnBuy(int seedId, int currencyId);

  Ref<CollisionProvider> _collisionProvider;
  Ref<LongCurrencyDefinition> PlayerCoinsCurrency;
  Ref<ObscuredIntVariable> PlayerGesmCurrency;
  Ref<UIHarvestOpenShopPopupEvent> OpenShopPopupEvent;
  Ref<UIBuySeedStockSignal> buySeedStockSignal;
  bool isInitialized = false;
};

/// One seed card: icon, name and a price and buy button per currency; a button is live only while it can pay. The
/// seed's rarity goes to every style setter below the card.
class UIHarvestItemCardView final : public Component {
 public:
  static void Describe(Schema<UIHarvestItemCardView>& s) {
    s.Required("icon", &UIHarvestItemCardView::icon);
    s.Required("labelText", &UIHarvestItemCardView::labelText);
    s.Required("goldPriceText", &UIHarvestItemCardView::goldPriceText);
    s.Required("gemPriceText", &UIHarvestItemCardView::gemPriceText);
    s.Required("goldPurchaseButton", &UIHarvestItemCardView::goldPurchaseButton);
    s.Required("gemPurchaseButton", &UIHarvestItemCardView::gemPurchaseButton);
    s.Required("playerGold", &UIHarvestItemCardView::playerGold);
    s.Required("playerGem", &UIHarvestItemCardView::playerGem);
    s.Field("fallbackIcon", &UIHarvestItemCardView::fallbackIcon);
  }

  /// Prices of 0 stand for a currency that the stock has no price in.
  void Init(int seedId, int rarityId, const Sprite& iconSprite, const std::string& name, int gold, int gem);
  [[nodiscard]] int SeedId() const { return seedId; }

  Event<int, int> PurchaseButtonClick;

 private:
  void OnEnable() override;
  void OnUpdate() override;

  Ref<ui::Image> icon;
  Ref<Label> labelText, goldPriceText, gemPriceText;
  Ref<Button> goldPurchaseButton, gemPurchaseButton;
  Ref<LongCurrencyDefinition> playerGold;
  Ref<ObscuredIntVariable> playerGem;
  /// Shown when the seed has no icon.
  Sprite fallbackIcon;

  int seedId = 0, goldPrice = 0, gemPrice = 0;
  bool initialized = false;
};

/// The seed-shop popup. It opens on its open channel by raising its own opener, the channel under which the UI
/// controller keeps it, so that the popup's flags apply; without an opener it just shows itself.
class UIHarvestShopPopup final : public shell::UIPopup {
 public:
  static void Describe(Schema<UIHarvestShopPopup>& s) {
    s.Inherit<shell::UIPopup>();
    s.Required("openEvent", &UIHarvestShopPopup::openEvent);
    s.Field("closedEvent", &UIHarvestShopPopup::closedEvent);
    s.Field("opener", &UIHarvestShopPopup::opener);
    s.Required("infoPopupEvent", &UIHarvestShopPopup::infoPopupEvent);
    s.Required("itemCardTemplate", &UIHarvestShopPopup::itemCardTemplate);
    s.Required("itemsHolder", &UIHarvestShopPopup::itemsHolder);
    s.Required("closeButton", &UIHarvestShopPopup::closeButton);
    s.Required("buySeedStockSignal", &UIHarvestShopPopup::buySeedStockSignal);
    s.Field("inventoryFullMessage", &UIHarvestShopPopup::inventoryFullMessage);
    DescribeHarvestMode(s);
  }

  void Init() override;

 private:
  void OnOpenCommand(const HasrvestOpenShopPopupCommand& command);
  void OnPurchaseClick(int seedId, int currencyId);
  void OnCloseClicked();

  // The harvest mode, in harvest_crops.cpp.
  static void DescribeHarvestMode(Schema<UIHarvestShopPopup>& s);
  /// Shows the command's crops, when it has any, in place of the seed cards.
  bool OpenForCrops(const HasrvestOpenShopPopupCommand& command);
  void HideCropCards();
  void OnCropChosen(int cropId);

  TemplateOf<UIHarvestCropCardView> cropCardTemplate;
  Ref<Label> title;
  Term cropsTitle, ownTitle;
  std::vector<Ref<UIHarvestCropCardView>> cropCards;

  Ref<UIHarvestOpenShopPopupEvent> openEvent;
  Ref<UIHarvestShopPopupClosedEvent> closedEvent;
  Ref<UIVoidEventChannel> opener;
  Ref<ShowInfoPopupEventChannel> infoPopupEvent;
  TemplateOf<UIHarvestItemCardView> itemCardTemplate;
  Ref<SceneObject> itemsHolder;
  Ref<Button> closeButton;
  Ref<UIBuySeedStockSignal> buySeedStockSignal;
  Term inventoryFullMessage;

  std::unordered_map<int, Ref<UIHarvestItemCardView>> cards;
  garden::HarvestType harvestType = garden::HarvestType::None;
  int plantItem = -1;
};

}  // namespace garden
