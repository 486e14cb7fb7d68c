#pragma once

// The inventory strip on the HUD: the bag's first items as slot views (a seed, fruit or tool card each) over a row of
// empty frames, the equipped one outlined; a tap equips a slot, and a tap on the equipped slot puts it away. The strip
// follows the bag's events, and a view is found by the item that it shows, never by a slot number, since removals
// renumber the slots. An item that no description knows gets no view. Fruit and tool names are shown as authored;
// seed names are translated.

#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "garden/descriptions/descriptions.h"
#include "garden/inventory/player_inventory.h"
#include "shell/ui/hud.h"

namespace garden {

/// One slot's card. A tap reports the item's current slot.
class ItemView : public Component {
 public:
  static void Describe(Schema<ItemView>& s) {
    s.Field("_name", &ItemView::_name);
    s.Required("_icon", &ItemView::_icon);
    s.Field("_count", &ItemView::_count);
    s.Required("_selectedOutlineIcon", &ItemView::_selectedOutlineIcon);
    s.Required("Button", &ItemView::Button);
    s.Field("fallbackIcon", &ItemView::fallbackIcon);
  }

  void Setup(const std::shared_ptr<InventoryItem>& item) { InventoryItem = item; }
  [[nodiscard]] int GetSlotId() const { return InventoryItem ? InventoryItem->SlotId : -1; }
  virtual void UpdateView() = 0;
  virtual void SetSelected(bool selected) { _selectedOutlineIcon->SetActive(selected); }

  std::shared_ptr<garden::InventoryItem> InventoryItem;
  Event<int> Clicked;

 protected:
  void Show(const Term& name, const Sprite& icon);
  void OnEnable() override;

  Ref<Label> _name;
  Ref<ui::Image> _icon;
  Ref<Label> _count;
  Ref<SceneObject> _selectedOutlineIcon;
  Ref<engine::Button> Button;
  /// Shown when the description has no icon.
  Sprite fallbackIcon;
};

class UISeedView final : public ItemView {
 public:
  static void Describe(Schema<UISeedView>& s) { s.Inherit<ItemView>(); }
  void Setup(const std::shared_ptr<garden::InventoryItem>& item, const SeedDescription& description);
  /// "x12".
  void UpdateView() override;

 private:
  const SeedDescription* _description = nullptr;
};

class UIFruitView final : public ItemView {
 public:
  static void Describe(Schema<UIFruitView>& s) { s.Inherit<ItemView>(); }
  void Setup(const std::shared_ptr<garden::InventoryItem>& item, const FruitDescription& description);
  /// The weight with three decimals: "0.300 kg".
  void UpdateView() override;

 private:
  const FruitDescription* _description = nullptr;
};

class UIToolView final : public ItemView {
 public:
  static void Describe(Schema<UIToolView>& s) { s.Inherit<ItemView>(); }
  void Setup(const std::shared_ptr<garden::InventoryItem>& item, const ToolDescription& description);
  /// Shows no count.
  void UpdateView() override;

 private:
  const ToolDescription* _description = nullptr;
};

/// The strip's templates and how many slots it shows.
class PlayerInventoryHudDescription final : public Asset {
 public:
  static void Describe(Schema<PlayerInventoryHudDescription>& s) {
    s.Required("ToolViewTemplate", &PlayerInventoryHudDescription::ToolViewTemplate);
    s.Required("SeedViewTemplate", &PlayerInventoryHudDescription::SeedViewTemplate);
    s.Required("FruitViewTemplate", &PlayerInventoryHudDescription::FruitViewTemplate);
    s.Field("MaxItemsSlots", &PlayerInventoryHudDescription::MaxItemsSlots);
  }

  TemplateOf<UIToolView> ToolViewTemplate;
  TemplateOf<UISeedView> SeedViewTemplate;
  TemplateOf<UIFruitView> FruitViewTemplate;
  int MaxItemsSlots = 6;
};

/// The strip; builds its views when the HUD controller registers it, then follows the bag.
class PlayerInventoryHud final : public shell::UIHud {
 public:
  static void Describe(Schema<PlayerInventoryHud>& s) {
    s.Inherit<shell::UIHud>();
    s.Required("_container", &PlayerInventoryHud::_container);
    s.Required("_frameContainer", &PlayerInventoryHud::_frameContainer);
    s.Required("_frameTemplate", &PlayerInventoryHud::_frameTemplate);
    s.Required("_description", &PlayerInventoryHud::_description);
  }

  void Initialize() override;
  void Free() override;

  /// In creation order.
  [[nodiscard]] const std::vector<Ref<ItemView>>& Views() const { return _itemViews; }

 private:
  void CreateView(const std::shared_ptr<InventoryItem>& item);
  ItemView* FindView(const InventoryItem& item) const;
  void OnItemAdded(InventoryItem& item);
  void OnItemChanged(InventoryItem& item);
  void OnItemRemoved(InventoryItem& item);
  void MarkEquipped();
  void OnSlotClicked(int slotId);

  Ref<SceneObject> _container;
  Ref<SceneObject> _frameContainer;
  Ref<Template> _frameTemplate;
  Ref<PlayerInventoryHudDescription> _description;

  std::vector<Ref<ItemView>> _itemViews;
  PlayerInventory* inventory = nullptr;
  const DescriptionsLibrary* library = nullptr;
  Object subscriptions;
};

/// Slides the strip's panel down out of the way, leaving its handle row, and back.
class UIVerticalHider final : public Component {
 public:
  static void Describe(Schema<UIVerticalHider>& s) {
    s.Required("hideButton", &UIVerticalHider::hideButton);
    s.Required("objectToHide", &UIVerticalHider::objectToHide);
    s.Field("arrowImage", &UIVerticalHider::arrowImage);
    s.Required("gridLayoutGroup", &UIVerticalHider::gridLayoutGroup);
    s.Field("duration", &UIVerticalHider::duration);
    s.Field("startHidden", &UIVerticalHider::startHidden);
    s.Method("Toggle", &UIVerticalHider::Toggle);
  }

  void Toggle();
  [[nodiscard]] bool IsHidden() const { return isHidden; }

 private:
  void OnCreate() override;
  void MoveTo(float y, bool hidden);

  Ref<Button> hideButton;
  Ref<RectTransform> objectToHide;
  Ref<SceneObject> arrowImage;
  Ref<GridLayout> gridLayoutGroup;
  float duration = 1;  // seconds
  bool startHidden = true;

  float offset = 0, shownY = 0;
  bool isHidden = false;
  Tween tween;
};

}  // namespace garden
