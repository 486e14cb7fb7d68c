#pragma once

#include "engine/core/object.h"

namespace engine {

/// Keeps released objects for reuse, the latest first. Objects that died while kept are passed over.
template <class T>
class ObjectPool {
 public:
  struct Settings {
    std::function<T&()> create;
    std::function<void(T&)> onTake;
    std::function<void(T&)> onReturn;
    std::function<void(T&)> onDestroy;
    bool collectionCheck = false;  ///< Releasing an object twice throws.
    size_t defaultCapacity = 10;
    size_t maxSize = 10;  ///< Objects released beyond this many are destroyed.
  };

  explicit ObjectPool(Settings settings) : settings(std::move(settings)) {
    released.reserve(this->settings.defaultCapacity);
  }

  T& Get() {
    DropDead();
    T& object = released.empty() ? settings.create() : *released.back();
    if (!released.empty() && released.back() == &object) released.pop_back();
    settings.onTake(object);
    return object;
  }

  void Release(T& object) {
    DropDead();
    if (settings.collectionCheck && std::ranges::count(released, &object, &Ref<T>::Get) > 0) {
      throw std::logic_error("an object was released to its pool twice");
    }
    settings.onReturn(object);
    if (released.size() < settings.maxSize) {
      released.emplace_back(object);
    } else {
      settings.onDestroy(object);
    }
  }

 private:
  void DropDead() {
    std::erase_if(released, [](const Ref<T>& object) { return !object; });
  }

  Settings settings;
  std::vector<Ref<T>> released;
};

}  // namespace engine
