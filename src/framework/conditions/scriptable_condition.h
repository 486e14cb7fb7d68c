#pragma once

// Scriptable conditions: assets that each answer one yes-or-no question, and combine into larger ones. A condition
// listener asks its condition when enabled and then every frame once its cooldown has passed in scaled time, and runs
// its reactions for the answer. An empty reference throws when the condition is asked.

#include "framework/variables/variable.h"

namespace framework {

class ScriptableCondition : public Asset {
 public:
  [[nodiscard]] virtual bool Get() = 0;
};

/// Stops at the first false; true for none.
class AndCondition final : public ScriptableCondition {
 public:
  static void Describe(Schema<AndCondition>& s) { s.Field("conditions", &AndCondition::conditions); }
  bool Get() override {
    return std::ranges::all_of(conditions, [](const Ref<ScriptableCondition>& c) { return c->Get(); });
  }

  std::vector<Ref<ScriptableCondition>> conditions;
};

/// Stops at the first true; false for none.
class OrCondition final : public ScriptableCondition {
 public:
  static void Describe(Schema<OrCondition>& s) { s.Field("conditions", &OrCondition::conditions); }
  bool Get() override {
    return std::ranges::any_of(conditions, [](const Ref<ScriptableCondition>& c) { return c->Get(); });
  }

  std::vector<Ref<ScriptableCondition>> conditions;
};

/// True until the player has reviewed the game.
class CanReviewCondition final : public ScriptableCondition {
 public:
  static void Describe(Schema<CanReviewCondition>& s) { s.Required("isReviewed", &CanReviewCondition::isReviewed); }
  bool Get() override { return !isReviewed->Value(); }

  Ref<BoolVariable> isReviewed;
};

/// Always false: no platform here adds home-screen shortcuts. The flag is not read.
class CanAddShortcutCondition final : public ScriptableCondition {
 public:
  static void Describe(Schema<CanAddShortcutCondition>& s) {
    s.Field("isShortcutAdded", &CanAddShortcutCondition::isShortcutAdded);
  }
  bool Get() override { return false; }

  Ref<BoolVariable> isShortcutAdded;
};

/// Runs reactions for its condition's answer when enabled, and every frame once `refreshCooldown` seconds have passed.
/// With `disableIfFalse`, a false answer deactivates the object after its reactions.
class ConditionListener final : public Component {
 public:
  static void Describe(Schema<ConditionListener>& s) {
    s.Field("OnConditionTrue", &ConditionListener::OnConditionTrue);
    s.Field("OnConditionFalse", &ConditionListener::OnConditionFalse);
    s.Required("condition", &ConditionListener::condition);
    s.Field("refreshCooldown", &ConditionListener::refreshCooldown);
    s.Field("disableIfFalse", &ConditionListener::disableIfFalse);
    s.Method("CheckCondition", &ConditionListener::CheckCondition);
  }

  void CheckCondition() {
    if (condition->Get()) {
      OnConditionTrue.Invoke();
      return;
    }
    OnConditionFalse.Invoke();
    if (disableIfFalse) Self().SetActive(false);
  }

  Reactions<> OnConditionTrue;
  Reactions<> OnConditionFalse;
  Ref<ScriptableCondition> condition;
  float refreshCooldown = 0;  // seconds
  bool disableIfFalse = false;

 private:
  void OnEnable() override { CheckCondition(); }
  // The count is never set back: past the cooldown, every frame checks.
  void OnUpdate() override {
    _timer += Time::Delta();
    if (_timer >= refreshCooldown) CheckCondition();
  }

  float _timer = 0;  // seconds
};

}  // namespace framework
