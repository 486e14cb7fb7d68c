#pragma once

// The harvest field: a plot with a planting spot, spawn points for the crop, a progress ring and a trigger over it.
// It runs through five states. Initializing reads the saved record (see harvest_record.h). Can-plant shows the spot:
// walking onto it, or using it with the interact button, opens the seed-shop popup in the field's harvest mode with
// the crops of the field's collection (see garden/shops/harvest_crops.h); choosing one plants it, after a rewarded
// advertisement ("PlantItem:" + its id) for a crop planted by reward, and closing the popup plants nothing. Growing
// scales the crop up over its growing time and fills the ring, saving each whole second. Pick-up lets the player walk
// over the grown items, each of which shrinks and jumps to the player. Reward opens the sale popup in the field's mode
// with the crop's count, its gold and the multiplier on each entry: claiming pays the gold, claiming with the
// advertisement pays it times `multiplyFactor` after a successful one (the plain gold after a failed one), and then
// the record is reset and saved and the field can be planted again. Closing the popup pays nothing and the field waits
// at its sale. The HUD stays hidden and interstitials and the starter pack locked from the opening of a popup to its
// answer, advertisement included.

#include "framework/modifiers/modifiable_counter.h"
#include "garden/shops/fruit_shop.h"
#include "garden/shops/seed_shop.h"
#include "minigames/frame/popups.h"
#include "minigames/harvest/harvest_record.h"
#include "world/abilities/abilities.h"
#include "world/character/player_controller.h"

namespace minigames {

enum class FieldState { Initialize = 1, CanBePlanted = 2, Growing = 3, Grown = 4, PickUp = 5, Rewarded = 6 };

/// One crop: its look at the start and end of growth, how long it grows and what it is worth.
class HarvestItemConfig final : public Asset {
 public:
  static void Describe(Schema<HarvestItemConfig>& s) {
    s.Required("id", &HarvestItemConfig::id);
    s.Field("nameKey", &HarvestItemConfig::nameKey);
    s.Field("initialScale", &HarvestItemConfig::initialScale);
    s.Field("completedScale", &HarvestItemConfig::completedScale);
    s.Required("firstStageTemplate", &HarvestItemConfig::firstStageTemplate);
    s.Field("icon", &HarvestItemConfig::icon);
    s.Field("growingTime", &HarvestItemConfig::growingTime);
    s.Required("goldIncomeModifiableCounter", &HarvestItemConfig::goldIncomeModifiableCounter);
    s.Field("itemModifier", &HarvestItemConfig::itemModifier);
    s.Field("plantByReward", &HarvestItemConfig::plantByReward);
  }

  [[nodiscard]] int Id() const { return id->Id(); }
  /// The counter's value, which income modifiers and boosters change, times the growing time and the factor.
  [[nodiscard]] int64_t GetGoldIncome() const {
    return HarvestGoldIncome(goldIncomeModifiableCounter->GetCalculatedValue(), growingTime, itemModifier);
  }

  Ref<IdentifierContainer> id;
  std::string nameKey;
  Vec3 initialScale{0.2f}, completedScale{1};
  Ref<Template> firstStageTemplate;
  Sprite icon;
  float growingTime = 30;  // seconds
  /// The gold basis.
  Ref<LongModifiableCounter> goldIncomeModifiableCounter;
  float itemModifier = 1;
  bool plantByReward = false;
};

/// The crops a field can grow.
class HarvestItemCollection final : public Asset {
 public:
  static void Describe(Schema<HarvestItemCollection>& s) { s.Field("items", &HarvestItemCollection::items); }

  /// The first crop with that id, or null.
  [[nodiscard]] HarvestItemConfig* GetItemById(int itemId) const;

  std::vector<Ref<HarvestItemConfig>> items;
};

/// One crop item on the field, standing on a spawn point.
class HarvestItemView final : public Component {
 public:
  static void Describe(Schema<HarvestItemView>&) {}
  void SetIndex(int index) { Index = index; }

  /// The spawn point it stands on.
  int Index = 0;
};

/// Creates the crop items at the spawn points, scales them while they grow and picks up those near the player.
class HarvestFieldItemsGrower final : public Component {
 public:
  static void Describe(Schema<HarvestFieldItemsGrower>& s) {
    s.Field("maxDistanceToPickup", &HarvestFieldItemsGrower::maxDistanceToPickup);
    s.Field("pickUpFxTemplate", &HarvestFieldItemsGrower::pickUpFxTemplate);
    s.Required("spawnPoints", &HarvestFieldItemsGrower::spawnPoints);
    s.Required("itemContainer", &HarvestFieldItemsGrower::itemContainer);
  }

