#pragma once

// The field table. A component, asset or plain record lists its fields and callable methods once, in a static
// `Describe(Schema<T>&)`; that table serves loading, validation, reaction lists and the authoring tool. A class with
// nothing to add leaves Describe out and gets its base's. Authoring commands (`author run`) are methods without
// parameters that the table also names as commands: `s.Command("Generate", &Grove::Generate);`.

#include "engine/content/node.h"
#include "engine/core/object.h"

namespace engine {

class Loader;
class Checks;

/// How a T is read from content: `static void Read(T&, const Node&, Loader&)`, and optionally
/// `static Node Write(const T&)`. codec.h has the common ones; specialise it for a value with a spelling of its own.
template <class T>
struct Codec;

/// A Codec with its type erased.
struct ValueType {
  void (*read)(void* value, const Node& node, Loader& loader);
  Node (*write)(const void* value);
  /// For a reference, kEmpty when it holds nothing; for a list of references, the index of the first empty one;
  /// otherwise kFilled.
  ptrdiff_t (*emptyAt)(const void* value);

  static constexpr ptrdiff_t kFilled = -2, kEmpty = -1;
};

namespace detail {

template <class T>
struct EmptyCheck {
  static ptrdiff_t At(const void*) { return ValueType::kFilled; }
};
template <class T>
struct EmptyCheck<Ref<T>> {
  static ptrdiff_t At(const void* value) {
    return *static_cast<const Ref<T>*>(value) ? ValueType::kFilled : ValueType::kEmpty;
  }
};
template <class T>
struct EmptyCheck<std::vector<Ref<T>>> {
  static ptrdiff_t At(const void* value) {
    const auto& list = *static_cast<const std::vector<Ref<T>>*>(value);
    const auto empty = std::ranges::find_if(list, [](const Ref<T>& item) { return !item; });
    return empty == list.end() ? ValueType::kFilled : empty - list.begin();
  }
};

}  // namespace detail

template <class T>
inline constexpr ValueType kValueType{
    [](void* value, const Node& node, Loader& loader) { Codec<T>::Read(*static_cast<T*>(value), node, loader); },
    []([[maybe_unused]] const void* value) {
      if constexpr (requires(const T& typed) { Codec<T>::Write(typed); }) {
        return Codec<T>::Write(*static_cast<const T*>(value));
      } else {
        return Node();
      }
    },
    &detail::EmptyCheck<T>::At};

struct FieldInfo {
  enum class Need { Optional, Required, Sibling };

  std::string_view name;
  Need need;
  ptrdiff_t offset;
  const ValueType* type;
};

struct MethodInfo {
  std::string_view name;
  std::vector<std::type_index> parameters;
  /// `arguments` holds the address of a value for each parameter.
  std::function<void(void* self, const void* const* arguments)> call;
  /// Reads a fixed argument; null unless the method has one parameter of a type that content can spell.
  std::shared_ptr<void> (*readArgument)(const Node& node, Loader& loader) = nullptr;
};

/// A method of one particular object.
struct BoundMethod {
  Ref<Object> object;
  void* self = nullptr;
  const MethodInfo* method = nullptr;

  explicit operator bool() const { return method != nullptr; }
  void Call(const void* const* arguments = nullptr) const {
    if (object) method->call(self, arguments);
  }
};

struct TypeInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  /// The names of the methods that are authoring commands.
  std::vector<std::string_view> commands;
  const TypeInfo* base = nullptr;
  void* (*toBase)(void* self) = nullptr;

  /// Visits the fields of the value at `self`, its bases' first.
  void ForEachField(void* self, const std::function<void(const FieldInfo&, void* value)>& visit) const;
  /// `object` must be of exactly this type. The result is empty when there is no such method.
  BoundMethod FindMethod(Object& object, std::string_view methodName) const;
  /// As FindMethod, for a method that this type or a base names as a command.
  BoundMethod FindCommand(Object& object, std::string_view commandName) const;
  /// Every command of this type and its bases, the bases' first.
  [[nodiscard]] std::vector<std::string_view> Commands() const;
  /// The fields of the value at `self`, as content.
  [[nodiscard]] Node Write(const void* self) const;
};

template <class T>
const TypeInfo& TypeOf();

template <class T>
class Schema {
 public:
  explicit Schema(TypeInfo& type) : type(type) {}

