/*
 * Drives the skins screen: the player chooses a slot, gets a grid of its skins, tries one on and
 * buys it if it is locked. A click on a tile ends in the selector's `Pick`, which shows the skin
 * on the applicator at once but equips it only if it is owned. The buy button takes the payment
 * itself and then reports success, upon which the selector unlocks and equips the selected skin.
 * Leaving a slot goes through `Hide`, which puts the equipped skin back. A purchase only marks a
 * save as owed, and closing the screen writes it.
 */
#include "progression/skins/skins_screen.h"

namespace progression {

namespace {

// Fully transparent. The image's colour is drawn as a fill under its sprite, so this leaves the
// sprite alone with nothing behind it.
constexpr Color kClear{0, 0, 0, 0};

/// The slots that may be left bare get an empty tile at the head of their grid.
bool HasEmptyTile(SkinType type) {
  // A slot that isn't listed here gets the empty tile, so a new slot that must stay dressed has to
  // be added to these cases.
  switch (type) {
    case SkinType::FACE:
    case SkinType::BODY:
    case SkinType::LEGS:
    case SkinType::COLOR:
    case SkinType::PET:
      return false;
    default:
      return true;
  }
}

// Used for the grid tiles and for the slot buttons, so both show a skin alike. With no skin, the
// fallback stands in and the fill is cleared, or the swatch of an earlier colour would stay behind
// it.
void ShowIcon(ui::Image& image, SkinType type, const Skin* skin, const Sprite& fallback) {
  if (!skin) {
    image.sprite = fallback;
    image.color = kClear;
    return;
  }
  image.sprite = skin->icon;
  // A colour tile is a swatch of its colour under its emoji.
  const auto* colorSkin = type == SkinType::COLOR ? dynamic_cast<const ColorSkin*>(skin) : nullptr;
  image.color = colorSkin ? colorSkin->color : kClear;
}

}  // namespace

// UICurrencyBuyButton

void UICurrencyBuyButton::Describe(Schema<UICurrencyBuyButton>& s) {
  s.Field("OnBuyFailed", &UICurrencyBuyButton::OnBuyFailed);
  s.Field("OnBuySuccess", &UICurrencyBuyButton::OnBuySuccess);
  s.Required("currency", &UICurrencyBuyButton::currency);
  s.Required("background", &UICurrencyBuyButton::background);
  s.Field("icon", &UICurrencyBuyButton::icon);
  s.Field("enoughMoneySprite", &UICurrencyBuyButton::enoughMoneySprite);
  s.Field("notEnoughMoneySprite", &UICurrencyBuyButton::notEnoughMoneySprite);
  s.Required("button", &UICurrencyBuyButton::button);
  s.Required("textMesh", &UICurrencyBuyButton::textMesh);
  s.Method("Click", &UICurrencyBuyButton::Click);
}

void UICurrencyBuyButton::OnCreate() {
  if (icon) icon->sprite = currency->icon;
}

void UICurrencyBuyButton::OnEnable() {
  ListenWhileEnabled(button->onClick, &UICurrencyBuyButton::Click);
  // Following the amount keeps the button's colour right when the balance changes while the button
  // is on view.
  Follow(*currency->playerAmount, &UICurrencyBuyButton::Redraw);
}

void UICurrencyBuyButton::Activate(int price) {
  if (price != cachedPrice) {
    cachedPrice = price;
    textMesh->SetText(fmt::format("{}", price));
  }
  Self().SetActive(true);
  // Needed although the amount is followed: the price may have changed while the balance stayed
  // the same.
  Redraw();
}

void UICurrencyBuyButton::Deactivate() { Self().SetActive(false); }

void UICurrencyBuyButton::Redraw() {
  // The two "Sprite" fields hold colours. A balance equal to the price is enough: 50 against 50
  // gives the enough-money colour, 49 the other.
  background->color = currency->playerAmount->Value() < cachedPrice ? notEnoughMoneySprite : enoughMoneySprite;
}

void UICurrencyBuyButton::Click() {
  ObscuredIntVariable& amount = *currency->playerAmount;
  // Tests the balance again at the click instead of going by the colour shown. The comparison
  // matches the one in `Redraw`, so colour and outcome agree.
  if (amount.Value() < cachedPrice) {
    OnBuyFailed.Invoke();
    return;
  }
  // Payment comes before the event, so listeners see the reduced balance: 120 with a price of 50
  // is already 70 when `OnBuySuccess` fires. The button doesn't know what was bought; its listener
  // hands that over.
  amount.SetValue(SaturatingSubtract(amount.Value(), cachedPrice));
  OnBuySuccess.Invoke();
}

// Descriptions and counter

void UISkinUnlockDescription::Activate(const Skin& skin) {
  Self().SetActive(true);
  // A skin without an unlock description gives an empty string, which also wipes the text of the
  // skin shown before.
  textMesh->SetText(skin.localizedUnlockDescription());
}

void UISkinUnlockedCounter::Activate(int unlocked, int total) {
  Self().SetActive(true);
  textMesh->SetText(fmt::format("{}/{}", unlocked, total));
}

// UISkinPickButton

void UISkinPickButton::Describe(Schema<UISkinPickButton>& s) {
  // The parts registered with `Field` may be absent, so the code tests `lockedIcon`,
  // `selectedFrame` and `alertNewIcon` before use. Those registered with `Required` are used
  // without a test.
  s.Field("removeIcon", &UISkinPickButton::removeIcon);
  s.Field("lockedIcon", &UISkinPickButton::lockedIcon);
  s.Field("selectedFrame", &UISkinPickButton::selectedFrame);
  s.Field("noneBackgroundColor", &UISkinPickButton::noneBackgroundColor);
  s.Field("noneBorderColor", &UISkinPickButton::noneBorderColor);
  s.Required("button", &UISkinPickButton::button);
  s.Required("background", &UISkinPickButton::background);
  s.Required("border", &UISkinPickButton::border);
  s.Required("icon", &UISkinPickButton::icon);
  s.Field("alertNewIcon", &UISkinPickButton::alertNewIcon);
}

void UISkinPickButton::Init(SkinType type, Skin* shown, bool showUnlock) {
  skinType = type;
  skin = shown;
  // Removing before adding keeps a single listener if `Init` runs again on the same tile;
  // otherwise one click would be handled twice.
  button->onClick.RemoveListener(this, &UISkinPickButton::Click);
  button->onClick.AddListener(this, &UISkinPickButton::Click);
  ShowIcon(*icon, type, shown, removeIcon);
  if (selectedFrame) selectedFrame->SetActive(false);
  if (!shown) {
    background->color = noneBackgroundColor;
    border->color = noneBorderColor;
    // The empty tile counts as unlocked since there is nothing to buy. Lock and new icons are
    // switched off explicitly, as the tile may have shown a skin before.
    unlocked = true;
    if (lockedIcon) lockedIcon->SetActive(false);
    if (alertNewIcon) alertNewIcon->SetActive(false);
    return;
  }
  unlocked = shown->Unlocked();
  if (alertNewIcon) alertNewIcon->SetActive(shown->isNew);
  // The lock appears only when the caller asks for it and the skin isn't owned; `unlocked` itself
  // is recorded either way.
  if (lockedIcon) lockedIcon->SetActive(showUnlock && !unlocked);
  background->color = RarityColor::Background(shown->rarity);
  border->color = RarityColor::Border(shown->rarity);
}

void UISkinPickButton::MarkSeen() {
  if (alertNewIcon) alertNewIcon->SetActive(false);
  // The mark belongs to the skin, not to the tile, so clearing it also lowers the skin's
  // `newCount` and affects other views of the same skin.
  if (skin) skin->SetIsNew(false);
}

void UISkinPickButton::Click() {
  MarkSeen();
  OnClick.Invoke(*this);
}

// Marks the skin as seen here too, because `ShowCategory` selects the worn skin's tile without a
// click. After a click this is a second call, which `SetIsNew` ignores.
void UISkinPickButton::Select() {
  MarkSeen();
  if (selectedFrame) selectedFrame->SetActive(true);
}

void UISkinPickButton::Deselect() {
  if (selectedFrame) selectedFrame->SetActive(false);
}

// Updates only what the tile shows; the owned flag is set by `Skin::Unlock`, which `Buy` calls
// just before.
void UISkinPickButton::Unlock() {
  unlocked = true;
  if (lockedIcon) lockedIcon->SetActive(false);
}

// UISkinSelector

void UISkinSelector::Describe(Schema<UISkinSelector>& s) {
  s.Required("unlockedCounter", &UISkinSelector::unlockedCounter);
  s.Required("buyButton", &UISkinSelector::buyButton);
  s.Required("unlockDescription", &UISkinSelector::unlockDescription);
  s.Required("pickButtonsPool", &UISkinSelector::pickButtonsPool);
  s.Required("skinsData", &UISkinSelector::skinsData);
  s.Required("applicator", &UISkinSelector::applicator);
  s.Field("scrollRect", &UISkinSelector::scrollRect);
  s.Required("grid", &UISkinSelector::grid);
}

void UISkinSelector::OnEnable() {
  // A purchase's save is owed until the screen saves, whatever kind is opened in between.
  ListenWhileEnabled(buyButton->OnBuySuccess, &UISkinSelector::Buy);
}

void UISkinSelector::ClearGrid() {
  for (const Ref<UISkinPickButton>& tile : instancedButtons) {
    if (!tile) continue;
    // The listener comes off before the tile is destroyed, so a tile on its way out can't call
    // `Pick` any more.
    tile->OnClick.RemoveListener(this, &UISkinSelector::Pick);
    tile->Self().Destroy();
  }
  instancedButtons.clear();
}

UISkinPickButton* UISkinSelector::AddTile(Skin* skin, bool showUnlock) {
  UISkinPickButton* tile = &pickButtonsPool->Get();
  SceneObject& object = tile->Self();
  object.SetParent(grid.Get(), SceneObject::Keep::LocalPose);
  // Position and scale are set outright, so a tile doesn't bring an earlier placement into the
  // grid.
  object.SetLocalPosition(Vec3(0));
  object.SetLocalScale(Vec3(1));
  // Named after its skin, so that a tile can be found by what it shows.
  object.SetName(skin ? skin->Name() : std::string("No skin"));
  // Reads `currentCategory`, so `ShowCategory` has to set that before it adds the first tile.
  tile->Init(currentCategory, skin, showUnlock);
  tile->OnClick.AddListener(this, &UISkinSelector::Pick);
  instancedButtons.emplace_back(tile);
  return tile;
}

void UISkinSelector::ShowCategory(SkinType type) {
  Self().SetActive(true);
  currentCategory = type;
  // Taken before any tile is picked, because `Pick` itself changes what the applicator shows. The
  // loop below compares against this one value.
  currentAppliedSkin = applicator->GetSkin(type);
  ClearGrid();
  if (HasEmptyTile(type)) {
    UISkinPickButton* empty = AddTile(nullptr, false);
    // Picking the bare tile also stores an empty equipped ID, so what is equipped agrees with what
    // is shown.
    if (empty && !currentAppliedSkin) Pick(*empty);
  }
  totalSkins = 0;
  unlockedSkins = 0;
  for (const Ref<Skin>& skin : skinsData->Skins(type)) {
    if (!skin) continue;
    UISkinPickButton* tile = AddTile(skin.Get(), true);
    // Empty list entries are skipped and not counted, and neither is the bare tile. Twelve skins
    // of which three are owned read "3/12".
    ++totalSkins;
    if (skin->Unlocked()) ++unlockedSkins;
    // Selects the worn skin and sets up the price or description for it. If the worn skin isn't in
    // the list, no tile is selected and both stay hidden, as `Hide` left them.
    if (tile && skin.Get() == currentAppliedSkin.Get()) Pick(*tile);
  }
  // Colour skins are owned from the start, so the counter could only ever read full.
  if (type == SkinType::COLOR) {
    unlockedCounter->Deactivate();
  } else {
    unlockedCounter->Activate(unlockedSkins, totalSkins);
  }
  if (scrollRect) scrollRect->SetNormalized(0);
}

void UISkinSelector::Pick(UISkinPickButton& tile) {
  if (selectedButton) selectedButton->Deselect();
  selectedButton = &tile;
  selectedSkin = tile.GetSkin();
  // Clears the new mark before `SetSkin` raises `OnSkinChanged`, so a listener that redraws its
  // alert finds the mark already gone.
  tile.Select();
  Skin* skin = selectedSkin.Get();
  // Shown whether owned or not. For a locked skin this is only a preview: the two branches for it
  // leave the equipped ID alone, and that ID is what `Hide` returns to. A locked skin with a price
  // of 50 is thus worn on the figure next to a button reading "50".
  applicator->SetSkin(currentCategory, skin);
  if (!skin) {
    applicator->SetSkinGUID(currentCategory, {});
    unlockDescription->Deactivate();
    buyButton->Deactivate();
  } else if (skin->Unlocked()) {
    applicator->SetSkinGUID(currentCategory, skin->ID);
    unlockDescription->Deactivate();
    buyButton->Deactivate();
  } else if (skin->notBuyable) {
    buyButton->Deactivate();
    unlockDescription->Activate(*skin);
  } else {
    unlockDescription->Deactivate();
    buyButton->Activate(skin->UnlockPrice);
  }
}

// Runs once the button has taken the payment. The skin is on the figure already, since picking its
// tile showed it, so only the equipped ID has to be set.
void UISkinSelector::Buy() {
  Skin* skin = selectedSkin.Get();
  if (!skin) return;
  skin->Unlock();
  if (selectedButton) selectedButton->Unlock();
  // `Unlock` has just marked the skin new and raised `newCount`; the player is looking at it, so
  // the mark is taken off again and the count returns to where it was.
  skin->SetIsNew(false);
  applicator->SetSkinGUID(currentCategory, skin->ID);
  saveRequired = true;
  if (auto* analytics = ServiceLocator::Find<AnalyticsService>()) {
    analytics->NewResourceEvent(ResourceFlowType::Sink, "GEMS", static_cast<float>(skin->UnlockPrice), "SKIN",
                                EnumName(currentCategory));
  }
  buyButton->Deactivate();
}

void UISkinSelector::Hide() {
  Self().SetActive(false);
  unlockedCounter->Deactivate();
  unlockDescription->Deactivate();
  buyButton->Deactivate();
  // A selected tile is the sign that a skin may be on preview. Without one, as before the first
  // slot is opened or on a second call, the applicator is left untouched.
  if (selectedButton) {
    // Depends on `currentCategory` still naming the slot being left, so this has to run before
    // another slot is shown.
    applicator->SetSkinToSaved(currentCategory);
    selectedButton->Deselect();
    selectedButton = nullptr;
    selectedSkin = nullptr;
  }
  ClearGrid();
}

// UISkinTypePickButton

void UISkinTypePickButton::Describe(Schema<UISkinTypePickButton>& s) {
  s.Field("typeTerm", &UISkinTypePickButton::typeTerm);
  s.Field("type", &UISkinTypePickButton::type);
  s.Required("applicator", &UISkinTypePickButton::applicator);
  s.Required("nameMesh", &UISkinTypePickButton::nameMesh);
  s.Required("screen", &UISkinTypePickButton::screen);
  s.Required("icon", &UISkinTypePickButton::icon);
  s.Field("defualtIcon", &UISkinTypePickButton::defualtIcon);
  s.Required("button", &UISkinTypePickButton::button);
  s.Field("alertNewIcon", &UISkinTypePickButton::alertNewIcon);
}

void UISkinTypePickButton::OnEnable() {
  nameMesh->SetText(typeTerm.Text());
  ListenWhileEnabled(button->onClick, [this] { screen->OnTypeButtonClicked(*this); });
  // Heard only while the button is enabled; changes made in the meantime are picked up by the
  // `Redraw` that closes this method.
  ListenWhileEnabled(applicator->OnSkinChanged, [this](SkinType, Skin*) { Redraw(); });
  Redraw();
}

void UISkinTypePickButton::Redraw() {
  // Takes the skin shown, not the one equipped, so the icon follows a preview if the button is
  // enabled during one.
  ShowIcon(*icon, type, applicator->GetSkin(type), defualtIcon);
  if (!alertNewIcon) return;
  const auto isNew = [](const Ref<Skin>& skin) { return skin && skin->isNew; };
  // The alert is lit if at least one skin in the slot's list is new, and goes out once the last of
  // them has been seen.
  alertNewIcon->SetActive(applicator->skinsData && std::ranges::any_of(applicator->skinsData->Skins(type), isNew));
}

// UISkinsScreen

void UISkinsScreen::Describe(Schema<UISkinsScreen>& s) {
  s.Inherit<shell::UIScreen>();
  s.Required("mainBackButton", &UISkinsScreen::mainBackButton);
  s.Required("backToTypeButton", &UISkinsScreen::backToTypeButton);
  s.Required("currentTypeMesh", &UISkinsScreen::currentTypeMesh);
  s.Required("typeSelector", &UISkinsScreen::typeSelector);
  s.Required("skinSelector", &UISkinsScreen::skinSelector);
  s.Method("ShowTypeSelector", &UISkinsScreen::ShowTypeSelector);
}

void UISkinsScreen::OnTypeButtonClicked(UISkinTypePickButton& tile) {
  typeSelector->SetActive(false);
  // Must come before `ShowCategory`, which overwrites the current slot. In the other order, the
  // preview in the old slot would stay on and the new slot would be reset instead.
  skinSelector->Hide();
  skinSelector->ShowCategory(tile.type);
  currentTypeMesh->SetText(UpperCase(tile.typeTerm.Text()));
  currentTypeMesh->Self().SetActive(true);
  backToTypeButton->SetActive(true);
  mainBackButton->SetActive(false);
}

void UISkinsScreen::ShowTypeSelector() {
  // Ends the preview before the slot buttons come back, so those that redraw on being enabled show
  // the equipped skins.
  skinSelector->Hide();
  typeSelector->SetActive(true);
  currentTypeMesh->Self().SetActive(false);
  backToTypeButton->SetActive(false);
  mainBackButton->SetActive(true);
}

void UISkinsScreen::Close() {
  // Leave the kind first, so that a preview ends before the screen goes.
  ShowTypeSelector();
  UIScreen::Close();
  // Saves once however many skins were bought. Equipping an owned skin doesn't ask for a save
  // here, so such a change alone waits for the next one.
  if (skinSelector->SaveRequired()) {
    SaveSystem::Instance().Save();
    skinSelector->Saved();
  }
}

// UISkinPreviewTurner

void UISkinPreviewTurner::Describe(Schema<UISkinPreviewTurner>& s) {
  s.Required("target", &UISkinPreviewTurner::target);
  s.Field("degreesPerPixel", &UISkinPreviewTurner::degreesPerPixel);
}

void UISkinPreviewTurner::OnDrag(const UiPointer& pointer) {
  // Turns about the vertical axis only, by the movement since the last drag event: 40 pixels at
  // 0.5 degrees each add 20 degrees. Vertical movement is ignored.
  target->Rotate(Vec3(0, pointer.delta.x * degreesPerPixel, 0));
}

void AddSkinsScreenTypes(TypeList& types) {
  types.Add<UICurrencyBuyButton, UISkinUnlockDescription, UISkinUnlockedCounter, UISkinPickButton, UISkinPickButtonPool,
            UISkinSelector, UISkinTypePickButton, UISkinsScreen, UISkinPreviewTurner>();
}

}  // namespace progression
