#pragma once

// Events deliver in subscription order, to the list as it stood when the raise began, and may nest. A listener is a
// method or a lambda of an owner; it takes the payload or nothing, and is never called once its owner is gone. An
// exception from a listener reaches the raiser.

#include "engine/core/object.h"

namespace engine {

namespace detail {

template <class Function, class Class>
Class* ClassOf(Function Class::*);

/// Calls `handler`, a method of `owner` or a free-standing callable, with the payload if it takes one.
template <class Handler, class... Args>
void Call(Object* owner, Handler& handler, Args&&... args) {
  if constexpr (std::is_member_function_pointer_v<Handler>) {
    auto* self = dynamic_cast<decltype(ClassOf(handler))>(owner);
    if constexpr (requires { (self->*handler)(args...); }) {
      (self->*handler)(args...);
    } else {
      (self->*handler)();
    }
  } else if constexpr (requires { handler(args...); }) {
    handler(args...);
  } else {
    handler();
  }
}

using MethodKey = std::array<uintptr_t, 2>;

template <class Handler>
MethodKey KeyOf(const Handler& handler) {
  MethodKey key{};
  if constexpr (std::is_member_function_pointer_v<Handler>) std::memcpy(key.data(), &handler, sizeof handler);
  return key;
}

/// The part of Event that does not depend on the payload.
class ListenerList {
 public:
  [[nodiscard]] bool HasListeners() const;
  /// Removes every listener of `owner`, lambdas included.
  void RemoveListeners(const Object* owner);
  void Clear() { listeners.reset(); }

 protected:
  /// Takes the addresses of the payload's values.
  using Thunk = std::function<void(const void* const*)>;

  void Add(const Object& owner, Lifetime scope, MethodKey key, Thunk thunk);
  void Remove(const Object& owner, MethodKey key);
  void Raise(const void* const* payload);

 private:
  struct Listener {
    Lifetime owner;
    Lifetime scope;
    MethodKey key;
    Thunk thunk;

    [[nodiscard]] bool HasEnded() const { return !owner.IsAlive() || !scope.IsAlive(); }
  };
  /// The list for changing: a copy when a raise is walking the present one.
  std::vector<Listener>& Edit();

  std::shared_ptr<std::vector<Listener>> listeners;
};

template <class T>
const T& Unpack(const void* address) {
  return *static_cast<std::remove_reference_t<T>*>(const_cast<void*>(address));
}

}  // namespace detail

template <class... Args>
class Event : public detail::ListenerList {
 public:
  template <class Handler>
  void AddListener(Object* owner, Handler handler) {
    AddListener(owner, std::move(handler), owner->Life());
  }
  /// Listens only until `scope` ends.
  template <class Handler>
  void AddListener(Object* owner, Handler handler, Lifetime scope) {
    Subscribe(owner, std::move(handler), std::move(scope), std::index_sequence_for<Args...>());
  }
  /// Removes the latest addition of that owner's method, if there is one.
  template <class Method>
    requires std::is_member_function_pointer_v<Method>
  void RemoveListener(const Object* owner, Method method) {
    Remove(*owner, detail::KeyOf(method));
  }

  void Invoke(const Args&... args) {
    const void* payload[] = {std::addressof(args)..., nullptr};
    Raise(payload);
  }

 private:
  template <class Handler, size_t... Index>
  void Subscribe(Object* owner, Handler handler, Lifetime scope, std::index_sequence<Index...>) {
    const detail::MethodKey key = detail::KeyOf(handler);
    Add(*owner, std::move(scope), key,
        [owner, handler = std::move(handler)]([[maybe_unused]] const void* const* payload) mutable {
          detail::Call(owner, handler, detail::Unpack<Args>(payload[Index])...);
        });
  }
};

/// One call back to an owner: `{this, &Shop::OnAnswered}` or `{this, [this](bool success) { ... }}`. Calling an empty
/// one, or one whose owner is gone, does nothing.
template <class... Args>
class Callback {
 public:
  Callback() = default;
  template <class Handler>
  Callback(Object* owner, Handler handler)
      : life(owner->Life()), function([owner, handler = std::move(handler)](const Args&... args) mutable {
          detail::Call(owner, handler, args...);
        }) {}

  explicit operator bool() const { return life.IsAlive(); }
  void operator()(const Args&... args) const {
    // Calls a copy, since the handler may replace this very callback.
    if (life.IsAlive()) std::function<void(const Args&...)>{function}(args...);
  }

 private:
  Lifetime life;
  std::function<void(const Args&...)> function;
};

}  // namespace engine
