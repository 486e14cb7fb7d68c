#pragma once

// Scriptable variables: named assets that hold one value and a default, shared by everything that refers to them. A
// variable loads on its first read or write after the launch enables it, and raises OnValueChanged after every real
// change and after every load. A saving variable keeps its value in the save document under its own name from its
// first load on; the document reaches the store only when it is saved. Reference holders are never saved.

#include "framework/save/save_system.h"

namespace framework {

namespace detail {

template <class T>
bool SameValue(const T& a, const T& b) {
  if constexpr (requires { a.Get(); }) {
    return a.Get() == b.Get();
  } else {
    return a == b;
  }
}

/// The text with which a playtest reads a value.
std::string ValueText(bool value);
std::string ValueText(int value);
std::string ValueText(int64_t value);
std::string ValueText(float value);
std::string ValueText(double value);
std::string ValueText(const std::string& value);
std::string ValueText(DateTime value);
std::string ValueText(const Object* target);

}  // namespace detail

template <class T>
class ScriptableVariable : public Asset {
 public:
  static void Describe(Schema<ScriptableVariable>& s) {
    s.Field("_defaultValue", &ScriptableVariable::_defaultValue);
    s.Field("saving", &ScriptableVariable::saving);
    s.Method("SetValue", &ScriptableVariable::SetValue);
    s.Method("ReadValue", &ScriptableVariable::ReadValue);
    s.Command("ResetValue", &ScriptableVariable::ResetValue);
  }

  const T& Value() {
    EnsureLoaded();
    return _value;
  }
  /// Loads first when needed; an equal value changes nothing.
  void SetValue(const T& value) {
    EnsureLoaded();
    if (detail::SameValue(value, _value)) return;
    _value = value;
    OnValueChanged.Invoke();
  }
  [[nodiscard]] const T& DefaultValue() const { return _defaultValue; }

  /// Back to the default, in the variable and in the document, and loads again.
  void ResetValue() {
    SetValue(_defaultValue);
    SaveValue();
    Load();
  }
  /// Takes the stored value, or the default, and raises OnValueChanged either way.
  void Load() {
    if (saving) {
      // Once only, though a reset loads again.
      OnValueChanged.RemoveListener(this, &ScriptableVariable::SaveValue);
      OnValueChanged.AddListener(this, &ScriptableVariable::SaveValue);
      T stored{};
      _value = TryLoadFromSaveSystem(stored) ? std::move(stored) : _defaultValue;
    } else {
      _value = _defaultValue;
    }
    OnValueChanged.Invoke();
  }
  void ReadValue(std::string& text) {
    if constexpr (requires { Value().Get(); }) {
      text = detail::ValueText(Value().Get());
    } else {
      text = detail::ValueText(Value());
    }
  }

  Event<> OnValueChanged;

 protected:
  virtual void SaveValue() = 0;
  virtual bool TryLoadFromSaveSystem(T& value) = 0;

  void OnEnable() override { isLoaded = false; }

  T _defaultValue{};
  T _value{};
  bool isLoaded = false;
  bool saving = false;

 private:
  void EnsureLoaded() {
    if (isLoaded) return;
    isLoaded = true;
    Load();
  }
};

/// A variable kept in the save document's map for its type, through the two store operations given.
template <class T, auto Set, auto TryGet>
class SavedVariable : public ScriptableVariable<T> {
 protected:
  void SaveValue() override {
    if constexpr (std::is_same_v<T, bool>) {
      (SaveSystem::Instance().*Set)(this->Name(), this->Value(), false);
    } else {
      (SaveSystem::Instance().*Set)(this->Name(), this->Value());
    }
  }
  bool TryLoadFromSaveSystem(T& value) override { return (SaveSystem::Instance().*TryGet)(this->Name(), value); }
};

/// A reference passed between components: never saved, and back at its authored reference at each load.
template <class T>
class ReferenceVariable : public ScriptableVariable<Ref<T>> {
 protected:
  void SaveValue() override {}
  bool TryLoadFromSaveSystem(Ref<T>& value) override {
    value = nullptr;
    return false;
  }
};

class BoolVariable : public SavedVariable<bool, &SaveSystem::SetBool, &SaveSystem::TryGetBool> {};
class IntVariable : public SavedVariable<int, &SaveSystem::SetInt, &SaveSystem::TryGetInt> {};
class LongVariable : public SavedVariable<int64_t, &SaveSystem::SetLong, &SaveSystem::TryGetLong> {};
class FloatVariable : public SavedVariable<float, &SaveSystem::SetFloat, &SaveSystem::TryGetFloat> {};
class DoubleVariable : public SavedVariable<double, &SaveSystem::SetDouble, &SaveSystem::TryGetDouble> {};
class StringVariable : public SavedVariable<std::string, &SaveSystem::SetString, &SaveSystem::TryGetString> {};
/// The player inventory's save text.
class InventorySaveStringVariable : public StringVariable {};
class DateTimeVariable : public SavedVariable<DateTime, &SaveSystem::SetDateTime, &SaveSystem::TryGetDateTime> {};
class ObscuredBoolVariable : public SavedVariable<bool, &SaveSystem::SetObscuredBool, &SaveSystem::TryGetObscuredBool> {
};
class ObscuredIntVariable : public SavedVariable<int, &SaveSystem::SetObscuredInt, &SaveSystem::TryGetObscuredInt> {};
class ObscuredLongVariable
    : public SavedVariable<int64_t, &SaveSystem::SetObscuredLong, &SaveSystem::TryGetObscuredLong> {};
class ObscuredDoubleVariable
    : public SavedVariable<double, &SaveSystem::SetObscuredDouble, &SaveSystem::TryGetObscuredDouble> {};

/// A scene object's transform, as the player publishes it.
class TransformVariable : public ReferenceVariable<SceneObject> {};
/// Only holds a flag variable; it inverts nothing.
class InvertedBoolVariable : public ReferenceVariable<BoolVariable> {};

/// The registry of every variable, kept by the authoring tools; nothing uses it while the game runs.
class GlobalVariablesData : public Asset {
 public:
  static void Describe(Schema<GlobalVariablesData>& s) { s.Field("list", &GlobalVariablesData::list); }

  void AddVariable(Asset* variable) {
    if (std::ranges::find_if(list, [&](const Ref<Asset>& entry) { return entry.Get() == variable; }) == list.end()) {
      list.emplace_back(variable);
    }
  }
  void RemoveVariable(Asset* variable) {
    const auto found = std::ranges::find_if(list, [&](const Ref<Asset>& entry) { return entry.Get() == variable; });
    if (found != list.end()) list.erase(found);
  }

  std::vector<Ref<Asset>> list;
};

}  // namespace framework
