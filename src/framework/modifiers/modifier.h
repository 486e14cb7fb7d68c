#pragma once

// Value modifiers: a counter recomputes a setting from a start value through its modifiers, all adds first, then
// subtracts, multiplies and divides, each kind in the order added. A percent takes a hundredth of the value being
// modified, times the parameter; in whole numbers that hundredth is cut toward zero and the arithmetic wraps.

#include "framework/layer.h"

namespace framework {

enum class ModifierCalculationType { Add, Subtract, Multiply, Divide };
enum class ModifierValueType { Value, Percent };

class ModifiersCalculation {
  template <class T>
  static auto WrappingOf() {
    if constexpr (std::is_integral_v<T>) {
      return std::type_identity<std::make_unsigned_t<T>>();
    } else {
      return std::type_identity<T>();
    }
  }

 public:
  /// -1 for a division by a parameter that is not above 0, and for a kind or type outside the enumerations.
  template <class T>
  static T GetResult(T v, T p, ModifierCalculationType calculation, ModifierValueType type) {
    using Wrapping = typename decltype(WrappingOf<T>())::type;
    const auto wrap = [](auto x) { return static_cast<T>(static_cast<Wrapping>(x)); };
    const auto add = [&](T a, T b) { return wrap(static_cast<Wrapping>(a) + static_cast<Wrapping>(b)); };
    const auto subtract = [&](T a, T b) { return wrap(static_cast<Wrapping>(a) - static_cast<Wrapping>(b)); };
    const auto multiply = [&](T a, T b) { return wrap(static_cast<Wrapping>(a) * static_cast<Wrapping>(b)); };
    const auto divide = [](T a, T b) -> T {
      if (b == 0) return 0;
      if constexpr (std::is_integral_v<T>) {
        if (b == -1) return static_cast<T>(0 - static_cast<std::make_unsigned_t<T>>(a));
      }
      return a / b;
    };
    if (type != ModifierValueType::Value && type != ModifierValueType::Percent) return -1;
    const bool percent = type == ModifierValueType::Percent;
    const T q = v / 100;
    switch (calculation) {
      case ModifierCalculationType::Add:
        return percent ? add(v, multiply(q, p)) : add(v, p);
      case ModifierCalculationType::Subtract:
        return percent ? subtract(v, multiply(q, p)) : subtract(v, p);
      case ModifierCalculationType::Multiply:
        return percent ? multiply(multiply(v, q), p) : multiply(v, p);
      case ModifierCalculationType::Divide:
        if (!(p > 0)) return -1;
        return percent ? divide(v, multiply(q, p)) : divide(v, p);
    }
    return -1;
  }
};

/// A modifier; its GUID is its identity.
template <class T>
class IModifier {
 public:
  virtual ~IModifier() = default;
  [[nodiscard]] virtual Guid ModifierGuid() const = 0;
  [[nodiscard]] virtual ModifierCalculationType GetCalculationType() const = 0;
  [[nodiscard]] virtual ModifierValueType GetModifierType() const = 0;
  [[nodiscard]] virtual T GetValue() const = 0;
  virtual void Modify(T& value) const {
    value = ModifiersCalculation::GetResult(value, GetValue(), GetCalculationType(), GetModifierType());
  }
};

/// A modifier made by code.
struct DefaultLongModifier final : IModifier<int64_t> {
  int64_t value = 0;
  ModifierCalculationType calculationType = ModifierCalculationType::Add;
  ModifierValueType modifierType = ModifierValueType::Value;
  Guid guid;
  int ModifierID = 0;

  [[nodiscard]] Guid ModifierGuid() const override { return guid; }
  [[nodiscard]] ModifierCalculationType GetCalculationType() const override { return calculationType; }
  [[nodiscard]] ModifierValueType GetModifierType() const override { return modifierType; }
  [[nodiscard]] int64_t GetValue() const override { return value; }
};

/// The modifiers of one setting, by kind. The caller keeps each modifier alive while it is listed.
template <class T>
class ModifierLists {
 public:
  void AddModifier(const IModifier<T>& modifier) {
    ListOf(modifier).push_back(&modifier);
    isDirty = true;
  }
  /// Removes every entry with that GUID, or only the first when `unique`.
  void RemoveModifier(const IModifier<T>& modifier, bool unique) {
    const auto kind = static_cast<int>(modifier.GetCalculationType());
    const auto& list = ListOf(modifier);
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i]->ModifierGuid() != modifier.ModifierGuid()) continue;
      removedModifiers.push_back({kind, static_cast<int>(i)});
      if (unique) break;
    }
    CleanUpRemovedModifiers();
    isDirty = true;
  }
  /// Takes out the queued entries, the last first so that the earlier indices still hold.
  void CleanUpRemovedModifiers() {
    for (auto it = removedModifiers.rbegin(); it != removedModifiers.rend(); ++it) {
      auto& list = modifiers[static_cast<size_t>(it->TypeOfModifier)];
      list.erase(list.begin() + it->Index);
    }
    removedModifiers.clear();
  }
  [[nodiscard]] T GetCalculatedValue(T startValue) const {
    for (const auto& list : modifiers) {
      for (const IModifier<T>* modifier : list) modifier->Modify(startValue);
    }
    return startValue;
  }

  bool isDirty = false;

 private:
  std::vector<const IModifier<T>*>& ListOf(const IModifier<T>& modifier) {
    const auto kind = static_cast<size_t>(modifier.GetCalculationType());
    if (kind >= modifiers.size()) throw std::out_of_range(fmt::format("no modifier kind {}", kind));
    return modifiers[kind];
  }

  /// An entry that a removal takes out: its kind and its index in that kind's list.
  struct CleanModifier {
    int TypeOfModifier;
    int Index;
  };

  std::array<std::vector<const IModifier<T>*>, 4> modifiers;
  /// In list order.
  std::vector<CleanModifier> removedModifiers;
};

}  // namespace framework
