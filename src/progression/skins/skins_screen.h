#pragma once

// The skins screen. It opens on a panel of kind tiles, one per slot, each showing the skin worn there; a kind tile
// opens the grid of that slot's skins in catalogue order, headed by an empty tile for the slots that may be bare.
// Picking a tile shows its skin on the character at once: an owned skin is equipped, a locked one offers its gem price
// or says how to get it, and leaving the kind or the screen puts the equipped skin back. Buying unlocks and equips the
// skin, and the save document is written when the screen closes after a purchase. A display figure beside the panel
// wears the same applicator, so it shows the previews too, and turns when the player drags across it. The currency buy
// button is shared with the case preview screen.

#include "engine/ui/widgets.h"
#include "framework/currencies/currency_definition.h"
#include "framework/pools/scriptable_pool.h"
#include "progression/skins/skins.h"
#include "shell/ui/screens.h"

namespace progression {

/// Takes a price in one currency: shows the price, a background that says whether the balance covers it, and on a
/// click either takes the price and raises OnBuySuccess or raises OnBuyFailed.
class UICurrencyBuyButton final : public Component {
 public:
  static void Describe(Schema<UICurrencyBuyButton>& s);

  /// Shows the button at that price and follows the balance until Deactivate.
  void Activate(int price);
  void Deactivate();
  void Click();

  Reactions<> OnBuyFailed;
  Reactions<> OnBuySuccess;
  Ref<CurrencyDefinition> currency;
  Ref<ui::Image> background;
  Ref<ui::Image> icon;
  /// The background's colours stand for its pictures.
  Color enoughMoneySprite{0.36f, 0.72f, 0.36f, 1};
  Color notEnoughMoneySprite{0.6f, 0.6f, 0.6f, 1};
  Ref<Button> button;
  Ref<Label> textMesh;
  int cachedPrice = -1;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void Redraw();
};

/// Says how a skin that cannot be bought is won.
class UISkinUnlockDescription final : public Component {
 public:
  static void Describe(Schema<UISkinUnlockDescription>& s) {
    s.Required("textMesh", &UISkinUnlockDescription::textMesh);
  }
  void Activate(const Skin& skin);
  void Deactivate() { Self().SetActive(false); }

  Ref<Label> textMesh;
};

/// "owned/total" for the open kind.
class UISkinUnlockedCounter final : public Component {
 public:
  static void Describe(Schema<UISkinUnlockedCounter>& s) { s.Required("textMesh", &UISkinUnlockedCounter::textMesh); }
  void Activate(int unlocked, int total);
  void Deactivate() { Self().SetActive(false); }

  Ref<Label> textMesh;
};

/// One tile of the grid: a skin's icon on its rarity's colours, a lock while not owned, a badge while new; or the empty
/// tile, which takes the slot's skin off.
class UISkinPickButton final : public Component {
 public:
  static void Describe(Schema<UISkinPickButton>& s);

  void Init(SkinType type, Skin* shown, bool showUnlock);
  /// Takes the new mark off and raises OnClick.
  void Click();
  void Select();
  void Deselect();
  void Unlock();

  [[nodiscard]] Skin* GetSkin() const { return skin.Get(); }
  [[nodiscard]] SkinType GetSkinType() const { return skinType; }
  [[nodiscard]] bool IsUnlocked() const { return unlocked; }

  Event<UISkinPickButton&> OnClick;
  Sprite removeIcon{"🚫"};
  Ref<SceneObject> lockedIcon;
  Ref<SceneObject> selectedFrame;
  Color noneBackgroundColor{0.85f, 0.78f, 0.66f, 1};
  Color noneBorderColor{0.6f, 0.5f, 0.36f, 1};
  Ref<Button> button;
  Ref<ui::Image> background;
  Ref<ui::Image> border;
  Ref<ui::Image> icon;
  Ref<SceneObject> alertNewIcon;

 private:
  void MarkSeen();

  SkinType skinType = SkinType::HEAD;
  Ref<Skin> skin;
  bool unlocked = false;
};

/// Skin pick tiles for the grids.
class UISkinPickButtonPool final : public ComponentPool<UISkinPickButton> {};

/// The grid of one kind, with its counter, buy button and unlock description.
class UISkinSelector final : public Component {
 public:
  static void Describe(Schema<UISkinSelector>& s);

  void ShowCategory(SkinType type);
  void Hide();
  void Pick(UISkinPickButton& tile);
  /// The buy button's success: the price is already taken.
  void Buy();

  [[nodiscard]] bool SaveRequired() const { return saveRequired; }
  /// The save that the flag asks for has been made.
  void Saved() { saveRequired = false; }
  [[nodiscard]] const std::vector<Ref<UISkinPickButton>>& Tiles() const { return instancedButtons; }
  [[nodiscard]] UISkinPickButton* Selected() const { return selectedButton.Get(); }

  Ref<UISkinUnlockedCounter> unlockedCounter;
  Ref<UICurrencyBuyButton> buyButton;
  Ref<UISkinUnlockDescription> unlockDescription;
  Ref<UISkinPickButtonPool> pickButtonsPool;
  Ref<SkinsData> skinsData;
  Ref<SkinApplicator> applicator;
  Ref<ScrollView> scrollRect;
  Ref<SceneObject> grid;

 private:
  void OnEnable() override;
  void ClearGrid();
  UISkinPickButton* AddTile(Skin* skin, bool showUnlock);

  bool saveRequired = false;
  std::vector<Ref<UISkinPickButton>> instancedButtons;
  Ref<UISkinPickButton> selectedButton;
  Ref<Skin> selectedSkin;
  SkinType currentCategory = SkinType::HEAD;
  Ref<Skin> currentAppliedSkin;
  int totalSkins = 0, unlockedSkins = 0;
};

class UISkinsScreen;

/// A kind tile: the slot's label and the icon of the skin shown there.
class UISkinTypePickButton final : public Component {
 public:
  static void Describe(Schema<UISkinTypePickButton>& s);

  Term typeTerm;
  SkinType type = SkinType::HEAD;
  Ref<SkinApplicator> applicator;
  Ref<Label> nameMesh;
  Ref<UISkinsScreen> screen;
  Ref<ui::Image> icon;
  Sprite defualtIcon{"➖"};
  Ref<Button> button;
  /// Shown while a skin of this kind in the applicator's catalogue is marked new.
  Ref<SceneObject> alertNewIcon;

 private:
  void OnEnable() override;
  void Redraw();
};

/// The screen: the kind panel, or one kind's grid with a way back.
class UISkinsScreen final : public shell::UIScreen {
 public:
  static void Describe(Schema<UISkinsScreen>& s);

  void OnTypeButtonClicked(UISkinTypePickButton& tile);
  void ShowTypeSelector();
  void Close() override;

  Ref<SceneObject> mainBackButton;
  Ref<SceneObject> backToTypeButton;
  Ref<Label> currentTypeMesh;
  Ref<SceneObject> typeSelector;
  Ref<UISkinSelector> skinSelector;
};

/// Turns a display figure about its vertical axis while the player drags across the object.
class UISkinPreviewTurner final : public Component, public PointerHandler {
 public:
  static void Describe(Schema<UISkinPreviewTurner>& s);

  [[nodiscard]] bool WantsDrag() const override { return true; }
  void OnDrag(const UiPointer& pointer) override;

  Ref<SceneObject> target;
  /// Degrees per screen pixel.
  float degreesPerPixel = 0.5f;
};

void AddSkinsScreenTypes(TypeList& types);

}  // namespace progression
