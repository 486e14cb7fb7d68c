#pragma once

// The camera rig. Virtual cameras are poses with a field of view and a priority; the enabled one with the highest
// priority is live, the latest enabled winning a tie. When the live one changes, the brain blends from where it was to
// the new one over `blendTime`. A follow camera keeps behind and above its target, damped, looks at it, and is pulled
// in by a sphere cast so that it never passes through ground. The brain moves its own object, which also holds the
// drawing camera, in the Camera phase.

#include "engine/content/codec.h"
#include "engine/scene/component.h"

namespace engine {

/// A place that the brain can look from.
class VirtualCamera : public Component {
 public:
  static void Describe(Schema<VirtualCamera>& s) {
    s.Field("priority", &VirtualCamera::priority);
    s.Field("fieldOfView", &VirtualCamera::fieldOfView);
  }

  void SetPriority(int value) { priority = value; }
  [[nodiscard]] int Priority() const { return priority; }

  float fieldOfView = 50;  ///< vertical, degrees

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CameraBrain;

  /// Brings the camera's own object to where it should be this frame.
  virtual void UpdatePose(float /*seconds*/) {}

  int priority = 10;
  int64_t enabledAt = 0;
};

/// Keeps `distance` behind and `height` above its target, turning with it, and looks at a point `lookHeight` above it.
class FollowCamera final : public VirtualCamera {
 public:
  static void Describe(Schema<FollowCamera>& s) {
    s.Inherit<VirtualCamera>();
    s.Required("target", &FollowCamera::target);
    s.Field("distance", &FollowCamera::distance);
    s.Field("height", &FollowCamera::height);
    s.Field("lookHeight", &FollowCamera::lookHeight);
    s.Field("damping", &FollowCamera::damping);
    s.Field("obstacles", &FollowCamera::obstacles);
    s.Field("radius", &FollowCamera::radius);
  }

  Ref<SceneObject> target;
  float distance = 6, height = 3, lookHeight = 1.2f;
  float damping = 0.25f;  ///< seconds to catch up
  LayerMask obstacles;    ///< what the camera may not pass through
  float radius = 0.25f;

 private:
  void UpdatePose(float seconds) override;

  Vec3 velocity{0};
  bool placed = false;
};

/// Moves its object to the live virtual camera, blending between cameras when the live one changes.
class CameraBrain final : public Component {
 public:
  static void Describe(Schema<CameraBrain>& s) { s.Field("blendTime", &CameraBrain::blendTime); }

  [[nodiscard]] VirtualCamera* Live() const { return live.Get(); }
  [[nodiscard]] float FieldOfView() const { return fieldOfView; }
  [[nodiscard]] bool IsBlending() const { return blendLeft > 0; }

  float blendTime = 1;  ///< seconds

 protected:
  void OnEnable() override;

 private:
  void Think();

  Ref<VirtualCamera> live;
  Vec3 fromPosition{0};
  Quat fromRotation;
  float fromFieldOfView = 50, fieldOfView = 50, blendLeft = 0;
};

void AddCameraTypes(TypeList& types);

}  // namespace engine
