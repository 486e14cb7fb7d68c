#pragma once

// Boosters bought with gems. A BoosterSO describes one: its icon, name, description and price; whether it is running
// is a flag that the scene sets. The popup shows a booster and takes the price from the gem balance, or shows a
// rewarded advertisement in its place; either way a success raises OnHide, to which the scene wires the effect. While
// an advertisement is out its button is unhooked, so that no second one is asked for; the advertisement's end, paid,
// closed early or failed, hooks it again. The counter lists the running boosters as small icons, and lists them again
// whenever one starts or ends.

#include "engine/ui/widgets.h"
#include "framework/variables/variable.h"
#include "progression/layer.h"

namespace progression {

/// A gem-bought booster's description.
class BoosterSO final : public Asset {
 public:
  static void Describe(Schema<BoosterSO>& s) {
    s.Field("icon", &BoosterSO::icon);
    s.Field("boosterName", &BoosterSO::boosterName);
    s.Field("description", &BoosterSO::description);
    s.Required("price", &BoosterSO::price);
    s.Field("boosterTimer", &BoosterSO::boosterTimer);
    s.Required("isActive", &BoosterSO::isActive);
  }

  [[nodiscard]] const std::string& localizedName() const { return boosterName.Text(); }
  [[nodiscard]] const std::string& localizedDescription() const { return description.Text(); }

  Sprite icon;
  Term boosterName;
  Term description;
  /// In gems.
  Ref<IntVariable> price;
  /// Not used by the game.
  Ref<IntVariable> boosterTimer;
  /// The booster is running.
  Ref<BoolVariable> isActive;

 protected:
  void OnEnable() override { isLoaded = false; }

 private:
  bool isLoaded = false;
};

/// A small button that shows a gem booster's icon; while interactive a click raises OnButtonClicked.
class UI_BoosterButton final : public Component {
 public:
  static void Describe(Schema<UI_BoosterButton>& s) {
    s.Field("interactive", &UI_BoosterButton::interactive);
    s.Required("icon", &UI_BoosterButton::icon);
    s.Field("button", &UI_BoosterButton::button);
  }

  void SetBooster(BoosterSO* value);
  [[nodiscard]] BoosterSO* Booster() const { return booster.Get(); }

  Event<BoosterSO*> OnButtonClicked;
  bool interactive = true;

 private:
  void OnCreate() override;
  void OnEnable() override { ShowIcon(); }
  void OnDisable() override { ShowIcon(); }
  void ShowIcon();
  void Click();

  Ref<ui::Image> icon;
  Ref<Button> button;
  Ref<BoosterSO> booster;
};

/// The running gem boosters as icons under `grid`; hidden when none runs. It lists them when created and again at every
/// change of a booster's running flag.
class UI_BoosterCounter final : public Component {
 public:
  static void Describe(Schema<UI_BoosterCounter>& s) {
    s.Required("grid", &UI_BoosterCounter::grid);
    s.Required("buttonTemplate", &UI_BoosterCounter::buttonTemplate);
    s.Field("boosterList", &UI_BoosterCounter::boosterList);
  }

 private:
  void OnCreate() override;
  void List();

  Ref<SceneObject> grid;
  Ref<Template> buttonTemplate;
  std::vector<Ref<BoosterSO>> boosterList;
};

/// Shows a gem booster and sells it for gems or an advertisement; OnHide follows each success.
class UI_BoosterPopup final : public Component {
 public:
  static void Describe(Schema<UI_BoosterPopup>& s) {
    s.Required("gemsAmount", &UI_BoosterPopup::gemsAmount);
    s.Field("icon", &UI_BoosterPopup::icon);
    s.Field("boosterName", &UI_BoosterPopup::boosterName);
    s.Field("description", &UI_BoosterPopup::description);
    s.Required("rewardButton", &UI_BoosterPopup::rewardButton);
    s.Required("buyButton", &UI_BoosterPopup::buyButton);
    s.Field("buyPrice", &UI_BoosterPopup::buyPrice);
    s.Field("activeCounter", &UI_BoosterPopup::activeCounter);
    s.Field("remainingCount", &UI_BoosterPopup::remainingCount);
    s.Required("adsCounter", &UI_BoosterPopup::adsCounter);
    s.Required("playTime", &UI_BoosterPopup::playTime);
    s.Field("OnHide", &UI_BoosterPopup::OnHide);
    s.Method("Show", &UI_BoosterPopup::Show);
  }

  /// Nothing for the booster already shown.
  void Show(const Ref<BoosterSO>& booster);
  void OnBuyButtonClick();
  void OnRewardButtonClick();
  [[nodiscard]] BoosterSO* Current() const { return currentBooster.Get(); }

  Reactions<> OnHide;
  static constexpr std::string_view AdSdkName = "WEB";

 private:
  void OnCreate() override;
  void HookRewardButton();
  void OnRewardedCompleted() { OnAdvertisementEnd(true); }
  void OnRewardedClosed() { OnAdvertisementEnd(false); }
  void OnRewardedFailed(const std::string&) { OnAdvertisementEnd(false); }
  void OnAdvertisementEnd(bool success);

  /// The gem balance, plain or obscured.
  Ref<ScriptableVariable<int>> gemsAmount;
  Ref<ui::Image> icon;
  Ref<Label> boosterName;
  Ref<Label> description;
  Ref<Button> rewardButton;
  Ref<Button> buyButton;
  Ref<Label> buyPrice;
  Ref<Label> activeCounter;
  Ref<Label> remainingCount;
  Ref<IntVariable> adsCounter;
  Ref<FloatVariable> playTime;
  Ref<BoosterSO> currentBooster;
  bool listening = false;
};

void AddGemBoosterTypes(TypeList& types);

}  // namespace progression
