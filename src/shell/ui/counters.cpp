/*
 * Ties labels, badges, images and a slider to shared variables, so they redraw when a value
 * changes and not every frame. The variable counters and the income widget subscribe on enabling
 * and draw at that moment too, because changes made while they were disabled went unheard. The
 * colour and visibility followers subscribe once and keep listening until they are destroyed.
 * Where a tween is restarted, the old one is killed and its target put back to the resting pose
 * first, so that repeated changes do not add up.
 */
#include "shell/ui/counters.h"

#include "framework/helpers/number_text.h"

namespace shell {

void UICurrencyCounter::OnEnable() {
  if (icon) icon->sprite = definition->icon;
  Follow(*definition->playerAmount,
         [this] { textMesh->SetText(fmt::format("{}", definition->playerAmount->Value())); });
}

void UILongCurrencyCounter::OnEnable() {
  Follow(*variable, [this] { textMesh->SetText(TycoonUtils::RoundLong(variable->Value())); });
}

void UIIntVariableCounter::OnEnable() {
  Follow(*variable, [this] { textMesh->SetText(fmt::format("{}", variable->Value())); });
}

void UIIntCounter::OnEnable() {
  Follow(*variable, [this] { textMesh->SetText(fmt::format("{}", variable->Value())); });
}

void UIFloatCounter::OnEnable() {
  Follow(*variable, [this] { textMesh->SetText(fmt::format("{}", variable->Value())); });
}

void UIApplicationVersionCounter::OnCreate() { textMesh->SetText(std::string(Runtime::Version())); }

void UIIntGroupAlarmCounter::OnEnable() {
  for (const Ref<IntVariable>& variable : targetVariables) {
    if (variable) ListenWhileEnabled(*variable, &UIIntGroupAlarmCounter::Refresh);
  }
  Refresh();
}

// Unset slots are skipped and negative values lower the sum: 2 and 3 show "5", while 2 and -2 give
// 0 and hide the badge. OnEnable calls this as well, so with useAnimation a positive sum punches
// on enabling, not just on a change.
void UIIntGroupAlarmCounter::Refresh() {
  int sum = 0;
  for (const Ref<IntVariable>& variable : targetVariables) {
    if (variable) sum += variable->Value();
  }
  if (sum <= 0) {
    alarmObject->SetActive(false);
    return;
  }
  alarmObject->SetActive(true);
  textMesh->SetText(fmt::format("{}", sum));
  if (!useAnimation) return;
  tween.Kill();
  // A punch killed halfway leaves the object tilted; without this reset the next one would start
  // from that tilt.
  Self().SetLocalRotation(startRotation);
  tween = PunchRotation(Self(), onAlarmPunch.Settings()).OnComplete([this] { Self().SetLocalRotation(startRotation); });
}

void UIIntAlarmCounter::OnCreate() {
  // Must be filled before OnEnable runs, since the base class subscribes to and sums this list
  // alone.
  targetVariables = {targetVariable};
  UIIntGroupAlarmCounter::OnCreate();
}

void IncomeWidget::OnCreate() {
  startScale = coinIcon->Self().LocalScale();
  // The first arrow's colour serves as the resting colour of all arrows. Read it before
  // RefreshHighlight, which writes defaultColor back into them.
  if (!arrows.empty() && arrows.front()) defaultColor = arrows.front()->color;
  RefreshHighlight();
  ShowIncome();
}

void IncomeWidget::OnEnable() {
  ListenWhileEnabled(*incomeVariable, &IncomeWidget::RefreshIncome);
  if (boosterIsActive) ListenWhileEnabled(*boosterIsActive, &IncomeWidget::RefreshHighlight);
  RefreshHighlight();
  // A change made while the widget was hidden would otherwise leave its old text.
  ShowIncome();
}

void IncomeWidget::OnDestroy() {
  tween.Kill();
  if (sequence) sequence->Kill();
}

void IncomeWidget::ShowIncome() { text->SetText("+" + TycoonUtils::RoundLong(incomeVariable->Value())); }

void IncomeWidget::RefreshIncome() {
  ShowIncome();
  tween.Kill();
  SceneObject& coin = coinIcon->Self();
  coin.SetLocalScale(startScale);
  tween = PunchScale(coin, scalePunchParams.Settings());
  scalePunchParams.Apply(tween);
}

// Shows either pulsing arrows (booster on) or the coin (booster off), never both. It runs on
// creation, on each enabling and at each flag change, so it first drops the running sequence and
// rebuilds everything from the flag.
void IncomeWidget::RefreshHighlight() {
  if (sequence) sequence->Kill();
  sequence.reset();
  if (boosterIsActive && boosterIsActive->Value()) {
    sequence.emplace(Life());
    for (const Ref<ui::Image>& arrow : arrows) {
      if (!arrow) continue;
      ui::Image* image = arrow.Get();
      image->SetEnabled(true);
      // The killed sequence may have stopped between the two colours, so each arrow restarts from
      // the resting one.
      image->color = defaultColor;
      const auto set = [image](Color color) { image->color = color; };
      sequence->Join(TweenFromTo<Color>(Life(), defaultColor, highlightColor, highlightParams.Duration, set)
                         .SetEase(highlightParams.Ease));
      sequence->AppendInterval(highlightParams.Delay);
      sequence->Append(TweenFromTo<Color>(Life(), highlightColor, defaultColor, highlightParams.Duration, set)
                           .SetEase(highlightParams.Ease));
    }
    sequence->SetLoops(highlightLoopParams.Loops, highlightLoopParams.Type);
    coinIcon->Self().SetActive(false);
    return;
  }
  for (const Ref<ui::Image>& arrow : arrows) {
    if (!arrow) continue;
    arrow->SetEnabled(false);
    arrow->color = defaultColor;
  }
  coinIcon->Self().SetActive(true);
}

void UIFloatVariableSlider::OnEnable() {
  ListenWhileEnabled(slider->onValueChanged, &UIFloatVariableSlider::Apply);
  slider->SetValue(sliderVariable->Value());
  Apply(sliderVariable->Value());
}

// Writes the value first, so the reactions already read the new one. A value of 0 or less greys
// the handle and raises OnMinValue, 0.5 only colours it, and 1 or more colours it and raises
// OnMaxValue. OnEnable calls this too, so a slider that opens at an end raises that end's
// reaction.
void UIFloatVariableSlider::Apply(float value) {
  sliderVariable->SetValue(value);
  if (value > 0) {
    if (sliderHandle) sliderHandle->color = handleActiveColor;
    if (value >= 1) OnMaxValue.Invoke();
  } else {
    if (sliderHandle) sliderHandle->color = handleInactiveColor;
    OnMinValue.Invoke();
  }
}

void ImageColorChanger::OnStart() {
  Apply();
  Listen(*isActive, &ImageColorChanger::Apply);
}

void ToggleUIElements::OnCreate() {
  Apply();
  for (const Ref<BoolVariable>& flag : boolVariables) {
    // Tied to the component's life and not to its being enabled: Apply can deactivate this very
    // object, which must still hear the flag that brings it back.
    if (flag) Listen(*flag, &ToggleUIElements::Apply);
  }
}

// With an empty list, or one of unset flags, the object stays inactive.
void ToggleUIElements::Apply() {
  Self().SetActive(
      std::ranges::any_of(boolVariables, [](const Ref<BoolVariable>& flag) { return flag && flag->Value(); }));
}

}  // namespace shell

namespace shell {

void UIObjectRotator::OnEnable() {
  if (targetTransform) targetTransform->SetLocalAngles(defaultRotation);
}

void UIObjectRotator::OnDrag(const UiPointer& pointer) {
  if (!_isRotating || !targetTransform) return;
  // Both drag directions feed one turn about y: at sensitivity 0.4 a delta of (10, 5) gives -6,
  // and (10, -10) cancels to 0. The x and z parts stay 0.
  _rotation.y = sensitivity * -(pointer.delta.x + pointer.delta.y);
  targetTransform->Rotate(_rotation);
}

}  // namespace shell
