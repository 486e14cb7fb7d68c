/*
 * Turns a content node into a typed value and back, with the codec chosen at compile time from the
 * field's type. Each Codec pairs a Read, which fills a value that already exists, with a Write,
 * which returns a Node. The containers hand their elements on to the element type's codec, so a
 * list of optionals of records needs no code of its own. Plain values and enumerators go to
 * functions in detail, while records and references go through the Loader, which knows the field
 * tables and the objects that can be named.
 */
#pragma once

// The value types that a field can have: flags, numbers, texts, vectors, colours, curves, scoped enumerations,
// references, records with a Describe of their own, reaction lists, and lists, optionals and ordered maps of these.

#include "engine/content/asset.h"
#include "engine/content/loader.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/core/time.h"

namespace engine {

class Component;

/// A set of object layers; content gives a list of their names.
struct LayerMask {
  // All bits are set at first, so a mask that content leaves alone contains every layer.
  uint32_t bits = ~0u;

  // The layer must be from 0 to 31, since a shift by a negative count or by the full width is
  // undefined. With bits 5 (binary 101), layer 2 gives 1 and layer 1 gives 0.
  [[nodiscard]] bool Contains(int layer) const { return ((bits >> layer) & 1u) != 0; }
};

/// A map that keeps its authored order.
template <class Key, class Value>
using OrderedMap = std::vector<std::pair<Key, Value>>;

/// An event whose first listeners are authored in content, one "target Method [argument]" a line.
template <class... Args>
class Reactions : public Event<Args...> {
  friend struct Codec<Reactions>;

