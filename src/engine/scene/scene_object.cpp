/*
 * Keeps the object tree and what follows from it: effective activity, destruction and world poses.
 * A change of switch, parent or life goes through UpdateActive, which walks the subtree and
 * collects the affected components, and then Notify, which calls them once the whole tree has its
 * new state. Pose setters write local values and mark the subtree as moved; UpdateWorld recomputes
 * from the parent down. A PoseJournal gathers the watched objects that moved until Take hands them
 * over.
 */
#include "engine/scene/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

/// 1/x, or 0 for a zero scale, so that a flattened object never gives NaN.
Vec3 SafeInverse(Vec3 scale) {
  const auto inverse = [](float value) { return value == 0 ? 0.0f : 1 / value; };
  return {inverse(scale.x), inverse(scale.y), inverse(scale.z)};
}

}  // namespace

void SceneObject::Describe(Schema<SceneObject>& s) {
  s.Method("SetActive", &SceneObject::SetActive);
  s.Method("Destroy", &SceneObject::Destroy);
}

SceneObject::SceneObject(std::string name) : name(std::move(name)) {}

SceneObject::~SceneObject() {
  // Without this the journal's next Take would return a dangling pointer.
  if (PoseJournal* watcher = journal.Get(); watcher && listed) std::erase(watcher->listed, this);
}

std::string SceneObject::Path() const { return parent ? parent->Path() + "/" + name : "/" + name; }

// Activity

void SceneObject::SetActive(bool active) {
  if (activeSelf == active) return;
  activeSelf = active;
  ApplyActivity();
}

void SceneObject::ApplyActivity() {
  std::vector<Ref<Component>> affected;
  UpdateActive(affected);
  Notify(affected);
}

void SceneObject::UpdateActive(std::vector<Ref<Component>>& affected) {
  const bool active = activeSelf && !dying && (parent ? parent->IsActive() : true);
  // An unchanged state ends the walk, since nothing below can have changed through this object. A
  // child switched off by itself thus stays untouched when its parent is activated.
  if (active == IsActive()) return;
  if (active) {
    // Changed before the children are visited, because they ask their parent's IsActive.
    activeLife = Lifetime::Begin();
  } else {
    activeLife.End();
    activeLife = Lifetime();
  }
  for (const auto& component : components) affected.emplace_back(component.get());
  for (SceneObject* child : std::vector(children)) child->UpdateActive(affected);
}

void SceneObject::Notify(const std::vector<Ref<Component>>& affected) {
  // Every component that this activation creates is created before any is enabled.
  for (Component* component : affected) {
    // The Refs are checked because an earlier callback in this round may have destroyed a
    // component.
    if (component) component->CreateIfDue();
  }
  for (Component* component : affected) {
    if (component) component->UpdateEnabled();
  }
}

void SceneObject::Destroy() {
  if (dying) return;
  Scene::Current().doomed.emplace_back(this);
}

void SceneObject::DestroyAfter(float seconds) {
  // The object and delay are parameters rather than captures: the coroutine frame keeps its
  // parameters, while captures would die with the temporary lambda at the first suspension.
  RunTask(Life(), [](Ref<SceneObject> object, float delay) -> Task {
    co_await Seconds(delay);
    if (object) object->Destroy();
  }(this, seconds));
}

void SceneObject::DestroyNow() {
  if (dying) return;
  std::vector<SceneObject*> tree;
  CollectTree(tree);
  // Disabled first, everywhere below, so that no OnDestroy meets a still-enabled neighbour.
  for (SceneObject* object : tree) object->dying = true;
  // With `dying` set, UpdateActive finds the tree inactive, so OnDisable goes to every enabled
  // component before the loop below calls OnDestroy, parents first.
  ApplyActivity();
  for (SceneObject* object : tree) {
    for (const auto& component : object->components) {
      if (component->created) Guarded([&] { component->OnDestroy(); });
      component->Life().End();
    }
  }
  // Unlinked only after the callbacks, so that OnDestroy can still reach the parent and siblings.
  Siblings().erase(std::ranges::find(Siblings(), this));
  parent = nullptr;
  Scene& scene = Scene::Current();
  for (SceneObject* object : tree) {
    object->Life().End();
    // Splicing moves the owning pointer without freeing the object, which matters when one of its
    // own callbacks is still on the stack. `place` stays valid across the move.
    scene.destroyed.splice(scene.destroyed.end(), scene.objects, object->place);
  }
}

void SceneObject::KeepAcrossScenes() {
  // Scene::Replace looks for `persistent` on roots only, so a child must become a root first.
  if (parent) SetParent(nullptr);
  persistent = true;
}

void SceneObject::CollectTree(std::vector<SceneObject*>& objects) {
  objects.push_back(this);
  for (SceneObject* child : children) child->CollectTree(objects);
}

// Tree

std::vector<SceneObject*>& SceneObject::Siblings() const { return parent ? parent->children : Scene::Current().roots; }

