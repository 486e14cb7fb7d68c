#pragma once

// Boosters: gameplay effects switched on for a while (Temporary, ending with the booster's timer) or for the rest of
// the run (Passive). A booster codes no effect of its own: content lists the actions that start and end it (a speed
// or income modifier added and removed, a flag set and cleared), so end actions are written to be safe to run twice.
// They also run when the timer ends while the booster is not active, and Cancel runs them at once while the timer goes
// on to run them again. Applying an active booster that is not stackable only restarts its time.
//
// Rewarded boosters are offered by world signs, triggers and HUD buttons, which open the booster popup; the popup
// switches the booster on after a rewarded advertisement, or grants its booster offer. The library indexes them by
// kind at start-up and the HUD bars show the running ones. Nothing of a booster is saved: every launch starts with all
// of them off.
//
// The gem-bought module (BoosterSO) only provides the popup, the list of running boosters and the payment; the effect
// of a purchase is wired to the popup's OnHide by content.

#include "engine/render/render.h"
#include "engine/ui/widgets.h"
#include "monetization/purchases/purchases.h"
#include "progression/layer.h"
#include "shell/startup/initializable.h"
#include "shell/timers/timer.h"
#include "shell/ui/screens.h"

namespace progression {

enum class EffectType { Temporary, Passive };
enum class BoosterType { Speed, AutoCollect, Income };

/// A timed or passive effect whose start and end are action lists.
class Booster : public Asset {
 public:
  static void Describe(Schema<Booster>& s) {
    s.Required("timer", &Booster::timer);
    s.Field("onBoosterStartActions", &Booster::onBoosterStartActions);
    s.Field("onBoosterEndActions", &Booster::onBoosterEndActions);
    s.Field("startEvent", &Booster::startEvent);
    s.Field("finishedEvent", &Booster::finishedEvent);
    s.Field("stackable", &Booster::stackable);
    s.Method("Apply", &Booster::Apply);
    s.Method("Cancel", &Booster::Cancel);
  }

  /// Once per launch, from the library.
  void Init();
  /// Nothing before Init.
  void Apply(EffectType effectType);
  /// Ends an active booster at once; its timer runs on.
  void Cancel();
  /// Nothing before Init; runs the end actions whether or not the booster was active.
  void OnTimerEnd();

  [[nodiscard]] bool Active() const { return active; }
  [[nodiscard]] bool IsInitialized() const { return isInitialized; }
  [[nodiscard]] EffectType LastEffectType() const { return effectType; }
  /// Seconds left on the timer.
  [[nodiscard]] float TimeLeft() const { return timer->Value(); }
  /// 1 at the start, 0 at the end.
  [[nodiscard]] float TimerProgress() const { return timer->Progress(); }

 protected:
  void OnEnable() override {
    active = false;
    isInitialized = false;
  }

  Ref<shell::Timer> timer;
  std::vector<Ref<ScriptableAction>> onBoosterStartActions;
  std::vector<Ref<ScriptableAction>> onBoosterEndActions;
  /// Never raised.
  Ref<VoidEventChannel> startEvent;
  Ref<VoidEventChannel> finishedEvent;
  bool active = false;
  bool stackable = false;
  bool isInitialized = false;
  EffectType effectType = EffectType::Temporary;
};

/// A booster reference that nothing reads yet; never saved.
class BoosterVariable final : public ReferenceVariable<Booster> {};

class RewardedBooster;

/// The booster that the booster popup shows; never saved.
class RewardedBoosterVariable final : public ReferenceVariable<RewardedBooster> {};
/// Carries a rewarded booster; nothing raises or hears it yet.
class RewardBoosterEventChannel final : public EventChannel<RewardedBooster*> {};

/// A booster offered for a rewarded advertisement or its booster offer.
class RewardedBooster final : public Booster {
 public:
  static void Describe(Schema<RewardedBooster>& s) {
    s.Inherit<Booster>();
    s.Field("icon", &RewardedBooster::icon);
    s.Required("Type", &RewardedBooster::type);  // "type" is a content keyword
    s.Required("currentPopupBooster", &RewardedBooster::currentPopupBooster);
    s.Required("openPopupEvent", &RewardedBooster::openPopupEvent);
    s.Field("title", &RewardedBooster::title);
    s.Field("description", &RewardedBooster::description);
    s.Field("shortDescription", &RewardedBooster::shortDescription);
    s.Method("OpenPopup", &RewardedBooster::OpenPopup);
    s.Method("ShowRewarded", &RewardedBooster::ShowRewarded);
  }

  /// Makes this the popup's booster and opens the popup.
  void OpenPopup();
  /// Asks for a rewarded advertisement placed under the asset's name; applies the booster when it pays.
  void ShowRewarded();

