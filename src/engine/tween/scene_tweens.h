#pragma once

// Tweens of a scene object's pose. Each is owned by the object, so it ends when the object does, and KillTweens on the
// object stops it. Positions are in world space unless the name says Local.

#include "engine/tween/tween.h"

namespace engine {

class SceneObject;

Tween MoveTo(SceneObject& object, Vec3 target, float duration);
Tween MoveLocalTo(SceneObject& object, Vec3 target, float duration);
Tween ScaleTo(SceneObject& object, Vec3 target, float duration);

/// A swing by `punch` that bounces back to the start `vibrato` times as it dies away; `elasticity` in [0, 1] is how far
/// each bounce goes past the start, as a share of the swing.
struct PunchSettings {
  Vec3 punch{0};
  float duration = 0.5f;
  int vibrato = 10;
  float elasticity = 1;
};
Tween PunchScale(SceneObject& object, const PunchSettings& settings);
/// The punch is in degrees about each axis.
Tween PunchRotation(SceneObject& object, const PunchSettings& settings);

/// The offset of a punch at eased time `t`, which is zero at both ends.
Vec3 PunchOffset(const PunchSettings& settings, float t);

}  // namespace engine
