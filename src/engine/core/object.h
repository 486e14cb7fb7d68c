#pragma once

// Ownership. An Object has a Lifetime; references to it, and the subscriptions, tasks and tweens that it owns, all
// watch that lifetime and end with it. Nobody unsubscribes in a destructor.

#include "engine/core/standard.h"

namespace engine {

/// A shared flag that says whether something still exists. A default one never began.
class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime& other) : state(other.state) {
    if (state) ++state->watchers;
  }
  Lifetime(Lifetime&& other) noexcept : state(std::exchange(other.state, nullptr)) {}
  Lifetime& operator=(Lifetime other) noexcept {
    std::swap(state, other.state);
    return *this;
  }
  ~Lifetime() {
    if (state) Release();
  }

  static Lifetime Begin();
  void End() const {
    if (state) state->alive = false;
  }
  [[nodiscard]] bool IsAlive() const { return state != nullptr && state->alive; }
  bool operator==(const Lifetime&) const = default;

 private:
  struct State {
    uint32_t watchers = 1;
    bool alive = true;
  };
  void Release();

  State* state = nullptr;
};

/// The event behind `source`: an event, something with an `OnValueChanged` event, or a reference to either.
template <class Source>
auto& EventOf(Source& source) {
  if constexpr (requires { *source; }) {
    return EventOf(*source);
  } else if constexpr (requires { source.OnValueChanged; }) {
    return source.OnValueChanged;
  } else {
    return source;
  }
}

/// The base of everything that can be referred to weakly or can own subscriptions, tasks and tweens.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  [[nodiscard]] const Lifetime& Life() const { return life; }

 protected:
  /// Subscribes a method or lambda for as long as this object lives: `Listen(channel, &Shop::OnOpened)`.
  template <class Source, class Handler>
  void Listen(Source&& source, Handler handler) {
    EventOf(source).AddListener(this, std::move(handler));
  }
  /// Takes back the latest subscription of that method.
  template <class Source, class Method>
  void Unlisten(Source&& source, Method method) {
    EventOf(source).RemoveListener(this, method);
  }

 private:
  Lifetime life = Lifetime::Begin();
};

/// A class's name as content spells it: without its layer's namespace, and with dots between nested names.
std::string TypeName(const std::type_info& type);

[[noreturn]] void ThrowEmptyReference(const std::type_info& pointerType);

/// A weak reference to an Object, or to an interface of one. It reads as null once the object is gone, and converts to
/// and from a plain pointer. Dereferencing an empty one throws.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : pointer(target) {
    if (!target) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      life = target->Life();
    } else {
      life = dynamic_cast<const Object&>(*target).Life();
    }
  }
  Ref(T& target) : Ref(&target) {}
  template <class Derived>
    requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>)
  Ref(const Ref<Derived>& other) : Ref(other.Get()) {}

  [[nodiscard]] T* Get() const { return life.IsAlive() ? pointer : nullptr; }
  operator T*() const { return Get(); }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!life.IsAlive()) ThrowEmptyReference(typeid(T*));
    return *pointer;
  }

 private:
  T* pointer = nullptr;
  Lifetime life;
};

}  // namespace engine
