/*
 * Builds tweens that move, scale, turn or shake a scene object. PoseTween pairs a getter, read
 * when the tween starts, with a function that writes the pose from that start and the eased value.
 * The functions after it differ only in the part of the pose they name and the formula they apply.
 */
#include "engine/tween/scene_tweens.h"

#include "engine/scene/scene_object.h"

namespace engine {

namespace {

/// A tween of one part of the pose, read from the object when the delay is over.
template <class T>
Tween PoseTween(SceneObject& object, float duration, T (SceneObject::*read)() const,
                std::function<void(SceneObject&, T start, float eased, int passes)> apply) {
  // Both callbacks share this value, since the start is known only once the tween begins. A second
  // MoveTo in a sequence therefore sets out from where the first arrived.
  auto start = std::make_shared<T>();
  // The object's Life is the owner, so the captured reference goes unused once the object has
  // ended: Seek returns before it calls either callback.
  return Tween(
      object.Life(), duration,
      {[&object, start, read] { *start = (object.*read)(); },
       [&object, start, apply = std::move(apply)](float eased, int passes) { apply(object, *start, eased, passes); }});
}

}  // namespace

Tween MoveTo(SceneObject& object, Vec3 target, float duration) {
  return PoseTween<Vec3>(object, duration, &SceneObject::Position,
                         [target](SceneObject& o, Vec3 start, float e, int n) {
                           // The pass number is 0 except with LoopType::Incremental, where it
                           // carries the motion on: halfway through the third pass the weight is
                           // 0.5 + 2 = 2.5.
                           o.SetPosition(detail::Mix(start, target, e + static_cast<float>(n)));
                         });
}

Tween MoveLocalTo(SceneObject& object, Vec3 target, float duration) {
  return PoseTween<Vec3>(object, duration, &SceneObject::LocalPosition,
                         [target](SceneObject& o, Vec3 start, float e, int n) {
                           o.SetLocalPosition(detail::Mix(start, target, e + static_cast<float>(n)));
                         });
}

Tween ScaleTo(SceneObject& object, Vec3 target, float duration) {
  return PoseTween<Vec3>(object, duration, &SceneObject::LocalScale,
                         [target](SceneObject& o, Vec3 start, float e, int n) {
                           o.SetLocalScale(detail::Mix(start, target, e + static_cast<float>(n)));
                         });
}

// The pass number is ignored because PunchOffset is zero at both ends, so each pass leaves the
// scale at its start.
Tween PunchScale(SceneObject& object, const PunchSettings& settings) {
  return PoseTween<Vec3>(
      object, settings.duration, &SceneObject::LocalScale,
      [settings](SceneObject& o, Vec3 start, float e, int) { o.SetLocalScale(start + PunchOffset(settings, e)); });
}

Tween PunchRotation(SceneObject& object, const PunchSettings& settings) {
  return PoseTween<Quat>(object, settings.duration, &SceneObject::LocalRotation,
                         [settings](SceneObject& o, Quat start, float e, int) {
                           // Multiplying on the right turns the object about its own axes as they
                           // stood at the start.
                           o.SetLocalRotation(start * Euler(PunchOffset(settings, e)));
                         });
}

}  // namespace engine
