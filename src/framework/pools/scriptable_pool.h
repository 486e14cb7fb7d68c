#pragma once

// Pools as assets: an asset that hands out and takes back instances of one template, so that elements shown in
// numbers are reused instead of made and destroyed each time. The pool is made anew at each launch. It keeps at most
// `maxSize` released objects and destroys the rest; an object that died while kept, with its scene or otherwise, is
// passed over and never handed out again. SOProvider belongs to editor tooling and only says so at run time.

#include "engine/core/object_pool.h"
#include "framework/layer.h"

namespace framework {

template <class T>
class ScriptablePool : public Asset {
 public:
  static void Describe(Schema<ScriptablePool>& s) {
    s.Field("collectionCheck", &ScriptablePool::collectionCheck);
    s.Field("maxSize", &ScriptablePool::maxSize);
    s.Field("defaultCapacity", &ScriptablePool::defaultCapacity);
  }

  /// Made when none is kept, after the take hook.
  virtual T& Get() { return PoolOrThrow().Get(); }
  virtual void Release(T& instance) { PoolOrThrow().Release(instance); }

  bool collectionCheck = false;
  int maxSize = 10;
  int defaultCapacity = 10;

 protected:
  virtual T& CreatePooledItem() = 0;
  virtual void OnReturnedToPool(T& instance) = 0;
  virtual void OnTakeFromPool(T& instance) = 0;
  virtual void OnDestroyPoolObject(T& instance) = 0;

  void OnLoaded(Checks& checks) override {
    checks.Expect(maxSize >= 0, "maxSize", "a pool keeps no fewer than 0 objects");
    checks.Expect(defaultCapacity >= 0, "defaultCapacity", "a pool's capacity is not below 0");
  }
  void OnEnable() override {
    pool.emplace(typename ObjectPool<T>::Settings{
        .create = [this]() -> T& { return CreatePooledItem(); },
        .onTake = [this](T& instance) { OnTakeFromPool(instance); },
        .onReturn = [this](T& instance) { OnReturnedToPool(instance); },
        .onDestroy = [this](T& instance) { OnDestroyPoolObject(instance); },
        .collectionCheck = collectionCheck,
        .defaultCapacity = static_cast<size_t>(std::max(defaultCapacity, 0)),
        .maxSize = static_cast<size_t>(std::max(maxSize, 0)),
    });
  }

 private:
  ObjectPool<T>& PoolOrThrow() {
    if (!pool) ThrowEmptyReference(typeid(ObjectPool<T>*));
    return *pool;
  }

  std::optional<ObjectPool<T>> pool;
};

/// Copies of a template. A released copy is inactive, has no parent and no local rotation; taken again it is active
/// and keeps its other pose values.
class SceneObjectPool final : public ScriptablePool<SceneObject> {
 public:
  static void Describe(Schema<SceneObjectPool>& s) {
    s.Inherit<ScriptablePool<SceneObject>>();
    s.Required("templateObject", &SceneObjectPool::templateObject);
  }

  /// Content spells it `templateObject`: `template` in an asset entry makes the entry an instance of a template.
  Ref<Template> templateObject;

 protected:
  SceneObject& CreatePooledItem() override { return templateObject->Instantiate(); }
  void OnTakeFromPool(SceneObject& instance) override { instance.SetActive(true); }
  void OnReturnedToPool(SceneObject& instance) override {
    instance.SetParent(nullptr);
    instance.SetLocalRotation(Quat());
    instance.SetActive(false);
  }
  void OnDestroyPoolObject(SceneObject& instance) override { instance.Destroy(); }
};

/// Copies of a template whose root has a T, handed out as that component. A released copy is inactive and has no
/// parent.
template <class T>
class ComponentPool : public ScriptablePool<T> {
 public:
  static void Describe(Schema<ComponentPool>& s) {
    s.template Inherit<ScriptablePool<T>>();
    s.Required("templateObject", &ComponentPool::templateObject);
  }

  TemplateOf<T> templateObject;

 protected:
  T& CreatePooledItem() override { return templateObject.Instantiate(); }
  void OnTakeFromPool(T& item) override { item.Self().SetActive(true); }
  void OnReturnedToPool(T& item) override {
    item.Self().SetParent(nullptr);
    item.Self().SetActive(false);
  }
  void OnDestroyPoolObject(T& item) override { item.Self().Destroy(); }
};

/// An editor tool's collection of assets; at run time there is none.
template <class T>
class SOProvider {
 public:
  /// Logs an error and gives nothing.
  std::vector<T*> GetCollection() const {
    engine::Log(LogLevel::Error, "dont use soProvider runtime");
    return {};
  }
};

}  // namespace framework
