#pragma once

// Scriptable actions: assets that each perform one configured operation when invoked, so that content composes effects
// and hands lists of them to whatever grants or triggers something. An action keeps no state between calls. A variable
// action reads its target once and writes it once through the variable's own write. An empty reference throws when
// the action runs, so the entries of a list after a failing one do not run.

#include "framework/channels/event_channel.h"
#include "framework/currencies/currency_definition.h"
#include "framework/identifiers/identifier.h"
#include "framework/variables/variable.h"

namespace framework {

class ScriptableAction : public Asset {
 public:
  static void Describe(Schema<ScriptableAction>& s) { s.Method("Invoke", &ScriptableAction::Invoke); }

  virtual void Invoke() = 0;
};

/// Invokes each action in order.
void InvokeAll(const std::vector<Ref<ScriptableAction>>& actions);

class VoidScriptableAction : public ScriptableAction {};

/// An action with one configured value.
template <class T>
class GenericScriptableAction : public ScriptableAction {
 public:
  static void Describe(Schema<GenericScriptableAction>& s) {
    s.template Inherit<ScriptableAction>();
    s.Field("value", &GenericScriptableAction::value);
  }

  T value{};
};

class BoolScriptableAction : public GenericScriptableAction<bool> {};
class IntScriptableAction : public GenericScriptableAction<int> {};
class LongScriptableAction : public GenericScriptableAction<int64_t> {};
class FloatScriptableAction : public GenericScriptableAction<float> {};
class DoubleScriptableAction : public GenericScriptableAction<double> {};
class StringScriptableAction : public GenericScriptableAction<std::string> {};
class SceneObjectScriptableAction : public GenericScriptableAction<Ref<SceneObject>> {};

/// Content must form no cycle of composites.
class CompositeAction final : public ScriptableAction {
 public:
  static void Describe(Schema<CompositeAction>& s) {
    s.Inherit<ScriptableAction>();
    s.Field("actions", &CompositeAction::actions);
  }
  void Invoke() override { InvokeAll(actions); }

  std::vector<Ref<ScriptableAction>> actions;
};

/// Adds gems, and reports them as a "GEMS" source whatever the definition, with the action's name as the item.
class AddCurrencyScriptableAction final : public IntScriptableAction {
 public:
  static void Describe(Schema<AddCurrencyScriptableAction>& s) {
    s.Inherit<IntScriptableAction>();
    s.Required("definition", &AddCurrencyScriptableAction::definition);
  }
  void Invoke() override;

  Ref<CurrencyDefinition> definition;
};

/// Adds gold; reports nothing.
class AddLongCurrencyScriptableAction final : public IntScriptableAction {
 public:
  static void Describe(Schema<AddLongCurrencyScriptableAction>& s) {
    s.Inherit<IntScriptableAction>();
    s.Required("definition", &AddLongCurrencyScriptableAction::definition);
  }
  void Invoke() override {
    auto& amount = *definition->playerAmount;
    amount.SetValue(static_cast<int64_t>(static_cast<uint64_t>(amount.Value()) + static_cast<uint64_t>(value)));
  }

  Ref<LongCurrencyDefinition> definition;
};

/// Invoking does nothing; a platform that reports adding a home-screen shortcut calls OnAddShortcut.
class ShortcutAction final : public VoidScriptableAction {
 public:
  static void Describe(Schema<ShortcutAction>& s);
  void Invoke() override {}
  void OnAddShortcut(bool result);

  Ref<VoidEventChannel> onSuccessEvent;
  Ref<VoidEventChannel> onFailEvent;
  std::vector<Ref<ScriptableAction>> onSuccessActions;
};

/// Raises a channel with an identifier's id.
class IntEventInvokeAction final : public ScriptableAction {
 public:
  static void Describe(Schema<IntEventInvokeAction>& s);
  void Invoke() override;

  Ref<IntEventChannel> eventChannel;
  Ref<IdentifierContainer> value;
};

/// Shows or hides a HUD group.
class UIGroupAction final : public ScriptableAction {
 public:
  static void Describe(Schema<UIGroupAction>& s);
  void Invoke() override;

