#pragma once

// Interface bound to shared variables: counters that print a variable, badges that show while a count is above zero,
// the income widget, a slider that writes a float, a colour and a visibility that follow flags, and parts of the
// interface that phones or the tutorial remove. Each follows its variables while it is enabled: it redraws at once
// when enabled, again at every change, and stops listening when disabled.

#include "engine/ui/widgets.h"
#include "framework/currencies/currency_definition.h"
#include "shell/ui/tween_params.h"

namespace shell {

/// A currency's balance as a plain whole number.
class UICurrencyCounter final : public Component {
 public:
  static void Describe(Schema<UICurrencyCounter>& s) {
    s.Field("icon", &UICurrencyCounter::icon);
    s.Required("textMesh", &UICurrencyCounter::textMesh);
    s.Required("definition", &UICurrencyCounter::definition);
  }

 private:
  void OnEnable() override;

  Ref<ui::Image> icon;
  Ref<Label> textMesh;
  Ref<CurrencyDefinition> definition;
};

/// A long balance in the money form: "1.5K".
class UILongCurrencyCounter final : public Component {
 public:
  static void Describe(Schema<UILongCurrencyCounter>& s) {
    s.Required("textMesh", &UILongCurrencyCounter::textMesh);
    s.Required("variable", &UILongCurrencyCounter::variable);
  }

 private:
  void OnEnable() override;

  Ref<Label> textMesh;
  Ref<ObscuredLongVariable> variable;
};

/// An integer in decimal.
class UIIntVariableCounter final : public Component {
 public:
  static void Describe(Schema<UIIntVariableCounter>& s) {
    s.Required("textMesh", &UIIntVariableCounter::textMesh);
    s.Required("variable", &UIIntVariableCounter::variable);
  }

 private:
  void OnEnable() override;

  Ref<Label> textMesh;
  Ref<IntVariable> variable;
};

/// An integer in decimal.
class UIIntCounter final : public Component {
 public:
  static void Describe(Schema<UIIntCounter>& s) {
    s.Required("variable", &UIIntCounter::variable);
    s.Required("textMesh", &UIIntCounter::textMesh);
  }

 private:
  void OnEnable() override;

  Ref<IntVariable> variable;
  Ref<Label> textMesh;
};

/// A float in its shortest text.
class UIFloatCounter final : public Component {
 public:
  static void Describe(Schema<UIFloatCounter>& s) {
    s.Required("variable", &UIFloatCounter::variable);
    s.Required("textMesh", &UIFloatCounter::textMesh);
  }

 private:
  void OnEnable() override;

  Ref<FloatVariable> variable;
  Ref<Label> textMesh;
};

/// The game's version, set once.
class UIApplicationVersionCounter final : public Component {
 public:
  static void Describe(Schema<UIApplicationVersionCounter>& s) {
    s.Required("textMesh", &UIApplicationVersionCounter::textMesh);
  }

 private:
  void OnCreate() override;

  Ref<Label> textMesh;
};

/// A badge that shows the sum of its variables while it is above zero, with a punch at each change.
class UIIntGroupAlarmCounter : public Component {
 public:
  static void Describe(Schema<UIIntGroupAlarmCounter>& s) {
    s.Required("alarmObject", &UIIntGroupAlarmCounter::alarmObject);
    s.Required("textMesh", &UIIntGroupAlarmCounter::textMesh);
    s.Field("targetVariables", &UIIntGroupAlarmCounter::targetVariables);
    s.Field("useAnimation", &UIIntGroupAlarmCounter::useAnimation);
    s.Field("onAlarmPunch", &UIIntGroupAlarmCounter::onAlarmPunch);
  }

 protected:
  void OnCreate() override { startRotation = Self().LocalRotation(); }
  void OnEnable() override;
  void OnDestroy() override { tween.Kill(); }
  void Refresh();

  Ref<SceneObject> alarmObject;
  Ref<Label> textMesh;
  std::vector<Ref<IntVariable>> targetVariables;
  bool useAnimation = false;
  PunchParams onAlarmPunch;
  Tween tween;
  Quat startRotation{1, 0, 0, 0};
};

/// The same badge over one variable.
class UIIntAlarmCounter final : public UIIntGroupAlarmCounter {
 public:
  static void Describe(Schema<UIIntAlarmCounter>& s) {
    s.Required("alarmObject", &UIIntAlarmCounter::alarmObject);
    s.Required("textMesh", &UIIntAlarmCounter::textMesh);
    s.Required("targetVariable", &UIIntAlarmCounter::targetVariable);
    s.Field("useAnimation", &UIIntAlarmCounter::useAnimation);
    s.Field("onAlarmPunch", &UIIntAlarmCounter::onAlarmPunch);
  }

 private:
  void OnCreate() override;

  Ref<IntVariable> targetVariable;
};

/// An income as "+1.5K", with a punch of its coin at each change, and its arrows pulsing while the booster is on.
class IncomeWidget final : public Component {
 public:
  static void Describe(Schema<IncomeWidget>& s) {
    s.Required("incomeVariable", &IncomeWidget::incomeVariable);
    s.Required("text", &IncomeWidget::text);
    s.Field("boosterIsActive", &IncomeWidget::boosterIsActive);
    s.Required("coinIcon", &IncomeWidget::coinIcon);
    s.Field("arrows", &IncomeWidget::arrows);
    s.Field("scalePunchParams", &IncomeWidget::scalePunchParams);
    s.Field("highlightParams", &IncomeWidget::highlightParams);
    s.Field("highlightLoopParams", &IncomeWidget::highlightLoopParams);
    s.Field("highlightColor", &IncomeWidget::highlightColor);
  }

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;
  void RefreshIncome();
  void RefreshHighlight();
  void ShowIncome();

