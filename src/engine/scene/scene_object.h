#pragma once

#include "engine/content/schema.h"
#include "engine/core/math.h"

namespace engine {

class Component;
class SceneObject;

/// The objects whose world pose changed since their watcher last took the list, for a system that keeps copies of
/// poses and would rather not look at every one each time. An object is listed when it is first watched, and then once
/// each time its pose (or one above it) changes, until the list is taken. Watches nest: an object stays watched until
/// its last Unwatch. An object watched by one journal is watched by no other.
class PoseJournal final : public Object {
 public:
  ~PoseJournal() override;

  void Watch(SceneObject& object);
  void Unwatch(SceneObject& object);
  /// Lists an object now, as if it had moved.
  void List(SceneObject& object);
  /// What was listed, in the order it came, leaving the list empty. Read each pose: an object that moves again before
  /// its pose is read is not listed again.
  [[nodiscard]] std::vector<SceneObject*> Take();

 private:
  friend class SceneObject;
  std::vector<SceneObject*> listed;
};

/// A named node of the scene tree with a pose and components. Scene makes and owns them all.
class SceneObject final : public Object {
 public:
  static void Describe(Schema<SceneObject>& s);
  ~SceneObject() override;

  [[nodiscard]] const std::string& Name() const { return name; }
  void SetName(std::string newName) { name = std::move(newName); }
  /// "/Root/Child/Name"
  [[nodiscard]] std::string Path() const;
  [[nodiscard]] bool HasTag(std::string_view wanted) const { return tag == wanted; }

  std::string tag;
  int layer = 0;

  // Activity

  void SetActive(bool active);
  [[nodiscard]] bool IsActiveSelf() const { return activeSelf; }
  /// This object and all above it are active.
  [[nodiscard]] bool IsActive() const { return activeLife.IsAlive(); }
  /// Ends when the object next stops being active.
  [[nodiscard]] const Lifetime& ActiveLife() const { return activeLife; }

  /// Destroys the object and all below it at the end of the frame.
  void Destroy();
  void DestroyAfter(float seconds);
  /// References read as empty from now on. Safe from the object's own callback: memory is freed with the frame.
  void DestroyNow();
  /// Keeps the object across scene loads, as a root.
  void KeepAcrossScenes();

  // Tree

  /// Null for a root.
  [[nodiscard]] SceneObject* Parent() const { return parent; }
  /// Copy the list before a loop that destroys at once or moves children.
  [[nodiscard]] const std::vector<SceneObject*>& Children() const { return children; }
  enum class Keep { WorldPose, LocalPose };
  void SetParent(SceneObject* newParent, Keep keep = Keep::WorldPose);
  /// This object is `ancestor` or lies below it.
  [[nodiscard]] bool IsWithin(const SceneObject& ancestor) const;
  /// Follows child names, "." and "..": "Body/Head". Null when there is no such object.
  [[nodiscard]] SceneObject* Find(std::string_view path);

  // Components. T may be an interface. Look-ups return null when there is none.

  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
  template <class T>
  [[nodiscard]] T* Get() const {
    return static_cast<T*>(FindComponent(&Cast<T>));
  }
  /// Searches this object and those above it.
  template <class T>
  [[nodiscard]] T* GetInParents() const {
    T* own = Get<T>();
    return own || !parent ? own : parent->GetInParents<T>();
  }
  /// Searches this object and the active ones below it, depth first.
  template <class T>
  [[nodiscard]] T* GetInChildren(bool includeInactive = false) const {
    const std::vector<T*> all = GetAllInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
    std::vector<void*> found;
    CollectComponents(&Cast<T>, includeInactive, found);
    std::vector<T*> typed;
    typed.reserve(found.size());
    for (void* component : found) typed.push_back(static_cast<T*>(component));
    return typed;
  }
  /// Adds a component; on an active object it is created and enabled before this returns.
  template <class T>
  T& Add() {
    return static_cast<T&>(Attach(std::make_unique<T>()));
  }