  /// Takes over the fields and methods of a base class.
  template <class Base>
  void Inherit() {
    type.base = &TypeOf<Base>();
    type.toBase = [](void* self) -> void* { return static_cast<Base*>(static_cast<T*>(self)); };
  }
  /// A field that content may leave at its default.
  template <class Value, class Class>
  void Field(std::string_view name, Value Class::* member) {
    AddField<Value>(name, FieldInfo::Need::Optional, member);
  }
  template <class Value, class Class>
  void Required(std::string_view name, Value Class::* member) {
    AddField<Value>(name, FieldInfo::Need::Required, member);
  }
  /// A required reference which, when content leaves it out, is found on the component's own object.
  template <class Value, class Class>
  void Sibling(std::string_view name, Ref<Value> Class::* member) {
    AddField<Ref<Value>>(name, FieldInfo::Need::Sibling, member);
  }
  /// A method that reaction lists, animation events, playtests and the authoring tool can call by name.
  template <class Result, class Class, class... Parameters>
  void Method(std::string_view name, Result (Class::*method)(Parameters...)) {
    AddMethod<std::remove_cvref_t<Parameters>...>(name, method, std::index_sequence_for<Parameters...>());
  }
  template <class Result, class Class, class... Parameters>
  void Method(std::string_view name, Result (Class::*method)(Parameters...) const) {
    AddMethod<std::remove_cvref_t<Parameters>...>(name, method, std::index_sequence_for<Parameters...>());
  }
  /// A method that `author run` can call on an object or asset; it runs in the editor's stead, never in the game.
  template <class Result, class Class>
  void Command(std::string_view name, Result (Class::*method)()) {
    Method(name, method);
    type.commands.push_back(name);
  }

 private:
  template <class Value>
  void AddField(std::string_view name, FieldInfo::Need need, Value T::* member) {
    // A pointer to a data member is that member's offset, on every ABI that we build for.
    type.fields.push_back({name, need, __builtin_bit_cast(ptrdiff_t, member), &kValueType<Value>});
  }

  template <class... Values, class Pointer, size_t... Index>
  void AddMethod(std::string_view name, Pointer method, std::index_sequence<Index...>) {
    MethodInfo& info = type.methods.emplace_back();
    info.name = name;
    info.parameters = {typeid(Values)...};
    info.call = [method](void* self, [[maybe_unused]] const void* const* arguments) {
      (void)(static_cast<T*>(self)->*method)(*static_cast<Values*>(const_cast<void*>(arguments[Index]))...);
    };
    if constexpr (sizeof...(Values) == 1 && (requires { &Codec<Values>::Read; } && ...)) {
      info.readArgument = &ReadArgument<Values...>;
    }
  }

  template <class Value>
  static std::shared_ptr<void> ReadArgument(const Node& node, Loader& loader) {
    auto value = std::make_shared<Value>();
    Codec<Value>::Read(*value, node, loader);
    return value;
  }

  TypeInfo& type;
};

namespace detail {

template <class T>
T* DescribedClass(void (*)(Schema<T>&));

template <class T>
TypeInfo Describe() {
  TypeInfo type{TypeName(typeid(T))};
  if constexpr (requires { &T::Describe; }) {
    using Described = std::remove_pointer_t<decltype(DescribedClass(&T::Describe))>;
    Schema<T> schema(type);
    if constexpr (std::same_as<Described, T>) {
      T::Describe(schema);
    } else {
      schema.template Inherit<Described>();
    }
  }
  return type;
}

}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo type = detail::Describe<T>();
  return type;
}

/// The components and assets that content can name. Each folder adds its own: `types.Add<Door, Portal>();`. A
/// folder may also add a rule of its own over a component type that another folder lists, which every such component
/// of content must keep: `types.AddRule<AudioSource>(&FollowsAVolume);`.
class TypeList {
 public:
  using Rule = std::function<void(Object& component, Checks& checks)>;
  struct Entry {
    const TypeInfo* type;
    std::unique_ptr<Object> (*create)();
    /// Run where a component of the type is loaded, after its own OnLoaded, and reporting through its checks.
    std::vector<Rule> rules;
  };

  template <class... T>
  void Add() {
    (Insert(typeid(T), {&TypeOf<T>(), [] { return std::unique_ptr<Object>(new T); }}), ...);
  }
  /// T must be listed already.
  template <class T>
  void AddRule(void (*rule)(T& component, Checks& checks)) {
    RulesOf(TypeOf<T>().name).push_back([rule](Object& component, Checks& checks) {
      rule(dynamic_cast<T&>(component), checks);
    });
  }

  [[nodiscard]] const Entry* Find(std::string_view name) const;
  /// The table of an object's exact class, or null when that class is not listed.
  [[nodiscard]] const TypeInfo* TypeFor(const Object& object) const;

 private:
  void Insert(std::type_index id, Entry entry);
  std::vector<Rule>& RulesOf(std::string_view name);

  std::unordered_map<std::string_view, Entry> byName;
  std::unordered_map<std::type_index, const TypeInfo*> byClass;
};

}  // namespace engine
