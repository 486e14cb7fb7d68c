#pragma once

// Skin cases: loot boxes of skins by rarity. The player owns a count of each case, buys more with gems on the case
// preview screen or gets them from rewards and actions, and opens them on the opening screen. Each opening draws a
// rarity, scripted for the first openings and weighted after, and gives the first skin of that rarity in list order
// that the player does not own yet; when every one is owned, it pays the rarity's amount of a currency instead. The
// count of openings of a case is saved under the case's name, raised before each draw, and reaches storage with the
// next save.
//
// The weighted draw takes a roll r from 0 to MaxRandomValue - 1 and walks the rarities the case holds in authored
// order, taking each weight off r until r is 0 or below: with MaxRandomValue one above the weights' sum, the first
// rarity wins one roll more than its weight.

#include "engine/tween/tween.h"
#include "engine/ui/particles.h"
#include "engine/ui/widgets.h"
#include "framework/currencies/currency_definition.h"
#include "framework/identifiers/identifier.h"
#include "framework/pools/scriptable_pool.h"
#include "progression/skins/skins_screen.h"

namespace progression {

/// One preview entry or one opening's result: a skin, or "x" and an amount of a currency.
struct CaseItem {
  Sprite Icon;
  std::string Count;
  progression::Rarity Rarity = progression::Rarity::COMMON;
  /// What it is, as the opening screen names the prize; none when content gives no name.
  Term Name;
};

/// What an opening pays when every skin of the drawn rarity is owned.
struct SkinCaseCurrencyItem {
  static void Describe(Schema<SkinCaseCurrencyItem>& s) {
    s.Required("Definition", &SkinCaseCurrencyItem::Definition);
    s.Field("Icon", &SkinCaseCurrencyItem::Icon);
    s.Field("Count", &SkinCaseCurrencyItem::Count);
    s.Field("Name", &SkinCaseCurrencyItem::Name);
  }

  Ref<CurrencyDefinition> Definition;
  Sprite Icon;
  int Count = 0;
  /// The currency's name, for the opening screen.
  Term Name;
};

/// A kind of case.
class Case : public Asset {
 public:
  static void Describe(Schema<Case>& s);

  /// Takes one case and gives what it holds; the screens offer it only while the count is above 0.
  virtual CaseItem Open() = 0;
  [[nodiscard]] virtual int ItemId() const = 0;
  [[nodiscard]] const std::string& LocalizedName() const { return caseName.Text(); }

  Ref<IntVariable> AvailableCount;
  int Price = 0;
  Term caseName;
  std::vector<CaseItem> Items;
  Sprite Icon;
  int MaxRandomValue = 1;
  OrderedMap<Rarity, int> chancesMap;
};

class SkinCase final : public Case {
 public:
  static void Describe(Schema<SkinCase>& s);

  CaseItem Open() override;
  [[nodiscard]] int ItemId() const override { return itemIdentifier ? itemIdentifier->Id() : 0; }
  /// The scripted rarity of this opening, or a weighted draw; counts the opening first.
  Rarity GenerateRarity();
  /// The weighted walk for one roll from 0 to MaxRandomValue - 1.
  [[nodiscard]] Rarity RarityForRoll(int roll) const;
  /// Files the skins by rarity, sums the weights and builds the preview list, rarest first.
  void BakeSkinList();

  std::vector<Rarity> randomRarityList;
  std::vector<Ref<Skin>> SkinList;
  OrderedMap<Rarity, std::vector<Ref<Skin>>> skinMap;
  OrderedMap<Rarity, SkinCaseCurrencyItem> rarityCurrencyMap;
  Ref<ItemIdentifier> itemIdentifier;

 private:
  void OnLoaded(Checks& checks) override;
  [[nodiscard]] const std::vector<Ref<Skin>>* SkinsOf(Rarity rarity) const;
};

/// The case that the screens show.
class CaseVariable final : public ReferenceVariable<Case> {};

/// Adds its value to the case's count.
class AddCaseAction final : public IntScriptableAction {
 public:
  static void Describe(Schema<AddCaseAction>& s);
  void Invoke() override;

  Ref<Case> _case;
};

/// A tile of a preview list or an opening's result, on its rarity's colours.
class UICaseItemFrame final : public Component {
 public:
  static void Describe(Schema<UICaseItemFrame>& s);

