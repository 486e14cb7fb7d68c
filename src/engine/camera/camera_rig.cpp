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

/// Kept between the camera and what it comes in front of, in metres.
constexpr float kMargin = 0.05f;
/// The level of detail of the shapes kept clear of: within a few centimetres of what is drawn near.
constexpr int kDetail = 2;
/// Shapes less wide than this, in metres, are looked past, and those of a smaller radius ignored.
constexpr float kThin = 0.3f, kSmallest = 0.1f;
/// Degrees between the heights that a squeezed camera tries, and how fast it comes down again, in degrees a second.
constexpr float kLiftStep = 10, kLowering = 60;

/// What a camera keeps clear of: shapes that it comes in front of, and thin ones that it looks past.
struct Scenery {
  std::vector<DrawnPart> solid, thin;
};

/// How far back from `look` along `back` the colliders on the obstacle layers, and the drawn shapes of `scenery`, let
/// a camera stand, up to `distance`. It looks past posts, rails and planks along the way, which hide little, but does
/// not stand in one.
float ReachAmong(const Scenery& scenery, Vec3 look, Vec3 back, float distance,
                 const CameraClearance::Settings& settings) {
  float open = distance;
  // The colliders by a sphere half as wide, which may start beside a wall that the figure leans on, kept as far again
  // from what it meets.
  if (const auto hit = Physics::Current().SphereCast(look, settings.radius / 2, back, distance, settings.obstacles)) {
    open = std::min(open, hit->distance - settings.radius / 2);
  }
  const Vec3 side = Length(Flat(back)) > 1e-3f ? Normalized(Cross(kUp, back)) : kRight;
  const Vec3 up = Cross(back, side);
  // Rays along the middle and the edges of the view's square, which meet only the outside of a shape: one that starts
  // within a wall that the figure stands against goes out of it.
  const std::array<Vec3, 5> offsets{Vec3(0), side, -side, up, -up};
  for (const Vec3& offset : offsets) {
    if (const auto hit = PickAmong(scenery.solid, look + offset * settings.radius, back, open, Faces::Outside)) {
      open = std::min(open, hit->distance - kMargin);
    }
  }
  // Of the thin shapes, only those by the camera's place can hold it back.
  const Vec3 spot = look + back * open;
  std::vector<DrawnPart> beside;
  for (const DrawnPart& part : scenery.thin) {
    if (Length(part.centre - spot) < part.radius + 3 * settings.radius) beside.push_back(part);
  }
  float reach = open;
  for (const Vec3& offset : offsets) {
    if (beside.empty()) break;
    const auto hit = PickAmong(beside, look + offset * settings.radius, back, open + settings.radius);
    if (hit && hit->distance > open - 2 * settings.radius) reach = std::min(reach, hit->distance - kMargin);
  }
  return std::max(reach, 0.0f);
}

/// What a pick of the camera looks at: shapes on the obstacle layers, other than the target's and those too small to
/// matter, a fruit's or a flower's.
PickFilter Obstacles(const CameraClearance::Settings& settings) {
  return {.layers = settings.obstacles, .ignore = settings.ignore, .accept = [](const DrawnPart& part) {
            return part.radius >= kSmallest;
          }};
}

/// The same with the layers that are only faded.
PickFilter Fadeable(const CameraClearance::Settings& settings) {
  PickFilter filter = Obstacles(settings);
  filter.layers.bits |= settings.fades.bits;
  return filter;
}

/// The shapes drawn on the obstacle layers that a camera looking at `look` from `distance` away along any of `ways`
/// might meet.
Scenery SceneryAlong(Vec3 look, std::span<const Vec3> ways, float distance, const CameraClearance::Settings& settings,
                     const std::vector<BoundedMesh>& near) {
  std::vector<Segment> segments;
  segments.reserve(ways.size());
  for (const Vec3& way : ways) segments.push_back({look, look + way * distance});
  Scenery scenery;
  for (const DrawnPart& part : DrawnPartsAlong(segments, settings.radius, Obstacles(settings), kDetail, &near)) {
    (part.thickness < kThin ? scenery.thin : scenery.solid).push_back(part);
  }
  return scenery;
}

/// The meshes faded out of the live camera's way, and whether they stand in it this frame.
struct FadedMeshes {
  std::vector<std::pair<Ref<Mesh>, bool>> meshes;

  void Want(Mesh& mesh) {
    const auto found = std::ranges::find_if(
        meshes, [&](const std::pair<Ref<Mesh>, bool>& faded) { return faded.first.Get() == &mesh; });
    if (found == meshes.end()) {
      meshes.emplace_back(&mesh, true);
    } else {
      found->second = true;
    }
  }

  /// Fades in what is wanted and back out what is not, and forgets what is whole again.
  void Step(float seconds) {
    // In within a frame or two, so that nothing hides the target for longer; out gently.
    constexpr float kIn = 0.03f, kOut = 0.3f;  // seconds
    for (auto& [mesh, wanted] : meshes) {
      if (!mesh) continue;
      mesh->fade = std::clamp(mesh->fade + (wanted ? seconds / kIn : -seconds / kOut), 0.0f, 1.0f);
      wanted = false;
    }
    std::erase_if(meshes,
                  [](const std::pair<Ref<Mesh>, bool>& faded) { return !faded.first || faded.first->fade <= 0; });
  }
};