  [[nodiscard]] const Sprite& Icon() const { return icon; }
  [[nodiscard]] BoosterType Type() const { return type; }
  [[nodiscard]] const std::string& LocalizedTitle() const { return title.Text(); }
  [[nodiscard]] const std::string& LocalizedDescription() const { return description.Text(); }
  [[nodiscard]] const std::string& LocalizedShortDescription() const { return shortDescription.Text(); }

 private:
  void OnRewardedResult(bool success);

  Sprite icon;
  BoosterType type = BoosterType::Speed;
  Ref<RewardedBoosterVariable> currentPopupBooster;
  Ref<UIVoidEventChannel> openPopupEvent;
  Term title;
  Term description;
  Term shortDescription;
};

/// Every booster; at start-up it initialises them and indexes the rewarded ones by kind, one of each.
class BoostersLibrary final : public shell::InitializableSO {
 public:
  static void Describe(Schema<BoostersLibrary>& s) { s.Field("boostersDb", &BoostersLibrary::boostersDb); }

  /// Throws on a second rewarded booster of one kind.
  void Init() override;
  [[nodiscard]] RewardedBooster* TryGetRewardedBooster(BoosterType type) const;
  [[nodiscard]] const std::vector<Ref<Booster>>& BoostersDB() const { return boostersDb; }
  /// In `boostersDb` order.
  [[nodiscard]] const std::vector<Ref<RewardedBooster>>& RewardedBoosters() const { return rewardedBoostersList; }

 private:
  void OnLoaded(Checks& checks) override;

  std::vector<Ref<Booster>> boostersDb;
  std::map<BoosterType, Ref<RewardedBooster>> rewardedBoosters;
  std::vector<Ref<RewardedBooster>> rewardedBoostersList;
};

/// Applies the library's rewarded booster of one kind; nothing when there is none.
class ApplyBoosterAction final : public ScriptableAction {
 public:
  static void Describe(Schema<ApplyBoosterAction>& s) {
    s.Inherit<ScriptableAction>();
    s.Field("boosterType", &ApplyBoosterAction::boosterType);
    s.Field("effectType", &ApplyBoosterAction::effectType);
    s.Required("boostersLibrary", &ApplyBoosterAction::boostersLibrary);
  }
  void Invoke() override;

  BoosterType boosterType = BoosterType::Speed;
  EffectType effectType = EffectType::Temporary;
  Ref<BoostersLibrary> boostersLibrary;
};

/// Opens the booster popup for its booster when anything enters its trigger.
class BoosterTrigger final : public Component {
 public:
  static void Describe(Schema<BoosterTrigger>& s) {
    s.Required("booster", &BoosterTrigger::booster);
    s.Field("currentBooster", &BoosterTrigger::currentBooster);
  }

 private:
  void OnTriggerEnter(Collider&) override;

  Ref<RewardedBooster> booster;
  Ref<RewardedBoosterVariable> currentBooster;
};

/// A world sign of a booster: there while both flags hold, showing the booster's icon and title.
class BoosterVisual final : public Component {
 public:
  static void Describe(Schema<BoosterVisual>& s) {
    s.Field("booster", &BoosterVisual::booster);
    s.Field("boosterSprite", &BoosterVisual::boosterSprite);
    s.Field("text", &BoosterVisual::text);
    s.Field("isRewardedAvailable", &BoosterVisual::isRewardedAvailable);
    s.Field("isBoosterAvailable", &BoosterVisual::isBoosterAvailable);
  }

 private:
  void OnStart() override;
  void OnEnable() override { Translate(); }
  void Translate();
  void SetVisibility();

  Ref<RewardedBooster> booster;
  Ref<WorldSprite> boosterSprite;
  Ref<WorldText> text;
  Ref<BoolVariable> isRewardedAvailable;
  Ref<BoolVariable> isBoosterAvailable;
  bool ready = false;
};

/// A HUD button of a booster: there while both flags hold, and opens the booster popup on a click.
class UIBoosterButton final : public Component {
 public:
  static void Describe(Schema<UIBoosterButton>& s) {
    s.Field("booster", &UIBoosterButton::booster);
    s.Field("currentBooster", &UIBoosterButton::currentBooster);
    s.Field("isRewardedAvailable", &UIBoosterButton::isRewardedAvailable);
    s.Field("isBoosterAvailable", &UIBoosterButton::isBoosterAvailable);
    s.Field("button", &UIBoosterButton::button);
    s.Field("openPopupEventChannel", &UIBoosterButton::openPopupEventChannel);
    s.Field("iconSprite", &UIBoosterButton::iconSprite);
    s.Field("label", &UIBoosterButton::label);
  }

 private:
  void OnStart() override;
  void SetVisibility();
  void Translate() { label->SetText(booster->LocalizedTitle()); }
  void Click();

