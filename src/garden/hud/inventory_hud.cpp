/*
 * Shows the player's inventory as a strip of cards and slides the strip's panel in and out.
 * PlayerInventoryHud makes a card for an item, and the inventory's events then update, remove or
 * outline it. A tap travels the other way: the card reports its slot, the strip asks the inventory
 * to equip or put away, and the outline is left to the inventory's events. UIVerticalHider works
 * apart from this and moves only the panel.
 */
#include "garden/hud/inventory_hud.h"

#include "framework/helpers/debug.h"
#include "framework/identifiers/identifier_maps.h"
#include "framework/services/service_locator.h"

namespace garden {

void ItemView::Show(const Term& name, const Sprite& icon) {
  // By its term, so that the name follows a change of language.
  if (_name) {
    // Clears the authored text along with setting the term.
    _name->text.clear();
    _name->term = name;
  }
  _icon->sprite = icon ? icon : fallbackIcon;
  UpdateView();
}

void ItemView::OnEnable() {
  // The slot is read at the moment of the tap, because it can change while the card lives. A card
  // without an item reports -1.
  ListenWhileEnabled(Button->onClick, [this] { Clicked.Invoke(GetSlotId()); });
}

void UISeedView::Setup(const std::shared_ptr<garden::InventoryItem>& item, const SeedDescription& description) {
  // The item must be set before Show, which ends in UpdateView and reads the item for the count.
  ItemView::Setup(item);
  _description = &description;
  Show(description._name, description.Icon);
}

void UISeedView::UpdateView() {
  if (_count && InventoryItem) _count->SetText(fmt::format("x{}", InventoryItem->Count));
}

void UIFruitView::Setup(const std::shared_ptr<garden::InventoryItem>& item, const FruitDescription& description) {
  ItemView::Setup(item);
  _description = &description;
  Show(description.Name, description.Icon);
}

void UIFruitView::UpdateView() {
  if (_count && InventoryItem) _count->SetText(fmt::format("{:.3f} kg", InventoryItem->Weight()));
}

void UIToolView::Setup(const std::shared_ptr<garden::InventoryItem>& item, const ToolDescription& description) {
  ItemView::Setup(item);
  _description = &description;
  Show(description.Name, description.Icon);
}

void UIToolView::UpdateView() {
  // Switches off the label's whole object.
  if (_count) _count->Self().SetActive(false);
}

void PlayerInventoryHud::Initialize() {
  // Both services must be registered before the strip is initialised.
  inventory = &ServiceLocator::Get<PlayerInventory>();
  library = &ServiceLocator::Get<DescriptionsLibrary>();
  // All the listeners hang on the subscriptions object, so that Free can drop them together.
  inventory->OnItemAdded.AddListener(&subscriptions, [this](InventoryItem& item) { OnItemAdded(item); });
  inventory->OnItemChanged.AddListener(&subscriptions, [this](InventoryItem& item) { OnItemChanged(item); });
  inventory->OnItemRemoved.AddListener(&subscriptions, [this](InventoryItem& item) { OnItemRemoved(item); });
  inventory->OnItemEquipped.AddListener(&subscriptions, [this](InventoryItem&) { MarkEquipped(); });
  inventory->OnItemUnequipped.AddListener(&subscriptions, [this](InventoryItem&) {
    for (const Ref<ItemView>& view : _itemViews) view->SetSelected(false);
  });
  // Every slot gets a frame, filled or not: with 6 slots and 4 known items there are 4 cards and 6
  // frames. An item without a description still uses up its index, so it leaves one card fewer.
  for (int index = 0; index < _description->MaxItemsSlots; ++index) {
    if (index < static_cast<int>(inventory->Items().size())) CreateView(inventory->Items()[static_cast<size_t>(index)]);
    _frameTemplate->Instantiate(_frameContainer.Get());
  }
  // An item may have been equipped before the strip began to listen.
  MarkEquipped();
}

void PlayerInventoryHud::Free() {
  // Ended first, so that no inventory event reaches the strip while its cards go away.
  subscriptions.Life().End();
  for (const Ref<ItemView>& view : _itemViews) {
    if (view) view->Self().Destroy();
  }
  _itemViews.clear();
}

void PlayerInventoryHud::CreateView(const std::shared_ptr<InventoryItem>& item) {
  ItemView* view = nullptr;
  if (item->TypeId == ItemTypeIdentifierMap::Seed) {
    if (const SeedDescription* seed = library->FindSeedDescription(item->Id)) {
      UISeedView& seedView = _description->SeedViewTemplate.Instantiate(_container.Get());
      seedView.Setup(item, *seed);
      view = &seedView;
    }
  } else if (item->TypeId == ItemTypeIdentifierMap::FruitType) {
    if (const FruitDescription* fruit = library->FindFruitDescription(item->Id)) {
      UIFruitView& fruitView = _description->FruitViewTemplate.Instantiate(_container.Get());
      fruitView.Setup(item, *fruit);
      view = &fruitView;
    }
  } else if (item->TypeId == ItemTypeIdentifierMap::ToolType) {
    // Tools are looked up as plain descriptions, so the cast checks the kind. A missing record and
    // one of another kind both end in the warning below.
    const auto* tool = dynamic_cast<const ToolDescription*>(library->TryGetDescription(item->Id));
    if (tool) {
      UIToolView& toolView = _description->ToolViewTemplate.Instantiate(_container.Get());
      toolView.Setup(item, *tool);
      view = &toolView;
    }
  }
  if (!view) {
    DebugDispatcher::LogWarning(fmt::format("Item {} has no description and no slot view", item->Id));
    return;
  }
  // Named after the item's id, not its slot number.
  view->Self().SetName(fmt::format("Slot{}", item->Id));
  Listen(view->Clicked, &PlayerInventoryHud::OnSlotClicked);
  _itemViews.emplace_back(view);
}

ItemView* PlayerInventoryHud::FindView(const InventoryItem& item) const {
  // Compares addresses, so two stacks with the same item id keep separate cards.
  const auto found = std::ranges::find_if(
      _itemViews, [&item](const Ref<ItemView>& view) { return view && view->InventoryItem.get() == &item; });
  return found == _itemViews.end() ? nullptr : found->Get();
}

void PlayerInventoryHud::OnItemAdded(InventoryItem& item) {
  // A full strip ignores further items, which then have no card; the later handlers accept that.
  if (static_cast<int>(_itemViews.size()) >= _description->MaxItemsSlots) return;
  const auto& items = inventory->Items();
  // The event passes a plain reference, but a card shares ownership, so the matching shared
  // pointer is looked up in the inventory by address.
  const auto held = std::ranges::find(items, &item, &std::shared_ptr<InventoryItem>::get);
  if (held != items.end()) CreateView(*held);
}

void PlayerInventoryHud::OnItemChanged(InventoryItem& item) {
  if (ItemView* view = FindView(item)) view->UpdateView();
}

void PlayerInventoryHud::OnItemRemoved(InventoryItem& item) {
  ItemView* view = FindView(item);
  if (!view) return;
  // Taken off the list before the object is destroyed, so the list never holds a dead card.
  std::erase_if(_itemViews, [view](const Ref<ItemView>& each) { return each.Get() == view; });
  view->Self().DestroyNow();
  MarkEquipped();
}

void PlayerInventoryHud::MarkEquipped() {
  const InventoryItem* equipped = inventory->EquippedItem();
  // With nothing equipped, or an equipped item that has no card, every outline goes off.
  for (const Ref<ItemView>& view : _itemViews) view->SetSelected(equipped && view->InventoryItem.get() == equipped);
}

void PlayerInventoryHud::OnSlotClicked(int slotId) {
  InventoryItem* item = inventory->TryGetItemBySlot(slotId);
  if (!item) {
    DebugDispatcher::LogError(fmt::format("Item with slotId {} not found in inventory", slotId));
    return;
  }
  DebugDispatcher::Log(fmt::format("Clicked on slot {}, count: {}", slotId, item->Count));
  const InventoryItem* equipped = inventory->EquippedItem();
  // A tap on slot 2 while slot 2 is equipped puts the item away; while slot 3 is equipped, it
  // equips slot 2.
  if (equipped && equipped->SlotId == slotId) {
    inventory->UnEquip();
    DebugDispatcher::Log(fmt::format("UnEquip slot {}", slotId));
  } else {
    inventory->Equip(slotId);
    DebugDispatcher::Log(fmt::format("Equip slot {}", slotId));
  }
}

void UIVerticalHider::OnCreate() {
  shownY = objectToHide->position.y;
  // Canvas y grows downward: folding slides the panel down until only its first row shows, with the grid's margin
  // above and below it, the panel standing on the bottom edge.
  const RectTransform* grid = gridLayoutGroup->Self().Get<RectTransform>();
  // Only a negative grid height gives a margin: -20 gives 10, while zero or more gives 0.
  const float margin = grid ? std::max(0.0f, -grid->size.y / 2) : 0.0f;
  // With the panel at 500, a height of 300, a margin of 10 and cells 100 high, the folded position
  // is 500 + 300 - (20 + 100) = 680, which leaves 120 in view.
  offset = shownY + objectToHide->size.y - (2 * margin + gridLayoutGroup->cellSize.y);
  Listen(hideButton->onClick, &UIVerticalHider::Toggle);
  // Starts folded at once, without a slide; the flipped arrow matches what MoveTo sets.
  if (startHidden) {
    objectToHide->position.y = offset;
    isHidden = true;
    if (arrowImage) arrowImage->SetLocalScale(Vec3(1, -1, 1));
  }
}

// isHidden already holds the target while a slide is running, so a tap halfway turns the panel
// back.
void UIVerticalHider::Toggle() { MoveTo(isHidden ? shownY : offset, !isHidden); }

void UIVerticalHider::MoveTo(float y, bool hidden) {
  // The old slide must stop first, or two tweens would write the same position. The new one starts
  // from wherever the panel is and takes the full duration even over a shorter way.
  tween.Kill();
  RectTransform* panel = objectToHide.Get();
  tween = TweenTo<float>(
      Life(), [panel] { return panel->position.y; }, [panel](float value) { panel->position.y = value; }, y, duration);
  if (arrowImage) arrowImage->SetLocalScale(Vec3(1, hidden ? -1.0f : 1.0f, 1));
  isHidden = hidden;
}

}  // namespace garden
