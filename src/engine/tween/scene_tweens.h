#pragma once

// Tweens of a scene object's pose. Each is owned by the object, so it ends when the object does, and KillTweens on the
// object stops it. Positions are in world space unless the name says Local.

#include "engine/tween/tween.h"

namespace engine {

class SceneObject;

Tween MoveTo(SceneObject& object, Vec3 target, float duration);
Tween MoveLocalTo(SceneObject& object, Vec3 target, float duration);
Tween ScaleTo(SceneObject& object, Vec3 target, float duration);
/// The shortest turn to `target`.
Tween RotateTo(SceneObject& object, Quat target, float duration);
/// Turns about the object's own axes by `angles` (pitch, yaw, roll) in all, full turns included.
Tween RotateBy(SceneObject& object, Vec3 angles, float duration);
/// Hops to `target` in `jumps` arcs that rise `power` above the straight line.
Tween JumpTo(SceneObject& object, Vec3 target, float power, int jumps, float duration);

/// A swing by `punch` that bounces back to the start `vibrato` times as it dies away; `elasticity` in [0, 1] is how far
/// each bounce goes past the start, as a share of the swing.
struct PunchSettings {
  Vec3 punch{0};
  float duration = 0.5f;
  int vibrato = 10;
  float elasticity = 1;
};
Tween PunchPosition(SceneObject& object, const PunchSettings& settings);
Tween PunchScale(SceneObject& object, const PunchSettings& settings);
/// The punch is in degrees about each axis.
Tween PunchRotation(SceneObject& object, const PunchSettings& settings);

/// Jitters by up to `strength` along each axis, `vibrato` times a second, each jolt up to `randomness` degrees off the
/// opposite of the one before; with `fadeOut` the jolts die away. The draws come from SystemRandom.
struct ShakeSettings {
  Vec3 strength{1};
  float duration = 0.5f;
  int vibrato = 10;
  float randomness = 90;
  bool fadeOut = true;
};
Tween ShakePosition(SceneObject& object, const ShakeSettings& settings);
Tween ShakeScale(SceneObject& object, const ShakeSettings& settings);
/// The strength is in degrees about each axis.
Tween ShakeRotation(SceneObject& object, const ShakeSettings& settings);

/// The offset of a punch at eased time `t`, which is zero at both ends.
Vec3 PunchOffset(const PunchSettings& settings, float t);

}  // namespace engine
