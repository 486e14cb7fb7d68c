/*
 * Takes cases from content to the reveal of a prize. Loading a skin case groups its skins by
 * rarity and derives the roll range and the preview items from those groups. The preview screen
 * shows the items and adds to the owned count after a sale; the opening screen calls Open on the
 * current case, which spends one, picks a rarity and grants a skin or a currency payout, and then
 * plays the result out over time. The screens work from a current case variable and the case's
 * count, so a case must be selected before either screen opens.
 */
#include "progression/cases/cases.h"

#include "engine/tween/scene_tweens.h"

namespace progression {

namespace {

// A linear search for the first entry of the rarity. The pointer leads into the map, so it lasts
// only while the map is unchanged. Null means that there is no entry, which callers take as the
// sign to skip the rarity or use a default.
template <class Value>
const Value* FindRarity(const OrderedMap<Rarity, Value>& map, Rarity rarity) {
  for (const auto& [key, value] : map) {
    if (key == rarity) return &value;
  }
  return nullptr;
}

Color Mix(Color from, Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

/// A tile from the pool under `parent`, filled with the item.
UICaseItemFrame& TakeFrame(UICaseItemFramePool& pool, SceneObject& parent, Vec3 scale, const CaseItem& item) {
  UICaseItemFrame& frame = pool.Get();
  SceneObject& object = frame.Self();
  object.SetParent(&parent, SceneObject::Keep::LocalPose);
  // Position and scale are set at every take, so that nothing of a tile's earlier use shows.
  object.SetLocalPosition(Vec3(0));
  object.SetLocalScale(scale);
  frame.SetItem(item);
  return frame;
}

}  // namespace

// Case

void Case::Describe(Schema<Case>& s) {
  s.Required("AvailableCount", &Case::AvailableCount);
  s.Field("Price", &Case::Price);
  s.Field("caseName", &Case::caseName);
  s.Field("Icon", &Case::Icon);
  s.Field("chancesMap", &Case::chancesMap);
}

void SkinCase::Describe(Schema<SkinCase>& s) {
  s.Inherit<Case>();
  s.Field("randomRarityList", &SkinCase::randomRarityList);
  s.Field("SkinList", &SkinCase::SkinList);
  s.Field("rarityCurrencyMap", &SkinCase::rarityCurrencyMap);
  s.Field("itemIdentifier", &SkinCase::itemIdentifier);
}

// Bakes first, because the checks ask SkinsOf. The skin, weight and payout checks cover the
// rarities that can come up without a roll: those in randomRarityList, and COMMON, which
// RarityForRoll returns when no weight takes the roll. A list of RARE, RARE, EPIC thus checks
// COMMON, RARE and EPIC once each.
void SkinCase::OnLoaded(Checks& checks) {
  BakeSkinList();
  std::vector<Rarity> needed{Rarity::COMMON};
  for (const Rarity rarity : randomRarityList) {
    if (std::ranges::find(needed, rarity) == needed.end()) needed.push_back(rarity);
  }
  for (const Rarity rarity : needed) {
    const std::string_view name = EnumName(rarity);
    checks.Expect(SkinsOf(rarity) != nullptr, "SkinList", fmt::format("the case holds no {} skin", name));
    const int* weight = FindRarity(chancesMap, rarity);
    checks.Expect(weight && *weight > 0, "chancesMap", fmt::format("{} has no weight above 0", name));
    const SkinCaseCurrencyItem* payout = FindRarity(rarityCurrencyMap, rarity);
    checks.Expect(payout && payout->Count > 0, "rarityCurrencyMap", fmt::format("{} has no payout above 0", name));
  }
  for (const auto& [rarity, weight] : chancesMap) {
    checks.Expect(weight >= 0, "chancesMap", fmt::format("{} has a weight below 0", EnumName(rarity)));
  }
}

const std::vector<Ref<Skin>>* SkinCase::SkinsOf(Rarity rarity) const { return FindRarity(skinMap, rarity); }

// Rebuilds everything derived from SkinList, clearing the old results first so that it can run
// again. Skins keep their list order within a rarity, and Open gives the first locked one, so the
// order in SkinList is the order in which the skins of a rarity are won.
void SkinCase::BakeSkinList() {
  skinMap.clear();
  for (const Ref<Skin>& skin : SkinList) {
    if (!skin) continue;
    auto held = std::ranges::find(skinMap, skin->rarity, &std::pair<Rarity, std::vector<Ref<Skin>>>::first);
    if (held == skinMap.end()) {
      skinMap.emplace_back(skin->rarity, std::vector<Ref<Skin>>{});
      // The search ended at the old end of the map, so the iterator is taken again to point at the
      // group just added.
      held = std::prev(skinMap.end());
    }
    held->second.push_back(skin);
  }
  int sum = 0;
  // Rarities without skins add no weight here, just as RarityForRoll skips them; the two must
  // agree, or the roll range would not fit the weights. Weights of 70 and 30, both with skins,
  // give a sum of 100 and a MaxRandomValue of 101.
  for (const auto& [rarity, weight] : chancesMap) {
    if (SkinsOf(rarity)) sum += weight;
  }
  MaxRandomValue = sum + 1;
  Items.clear();
  // Fixes the preview order from LEGENDARY down to COMMON, whatever the order of the maps. A
  // payout follows the skins of its rarity, and a Count of 50 is shown as x50.
  for (const Rarity rarity : {Rarity::LEGENDARY, Rarity::EPIC, Rarity::RARE, Rarity::COMMON}) {
    if (const auto* skins = SkinsOf(rarity)) {
      for (const Ref<Skin>& skin : *skins) Items.push_back({skin->icon, {}, rarity, skin->title});
    }
    if (const SkinCaseCurrencyItem* payout = FindRarity(rarityCurrencyMap, rarity)) {
      Items.push_back({payout->Icon, fmt::format("x{}", payout->Count), rarity, payout->Name});
    }
  }
  LogInfo("{}: Skins baked. Case Items count: {}", Name(), Items.size());
}

// Takes each weight off the roll in map order until the roll reaches 0 or less. With COMMON at 70
// before RARE at 30, a roll of 70 drops to 0 and gives COMMON, while 71 leaves 1, which RARE takes
// to -29. A roll above the sum falls through to COMMON.
Rarity SkinCase::RarityForRoll(int roll) const {
  for (const auto& [rarity, weight] : chancesMap) {
    if (!SkinsOf(rarity)) continue;
    roll -= weight;
    if (roll <= 0) return rarity;
  }
  return Rarity::COMMON;
}

// The number of openings, saved under the asset's name, walks through randomRarityList before
// chance takes over: with two entries the first opening gets entry 0, the second entry 1, and the
// third rolls. The number goes up at every call, so this must run once per opening, and renaming
// the asset starts the list again.
Rarity SkinCase::GenerateRarity() {
  SaveSystem& save = SaveSystem::Instance();
  int opened = 0;
  save.TryGetInt(Name(), opened);
  save.SetInt(Name(), opened + 1);
  if (opened >= 0 && static_cast<size_t>(opened) < randomRarityList.size()) {
    return randomRarityList[static_cast<size_t>(opened)];
  }
  return RarityForRoll(SystemRandom().Range(0, std::max(MaxRandomValue, 1)));
}

// Spends the case and grants the prize at once; the returned item only tells the screen what to
// show. The count is not checked here, so the caller must make sure that a case is owned, as
// BackgroundClick does. The first locked skin of the rarity is given, and when none is locked the
// currency payout takes its place.
CaseItem SkinCase::Open() {
  AvailableCount->SetValue(SaturatingSubtract(AvailableCount->Value(), 1));
  if (auto* analytics = ServiceLocator::Find<AnalyticsService>()) analytics->NewDesignEvent("CASE_OPENED:" + Name());
  const Rarity rarity = GenerateRarity();
  Skin* given = nullptr;
  if (const auto* skins = SkinsOf(rarity)) {
    const auto locked = std::ranges::find_if(*skins, [](const Ref<Skin>& skin) { return !skin->Unlocked(); });
    if (locked != skins->end()) given = locked->Get();
  }
  if (given) {
    given->Unlock();
    return {given->icon, {}, rarity, given->title};
  }
  const SkinCaseCurrencyItem* payout = FindRarity(rarityCurrencyMap, rarity);
  if (!payout || !payout->Definition) {
    LogError("{}: every {} skin is owned and there is no payout", Name(), EnumName(rarity));
    return {{}, {}, rarity, {}};
  }
  // Held by reference, so that the payout lands in the currency's own balance variable.
  ObscuredIntVariable& amount = *payout->Definition->playerAmount;
  amount.SetValue(SaturatingAdd(amount.Value(), payout->Count));
  return {payout->Icon, fmt::format("x{}", payout->Count), rarity, payout->Name};
}

void AddCaseAction::Describe(Schema<AddCaseAction>& s) {
  s.Inherit<IntScriptableAction>();
  s.Required("_case", &AddCaseAction::_case);
}

void AddCaseAction::Invoke() { _case->AvailableCount->SetValue(SaturatingAdd(_case->AvailableCount->Value(), value)); }

// UICaseItemFrame

void UICaseItemFrame::Describe(Schema<UICaseItemFrame>& s) {
  s.Field("backgroundColorMap", &UICaseItemFrame::backgroundColorMap);
  s.Field("borderColorMap", &UICaseItemFrame::borderColorMap);
  s.Required("countMesh", &UICaseItemFrame::countMesh);
  s.Required("background", &UICaseItemFrame::background);
  s.Required("border", &UICaseItemFrame::border);
  s.Required("icon", &UICaseItemFrame::icon);
}

// A colour set on the tile's own maps goes before the shared default of the rarity. The count is
// written even when it is empty, as it is for a skin, so a reused tile does not keep the count of
// an earlier payout.
void UICaseItemFrame::SetItem(const CaseItem& item) {
  const Color* fill = FindRarity(backgroundColorMap, item.Rarity);
  const Color* edge = FindRarity(borderColorMap, item.Rarity);
  background->color = fill ? *fill : RarityColor::Background(item.Rarity);
  border->color = edge ? *edge : RarityColor::Border(item.Rarity);
  icon->sprite = item.Icon;
  countMesh->SetText(item.Count);
}

// UICaseFrame

void UICaseFrame::Describe(Schema<UICaseFrame>& s) {
  s.Required("skinCase", &UICaseFrame::skinCase);
  s.Field("countTerm", &UICaseFrame::countTerm);
  s.Required("titleMesh", &UICaseFrame::titleMesh);
  s.Required("priceMesh", &UICaseFrame::priceMesh);
  s.Required("countMesh", &UICaseFrame::countMesh);
  s.Required("icon", &UICaseFrame::icon);
  s.Required("price", &UICaseFrame::price);
  s.Required("count", &UICaseFrame::count);
  s.Required("currentSelectedCase", &UICaseFrame::currentSelectedCase);
  s.Required("openCasePreviewEvent", &UICaseFrame::openCasePreviewEvent);
  s.Method("Click", &UICaseFrame::Click);
}

void UICaseFrame::OnEnable() {
  icon->sprite = skinCase->Icon;
  priceMesh->SetText(fmt::format("{}", skinCase->Price));
  titleMesh->SetText(skinCase->LocalizedName());
  Follow(*skinCase->AvailableCount, &UICaseFrame::Redraw);
}

// Shows either the price or the count, never both: with 0 owned the price appears, with 2 owned
// the count reads 2 followed by the term.
void UICaseFrame::Redraw() {
  const int owned = skinCase->AvailableCount->Value();
  price->SetActive(owned <= 0);
  count->SetActive(owned > 0);
  if (owned > 0) countMesh->SetText(fmt::format("{} {}", owned, countTerm.Text()));
}

// The case is stored before the event is raised, so that a listener already finds the new
// selection.
void UICaseFrame::Click() {
  currentSelectedCase->SetValue(skinCase.Get());
  openCasePreviewEvent->Invoke();
}

// UICasePreviewScreen

void UICasePreviewScreen::Describe(Schema<UICasePreviewScreen>& s) {
  s.Inherit<shell::UIScreen>();
  s.Required("icon", &UICasePreviewScreen::icon);
  s.Required("titleMesh", &UICasePreviewScreen::titleMesh);
  s.Required("countMesh", &UICasePreviewScreen::countMesh);
  s.Required("previewGrid", &UICasePreviewScreen::previewGrid);
  s.Required("openButton", &UICasePreviewScreen::openButton);
  s.Required("buyButton", &UICasePreviewScreen::buyButton);
  s.Required("itemFramePool", &UICasePreviewScreen::itemFramePool);
  s.Required("currentCase", &UICasePreviewScreen::currentCase);
}

// The case is kept in shown for as long as the screen is open, so the count, the purchases and the
// clean-up stay with one case even if the selection changes meanwhile. With nothing selected the
// screen closes itself again, and Close then skips the listeners that were not added.
void UICasePreviewScreen::Open() {
  UIScreen::Open();
  shown = currentCase->Value();
  if (!shown) {
    Close();
    return;
  }
  buyButton->Activate(shown->Price);
  buyButton->OnBuySuccess.AddListener(this, &UICasePreviewScreen::Purchased);
  icon->sprite = shown->Icon;
  titleMesh->SetText(UpperCase(shown->LocalizedName()));
  // The count belongs to the case, not to this screen, so the subscription gets a lifetime that
  // Close ends. RedrawCount reads shown without a check and must not be called after shown is
  // cleared.
  following = Lifetime::Begin();
  shown->AvailableCount->OnValueChanged.AddListener(this, &UICasePreviewScreen::RedrawCount, following);
  RedrawCount();
  for (const CaseItem& item : shown->Items) {
    frames.emplace_back(&TakeFrame(*itemFramePool, *previewGrid, Vec3(1), item));
  }
}

void UICasePreviewScreen::RedrawCount() {
  const int owned = shown->AvailableCount->Value();
  countMesh->SetText(fmt::format("{}", owned));
  openButton->SetActive(owned > 0);
}

// Adds the case once the buy button reports a success; no gems are taken here. The new count
// reaches the label and the open button through the RedrawCount listener.
void UICasePreviewScreen::Purchased() {
  if (!shown) return;
  shown->AvailableCount->SetValue(SaturatingAdd(shown->AvailableCount->Value(), 1));
  if (auto* analytics = ServiceLocator::Find<AnalyticsService>()) {
    analytics->NewResourceEvent(ResourceFlowType::Sink, "GEMS", static_cast<float>(shown->Price), "CASE",
                                shown->Name());
  }
}

// Undoes Open: the listeners go while shown still names the case they were added for, and the
// tiles return to the pool. A second call finds shown null and no frames, and so repeats none of
// this.
void UICasePreviewScreen::Close() {
  UIScreen::Close();
  if (shown) {
    following.End();
    buyButton->Deactivate();
    buyButton->OnBuySuccess.RemoveListener(this, &UICasePreviewScreen::Purchased);
    shown = nullptr;
  }
  for (const Ref<UICaseItemFrame>& frame : frames) {
    if (frame) itemFramePool->Release(*frame);
  }
  frames.clear();
}

// UICaseOpenScreen

void UICaseOpenScreen::Describe(Schema<UICaseOpenScreen>& s) {
  s.Inherit<shell::UIScreen>();
  s.Field("OnCasePunched", &UICaseOpenScreen::OnCasePunched);
  s.Field("OnCaseOpened", &UICaseOpenScreen::OnCaseOpened);
  s.Field("shakeCount", &UICaseOpenScreen::shakeCount);
  s.Field("shakeCooldown", &UICaseOpenScreen::shakeCooldown);
  s.Field("shakeDuration", &UICaseOpenScreen::shakeDuration);
  s.Field("caseStartScale", &UICaseOpenScreen::caseStartScale);
  s.Field("caseTargetScale", &UICaseOpenScreen::caseTargetScale);
  s.Field("itemFrameScale", &UICaseOpenScreen::itemFrameScale);
  s.Field("backgroundChangeDuration", &UICaseOpenScreen::backgroundChangeDuration);
  s.Field("defaultBackgroundColor", &UICaseOpenScreen::defaultBackgroundColor);
  s.Field("rarityColorMap", &UICaseOpenScreen::rarityColorMap);
  s.Field("rarityTermsMap", &UICaseOpenScreen::rarityTermsMap);
  s.Field("fxEnabledMap", &UICaseOpenScreen::fxEnabledMap);
  s.Required("framePoint", &UICaseOpenScreen::framePoint);
  s.Field("fxMainObject", &UICaseOpenScreen::fxMainObject);
  s.Field("fxList", &UICaseOpenScreen::fxList);
  s.Required("background", &UICaseOpenScreen::background);
  s.Required("caseIcon", &UICaseOpenScreen::caseIcon);
  s.Required("clickToOpenText", &UICaseOpenScreen::clickToOpenText);
  s.Required("openingText", &UICaseOpenScreen::openingText);
  s.Required("openMoreButton", &UICaseOpenScreen::openMoreButton);
  s.Required("claimButton", &UICaseOpenScreen::claimButton);
  s.Required("rarityMesh", &UICaseOpenScreen::rarityMesh);
  s.Field("prizeMesh", &UICaseOpenScreen::prizeMesh);
  s.Required("framePool", &UICaseOpenScreen::framePool);
  s.Required("currentCase", &UICaseOpenScreen::currentCase);
  s.Method("BackgroundClick", &UICaseOpenScreen::BackgroundClick);
}

Color UICaseOpenScreen::RarityColorOf(Rarity rarity) const {
  const Color* color = FindRarity(rarityColorMap, rarity);
  return color ? *color : RarityColor::Background(rarity);
}

// Puts the screen back to its unopened state, whatever the last opening left behind. The tween is
// killed before the default colour is set, since a running one would go on painting over it, and a
// result tile still on show goes back to the pool.
void UICaseOpenScreen::Open() {
  UIScreen::Open();
  opening = false;
  revealed = false;
  punchesLeft = 0;
  backgroundTween.Kill();
  if (resultFrame) {
    framePool->Release(*resultFrame);
    resultFrame = nullptr;
  }
  Case* current = currentCase->Value().Get();
  caseIcon->sprite = current ? current->Icon : Sprite();
  caseIcon->Self().SetLocalScale(caseStartScale);
  background->color = defaultBackgroundColor;
  if (fxMainObject) fxMainObject->SetActive(false);
  caseIcon->Self().SetActive(true);
  clickToOpenText->SetActive(true);
  openingText->SetActive(false);
  openMoreButton->SetActive(false);
  claimButton->SetActive(false);
  rarityMesh->Self().SetActive(false);
  if (prizeMesh) prizeMesh->Self().SetActive(false);
}

// The prize is drawn and granted at the click, and the shaking only delays showing it, so closing
// the screen midway does not take it back. The opening flag stays set until the next Open, so
// further clicks on the background spend no second case.
void UICaseOpenScreen::BackgroundClick() {
  Case* current = currentCase->Value().Get();
  // A case the player no longer holds is not opened: the count never goes below zero.
  if (opening || !current || current->AvailableCount->Value() <= 0) return;
  opening = true;
  clickToOpenText->SetActive(false);
  openingText->SetActive(true);
  result = current->Open();
  const Term* term = FindRarity(rarityTermsMap, result.Rarity);
  rarityMesh->SetText(UpperCase(term ? term->Text() : std::string(EnumName(result.Rarity))));
  if (prizeMesh) {
    // By its term, so that the name follows a change of language.
    prizeMesh->text.clear();
    prizeMesh->term = result.Name;
  }
  punchesLeft = shakeCount;
  // Zero lets the first punch come at the next update, without a wait.
  stepTimer = 0;
}

// Runs one step whenever the timer runs out: a punch while any are left, then the reveal. With
// shakeCount 3, shakeDuration 0.1 and shakeCooldown 0.3 a step lasts 0.5 seconds, so the punches
// start at about 0, 0.5 and 1 second and the reveal follows at about 1.5. A shakeCount of 0
// reveals at the first update.
void UICaseOpenScreen::OnUpdate() {
  if (!opening || revealed) return;
  stepTimer -= Time::Delta();
  if (stepTimer > 0) return;
  if (punchesLeft > 0) {
    --punchesLeft;
    SceneObject& caseObject = caseIcon->Self();
    // The case grows and then shrinks back, each for shakeDuration, which is why the step time
    // below counts that duration twice.
    ScaleTo(caseObject, caseTargetScale, shakeDuration).OnComplete([this, &caseObject] {
      ScaleTo(caseObject, caseStartScale, shakeDuration);
    });
    OnCasePunched.Invoke();
    stepTimer = shakeDuration * 2 + shakeCooldown;
    return;
  }
  Reveal();
}

// Setting revealed stops OnUpdate, so the result is shown once per opening. The count was already
// lowered at the click, so the buttons at the end reflect what is left.
void UICaseOpenScreen::Reveal() {
  revealed = true;
  const Color color = RarityColorOf(result.Rarity);
  rarityMesh->Self().SetActive(true);
  rarityMesh->color = color;
  if (prizeMesh) prizeMesh->Self().SetActive(static_cast<bool>(result.Name));
  openingText->SetActive(false);
  // The starting colour is copied because the tween writes the background's colour at each step;
  // mixing from the live colour would make the fade build on its own output.
  const Color from = background->color;
  backgroundTween = Fade(Life(), 0, 1, backgroundChangeDuration,
                         [this, from, color](float t) { background->color = Mix(from, color, t); });
  // A rarity without an entry gets no burst, the same as one set to false.
  const bool* burst = FindRarity(fxEnabledMap, result.Rarity);
  const bool bursting = burst && *burst;
  if (fxMainObject) fxMainObject->SetActive(bursting);
  caseIcon->Self().SetActive(false);
  OnCaseOpened.Invoke();
  resultFrame = &TakeFrame(*framePool, *framePoint, itemFrameScale, result);
  if (bursting) {
    for (const Ref<ui::Particles>& fx : fxList) {
      if (!fx) continue;
      fx->color = color;
      fx->Play();
    }
  }
  Case* current = currentCase->Value().Get();
  // Opening the last case leaves 0, so only the claim button appears; starting with 2 leaves 1 and
  // shows both.
  openMoreButton->SetActive(current && current->AvailableCount->Value() > 0);
  claimButton->SetActive(true);
}

// Stops the fade and returns the tile. Clearing resultFrame keeps the next Open from releasing the
// same tile twice.
void UICaseOpenScreen::Close() {
  UIScreen::Close();
  backgroundTween.Kill();
  if (resultFrame) {
    framePool->Release(*resultFrame);
    resultFrame = nullptr;
  }
}

void AddCaseTypes(TypeList& types) {
  types.Add<SkinCase, CaseVariable, AddCaseAction, UICaseItemFrame, UICaseItemFramePool, UICaseFrame,
            UICasePreviewScreen, UICaseOpenScreen>();
}

}  // namespace progression
