#pragma once

// Modifiable counters: a setting held in a variable that modifiers change. After a modifier is added or removed, the
// next read recomputes the value from the variable's authored default, never from its current value, so modifiers
// never compound, and writes it into the variable through its normal write; otherwise a read costs one read of the
// variable. Modifier assets carry their GUID as text; one left empty gets a fresh GUID written back at its first use.
// Modifier actions change a counter and recompute at once.

#include "framework/actions/scriptable_action.h"
#include "framework/modifiers/modifier.h"

namespace framework {

/// A modifier authored as an asset.
template <class T>
class BaseModifierContainer : public Asset, public IModifier<T> {
 public:
  static void Describe(Schema<BaseModifierContainer>& s) {
    s.Field("value", &BaseModifierContainer::value);
    s.Field("calculationType", &BaseModifierContainer::calculationType);
    s.Field("modifierType", &BaseModifierContainer::modifierType);
    s.Field("guid", &BaseModifierContainer::guid);
    s.Field("ModifierID", &BaseModifierContainer::ModifierID);
  }

  /// Throws when `guid` is not a GUID's text.
  [[nodiscard]] Guid ModifierGuid() const override {
    if (!currentGuid.IsEmpty()) return currentGuid;
    if (guid.empty()) {
      currentGuid = Guid::New();
      guid = currentGuid.ToString();
    } else if (const std::optional<Guid> parsed = Guid::Parse(guid)) {
      currentGuid = *parsed;
    } else {
      throw std::invalid_argument(fmt::format("{}: '{}' is not a GUID", Name(), guid));
    }
    return currentGuid;
  }
  [[nodiscard]] ModifierCalculationType GetCalculationType() const override { return calculationType; }
  [[nodiscard]] ModifierValueType GetModifierType() const override { return modifierType; }
  [[nodiscard]] T GetValue() const override { return value; }

  T value{};
  ModifierCalculationType calculationType = ModifierCalculationType::Add;
  ModifierValueType modifierType = ModifierValueType::Value;
  mutable std::string guid;
  int ModifierID = 0;

 protected:
  void OnLoaded(Checks& checks) override {
    checks.Expect(guid.empty() || Guid::Parse(guid).has_value(), "guid",
                  "expected a GUID such as " + Guid().ToString());
  }
  void OnEnable() override { currentGuid = {}; }

 private:
  mutable Guid currentGuid;
};

class FloatModifierContainer final : public BaseModifierContainer<float> {};
class LongModifierContainer final : public BaseModifierContainer<int64_t> {};

/// A setting and its modifiers, which start empty at every launch.
template <class T, class Variable>
class BaseModifiableCounter : public Asset {
 public:
  static void Describe(Schema<BaseModifiableCounter>& s) {
    s.Required("baseValueVariable", &BaseModifiableCounter::baseValueVariable);
  }

  /// The caller keeps a modifier made by code alive while it is added.
  void AddModifier(const IModifier<T>& modifier) { modifiers.AddModifier(modifier); }
  /// Removes every entry with the modifier's GUID, or only the first when `unique`.
  void RemoveModifier(const IModifier<T>& modifier, bool unique) { modifiers.RemoveModifier(modifier, unique); }
  [[nodiscard]] T GetCalculatedValue(T startValue) const { return modifiers.GetCalculatedValue(startValue); }
  /// Recomputes first when a modifier changed since the last time.
  virtual T GetCalculatedValue() { return Recompute(*baseValueVariable); }

  Ref<Variable> baseValueVariable;

 protected:
  template <class Held>
  T Recompute(Held& variable) {
    if (modifiers.isDirty) {
      modifiers.isDirty = false;
      variable.SetValue(GetCalculatedValue(variable.DefaultValue()));
    }
    return variable.Value();
  }

  void OnEnable() override { modifiers = {}; }

 private:
  ModifierLists<T> modifiers;
};

class FloatModifiableCounter final : public BaseModifiableCounter<float, FloatVariable> {};
class DoubleModifiableCounter final : public BaseModifiableCounter<double, DoubleVariable> {};

/// Works on its protected variable instead when `useObscuredValue` is set.
class LongModifiableCounter final : public BaseModifiableCounter<int64_t, LongVariable> {
 public:
  static void Describe(Schema<LongModifiableCounter>& s) {
    s.Inherit<BaseModifiableCounter<int64_t, LongVariable>>();
    s.Field("obscuredBaseValueVariable", &LongModifiableCounter::obscuredBaseValueVariable);
    s.Field("useObscuredValue", &LongModifiableCounter::useObscuredValue);
  }

  int64_t GetCalculatedValue() override {
    return useObscuredValue ? Recompute(*obscuredBaseValueVariable) : Recompute(*baseValueVariable);
  }

  Ref<ObscuredLongVariable> obscuredBaseValueVariable;
  bool useObscuredValue = false;
};

/// Adds the modifier asset to a counter, or takes every entry of it out, and recomputes.
template <class T, class Counter>
class SetModifierAction : public GenericScriptableAction<Ref<BaseModifierContainer<T>>> {
 public:
  static void Describe(Schema<SetModifierAction>& s) {
    s.template Inherit<GenericScriptableAction<Ref<BaseModifierContainer<T>>>>();
    s.Field("add", &SetModifierAction::add);
    s.Required("targetModifiable", &SetModifierAction::targetModifiable);
  }
  void Invoke() override {
    const BaseModifierContainer<T>& modifier = *this->value;
    if (add) {
      targetModifiable->AddModifier(modifier);
    } else {
      targetModifiable->RemoveModifier(modifier, false);
    }
    targetModifiable->GetCalculatedValue();
  }

  bool add = false;
  Ref<Counter> targetModifiable;
};

class SetFloatModifierAction final : public SetModifierAction<float, FloatModifiableCounter> {};
class SetLongModifierAction final : public SetModifierAction<int64_t, LongModifiableCounter> {};

/// Takes every entry of the modifier asset out of a counter, and recomputes.
class RemoveLongModifierAction final : public GenericScriptableAction<Ref<BaseModifierContainer<int64_t>>> {
 public:
  static void Describe(Schema<RemoveLongModifierAction>& s) {
    s.Inherit<GenericScriptableAction<Ref<BaseModifierContainer<int64_t>>>>();
    s.Required("targetModifiable", &RemoveLongModifierAction::targetModifiable);
  }
  void Invoke() override {
    targetModifiable->RemoveModifier(*value, false);
    targetModifiable->GetCalculatedValue();
  }

  Ref<LongModifiableCounter> targetModifiable;
};

}  // namespace framework