  Ref<RewardedBooster> booster;
  Ref<RewardedBoosterVariable> currentBooster;
  Ref<BoolVariable> isRewardedAvailable;
  Ref<BoolVariable> isBoosterAvailable;
  Ref<Button> button;
  Ref<UIVoidEventChannel> openPopupEventChannel;
  Ref<ui::Image> iconSprite;
  Ref<Label> label;
};

/// The booster popup: the current booster's picture and description, an advertisement button that is there only
/// while a rewarded advertisement is available, and the buy button of its booster offer.
class UIRewardedBoosterPopup final : public shell::UIPopup {
 public:
  static void Describe(Schema<UIRewardedBoosterPopup>& s) {
    s.Inherit<shell::UIPopup>();
    s.Required("currentPopupBooster", &UIRewardedBoosterPopup::currentPopupBooster);
    s.Field("title", &UIRewardedBoosterPopup::title);
    s.Field("icon", &UIRewardedBoosterPopup::icon);
    s.Field("descriptionMesh", &UIRewardedBoosterPopup::descriptionMesh);
    s.Field("rewardedButton", &UIRewardedBoosterPopup::rewardedButton);
    s.Field("isRewardedAvailable", &UIRewardedBoosterPopup::isRewardedAvailable);
    s.Method("OnRewardedButtonClicked", &UIRewardedBoosterPopup::OnRewardedButtonClicked);
  }

  void Open() override;
  void OnRewardedButtonClicked();

 private:
  void OnCreate() override;
  void OnEnable() override;

  Ref<RewardedBoosterVariable> currentPopupBooster;
  Ref<Label> title;
  Ref<ui::Image> icon;
  Ref<Label> descriptionMesh;
  Ref<Button> rewardedButton;
  Ref<BoolVariable> isRewardedAvailable;
};

/// The buy button inside the booster popup: grants the offer mapped to the popup's booster kind and closes the popup.
/// A kind with no offer forgets the one it had, and a click then only closes the popup.
class UIPurchaseBoosterButton final : public Component {
 public:
  static void Describe(Schema<UIPurchaseBoosterButton>& s) {
    s.Field("products", &UIPurchaseBoosterButton::products);
    s.Required("currentPopupBooster", &UIPurchaseBoosterButton::currentPopupBooster);
    s.Required("uIRewardedBoosterPopup", &UIPurchaseBoosterButton::uIRewardedBoosterPopup);
  }

  [[nodiscard]] monetization::Purchase* Product() const { return product.Get(); }
  void Purchase();

 private:
  void OnCreate() override;
  void OnEnable() override;

  OrderedMap<BoosterType, Ref<monetization::Purchase>> products;
  Ref<RewardedBoosterVariable> currentPopupBooster;
  Ref<UIRewardedBoosterPopup> uIRewardedBoosterPopup;
  Ref<RewardedBooster> booster;
  Ref<monetization::Purchase> product;
};

/// One HUD bar of a running booster: its icon, its short description and the time left as a fill.
class BoosterProgressBar final : public Component {
 public:
  static void Describe(Schema<BoosterProgressBar>& s) {
    s.Required("progressBar", &BoosterProgressBar::progressBar);
    s.Field("boosterImage", &BoosterProgressBar::boosterImage);
    s.Field("text", &BoosterProgressBar::text);
  }

  void Init(RewardedBooster* booster);
  void Show(bool show) { Self().SetActive(show); }
  void SetProgress(float progress) { progressBar->SetFillAmount(progress); }
  [[nodiscard]] BoosterType Type() const { return type; }

 private:
  void Translate();

  Ref<RewardedBooster> booster;
  Ref<ui::Image> progressBar;
  Ref<ui::Image> boosterImage;
  Ref<Label> text;
  BoosterType type = BoosterType::Speed;
};

/// Makes a bar under itself for each rewarded booster, shown while that booster runs: full for a passive one, else
/// the time left.
class BoosterProgressBarsHolder final : public Component {
 public:
  static void Describe(Schema<BoosterProgressBarsHolder>& s) {
    s.Required("boosterProgressBarsTemplate", &BoosterProgressBarsHolder::boosterProgressBarsTemplate);
    s.Required("boostersLibrary", &BoosterProgressBarsHolder::boostersLibrary);
  }

 private:
  void OnStart() override;
  void OnUpdate() override;

  Ref<Template> boosterProgressBarsTemplate;
  Ref<BoostersLibrary> boostersLibrary;
  std::map<BoosterType, Ref<BoosterProgressBar>> progressBars;
  std::vector<Ref<RewardedBooster>> rewardedBoosters;
};

void AddBoosterTypes(TypeList& types);

}  // namespace progression
