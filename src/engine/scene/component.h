#pragma once

// Lifecycle. All objects of a scene or template exist and are wired before any callback. Then every active component
// is created, then every one is enabled, and they start before their first frame or physics step. A component on an
// inactive object is created inside the call that first activates it; it takes direct calls and events meanwhile.

#include "engine/core/event.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/task.h"

namespace engine {

class Checks;
class Collider;
struct Collision;

class Component : public Object {
 public:
  /// The scene object that this component sits on.
  [[nodiscard]] SceneObject& Self() const { return *self; }
  [[nodiscard]] const std::string& Name() const { return self->Name(); }

  /// The component's own switch; content sets it with `enabled: false`.
  void SetEnabled(bool enable);
  [[nodiscard]] bool IsEnabled() const { return enabled; }
  /// Between OnEnable and OnDisable.
  [[nodiscard]] bool IsActiveAndEnabled() const { return enabledLife.IsAlive(); }

  // The physics step calls these on the created components of both objects in a contact.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  [[nodiscard]] bool IsCreated() const { return created; }

 protected:
  /// Everything around is wired. Compute what follows from the fields, and report what is wrong; no game is running.
  virtual void OnLoaded(Checks&) {}
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnDisable() {}
  /// Only after OnCreate.
  virtual void OnDestroy() {}
  virtual void OnFocusChanged(bool /*focused*/) {}

  /// Subscribes until the component is next disabled. Call it from OnEnable; there is nothing to undo.
  template <class Source, class Handler>
  void ListenWhileEnabled(Source&& source, Handler handler) {
    EventOf(source).AddListener(this, std::move(handler), enabledLife);
  }
  /// Runs `redraw` now, and again at every change of `source` until the component is next disabled.
  template <class Source, class Handler>
  void Follow(Source&& source, Handler redraw) {
    detail::Call(this, redraw);
    ListenWhileEnabled(source, std::move(redraw));
  }

  /// Runs a task until it is done or the component is destroyed.
  TaskHandle Run(Task task) const { return RunTask(Life(), std::move(task)); }
  /// Runs a task that also stops when the object is deactivated, and does not begin on an inactive one.
  TaskHandle RunRoutine(Task task) const { return RunTask(self->ActiveLife(), std::move(task)); }

 private:
  friend class Scene;
  friend class SceneBuilder;
  friend class SceneObject;

  enum Tick : uint8_t { kUpdate = 1, kLateUpdate = 2, kPhysicsStep = 4 };

  // A class that does not override one of these is dropped from that list at the first call.
  virtual void OnUpdate() { wantedTicks &= ~kUpdate; }
  virtual void OnLateUpdate() { wantedTicks &= ~kLateUpdate; }
  virtual void OnPhysicsStep() { wantedTicks &= ~kPhysicsStep; }

  void CreateIfDue();
  /// Calls OnEnable or OnDisable if the component's state asks for it.
  void UpdateEnabled();

  SceneObject* self = nullptr;
  Lifetime enabledLife;
  uint8_t wantedTicks = kUpdate | kLateUpdate | kPhysicsStep;
  uint8_t listedTicks = 0;
  bool enabled = true, created = false, started = false;
};

}  // namespace engine