/// The topmost object above `object`: a figure with all that it carries.
const SceneObject* Root(const SceneObject& object) {
  const SceneObject* root = &object;
  while (root->Parent()) root = root->Parent();
  return root;
}

}  // namespace

void CameraClearance::Reveal(Vec3 eye, std::span<const Vec3> points, const Settings& settings) const {
  std::vector<Segment> segments;
  segments.reserve(points.size());
  for (const Vec3& point : points) segments.push_back({eye, point});
  const std::vector<DrawnPart> parts = DrawnPartsAlong(segments, 0, Fadeable(settings), kDetail, &near);
  FadedMeshes& faded = PerLaunch<FadedMeshes>();
  // A line that starts inside a shape meets it from within, so a shape around the camera fades too.
  for (const Vec3& point : points) {
    for (Mesh* mesh : MeshesMet(parts, eye, point)) faded.Want(*mesh);
  }
}

Vec3 CameraClearance::Place(Vec3 look, Vec3 back, float distance, float seconds, const Settings& settings,
                            Vec3& forward) {
  forward = -back;
  if (distance <= 1e-4f) {
    reach = 0;
    lift = 0;
    near.clear();
    return look;
  }
  // The way back raised by some degrees, never past the highest pitch, nor lowered below the way given; a way straight
  // up or down has no level to rise from.
  const bool level = Length(Flat(back)) > 1e-3f;
  const Vec3 ahead = level ? Normalized(Flat(back)) : back;
  const float pitch = Degrees(std::asin(std::clamp(back.y, -1.0f, 1.0f)));
  const auto raised = [&](float degrees) {
    if (degrees <= 0 || !level) return back;
    const float angle = Radians(std::max(pitch, std::min(pitch + degrees, settings.highestPitch)));
    return ahead * std::cos(angle) + kUp * std::sin(angle);
  };
  // Everything that this frame's look may meet lies within the distance of the eyes.
  near = MeshesNear(look, distance + settings.radius, Fadeable(settings));
  const Vec3 straight[] = {back};
  float wanted = 0,
        best = ReachAmong(SceneryAlong(look, straight, distance, settings, near), look, back, distance, settings);
  const float enough = std::min(distance, settings.closest);
  float room = best;
  if (best < enough || lift > 0) {
    // The heights to try, and the one to come down to from where the camera is.
    std::vector<float> heights;
    for (float degrees = kLiftStep; best < enough && pitch + degrees - kLiftStep < settings.highestPitch;
         degrees += kLiftStep) {
      heights.push_back(degrees);
    }
    const float lowered = std::max(0.0f, lift - kLowering * seconds);
    std::vector<Vec3> ways{raised(lowered)};
    for (const float degrees : heights) ways.push_back(raised(degrees));
    const Scenery scenery = SceneryAlong(look, ways, distance, settings, near);
    // The lowest height that leaves enough room, else the one that leaves the most.
    for (size_t i = 0; i < heights.size() && best < enough; ++i) {
      const float open = ReachAmong(scenery, look, ways[i + 1], distance, settings);
      if (open > best + kMargin) {
        best = open;
        wanted = heights[i];
      }
    }
    // Up at once, so that the view is never squeezed; down gently where the way down is as open, else at once.
    room = best;
    if (wanted < lift) {
      const float step = std::max(wanted, lowered);
      const float down = step == lowered ? ReachAmong(scenery, look, ways[0], distance, settings) : best;
      lift = down + kMargin < std::min(best, enough) ? wanted : step;
      room = lift == wanted ? best : down;
    } else {
      lift = wanted;
    }
  }
  const Vec3 along = raised(lift);
  // In at once, out gently.
  reach = reach < 0 || room < reach || settings.damping <= 0
              ? room
              : Lerp(reach, room, std::min(seconds / settings.damping, 1.0f));
  forward = -along;
  return look + along * reach;
}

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
  // Clear of whatever would lie between the target and the camera.
  const Vec3 away = at - look;
  const float reach = Length(away);
  if (reach > 1e-4f) {
    Vec3 forward;
    at = clearance.Place(look, away / reach, reach, seconds, Clearance(), forward);
  }
  Self().SetPosition(at);
  Self().LookAt(look);
}

CameraClearance::Settings FollowCamera::Clearance() const {
  CameraClearance::Settings settings{.obstacles = obstacles, .radius = radius, .damping = 0};
  if (target) settings.ignore.push_back(Root(*target));
  return settings;
}

void FollowCamera::Reveal() {
  if (!target) return;
  const Vec3 points[] = {target->Position(), target->Position() + Vec3(0, lookHeight, 0)};
  clearance.Reveal(Self().Position(), points, Clearance());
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
    best->Reveal();
  }
  PerLaunch<FadedMeshes>().Step(seconds);
}

void AddCameraTypes(TypeList& types) { types.Add<VirtualCamera, FollowCamera, CameraBrain>(); }

}  // namespace engine