  void CreateItems(const Ref<Template>& itemTemplate);
  void CreateItemsByIndex(const Ref<Template>& itemTemplate, std::span<const int> indices);
  void GrowingScaleAnimation(float progress, Vec3 initial, Vec3 target);
  /// Picks every item within reach of the target; each raises OnItemPickuped with its spawn index, and shrinks away
  /// as it jumps to the target.
  void PickUp(SceneObject& target);
  [[nodiscard]] int MaxCountItems() const { return static_cast<int>(spawnPoints.size()); }
  [[nodiscard]] const std::vector<Ref<HarvestItemView>>& Items() const { return items; }

  Event<int> OnItemPickuped;

 private:
  void Clear();

  float maxDistanceToPickup = 2.5f;  // metres
  Ref<Template> pickUpFxTemplate;
  std::vector<Ref<SceneObject>> spawnPoints;
  Ref<SceneObject> itemContainer;
  std::vector<Ref<HarvestItemView>> items;
};

/// The planting spot: reports the player walking in, and its use with the interact button. With a `pad`, the ground
/// before the spot's sign, walking onto the pad is the way in, and the sign's own collider only meets the player's
/// reach for the interact button; without one, the spot's own trigger is the way in. The button that OfferButton shows
/// uses the spot wherever on the pad the player stands, and goes when the player leaves the pad.
class HarvestInteractableZone final : public world::InteractableObject {
 public:
  static void Describe(Schema<HarvestInteractableZone>& s) {
    s.Inherit<world::InteractableObject>();
    s.Field("pad", &HarvestInteractableZone::pad);
    s.Field("interactEvent", &HarvestInteractableZone::interactEvent);
    s.Field("showInteractButtonEvent", &HarvestInteractableZone::showInteractButtonEvent);
  }

  /// Runs the spot's own ability, then raises OnInteracted.
  void Interact(IOwner* owner, ITarget* target) override;
  /// The player stands on the spot.
  [[nodiscard]] bool PlayerIn() const { return inside > 0; }
  /// Shows the interact button with the spot's icon to the player standing on it, for another go.
  void OfferButton();

  Event<IOwner*, ITarget*> OnInteracted;
  Event<ITarget*> OnEnterZone;

 private:
  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnDisable() override {
    inside = 0;
    offered = false;
  }
  void Entered(Collider& other);
  void Left(Collider& other);
  void OnInteractClick();

  Ref<CollisionProvider> pad;
  Ref<VoidEventChannel> interactEvent;
  Ref<BoolEventChannel> showInteractButtonEvent;
  int inside = 0;
  /// The player on the spot, and whether the button is offered to them.
  Ref<world::KelvanPlayerController> player;
  bool offered = false;
};

/// The ring over the field: a crop icon, a fill by progress and a check mark when done. It pops up to `sizeTimer`
/// when enabled, and shrinks away before it hides.
class HarvestFieldProgressWorldUI final : public Component {
 public:
  static void Describe(Schema<HarvestFieldProgressWorldUI>& s) {
    s.Required("iconSprite", &HarvestFieldProgressWorldUI::iconSprite);
    s.Required("fill", &HarvestFieldProgressWorldUI::fill);
    s.Required("completedSprite", &HarvestFieldProgressWorldUI::completedSprite);
    s.Field("containerTimer", &HarvestFieldProgressWorldUI::containerTimer);
    s.Field("sizeTimer", &HarvestFieldProgressWorldUI::sizeTimer);
  }

  /// Shows the ring and scales its container up to `sizeTimer` in a second.
  void Enable();
  /// Scales the container down to nothing in 0.6 seconds, then hides the ring.
  void Disable();
  void Initialize();
  /// The ring's angle left: 360 at no progress, 0 when done.
  void FillAnimation(float progress);
  void Complete();
  void SetIcon(Sprite icon);
  [[nodiscard]] float Angle() const { return angle; }

