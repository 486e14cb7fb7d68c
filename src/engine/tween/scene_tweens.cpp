#include "engine/tween/scene_tweens.h"

#include "engine/core/random.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

/// A tween of one part of the pose, read from the object when the delay is over.
template <class T>
Tween PoseTween(SceneObject& object, float duration, T (SceneObject::*read)() const,
                std::function<void(SceneObject&, T start, float eased, int passes)> apply) {
  auto start = std::make_shared<T>();
  return Tween(object.Life(), duration,
               {[&object, start, read] { *start = (object.*read)(); },
                [&object, start, apply](float eased, int passes) { apply(object, *start, eased, passes); }});
}

/// The jolts of a shake: zero at both ends, each one a turn away from the opposite of the one before.
std::vector<Vec3> ShakeOffsets(const ShakeSettings& settings) {
  RandomSource& random = SystemRandom();
  const int count = std::max(1, RoundToInt(std::max(settings.vibrato, 1) * static_cast<double>(settings.duration)));
  std::vector<Vec3> offsets(count + 1, Vec3(0));
  Vec3 direction = Normalized(random.InsideUnitSphere());
  if (direction == Vec3(0)) direction = kRight;
  for (int i = 1; i < count; ++i) {
    const Vec3 axis = Normalized(Cross(direction, Normalized(random.InsideUnitSphere())));
    direction = -direction;
    if (axis != Vec3(0))
      direction = AngleAxis(random.Range(-settings.randomness, settings.randomness), axis) * direction;
    const float fade = settings.fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count) : 1;
    offsets[i] = settings.strength * direction * fade;
  }
  return offsets;
}

Vec3 ShakeOffset(const std::vector<Vec3>& offsets, float t) {
  const float place = Clamp01(t) * static_cast<float>(offsets.size() - 1);
  const size_t index = std::min(static_cast<size_t>(place), offsets.size() - 2);
  return Lerp(offsets[index], offsets[index + 1], place - static_cast<float>(index));
}

Tween Shake(SceneObject& object, const ShakeSettings& settings, Vec3 (SceneObject::*read)() const,
            std::function<void(SceneObject&, Vec3 start, Vec3 offset)> apply) {
  auto offsets = std::make_shared<std::vector<Vec3>>();
  auto start = std::make_shared<Vec3>();
  return Tween(object.Life(), settings.duration,
               {[&object, offsets, start, settings, read] {
                  *start = (object.*read)();
                  *offsets = ShakeOffsets(settings);
                },
                [&object, offsets, start, apply](float eased, int) {
                  apply(object, *start, ShakeOffset(*offsets, eased));
                }})
      .SetEase(Ease::Linear);
}

}  // namespace

Tween MoveTo(SceneObject& object, Vec3 target, float duration) {
  return PoseTween<Vec3>(object, duration, &SceneObject::Position,
                         [target](SceneObject& o, Vec3 start, float e, int n) {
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

Tween RotateTo(SceneObject& object, Quat target, float duration) {
  return PoseTween<Quat>(object, duration, &SceneObject::Rotation, [target](SceneObject& o, Quat start, float e, int) {
    o.SetRotation(glm::slerp(start, target, e));
  });
}

Tween RotateBy(SceneObject& object, Vec3 angles, float duration) {
  return PoseTween<Quat>(object, duration, &SceneObject::LocalRotation,
                         [angles](SceneObject& o, Quat start, float e, int n) {
                           o.SetLocalRotation(start * Euler(angles * (e + static_cast<float>(n))));
                         });
}

Tween JumpTo(SceneObject& object, Vec3 target, float power, int jumps, float duration) {
  return PoseTween<Vec3>(
      object, duration, &SceneObject::Position, [target, power, jumps](SceneObject& o, Vec3 start, float e, int) {
        const float rise = power * std::abs(std::sin(kPi * static_cast<float>(std::max(jumps, 1)) * e));
        o.SetPosition(detail::Mix(start, target, e) + kUp * rise);
      });
}

Tween PunchPosition(SceneObject& object, const PunchSettings& settings) {
  return PoseTween<Vec3>(
      object, settings.duration, &SceneObject::LocalPosition,
      [settings](SceneObject& o, Vec3 start, float e, int) { o.SetLocalPosition(start + PunchOffset(settings, e)); });
}

Tween PunchScale(SceneObject& object, const PunchSettings& settings) {
  return PoseTween<Vec3>(
      object, settings.duration, &SceneObject::LocalScale,
      [settings](SceneObject& o, Vec3 start, float e, int) { o.SetLocalScale(start + PunchOffset(settings, e)); });
}

Tween PunchRotation(SceneObject& object, const PunchSettings& settings) {
  return PoseTween<Quat>(object, settings.duration, &SceneObject::LocalRotation,
                         [settings](SceneObject& o, Quat start, float e, int) {
                           o.SetLocalRotation(start * Euler(PunchOffset(settings, e)));
                         });
}

Tween ShakePosition(SceneObject& object, const ShakeSettings& settings) {
  return Shake(object, settings, &SceneObject::LocalPosition,
               [](SceneObject& o, Vec3 start, Vec3 offset) { o.SetLocalPosition(start + offset); });
}

Tween ShakeScale(SceneObject& object, const ShakeSettings& settings) {
  return Shake(object, settings, &SceneObject::LocalScale,
               [](SceneObject& o, Vec3 start, Vec3 offset) { o.SetLocalScale(start + offset); });
}

Tween ShakeRotation(SceneObject& object, const ShakeSettings& settings) {
  return Shake(object, settings, &SceneObject::LocalAngles,
               [](SceneObject& o, Vec3 start, Vec3 offset) { o.SetLocalRotation(Euler(start + offset)); });
}

}  // namespace engine