  Ref<UiGroupIdentifier> groupIdentifier;
  bool show = false;
  Ref<UIGroupEventChannel> eventChannel;
};

/// Writes the save document to the store.
class SaveAction final : public ScriptableAction {
 public:
  void Invoke() override { SaveSystem::Instance().Save(); }
};

/// Replaces the save document by an empty one and writes it at once. Loaded variables keep their values in memory.
class ResetSaveAction final : public ScriptableAction {
 public:
  void Invoke() override { SaveSystem::Instance().Reset(); }
};

class SetBoolVariableValue final : public BoolScriptableAction {
 public:
  static void Describe(Schema<SetBoolVariableValue>& s) {
    s.Inherit<BoolScriptableAction>();
    s.Required("variable", &SetBoolVariableValue::variable);
  }
  void Invoke() override { variable->SetValue(value); }

  Ref<BoolVariable> variable;
};

class ToggleBoolVariableAction final : public ScriptableAction {
 public:
  static void Describe(Schema<ToggleBoolVariableAction>& s) {
    s.Inherit<ScriptableAction>();
    s.Required("variable", &ToggleBoolVariableAction::variable);
  }
  void Invoke() override { variable->SetValue(!variable->Value()); }

  Ref<BoolVariable> variable;
};

namespace detail {

/// Whole-number arithmetic wraps; a division by 0 gives 0.
template <class T>
T Multiplied(T target, T by) {
  if constexpr (std::is_integral_v<T>) {
    return static_cast<T>(static_cast<std::make_unsigned_t<T>>(target) * static_cast<std::make_unsigned_t<T>>(by));
  } else {
    return target * by;
  }
}
template <class T>
T Divided(T target, T by) {
  if constexpr (std::is_integral_v<T>) {
    if (by == 0) return 0;
    if (by == -1) return static_cast<T>(0 - static_cast<std::make_unsigned_t<T>>(target));
  }
  return target / by;
}

}  // namespace detail

/// Multiplies or divides a number variable by the configured value.
template <class Base, class Variable, bool Multiply>
class ScaleVariableAction : public Base {
 public:
  static void Describe(Schema<ScaleVariableAction>& s) {
    s.template Inherit<Base>();
    s.Required("targetVariable", &ScaleVariableAction::targetVariable);
  }
  void Invoke() override {
    Variable& target = *targetVariable;
    target.SetValue(Multiply ? detail::Multiplied(target.Value(), this->value)
                             : detail::Divided(target.Value(), this->value));
  }

  Ref<Variable> targetVariable;
};

class MultiplyFloatVariable final : public ScaleVariableAction<FloatScriptableAction, FloatVariable, true> {};
/// Divides by the configured value, not by 2.
class HalveFloatVariable final : public ScaleVariableAction<FloatScriptableAction, FloatVariable, false> {};
class MultiplyDoubleVariable final : public ScaleVariableAction<DoubleScriptableAction, DoubleVariable, true> {};
class MultiplyLongVariable final : public ScaleVariableAction<LongScriptableAction, LongVariable, true> {};
class HalveLongVariable final : public ScaleVariableAction<LongScriptableAction, LongVariable, false> {};
class MultiplyObscuredLongVariable final
    : public ScaleVariableAction<GenericScriptableAction<int64_t>, ObscuredLongVariable, true> {};
class HalveObscuredLongVariable final
    : public ScaleVariableAction<GenericScriptableAction<int64_t>, ObscuredLongVariable, false> {};
class MultiplyObscuredDoubleVariable final
    : public ScaleVariableAction<GenericScriptableAction<double>, ObscuredDoubleVariable, true> {};

/// Opens the configured address in the browser.
class OpenURLAction final : public StringScriptableAction {
 public:
  void Invoke() override;
};

/// Activates the configured object.
class UIShowSceneObject final : public SceneObjectScriptableAction {
 public:
  void Invoke() override { value->SetActive(true); }
};

class TurnOffSticky final : public VoidScriptableAction {
 public:
  void Invoke() override {}
};

}  // namespace framework
