#include "engine/camera/camera_rig.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"

namespace engine {

namespace {

/// The launch's enabled virtual cameras, in the order they were enabled.
struct VirtualCameras {
  std::vector<Ref<VirtualCamera>> all;
  int64_t enables = 0;
};

}  // namespace

void VirtualCamera::OnEnable() {
  auto& cameras = PerLaunch<VirtualCameras>();
  enabledAt = ++cameras.enables;
  cameras.all.emplace_back(this);
}

void VirtualCamera::OnDisable() {
  std::erase_if(PerLaunch<VirtualCameras>().all,
                [this](const Ref<VirtualCamera>& camera) { return camera.Get() == this; });
}

void FollowCamera::UpdatePose(float seconds) {
  if (!target) return;
  const SceneObject& followed = *target;
  Vec3 behind = Flat(followed.Forward());
  behind = Normalized(behind) == Vec3(0) ? kForward : Normalized(behind);
  const Vec3 look = followed.Position() + Vec3(0, lookHeight, 0);
  const Vec3 wanted = followed.Position() - behind * distance + Vec3(0, height, 0);
  Vec3 at = Self().Position();
  if (!placed || damping <= 0) {
    at = wanted;
    velocity = Vec3(0);
    placed = true;
  } else {
    for (int axis = 0; axis < 3; ++axis)
      at[axis] = SmoothDamp(at[axis], wanted[axis], velocity[axis], damping, seconds);
  }
  // Pulled in front of whatever lies between the target and the camera.
  const Vec3 away = at - look;
  const float reach = Length(away);
  if (reach > 1e-4f) {
    if (const auto hit = Physics::Current().SphereCast(look, radius, away, reach, obstacles)) {
      at = look + away / reach * hit->distance;
    }
  }
  Self().SetPosition(at);
  Self().LookAt(look);
}

void CameraBrain::OnEnable() {
  Runtime::Current().On(Phase::Camera).AddListener(this, [this] {
    if (IsActiveAndEnabled()) Think();
  });
}

void CameraBrain::Think() {
  const float seconds = Time::Delta();
  VirtualCamera* best = nullptr;
  for (const Ref<VirtualCamera>& camera : std::vector(PerLaunch<VirtualCameras>().all)) {
    if (!camera) continue;
    camera->UpdatePose(seconds);
    if (!best || camera->priority > best->priority ||
        (camera->priority == best->priority && camera->enabledAt > best->enabledAt)) {
      best = camera.Get();
    }
  }
  if (!best) return;
  SceneObject& self = Self();
  if (best != live.Get()) {
    if (live && blendTime > 0) {
      fromPosition = self.Position();
      fromRotation = self.Rotation();
      fromFieldOfView = fieldOfView;
      blendLeft = blendTime;
    } else {
      blendLeft = 0;
    }
    live = best;
  }
  const SceneObject& to = best->Self();
  if (blendLeft > 0) {
    blendLeft = std::max(0.0f, blendLeft - seconds);
    const float linear = 1 - blendLeft / blendTime;
    const float eased = linear * linear * (3 - 2 * linear);
    self.SetPosition(Lerp(fromPosition, to.Position(), eased));
    self.SetRotation(Slerp(fromRotation, to.Rotation(), eased));
    fieldOfView = Lerp(fromFieldOfView, best->fieldOfView, eased);
  } else {
    self.SetPosition(to.Position());
    self.SetRotation(to.Rotation());
    fieldOfView = best->fieldOfView;
  }
}

void AddCameraTypes(TypeList& types) { types.Add<VirtualCamera, FollowCamera, CameraBrain>(); }

}  // namespace engine