 private:
  Ref<WorldSprite> iconSprite;
  Ref<SceneObject> fill, completedSprite;
  Ref<SceneObject> containerTimer;
  float sizeTimer = 1;
  float angle = 360;
  Tween containerTween;
};

struct UIHarvestCollectableItemsPopupEventCommand {
  Sprite ItemIcon;
  int CurrentCountItems = 0;
  int MaxCountItems = 0;
  bool Open = false;
};

class UIHarvestCollectableItemsPopupEvent final : public EventChannel<UIHarvestCollectableItemsPopupEventCommand> {};

/// Picked items against the field's total: an icon, "n/max" and a bar.
class UIHarvestCollectableItemsPopup final : public Component {
 public:
  static void Describe(Schema<UIHarvestCollectableItemsPopup>& s) {
    s.Required("popupEvent", &UIHarvestCollectableItemsPopup::popupEvent);
    s.Required("panel", &UIHarvestCollectableItemsPopup::panel);
    s.Required("collectableItemsView", &UIHarvestCollectableItemsPopup::collectableItemsView);
  }

 private:
  void OnCreate() override;
  void PopupEventHandler(const UIHarvestCollectableItemsPopupEventCommand& command);
  void UpdateIcon(const UIHarvestCollectableItemsPopupEventCommand& command);
  void UpdateCount(const UIHarvestCollectableItemsPopupEventCommand& command);
  void UpdateSlider(const UIHarvestCollectableItemsPopupEventCommand& command);

  Ref<UIHarvestCollectableItemsPopupEvent> popupEvent;
  Ref<SceneObject> panel;
  Ref<UIHarvestCollectableItemsView> collectableItemsView;
  bool isOpened = false;
};

/// Runs one field through its five states; see the file's head.
class HarvestFieldController final : public Component, public IOwner {
 public:
  static void Describe(Schema<HarvestFieldController>& s);

  void SetState(FieldState key);
  void ForceState(FieldState key);
  [[nodiscard]] FieldState State() const { return machine.Recorded(); }
  void HideHUD() { hideHudAndLockCameraAbility->GetAbility().Execute(this, nullptr); }
  void ShowHUD() { showHudAndUnlockCameraAbility->GetAbility().Execute(this, nullptr); }
  void LockAdsAndStarterPack();
  void UnlockAdsAndStarterPack();
  void Save() { SaveLoadDataService->Save(StorageData); }

  Ref<IdentifierContainer> FieldIdentifierContainer;
  std::unique_ptr<IHarvestSaveLoadDataService> SaveLoadDataService = std::make_unique<HarvestSaveLoadDataService>();
  HarvestFieldStorageData StorageData;
  Ref<garden::UIHarvestOpenShopPopupEvent> OpenShopPopupEvent;
  Ref<garden::UIHarvestShopPopupClosedEvent> ShopPopupClosedEvent;
  Ref<garden::UIHarvestOpenRewardPopupEvent> OpenRewardPopupEvent;
  Ref<garden::UIHarvestClosedRewardPopupEvent> ClosedRewardPopupEvent;
  Ref<UIHarvestCollectableItemsPopupEvent> CollectableItemsPopupEvent;
  Ref<HarvestInteractableZone> HarvestInteractableZone;
  Ref<ZoneEffectController> ZoneEffectController;
  Ref<HarvestItemCollection> ItemCollection;
  Ref<HarvestFieldItemsGrower> GrowerController;
  Ref<HarvestFieldProgressWorldUI> WorldUIProgress;
  Ref<BoolEventChannel> ShowInteractButtonEvent;
  Ref<BoolVariable> LockShowStarterPack;
  Ref<LongCurrencyDefinition> PlayerCoinsCurrency;
  Ref<ShowReceiveItemAnimationEventChannel> ShowReceiveItemAnimationEventChannel;
  Ref<AbilityDescription> hideHudAndLockCameraAbility, showHudAndUnlockCameraAbility;
  bool PlayerStayOnField = false;
  ITarget* Target = nullptr;
  HarvestItemConfig* PlantedItemConfig = nullptr;
  garden::HarvestType HarvestType = garden::HarvestType::Field;

  Event<> OnEnterField, OnLostField;

 private:
  class States;

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  std::unique_ptr<States> states;
  StateMachine<FieldState> machine;
  Ref<Object> targetLife;
  int inside = 0;
};

void AddHarvestTypes(TypeList& types);

}  // namespace minigames
