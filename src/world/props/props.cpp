/*
 * Moves and restyles scene objects from engine callbacks: triggers start an action, and OnUpdate
 * finishes it by comparing a stored time with the clock. The components are mostly independent,
 * but the sky is shared state. Teleportation overwrites both of its looks and then has
 * FogController write fog into them, while SkyBoxChanger sets only the blend between the looks.
 * FogController also remembers the last distances it was given, so that switching the fog back on
 * restores them.
 */
#include "world/props/props.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/scene_tweens.h"
#include "framework/analytics/analytics_service.h"
#include "framework/helpers/debug.h"
#include "framework/services/service_locator.h"

namespace world {

void FogController::Describe(Schema<FogController>& s) {
  s.Required("isFogHide", &FogController::isFogHide);
  s.Required("sky", &FogController::sky);
  s.Method("ToggleFog", &FogController::ToggleFog);
}

// Hiding pushes the fog's start and end a million units and more away instead of turning it off.
// The distances in `shown` are left alone, so the next call with the flag cleared brings them
// back.
void FogController::ToggleFog() {
  const bool hide = isFogHide->Value();
  for (SkyLook* look : {&sky->look, &sky->other}) {
    look->fogStart = hide ? 1e6f : shown.x;
    look->fogEnd = hide ? 2e6f : shown.y;
  }
}

void FogController::SetFogSettings(std::string_view hexColor, float startDistance, float endDistance) {
  // Parsed before anything is written, so a bad colour leaves the distances as they were too.
  const std::optional<Color> color = Color::FromHex(hexColor);
  if (!color) {
    DebugDispatcher::LogError("Invalid HEX color: " + std::string(hexColor));
    return;
  }
  // Remembered for ToggleFog, which would otherwise bring back the fog of the place the player has
  // left.
  shown = {startDistance, endDistance};
  for (SkyLook* look : {&sky->look, &sky->other}) {
    look->horizon = *color;
    look->fogStart = startDistance;
    look->fogEnd = endDistance;
  }
}

void Teleportation::Describe(Schema<Teleportation>& s) {
  s.Required("teleportTarget", &Teleportation::teleportTarget);
  s.Required("player", &Teleportation::player);
  s.Required("controller", &Teleportation::controller);
  s.Field("eventLand", &Teleportation::eventLand);
  s.Field("navigationActive", &Teleportation::navigationActive);
  s.Field("originalSkybox", &Teleportation::originalSkybox);
  s.Field("eventSkybox", &Teleportation::eventSkybox);
  s.Field("sky", &Teleportation::sky);
  s.Field("fogController", &Teleportation::fogController);
  s.Field("isTeleportToEventLand", &Teleportation::isTeleportToEventLand);
}

// Reacts only to the collider of the `player` object itself, and only while armed. The land, sky
// and fog are switched before the player is moved, so the destination is already dressed on
// arrival.
void Teleportation::OnTriggerEnter(Collider& other) {
  if (!canTeleport || &other.Self() != player.Get()) return;
  const bool there = isTeleportToEventLand;
  if (eventLand) eventLand->SetActive(there);
  // The sky box first: its looks carry fog of their own, which the fog settings then replace.
  if (const SkyBox* box = (there ? eventSkybox : originalSkybox).Get(); box && sky) {
    sky->look = box->look;
    sky->other = box->other;
  }
  if (fogController) {
    there ? fogController->SetFogSettings("#1C1524", 3, 35) : fogController->SetFogSettings("#9FC5ED", 80, 300);
  }
  if (auto* analytics = ServiceLocator::Find<AnalyticsService>()) {
    analytics->NewDesignEvent(std::string("Teleportation ") + (there ? "to" : "from") + " Halloween");
  }
  if (navigationActive) navigationActive->SetValue(false);
  // The mover is disabled while the position is written directly and enabled again straight after,
  // so it is not active during the jump.
  controller->SetEnabled(false);
  player->SetPosition(teleportTarget->Position());
  controller->SetEnabled(true);
  canTeleport = false;
  // One second of scaled or unscaled game time, as Time::Now counts it; OnUpdate re-arms the
  // portal once that moment is reached. The wait belongs to this portal, as another one keeps its
  // own flag.
  rearmAt = Time::Now() + 1;
}

void Teleportation::OnUpdate() {
  if (!canTeleport && Time::Now() >= rearmAt) canTeleport = true;
}

void SkyBoxChanger::Describe(Schema<SkyBoxChanger>& s) {
  s.Field("material", &SkyBoxChanger::material);
  s.Field("duration", &SkyBoxChanger::duration);
}

void SkyBoxChanger::OnStart() {
  if (!material) {
    if (SceneObject* camera = Scene::Current().FindWithTag("MainCamera")) material = camera->Get<Sky>();
  }
}

// Runs currentTime up to `duration` and back down to 0, clamping at both ends before it reverses.
// With a duration of 120, time 0 gives blend 1, time 30 gives 0.75 and time 120 gives 0. A
// duration of 0 skips the division and holds the blend at 0.
void SkyBoxChanger::OnUpdate() {
  const float seconds = Time::Delta();
  currentTime += forward ? seconds : -seconds;
  if (currentTime >= duration) {
    currentTime = duration;
    forward = false;
  } else if (currentTime <= 0) {
    currentTime = 0;
    forward = true;
  }
  // The sky starts on its other look and blends to its own.
  if (material) material->SetBlend(duration > 0 ? Clamp01(1 - currentTime / duration) : 0);
}

void DoorController::Describe(Schema<DoorController>& s) {
  s.Required("doorTransform", &DoorController::doorTransform);
  s.Field("openRotation", &DoorController::openRotation);
  s.Field("closeRotation", &DoorController::closeRotation);
  s.Field("openDuration", &DoorController::openDuration);
  s.Field("closeDuration", &DoorController::closeDuration);
  s.Field("closeDelay", &DoorController::closeDelay);
}

// Starts from the door's present rotation, so a door caught halfway turns back from there without
// a jump. The old tween is killed first, or two would write the same rotation. The swing takes the
// full duration however small the remaining angle is.
void DoorController::Turn(Vec3 angles, float duration) {
  turn.Kill();
  SceneObject& door = *doorTransform;
  const Quat from = door.LocalRotation(), to = Euler(angles);
  turn = TweenTo<float>(
             door.Life(), [] { return 0.0f; },
             [&door, from, to](float t) { door.SetLocalRotation(Slerp(from, to, t)); }, 1.0f, duration)
             .SetEase(Ease::OutBounce);
}

void DoorController::OnTriggerEnter(Collider& other) {
  if (!other.Self().HasTag("Player")) return;
  // Cancels a pending close, so a player who returns within the delay keeps the door open.
  isClosing = false;
  Turn(openRotation, openDuration);
}

void DoorController::OnTriggerExit(Collider& other) {
  // While a close is already pending, another exit does not push it back. With a delay of 1.5,
  // leaving at 10 shuts the door from 11.5 on.
  if (!other.Self().HasTag("Player") || isClosing) return;
  isClosing = true;
  closeAt = Time::Now() + closeDelay;
}

void DoorController::OnUpdate() {
  if (!isClosing || Time::Now() < closeAt) return;
  isClosing = false;
  Turn(closeRotation, closeDuration);
}

void AnimalMoving::Describe(Schema<AnimalMoving>& s) {
  s.Required("Point1", &AnimalMoving::Point1);
  s.Required("Point2", &AnimalMoving::Point2);
  s.Required("Point3", &AnimalMoving::Point3);
  s.Required("Point4", &AnimalMoving::Point4);
  s.Field("moveSpeed", &AnimalMoving::moveSpeed);
  s.Field("pauseDuration", &AnimalMoving::pauseDuration);
  s.Field("rotationSpeed", &AnimalMoving::rotationSpeed);
  s.Field("animator", &AnimalMoving::animator);
}

// Picks a target in the axis-aligned x-z box around the four points, whatever their order, and
// keeps the animal's own height. The turn comes first; OnUpdate then moves through the phases and
// calls this again after the rest.
void AnimalMoving::BeginWalk() {
  float lowX = 1e9f, highX = -1e9f, lowZ = 1e9f, highZ = -1e9f;
  for (const Ref<SceneObject>& point : {Point1, Point2, Point3, Point4}) {
    const Vec3 p = point->Position();
    lowX = std::min(lowX, p.x);
    highX = std::max(highX, p.x);
    lowZ = std::min(lowZ, p.z);
    highZ = std::max(highZ, p.z);
  }
  RandomSource& random = SystemRandom();
  from = Self().Position();
  to = {random.Range(lowX, highX), from.y, random.Range(lowZ, highZ)};
  fromRotation = Self().Rotation();
  const Vec3 way = to - from;
  // A target almost underfoot has no usable direction to normalize, so the animal keeps its
  // facing.
  toRotation = Length(way) > 1e-4f ? LookRotation(Normalized(way)) : fromRotation;
  phase = Phase::Turning;
  phaseStart = Time::Now();
  phaseLength = rotationSpeed > 0 ? 1 / rotationSpeed : 0;
}

void AnimalMoving::OnUpdate() {
  // Resting is timed on the real clock and the other phases on game time. phaseStart must come
  // from the same clock as the phase it belongs to, or the elapsed time is meaningless.
  const double now = phase == Phase::Resting ? Time::RealNow() : Time::Now();
  const float t = phaseLength > 0 ? Clamp01(static_cast<float>((now - phaseStart) / phaseLength)) : 1;
  switch (phase) {
    case Phase::Turning:
      Self().SetRotation(Slerp(fromRotation, toRotation, t));
      if (t < 1) return;
      if (animator) animator->SetBool("isWalking", true);
      phase = Phase::Walking;
      phaseStart = Time::Now();
      // Length follows distance: 6 metres at speed 2 take 3 seconds. A length of 0 makes t equal
      // 1, so the phase ends on its next update.
      phaseLength = moveSpeed > 0 ? Distance(from, to) / moveSpeed : 0;
      return;
    case Phase::Walking:
      Self().SetPosition(Lerp(from, to, t));
      if (t < 1) return;
      if (animator) {
        animator->SetBool("isWalking", false);
        animator->SetTrigger("Peck");
      }
      phase = Phase::Resting;
      phaseStart = Time::RealNow();
      phaseLength = pauseDuration;
      return;
    case Phase::Resting:
      if (t >= 1) BeginWalk();
      return;
  }
}

void CircleLayout::Describe(Schema<CircleLayout>& s) {
  s.Field("radius", &CircleLayout::radius);
  s.Field("spacingAngle", &CircleLayout::spacingAngle);
  s.Field("isHalfCircle", &CircleLayout::isHalfCircle);
  s.Method("Arrange", &CircleLayout::Arrange);
}

void CircleLayout::Add(SceneObject& child) {
  child.SetParent(&Self(), SceneObject::Keep::LocalPose);
  Arrange();
}

void CircleLayout::Remove(SceneObject& child) {
  // An object that is not a child of this layout keeps its parent; a removed child stays where it
  // stands in the world.
  if (child.Parent() == &Self()) child.SetParent(nullptr, SceneObject::Keep::WorldPose);
  Arrange();
}

// Angles are spread evenly around 90 degrees, which is local up. Five children at 15 degrees on a
// half circle stand at 60, 75, 90, 105 and 120. When they would not fit, the step shrinks: 25
// children get 180 / 24 = 7.5 degrees.
void CircleLayout::Arrange() {
  const auto& children = Self().Children();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const float most = (isHalfCircle ? 180.0f : 360.0f) / static_cast<float>(std::max(n - 1, 1));
  // The upper bound is held at 1 or more because std::clamp needs its bounds in order, and very
  // many children would push `most` below 1.
  const float step = std::clamp(spacingAngle, 1.0f, std::max(most, 1.0f));
  const float first = 90 - step * static_cast<float>(n - 1) / 2;
  for (int i = 0; i < n; ++i) {
    const float angle = Radians(first + step * static_cast<float>(i));
    children[static_cast<size_t>(i)]->SetLocalPosition({std::cos(angle) * radius, std::sin(angle) * radius, 0});
  }
}

void RotateTowardsTarget::OnUpdate() {
  if (!target) return;
  Vec3 way = target->Position() - Self().Position();
  way.y = 0;
  if (Length(way) < 1e-4f) return;
  // Turns by a fraction of the remaining angle, so the motion slows as it closes in: speed 5 and a
  // 0.02 second frame cover a tenth of it.
  Self().SetRotation(Slerp(Self().Rotation(), LookRotation(Normalized(way)), speed * Time::Delta()));
}

void AddPropTypes(TypeList& types) {
  types.Add<FogController, SkyBox, Teleportation, SkyBoxChanger, DoorController, AnimalMoving, CircleLayout,
            RotateTowardsTarget, ActivateOtherObjects>();
}

}  // namespace world