void SceneObject::SetParent(SceneObject* newParent, Keep keep) {
  if (newParent == parent) return;
  // IsWithin counts the object itself, so this also refuses making it its own parent.
  if (newParent && newParent->IsWithin(*this)) throw std::logic_error(fmt::format("{} cannot be its own child", name));
  // Read before the unlinking, while the old parent still determines the world pose.
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 scale = Scale();
  Siblings().erase(std::ranges::find(Siblings(), this));
  parent = newParent;
  Siblings().push_back(this);
  if (keep == Keep::WorldPose) {
    const Vec3 parentScale = parent ? parent->Scale() : Vec3(1);
    localScale = scale * SafeInverse(parentScale);
    localRotation = parent ? glm::conjugate(parent->Rotation()) * rotation : rotation;
    localPosition = parent ? parent->InverseTransformPoint(position) : position;
  }
  MarkMoved();
  ApplyActivity();
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
  for (const SceneObject* object = this; object; object = object->parent) {
    if (object == &ancestor) return true;
  }
  return false;
}

SceneObject* SceneObject::Find(std::string_view path) {
  SceneObject* object = this;
  for (std::string_view step : Split(path, '/')) {
    // Empty steps are skipped, so a leading slash does not lead to the scene root: "/A//B" means
    // the same as "A/B" from here.
    if (step.empty() || step == ".") continue;
    if (step == "..") {
      object = object->parent;
    } else {
      const auto found = std::ranges::find(object->children, step, &SceneObject::name);
      object = found == object->children.end() ? nullptr : *found;
    }
    if (!object) return nullptr;
  }
  return object;
}

// Components

void* SceneObject::FindComponent(Caster cast) const {
  for (const auto& component : components) {
    if (void* found = cast(component.get())) return found;
  }
  return nullptr;
}

void SceneObject::CollectComponents(Caster cast, bool includeInactive, std::vector<void*>& found) const {
  // Everything below an inactive object is inactive too, so the whole branch can be left out.
  if (!includeInactive && !IsActive()) return;
  for (const auto& component : components) {
    if (void* typed = cast(component.get())) found.push_back(typed);
  }
  for (const SceneObject* child : children) child->CollectComponents(cast, includeInactive, found);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& added = *component;
  added.self = this;
  components.push_back(std::move(component));
  // On an active object the component is created before this returns; otherwise it waits for the
  // activation.
  if (IsActive()) Notify({Ref<Component>(added)});
  return added;
}

// Pose

void SceneObject::SetLocalPosition(Vec3 position) {
  localPosition = position;
  MarkMoved();
}

void SceneObject::SetLocalRotation(Quat rotation) {
  // Kept at unit length because the conjugate is used as the inverse elsewhere.
  localRotation = glm::normalize(rotation);
  MarkMoved();
}

void SceneObject::SetLocalScale(Vec3 scale) {
  localScale = scale;
  MarkMoved();
}

void SceneObject::SetPosition(Vec3 position) {
  SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
  SetLocalRotation(parent ? glm::conjugate(parent->Rotation()) * rotation : rotation);
}

void SceneObject::PlaceAt(const SceneObject& other) {
  SetPosition(other.Position());
  SetRotation(other.Rotation());
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  // Undoes translation, then rotation, then scale. For an unrotated object at x = 10 with scale 2,
  // world x = 14 gives (14 - 10) * 0.5 = 2.
  return SafeInverse(Scale()) * (glm::conjugate(Rotation()) * (world - Position()));
}

void SceneObject::MarkMoved() {
  // A moved object's whole subtree is already marked, since a child is only ever brought up to date after its parent;
  // a watched one among it was listed then, and its watcher reads its pose before it is listed again.
  if (moved) return;
  moved = true;
  if (!listed && journal) journal->List(*this);
  for (SceneObject* child : children) child->MarkMoved();
}

void SceneObject::UpdateWorld() const {
  static uint32_t versions = 0;
  const Mat4 local =
      glm::translate(Mat4(1), localPosition) * glm::mat4_cast(localRotation) * glm::scale(Mat4(1), localScale);
  if (parent) {
    const WorldPose& above = parent->World();
    world.matrix = above.matrix * local;
    world.rotation = above.rotation * localRotation;
    world.scale = above.scale * localScale;
  } else {
    world.matrix = local;
    world.rotation = localRotation;
    world.scale = localScale;
  }
  // The counter is shared by all objects, so a recomputed pose gets a new number even after a
  // change of parent.
  world.version = ++versions;
  moved = false;
}

// The pose journal

PoseJournal::~PoseJournal() {
  // The objects may outlive the journal, and a flag left set would keep them out of another
  // journal's list.
  for (SceneObject* object : listed) object->listed = false;
}

void PoseJournal::Watch(SceneObject& object) {
  if (object.journal.Get() != this) object.watches = 0;
  object.journal = this;
  ++object.watches;
  // Listed at once, so the first Take includes the object even if it never moves.
  List(object);
}

void PoseJournal::Unwatch(SceneObject& object) {
  // Watches are counted: after two calls of Watch the first Unwatch leaves 1 and the object stays
  // watched. A call from another journal leaves the count alone.
  if (object.journal.Get() != this || --object.watches > 0) return;
  object.journal = nullptr;
  if (std::exchange(object.listed, false)) std::erase(listed, &object);
}

void PoseJournal::List(SceneObject& object) {
  if (object.journal.Get() != this || std::exchange(object.listed, true)) return;
  listed.push_back(&object);
}

std::vector<SceneObject*> PoseJournal::Take() {
  // Clearing the flags lets the objects be listed again. The caller must also read each pose,
  // since MarkMoved stops at an object whose `moved` is still set.
  for (SceneObject* object : listed) object->listed = false;
  return std::exchange(listed, {});
}

}  // namespace engine
