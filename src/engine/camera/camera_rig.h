#pragma once

// The camera rig. Virtual cameras are poses with a field of view and a priority; the enabled one with the highest
// priority is live, the latest enabled winning a tie. When the live one changes, the brain blends from where it was to
// the new one over `blendTime`. A follow camera keeps behind and above its target, damped, and looks at it. A camera
// that follows keeps clear of what would hide its target (CameraClearance): it comes in front of the colliders on its
// obstacle layers and of the shapes drawn on them, rises over them where they would squeeze it onto the target, and
// while it is live and not blending, fades what still stands between (Mesh::fade). The brain moves its own object,
// which also holds the drawing camera, in the Camera phase.

#include "engine/content/codec.h"
#include "engine/render/picking.h"
#include "engine/scene/component.h"

namespace engine {

/// Where a camera that looks at a point from behind it can stand with nothing between: in front of the colliders on
/// `obstacles`, and in front of the shapes drawn on those layers, other than those at or below `ignore` (the target's
/// own figure and its seat), by rays from the point along the middle and the edges of a square `radius` across each
/// way, so that the near plane of the view stays clear too. Shapes thinner than 0.3 m (posts, rails, planks) it looks
/// past, but does not stand in, and shapes of under 0.1 m it ignores. It comes in at once and goes back out within
/// `damping` seconds. Where the way straight back leaves less than `closest` metres, it looks from higher up, by up to
/// `highestPitch` degrees above the level, and comes down again as the room comes back.
class CameraClearance {
 public:
  struct Settings {
    LayerMask obstacles;
    /// The target's figure, and what it sits on or rides.
    std::vector<const SceneObject*> ignore;
    float radius = 0.45f, closest = 3.5f, highestPitch = 70, damping = 0.08f;
    /// Layers whose shapes it fades out of the way without keeping clear of them: low things, the garden's plants.
    LayerMask fades{0};
  };

  /// The camera's place this frame, looking at `look` from `distance` away along `back` (of unit length); writes the
  /// direction that it looks along to `forward`.
  Vec3 Place(Vec3 look, Vec3 back, float distance, float seconds, const Settings& settings, Vec3& forward);

  /// Fades the shapes drawn on the obstacle layers that stand between `eye` (where the last Place put the camera) and
  /// any of `points` (of the target's figure, within the distance of the look), or around `eye`, for as long as they
  /// do: the live camera's brain calls it each frame.
  void Reveal(Vec3 eye, std::span<const Vec3> points, const Settings& settings) const;

 private:
  float reach = -1;               // the distance now, after pull-ins
  float lift = 0;                 // degrees above the way straight back
  std::vector<BoundedMesh> near;  // the meshes that this frame's Place found around the look
};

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
  /// Fades what hides the camera's target from where it stands, while the camera is live and not blending.
  virtual void Reveal() {}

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
  void Reveal() override;
  [[nodiscard]] CameraClearance::Settings Clearance() const;

  Vec3 velocity{0};
  bool placed = false;
  CameraClearance clearance;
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