  Ref<ObscuredLongVariable> incomeVariable;
  Ref<Label> text;
  Ref<BoolVariable> boosterIsActive;
  Ref<ui::Image> coinIcon;
  std::vector<Ref<ui::Image>> arrows;
  PunchParams scalePunchParams;
  TweenParams highlightParams;
  TweenLoopParams highlightLoopParams;
  Color highlightColor{1, 0.85f, 0.2f, 1};
  Tween tween;
  std::optional<Sequence> sequence;
  Vec3 startScale{1};
  Color defaultColor;
};

/// A slider that writes its value into a float, with the handle's colour telling whether it is above zero.
class UIFloatVariableSlider final : public Component {
 public:
  static void Describe(Schema<UIFloatVariableSlider>& s) {
    s.Field("OnMaxValue", &UIFloatVariableSlider::OnMaxValue);
    s.Field("OnMinValue", &UIFloatVariableSlider::OnMinValue);
    s.Required("slider", &UIFloatVariableSlider::slider);
    s.Field("sliderHandle", &UIFloatVariableSlider::sliderHandle);
    s.Field("handleActiveColor", &UIFloatVariableSlider::handleActiveColor);
    s.Field("handleInactiveColor", &UIFloatVariableSlider::handleInactiveColor);
    s.Required("sliderVariable", &UIFloatVariableSlider::sliderVariable);
  }

  Reactions<> OnMaxValue;
  Reactions<> OnMinValue;

 private:
  void OnEnable() override;
  void Apply(float value);

  Ref<Slider> slider;
  Ref<ui::Image> sliderHandle;
  Color handleActiveColor{1, 1, 1, 1};
  Color handleInactiveColor{0.6f, 0.6f, 0.6f, 1};
  Ref<FloatVariable> sliderVariable;
};

/// An image whose colour follows a flag, from its start on.
class ImageColorChanger final : public Component {
 public:
  static void Describe(Schema<ImageColorChanger>& s) {
    s.Required("isActive", &ImageColorChanger::isActive);
    s.Required("targetImage", &ImageColorChanger::targetImage);
    s.Field("colorTrue", &ImageColorChanger::colorTrue);
    s.Field("colorFalse", &ImageColorChanger::colorFalse);
  }

 private:
  void OnStart() override;
  void Apply() { targetImage->color = isActive->Value() ? colorTrue : colorFalse; }

  Ref<BoolVariable> isActive;
  Ref<ui::Image> targetImage;
  Color colorTrue{0, 1, 0, 1};
  Color colorFalse{1, 0, 0, 1};
};

/// Inverts a flag, for buttons.
class BoolVariableToggler final : public Component {
 public:
  static void Describe(Schema<BoolVariableToggler>& s) {
    s.Required("variable", &BoolVariableToggler::variable);
    s.Method("Toggle", &BoolVariableToggler::Toggle);
  }

  void Toggle() { variable->SetValue(!variable->Value()); }

 private:
  Ref<BoolVariable> variable;
};

/// Its object is active exactly while at least one of the flags is true. It keeps following them while its object is
/// inactive, so that it comes back when one turns true again; it stops when it is destroyed.
class ToggleUIElements final : public Component {
 public:
  static void Describe(Schema<ToggleUIElements>& s) { s.Field("boolVariables", &ToggleUIElements::boolVariables); }

 private:
  void OnCreate() override;
  void Apply();

  std::vector<Ref<BoolVariable>> boolVariables;
};

/// Removes its object on a phone.
class UIPCDestroyer final : public Component {
 public:
  static void Describe(Schema<UIPCDestroyer>& s) { s.Required("isMobile", &UIPCDestroyer::isMobile); }

 private:
  void OnCreate() override {
    if (isMobile->Value()) Self().Destroy();
  }

  Ref<BoolVariable> isMobile;
};

/// Hides its buttons while a tutorial dialog is open, from the first change of the flag on.
class UIMobileDestroyer final : public Component {
 public:
  static void Describe(Schema<UIMobileDestroyer>& s) {
    s.Field("isMobile", &UIMobileDestroyer::isMobile);
    s.Required("tutorialDialogOpened", &UIMobileDestroyer::tutorialDialogOpened);
    s.Required("buttons", &UIMobileDestroyer::buttons);
  }

 private:
  void OnCreate() override {
    Listen(*tutorialDialogOpened, [this] {
      if (buttons) buttons->SetActive(!tutorialDialogOpened->Value());
    });
  }

  Ref<BoolVariable> isMobile;
  Ref<BoolVariable> tutorialDialogOpened;
  Ref<SceneObject> buttons;
};

/// Turns a preview object as a finger drags across it.
class UIObjectRotator final : public Component, public PointerHandler {
 public:
  static void Describe(Schema<UIObjectRotator>& s) {
    s.Field("targetTransform", &UIObjectRotator::targetTransform);
    s.Field("sensitivity", &UIObjectRotator::sensitivity);
    s.Field("defaultRotation", &UIObjectRotator::defaultRotation);
  }

  [[nodiscard]] bool WantsDrag() const override { return true; }
  void OnBeginDrag(const UiPointer&) override { _isRotating = static_cast<bool>(targetTransform); }
  void OnDrag(const UiPointer& pointer) override;
  void OnEndDrag(const UiPointer&) override { _isRotating = false; }
  void OnPointerUp(const UiPointer&) override { _isRotating = false; }

 private:
  void OnStart() override { _rotation = Vec3(0); }
  void OnEnable() override;

  Ref<SceneObject> targetTransform;
  float sensitivity = 0.4f;
  /// Degrees about each axis.
  Vec3 defaultRotation{0};
  Vec3 _rotation{0};
  bool _isRotating = false;
};

}  // namespace shell
