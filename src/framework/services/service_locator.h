#pragma once

// The launch's registry of global services, keyed by the type that they were registered under: a service registered
// as an interface is found only by that interface. The first registration of a type wins; later ones are ignored.
// Asking for a type that nothing was registered under throws MissingService.

#include <typeindex>

#include "framework/layer.h"

namespace framework {

class MissingService : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ServiceLocator {
 public:
  /// The launch's locator.
  static ServiceLocator& Current() { return PerLaunch<ServiceLocator>(); }

  template <class T>
  static void SetService(const std::shared_ptr<T>& service) {
    Current().ServiceContainer.try_emplace(typeid(T), service);
  }
  template <class T>
  static T& Get() {
    if (T* service = Find<T>()) return *service;
    throw MissingService(fmt::format("no service {} is registered", TypeName(typeid(T))));
  }
  template <class T>
  static T* Find() {
    auto& services = Current().ServiceContainer;
    const auto found = services.find(typeid(T));
    return found == services.end() ? nullptr : static_cast<T*>(found->second.get());
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> ServiceContainer;
};

}  // namespace framework