  // Pose. Names without "Local" are in world space.

  [[nodiscard]] Vec3 LocalPosition() const { return localPosition; }
  [[nodiscard]] Quat LocalRotation() const { return localRotation; }
  [[nodiscard]] Vec3 LocalAngles() const { return EulerAngles(localRotation); }
  [[nodiscard]] Vec3 LocalScale() const { return localScale; }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalAngles(Vec3 angles) { SetLocalRotation(Euler(angles)); }
  void SetLocalScale(Vec3 scale);

  [[nodiscard]] Vec3 Position() const { return Vec3(World().matrix[3]); }
  [[nodiscard]] Quat Rotation() const { return World().rotation; }
  [[nodiscard]] Vec3 Angles() const { return EulerAngles(Rotation()); }
  /// The product of the scales down the tree.
  [[nodiscard]] Vec3 Scale() const { return World().scale; }
  [[nodiscard]] const Mat4& Matrix() const { return World().matrix; }
  /// Changes whenever the world pose does, so that a system can tell when its copy is stale.
  [[nodiscard]] uint32_t PoseVersion() const { return World().version; }
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetAngles(Vec3 angles) { SetRotation(Euler(angles)); }
  /// Takes the position and rotation of another object.
  void PlaceAt(const SceneObject& other);
  /// Turns about the object's own axes.
  void Rotate(Vec3 angles) { SetLocalRotation(localRotation * Euler(angles)); }
  void LookAt(Vec3 point) { SetRotation(LookRotation(point - Position())); }

  [[nodiscard]] Vec3 Right() const { return Rotation() * kRight; }
  [[nodiscard]] Vec3 Up() const { return Rotation() * kUp; }
  [[nodiscard]] Vec3 Forward() const { return Rotation() * kForward; }
  [[nodiscard]] Vec3 TransformPoint(Vec3 local) const { return Vec3(Matrix() * Vec4(local, 1)); }
  [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;
  [[nodiscard]] Vec3 InverseTransformDirection(Vec3 world) const { return glm::conjugate(Rotation()) * world; }

 private:
  friend class Scene;
  friend class SceneBuilder;
  friend class PoseJournal;

  struct WorldPose {
    Mat4 matrix;
    Quat rotation;
    Vec3 scale;
    uint32_t version = 0;
  };
  using Caster = void* (*)(Component*);

  explicit SceneObject(std::string name);

  template <class T>
  static void* Cast(Component* component) {
    return dynamic_cast<T*>(component);
  }
  [[nodiscard]] void* FindComponent(Caster cast) const;
  void CollectComponents(Caster cast, bool includeInactive, std::vector<void*>& found) const;
  Component& Attach(std::unique_ptr<Component> component);

  const WorldPose& World() const {
    if (moved) UpdateWorld();
    return world;
  }
  void UpdateWorld() const;
  void MarkMoved();

  [[nodiscard]] std::vector<SceneObject*>& Siblings() const;
  /// Brings IsActive up to date here and below, and lists the components that this concerns.
  void UpdateActive(std::vector<Ref<Component>>& affected);
  void ApplyActivity();
  static void Notify(const std::vector<Ref<Component>>& affected);
  void CollectTree(std::vector<SceneObject*>& objects);

  std::string name;
  SceneObject* parent = nullptr;
  std::vector<SceneObject*> children;
  std::vector<std::unique_ptr<Component>> components;
  std::list<std::unique_ptr<SceneObject>>::iterator place;  // in the scene's list
  Lifetime activeLife;
  Vec3 localPosition{0}, localScale{1};
  Quat localRotation;
  mutable WorldPose world;
  mutable bool moved = true;
  Ref<PoseJournal> journal;  // the one that watches this object
  int watches = 0;
  bool listed = false;  // in the journal's list
  bool activeSelf = true, persistent = false, dying = false;
};

}  // namespace engine