  void SetItem(const CaseItem& item);

  OrderedMap<Rarity, Color> backgroundColorMap;
  OrderedMap<Rarity, Color> borderColorMap;
  Ref<Label> countMesh;
  Ref<ui::Image> background;
  Ref<ui::Image> border;
  Ref<ui::Image> icon;
};

/// Case item tiles, reused by the preview and opening screens.
class UICaseItemFramePool final : public ComponentPool<UICaseItemFrame> {};

/// A case's tile in the shop: its icon and name, and its price while none is owned or the count owned.
class UICaseFrame final : public Component {
 public:
  static void Describe(Schema<UICaseFrame>& s);

  void Click();

  Ref<SkinCase> skinCase;
  Term countTerm;
  Ref<Label> titleMesh;
  Ref<Label> priceMesh;
  Ref<Label> countMesh;
  Ref<ui::Image> icon;
  Ref<SceneObject> price;
  Ref<SceneObject> count;
  Ref<CaseVariable> currentSelectedCase;
  Ref<UIVoidEventChannel> openCasePreviewEvent;

 private:
  void OnEnable() override;
  void Redraw();
};

/// Shows a case's contents and count, sells it for gems, and leads to the opening screen while one is owned.
class UICasePreviewScreen final : public shell::UIScreen {
 public:
  static void Describe(Schema<UICasePreviewScreen>& s);

  void Open() override;
  void Close() override;

  Ref<ui::Image> icon;
  Ref<Label> titleMesh;
  Ref<Label> countMesh;
  Ref<SceneObject> previewGrid;
  Ref<SceneObject> openButton;
  Ref<UICurrencyBuyButton> buyButton;
  Ref<UICaseItemFramePool> itemFramePool;
  Ref<CaseVariable> currentCase;

 private:
  void Purchased();
  void RedrawCount();

  Ref<Case> shown;
  std::vector<Ref<UICaseItemFrame>> frames;
  Lifetime following;
};

/// Opens the current case on a tap: the case is punched a few times, then the result shows on the drawn rarity's
/// colour, with open-more while cases of that kind remain.
class UICaseOpenScreen final : public shell::UIScreen {
 public:
  static void Describe(Schema<UICaseOpenScreen>& s);

  void Open() override;
  void Close() override;
  /// Starts an opening unless one is under way.
  void BackgroundClick();
  [[nodiscard]] bool IsOpening() const { return opening; }

  Reactions<> OnCasePunched;
  Reactions<> OnCaseOpened;
  int shakeCount = 3;
  float shakeCooldown = 0.15f;
  float shakeDuration = 0.12f;
  Vec3 caseStartScale{1}, caseTargetScale{1.2f}, itemFrameScale{1};
  float backgroundChangeDuration = 0.4f;
  Color defaultBackgroundColor{0.23f, 0.15f, 0.08f, 0.85f};
  OrderedMap<Rarity, Color> rarityColorMap;
  OrderedMap<Rarity, Term> rarityTermsMap;
  /// The rarities whose opening bursts: `fxMainObject` shows and every emitter of `fxList` plays in the colour.
  OrderedMap<Rarity, bool> fxEnabledMap;
  Ref<SceneObject> framePoint;
  Ref<SceneObject> fxMainObject;
  std::vector<Ref<ui::Particles>> fxList;
  Ref<ui::Image> background;
  Ref<ui::Image> caseIcon;
  Ref<SceneObject> clickToOpenText;
  Ref<SceneObject> openingText;
  Ref<SceneObject> openMoreButton;
  Ref<SceneObject> claimButton;
  Ref<Label> rarityMesh;
  /// Names the prize under its rarity, when set.
  Ref<Label> prizeMesh;
  Ref<UICaseItemFramePool> framePool;
  Ref<CaseVariable> currentCase;

 private:
  void OnUpdate() override;
  void Reveal();
  [[nodiscard]] Color RarityColorOf(Rarity rarity) const;

  bool opening = false;
  /// Punches still to come, and the time to the next step.
  int punchesLeft = 0;
  float stepTimer = 0;
  bool revealed = false;
  CaseItem result;
  Tween backgroundTween;
  Ref<UICaseItemFrame> resultFrame;
};

void AddCaseTypes(TypeList& types);

}  // namespace progression
