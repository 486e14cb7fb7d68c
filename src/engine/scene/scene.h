#pragma once

#include "engine/content/codec.h"
#include "engine/scene/component.h"

namespace engine {

/// Every scene object of the launch: those of the loaded scene, and those kept from earlier ones.
class Scene final : public Object {
 public:
  Scene();
  ~Scene() override;

  static Scene& Current();

  struct Loading {
    float progress = 0;
    bool isDone = false;
  };
  /// Replaces the scene over the next few frames. Bad content is logged, and the load then never finishes.
  std::shared_ptr<const Loading> Load(std::string name);
  /// Replaces the scene at once. Throws ContentError.
  void LoadNow(const std::string& name);
  /// The scene that was loaded last.
  [[nodiscard]] const std::string& Name() const { return name; }

  /// Makes an empty, active object.
  SceneObject& Create(std::string objectName, SceneObject* parent = nullptr);

  [[nodiscard]] const std::vector<SceneObject*>& Roots() const { return roots; }
  [[nodiscard]] size_t ObjectCount() const { return objects.size(); }
  /// The objects, active or not, whose path ends with `path`; one that begins with "/" must be the whole path.
  [[nodiscard]] std::vector<SceneObject*> FindAll(std::string_view path) const;
  /// The one object that FindAll gives; null when there is none or more than one.
  [[nodiscard]] SceneObject* Find(std::string_view path) const;
  /// The first active object with that tag, or null.
  [[nodiscard]] SceneObject* FindWithTag(std::string_view tag) const;

  template <class T>
  [[nodiscard]] std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> all;
    for (const SceneObject* root : roots) {
      if (!includeInactive && !root->IsActive()) continue;
      for (T* component : root->GetAllInChildren<T>(includeInactive)) all.push_back(component);
    }
    return all;
  }
  template <class T>
  [[nodiscard]] T* FindComponent(bool includeInactive = false) const {
    const std::vector<T*> all = FindComponents<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }

 private:
  friend class Component;
  friend class SceneBuilder;
  friend class SceneObject;

  struct TickList {
    Component::Tick tick;
    void (Component::*callback)();
    std::vector<Ref<Component>> components;
  };

  Task LoadOverFrames(std::string sceneName, std::shared_ptr<Loading> loading);
  void Replace(const std::string& sceneName, const std::vector<Node>& description);
  SceneObject& Allocate(std::string objectName, SceneObject* parent);
  void Enlist(Component& component);
  void StartWaiting();
  void Tick(TickList& list);
  void DestroyDoomed();
  void SendFocus(bool focused) const;
  void Clear();

  std::string name;
  std::list<std::unique_ptr<SceneObject>> objects, destroyed;
  std::vector<SceneObject*> roots;
  std::vector<Ref<SceneObject>> doomed;
  std::vector<Ref<Component>> waitingToStart;
  TickList updates, lateUpdates, physicsSteps;
};

/// The method that "Method" or "Class.Method" names on an object or one of its components; empty when there is none.
/// `SetEnabled` is a method of every component.
BoundMethod FindMethod(SceneObject& object, std::string_view method);

/// A tree of objects from content that can be made any number of times.
class Template final : public Asset {
 public:
  /// Makes a copy with the template's own local pose under `parent`. It is created and enabled before this returns.
  SceneObject& Instantiate(SceneObject* parent = nullptr) const;
  /// The same at a given place in the world.
  SceneObject& Instantiate(Vec3 position, Quat rotation, SceneObject* parent = nullptr) const;

  /// The root object with all templates applied and every parameter at its default. Throws ContentError.
  [[nodiscard]] const Node& Expanded() const;
  /// Throws a ContentError at `where` unless the root has a component that `cast` accepts.
  void Require(void* (*cast)(Object*), const std::type_info& type, const Node& where) const;

 private:
  friend class Assets;

  Location location;
  mutable Node expanded;
};

/// A reference to a template whose root has a T, which is checked at load.
template <class T>
struct TemplateOf {
  Ref<Template> source;

  explicit operator bool() const { return source != nullptr; }
  T& Instantiate(SceneObject* parent = nullptr) const { return *source->Instantiate(parent).template Get<T>(); }
  T& Instantiate(Vec3 position, Quat rotation, SceneObject* parent = nullptr) const {
    return *source->Instantiate(position, rotation, parent).template Get<T>();
  }
};

template <class T>
struct Codec<TemplateOf<T>> {
  static void Read(TemplateOf<T>& value, const Node& node, Loader& loader) {
    Codec<Ref<Template>>::Read(value.source, node, loader);
    value.source->Require([](Object* candidate) -> void* { return dynamic_cast<T*>(candidate); }, typeid(T), node);
  }
  static Node Write(const TemplateOf<T>& value) { return detail::WriteReference(value.source); }
};

}  // namespace engine