  // The node the listeners were read from. A bound call cannot be turned back into text, so Write
  // returns this instead; listeners that code adds later do not show up in it.
  Node source;
};

// The match is exact, without conversions: a uint32_t field is not a plain value. A type added
// here needs both a ReadValue and a WriteValue overload below.
template <class T>
concept PlainValue =
    std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, int64_t> || std::same_as<T, float> ||
    std::same_as<T, double> || std::same_as<T, std::string> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Vec4> || std::same_as<T, Color> || std::same_as<T, Curve> || std::same_as<T, DateTime> ||
    std::same_as<T, LayerMask>;

namespace detail {

void ReadValue(bool& value, const Node& node);
void ReadValue(int& value, const Node& node);
void ReadValue(int64_t& value, const Node& node);
void ReadValue(float& value, const Node& node);
void ReadValue(double& value, const Node& node);
void ReadValue(std::string& value, const Node& node);
void ReadValue(Vec2& value, const Node& node);
void ReadValue(Vec3& value, const Node& node);
void ReadValue(Vec4& value, const Node& node);
void ReadValue(Color& value, const Node& node);
void ReadValue(Curve& value, const Node& node);
void ReadValue(DateTime& value, const Node& node);
void ReadValue(LayerMask& value, const Node& node);

Node WriteValue(bool value);
Node WriteValue(int value);
Node WriteValue(int64_t value);
Node WriteValue(float value);
Node WriteValue(double value);
Node WriteValue(const std::string& value);
Node WriteValue(Vec2 value);
Node WriteValue(Vec3 value);
Node WriteValue(Vec4 value);
Node WriteValue(Color value);
Node WriteValue(const Curve& value);
Node WriteValue(DateTime value);
Node WriteValue(LayerMask value);

size_t ReadEnumerator(const Node& node, const std::vector<std::string_view>& names);
Node WriteReference(const Object* target);

}  // namespace detail

template <PlainValue T>
struct Codec<T> {
  static void Read(T& value, const Node& node, Loader&) { detail::ReadValue(value, node); }
  static Node Write(const T& value) { return detail::WriteValue(value); }
};

template <class T>
  requires std::is_enum_v<T>
struct Codec<T> {
  static void Read(T& value, const Node& node, Loader&) {
    // The returned number becomes the enumerator's value directly, with no table in between, so
    // the order of EnumNames and the values of the enumeration have to agree.
    value = static_cast<T>(detail::ReadEnumerator(node, EnumNames<T>()));
  }
  static Node Write(T value) { return Node::Scalar(std::string(EnumName(value))); }
};

/// A plain class with a field table, authored in place.
template <class T>
concept Record = requires { &T::Describe; } && !std::derived_from<T, Asset> && !std::derived_from<T, Component> &&
                 !std::same_as<T, SceneObject>;

template <Record T>
struct Codec<T> {
  static void Read(T& value, const Node& node, Loader& loader) { loader.ReadFields(TypeOf<T>(), &value, node); }
  static Node Write(const T& value) { return TypeOf<T>().Write(&value); }
};

// The kind of T decides at compile time where the loader searches. A T that is neither an asset, a
// scene object nor a component, such as an interface, is searched for anywhere.
template <class T>
struct Codec<Ref<T>> {
  static void Read(Ref<T>& value, const Node& node, Loader& loader) {
    using enum Loader::Search;
    constexpr auto search = std::derived_from<T, Asset>       ? Assets
                            : std::same_as<T, SceneObject>    ? Objects
                            : std::derived_from<T, Component> ? Components
                                                              : Anywhere;
    // The void pointer must be made from a T*, because it is cast straight back to T* below. Made
    // from an Object*, it could be the wrong address where T is not the first base.
    const auto cast = [](Object* candidate) -> void* { return dynamic_cast<T*>(candidate); };
    value = static_cast<T*>(loader.Resolve(node, search, cast, typeid(T)));
  }
  // T need not derive from Object, so a dynamic cast finds the Object part of the target. An empty
  // reference stays null through the cast.
  static Node Write(const Ref<T>& value) { return detail::WriteReference(dynamic_cast<const Object*>(value.Get())); }
};

template <class T>
struct Codec<std::optional<T>> {
  static void Read(std::optional<T>& value, const Node& node, Loader& loader) {
    // A fresh T replaces whatever the optional held, so nothing of an earlier value survives the
    // read.
    kValueType<T>.read(&value.emplace(T{}), node, loader);
  }
  static Node Write(const std::optional<T>& value) { return value ? kValueType<T>.write(&*value) : Node(); }
};

template <class T>
struct Codec<std::vector<T>> {
  static void Read(std::vector<T>& list, const Node& node, Loader& loader) {
    // The list gets its full length before the first element is read, so an element already filled
    // is not moved by later growth. Earlier contents are dropped.
    list = std::vector<T>(node.Items().size());
    for (size_t i = 0; i < list.size(); ++i) Codec<T>::Read(list[i], node.Items()[i], loader);
  }
  static Node Write(const std::vector<T>& list) {
    std::vector<Node> items;
    items.reserve(list.size());
    for (const T& item : list) items.push_back(kValueType<T>.write(&item));
    return Node::List(std::move(items));
  }
};

// An OrderedMap is itself a vector of pairs; this specialisation is chosen over the one for lists
// because it is the more specialised of the two. No keys are compared here, so the node's order is
// kept as it stands.
template <class Key, class Value>
struct Codec<OrderedMap<Key, Value>> {
  static void Read(OrderedMap<Key, Value>& map, const Node& node, Loader& loader) {
    map = OrderedMap<Key, Value>(node.Entries().size());
    for (size_t i = 0; i < map.size(); ++i) {
      Codec<Key>::Read(map[i].first, node.Entries()[i].first, loader);
      Codec<Value>::Read(map[i].second, node.Entries()[i].second, loader);
    }
  }
  static Node Write(const OrderedMap<Key, Value>& map) {
    std::vector<Node::Entry> entries;
    for (const auto& [key, value] : map) entries.emplace_back(Codec<Key>::Write(key), kValueType<Value>.write(&value));
    return Node::Map(std::move(entries));
  }
};

template <class... Args>
struct Codec<Reactions<Args...>> {
  static void Read(Reactions<Args...>& reactions, const Node& node, Loader& loader) {
    // The types of the event's arguments, in order, for ReadReaction to fit the authored call to.
    const std::vector<std::type_index> payload{typeid(Args)...};
    reactions.source = node;
    // A lone scalar counts as a list of one line. Both branches yield a vector of their own, which
    // lives until the loop ends.
    for (const Node& line : node.IsScalar() ? std::vector{node} : node.Items()) {
      auto [target, call] = loader.ReadReaction(line, payload);
      // Listeners are added to those already there, while source is replaced. ReadReaction has to
      // return a target that is not null, as it is dereferenced at once.
      reactions.Add(*target, target->Life(), {}, std::move(call));
    }
  }
  static Node Write(const Reactions<Args...>& reactions) { return reactions.source; }
};

}  // namespace engine
