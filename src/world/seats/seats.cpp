/*
 * Seats the player on plain seats, swings and mounts, and lets them off again through the exit
 * button. Interact stores the target, switches the buttons and adds an exit listener;
 * ExitClickReact checks that standing up is possible, runs the stand-up ability and undoes those
 * steps. isSitting guards both directions, and `target` is set only between them. A swing adds
 * input-driven physics to a seat, while a mount hands the player's movement to its own character
 * controller for the ride.
 */
#include "world/seats/seats.h"

#include "engine/core/time.h"
#include "engine/render/render.h"
#include "framework/analytics/analytics_service.h"
#include "framework/services/service_locator.h"

namespace world {

namespace {

// Sends the text with the object's name appended, such as "Sit in " plus the name; without an
// analytics service nothing is sent.
void Report(std::string_view what, const SceneObject& object) {
  if (auto* analytics = ServiceLocator::Find<AnalyticsService>()) {
    analytics->NewDesignEvent(std::string(what) + object.Name());
  }
}

// Optional channels go through here, so callers need no null check of their own.
void Raise(const Ref<BoolEventChannel>& channel, bool value) {
  if (channel) channel->Invoke(value);
}

void Draw(const Ref<DrawInteractiveButtonUIEventChannel>& channel, const Sprite& icon) {
  if (channel) channel->Invoke({icon});
}

void SetEffect(const Ref<ParticleEmitter>& effect, bool playing) {
  if (effect) playing ? effect->Play() : effect->Stop();
}

}  // namespace

void Seat::Describe(Schema<Seat>& s) {
  s.Inherit<InteractableObject>();
  s.Required("sitPoint", &Seat::sitPoint);
  s.Required("standPoint", &Seat::standPoint);
  s.Field("standUpIcon", &Seat::standUpIcon);
  s.Required("standUpAbilityDescription", &Seat::standUpAbilityDescription);
  s.Field("zoneEffect", &Seat::zoneEffect);
  s.Field("showExitButtonEventChannel", &Seat::showExitButtonEventChannel);
  s.Field("drawExitButtonUIEventChannel", &Seat::drawExitButtonUIEventChannel);
  s.Required("exitButtonClickedEventChannel", &Seat::exitButtonClickedEventChannel);
  s.Field("showInteractButtonEventChannel", &Seat::showInteractButtonEventChannel);
  s.Field("noRoomMessage", &Seat::noRoomMessage);
  s.Method("ExitClickReact", &Seat::ExitClickReact);
}

void Seat::OnCreate() {
  InteractableObject::OnCreate();
  standUpAbility = &standUpAbilityDescription->GetAbility();
}

// Passes itself on as the owner and ignores the one it is given. A second call while occupied
// returns at once, which keeps the exit listener from being added twice and the sitter from being
// replaced.
void Seat::Interact(IOwner*, ITarget* newTarget) {
  if (isSitting) return;
  InteractableObject::Interact(this, newTarget);
  Report("Sit in ", Self());
  isSitting = true;
  SetEffect(zoneEffect, false);
  target = newTarget;
  Raise(showExitButtonEventChannel, true);
  Draw(drawExitButtonUIEventChannel, standUpIcon);
  // Listening lasts only while the seat is taken, so a free seat on the same channel does not
  // answer the click.
  exitButtonClickedEventChannel->AddListener(this, &Seat::ExitClickReact);
  Raise(showInteractButtonEventChannel, false);
}

void Seat::ExitClickReact() {
  // isSitting is tested first because `target` is null on a free seat and is dereferenced next.
  // Without room to stand nothing changes: the player stays seated and the listener stays, so a
  // later click tries again.
  if (!isSitting || !RoomToStand(*this, *target, noRoomMessage)) return;
  Report("Sit out ", Self());
  // The ability needs the sitter, so it runs before `target` is cleared.
  standUpAbility->Execute(this, target);
  isSitting = false;
  SetEffect(zoneEffect, true);
  Raise(showExitButtonEventChannel, false);
  target = nullptr;
  exitButtonClickedEventChannel->RemoveListener(this, &Seat::ExitClickReact);
}

void SwingsController::Describe(Schema<SwingsController>& s) {
  s.Required("inputData", &SwingsController::inputData);
  s.Required("body", &SwingsController::body);
  s.Required("joint", &SwingsController::joint);
  s.Field("impulseStrength", &SwingsController::impulseStrength);
  s.Field("impulseCooldown", &SwingsController::impulseCooldown);
  s.Field("impulseDirection", &SwingsController::impulseDirection);
  s.Field("impulseByVelocityMultiplier", &SwingsController::impulseByVelocityMultiplier);
  s.Field("idleImpulseStrength", &SwingsController::idleImpulseStrength);
  s.Field("idleImpulseCooldown", &SwingsController::idleImpulseCooldown);
  s.Field("angleLimits", &SwingsController::angleLimits);
  s.Field("jointSpring", &SwingsController::jointSpring);
  s.Field("jointDamper", &SwingsController::jointDamper);
  s.Method("SetListenToInput", &SwingsController::SetListenToInput);
  s.Command("ApplyJointSettings", &SwingsController::ApplyJointSettings);
}

// Both stamps are set one cooldown into the future, so the first push waits for more than two.
// With a cooldown of 1, enabling at 10 stores 11 and allows a push after 12.
void SwingsController::OnEnable() {
  const double now = Time::Now();
  lastImpulseTime = now + impulseCooldown;
  lastIdleImpulseTime = now + idleImpulseCooldown;
}

void SwingsController::SetListenToInput(bool listen) {
  // Puts the centre of mass at the body's own origin when a rider starts to steer; switching input
  // off later leaves it there.
  if (listen) body->centerOfMass = Vec3(0);
  isListenToInput = listen;
}

// The one setting is used on both sides: 40 allows the hinge to turn from -40 to 40 degrees.
void SwingsController::ApplyJointSettings() {
  joint->limits = true;
  joint->minAngle = -angleLimits;
  joint->maxAngle = angleLimits;
}

// The joint's axis is local to the body, so it is turned into world space before the angular
// velocity is projected onto it. The sign tells the direction of the swing, and the result is
// converted from degrees to radians per second.
float SwingsController::HingeSpeed() const {
  const Vec3 axis = Normalized(body->Self().Rotation() * joint->axis);
  return Radians(glm::dot(body->AngularVelocity(), axis));
}

void SwingsController::Push(Vec3 impulse) { body->AddRelativeTorque(impulse, ForceMode::Impulse); }

// Applies the spring and damper on each step, with or without a rider, so an empty swing still
// settles. Rider pushes and idle pushes follow only while input is listened to, each kind with its
// own cooldown.
void SwingsController::OnPhysicsStep() {
  const float angle = joint->Angle();
  const float hingeSpeed = HingeSpeed();
  // The hinge's spring and damper, about its own axis.
  body->AddRelativeTorque(Normalized(joint->axis) * (-jointSpring * Radians(angle) - jointDamper * hingeSpeed));
  if (!isListenToInput) return;
  const double now = Time::Now();
  const float speed = std::abs(hingeSpeed);
  const float x = inputData->move.x;
  // The push grows with the present speed: strength 10, speed 2 and multiplier 0.5 give 11 times
  // the direction.
  const Vec3 impulse = impulseDirection * (impulseStrength + speed * impulseByVelocityMultiplier);
  if (now - lastImpulseTime > impulseCooldown && std::abs(x) > InputTreshold) {
    const bool still = speed < AngularVelocityTreshold;
    // A push counts only when it drives the swing back toward its middle, or when the swing is
    // nearly still. Input to the positive side therefore works at angles of 0 and below, and the
    // opposite input above 0. Input on the wrong side uses up no cooldown.
    if (x > InputTreshold && (still || angle <= 0)) {
      Push(impulse);
      lastImpulseTime = now;
    } else if (x < -InputTreshold && (still || angle > 0)) {
      Push(-impulse);
      lastImpulseTime = now;
    }
  } else if (speed < AngularVelocityIdleTreshold && now - lastIdleImpulseTime > idleImpulseCooldown) {
    lastIdleImpulseTime = now;
    Push(impulseDirection * (angle > 0 ? -idleImpulseStrength : idleImpulseStrength));
  }
}

void SwingsSeat::Describe(Schema<SwingsSeat>& s) {
  s.Inherit<Seat>();
  s.Field("virtualCamera", &SwingsSeat::virtualCamera);
  s.Required("swingsController", &SwingsSeat::swingsController);
}

void SwingsSeat::OnCreate() {
  Seat::OnCreate();
  // An empty swing must not answer the player's movement input; Interact turns it on.
  swingsController->SetListenToInput(false);
}

void SwingsSeat::Interact(IOwner* owner, ITarget* newTarget) {
  Seat::Interact(owner, newTarget);
  swingsController->SetListenToInput(true);
}

void SwingsSeat::ExitClickReact() {
  Seat::ExitClickReact();
  // The base call may refuse when there is no room to stand, so isSitting is read afterwards: a
  // rider who is still seated keeps control of the swing.
  if (!isSitting) swingsController->SetListenToInput(false);
}

void MountAnimationController::Describe(Schema<MountAnimationController>& s) {
  s.Field("speedAnimatorKey", &MountAnimationController::speedAnimatorKey);
  s.Field("jumpAnimatorKey", &MountAnimationController::jumpAnimatorKey);
  s.Field("velocityToRun", &MountAnimationController::velocityToRun);
  s.Field("animator", &MountAnimationController::animator);
  s.Sibling("characterController", &MountAnimationController::characterController);
  s.Method("ResetAnimations", &MountAnimationController::ResetAnimations);
}

void MountAnimationController::OnEnable() {
  wasGrounded = characterController->IsGrounded();
  ResetAnimations();
}

// previousVelocity goes to 0 together with the animator's speed, because OnUpdate compares against
// the last value it sent.
void MountAnimationController::ResetAnimations() {
  previousVelocity = 0;
  if (!animator) return;
  animator->SetFloat(speedAnimatorKey, 0);
  animator->SetBool(jumpAnimatorKey, false);
}

void MountAnimationController::OnUpdate() {
  if (!animator) return;
  // The vertical part is dropped, so falling or jumping on the spot does not look like running.
  const float speed = Length(characterController->Velocity() * Vec3(1, 0, 1));
  // The comparison is with the last value sent, not with the last frame, so slow changes add up
  // until they pass the threshold. The animator gets a ratio: speed 2.5 with velocityToRun 5 gives
  // 0.5.
  if (std::abs(previousVelocity - speed) > velocityTreshold) {
    animator->SetFloat(speedAnimatorKey, velocityToRun > 0 ? speed / velocityToRun : 0);
    previousVelocity = speed;
  }
  const bool grounded = characterController->IsGrounded();
  if (grounded != wasGrounded) {
    wasGrounded = grounded;
    animator->SetBool(jumpAnimatorKey, !grounded);
  }
}

void MountSeat::Describe(Schema<MountSeat>& s) {
  s.Inherit<InteractableObject>();
  s.Required("sitPoint", &MountSeat::sitPoint);
  s.Field("showInteractButtonEventChannel", &MountSeat::showInteractButtonEventChannel);
  s.Required("standUpAbilityDescription", &MountSeat::standUpAbilityDescription);
  s.Required("standPoint", &MountSeat::standPoint);
  s.Field("standUpIcon", &MountSeat::standUpIcon);
  s.Field("showExitButtonEventChannel", &MountSeat::showExitButtonEventChannel);
  s.Field("drawExitButtonUIEventChannel", &MountSeat::drawExitButtonUIEventChannel);
  s.Required("exitButtonClickedEventChannel", &MountSeat::exitButtonClickedEventChannel);
  s.Field("zoneEffect", &MountSeat::zoneEffect);
  s.Required("playerInteractionLocked", &MountSeat::playerInteractionLocked);
  s.Required("characterControllerChangeEvent", &MountSeat::characterControllerChangeEvent);
  s.Required("moveSpeed", &MountSeat::moveSpeed);
  s.Field("jumpHeight", &MountSeat::jumpHeight);
  s.Field("groundCheckRadius", &MountSeat::groundCheckRadius);
  s.Required("mountCharacterController", &MountSeat::mountCharacterController);
  s.Field("animationController", &MountSeat::animationController);
  s.Field("achievementEventChannel", &MountSeat::achievementEventChannel);
  s.Field("achievementIds", &MountSeat::achievementIds);
  s.Field("reachCollider", &MountSeat::reachCollider);
  s.Field("noRoomMessage", &MountSeat::noRoomMessage);
  s.Method("ExitClickReact", &MountSeat::ExitClickReact);
}

void MountSeat::OnCreate() {
  InteractableObject::OnCreate();
  standUpAbility = &standUpAbilityDescription->GetAbility();
  // An idle mount's controller stays off; Interact enables it for the ride and ExitClickReact
  // disables it again.
  mountCharacterController->SetEnabled(false);
}

std::unique_ptr<CharacterControllerSettings> MountSeat::GetCharacterControllerSettings() const {
  return std::make_unique<CharacterControllerSettings>(mountCharacterController, moveSpeed, jumpHeight,
                                                       groundCheckRadius);
}

void MountSeat::Interact(IOwner*, ITarget* newTarget) {
  if (isSitting) return;
  Report("Sit in ", Self());
  // The event carries a bare pointer while `riding` owns the settings. They must outlive the ride,
  // so they stay in the member until the next ride replaces them.
  riding = GetCharacterControllerSettings();
  characterControllerChangeEvent->Invoke(riding.get());
  InteractableObject::Interact(this, newTarget);
  if (animationController) animationController->SetOwner(newTarget);
  SceneObject& capsule = mountCharacterController->Self();
  oldTag = capsule.tag;
  // While ridden, the mount's capsule carries the player's tag, so checks by tag take it for the
  // player. The old tag is kept and put back on dismounting.
  capsule.tag = playerTag;
  target = newTarget;
  Raise(showExitButtonEventChannel, true);
  Draw(drawExitButtonUIEventChannel, standUpIcon);
  exitButtonClickedEventChannel->AddListener(this, &MountSeat::ExitClickReact);
  Raise(showInteractButtonEventChannel, false);
  if (zoneEffect) zoneEffect->SetActive(false);
  isSitting = true;
  if (reachCollider) reachCollider->SetEnabled(false);
  mountCharacterController->SetEnabled(true);
  playerInteractionLocked->SetValue(true);
  // Reports progress of 1 for the listed achievements on each successful mounting.
  if (achievementEventChannel) achievementEventChannel->Invoke({achievementIds, 1});
}

void MountSeat::ExitClickReact() {
  // Dismounting in mid-air is ignored, and the click is not remembered; the rider has to click
  // again after landing.
  if (!isSitting || !mountCharacterController->IsGrounded()) return;
  if (!RoomToStand(*this, *target, noRoomMessage)) return;
  Report("Sit out ", Self());
  standUpAbility->Execute(this, target);
  if (animationController) {
    // Drops the rider and clears the animation values, so the mount does not stay in a running or
    // jumping pose.
    animationController->SetOwner(nullptr);
    animationController->ResetAnimations();
  }
  // A null pointer announces that the mount's settings no longer apply, the counterpart of the
  // event sent in Interact.
  characterControllerChangeEvent->Invoke(nullptr);
  mountCharacterController->Self().tag = oldTag;
  isSitting = false;
  if (zoneEffect) zoneEffect->SetActive(true);
  Raise(showExitButtonEventChannel, false);
  target = nullptr;
  mountCharacterController->SetEnabled(false);
  if (reachCollider) reachCollider->SetEnabled(true);
  playerInteractionLocked->SetValue(false);
  exitButtonClickedEventChannel->RemoveListener(this, &MountSeat::ExitClickReact);
}

void AddSeatTypes(TypeList& types) {
  types.Add<Seat, SwingsSeat, SwingsController, MountSeat, MountAnimationController>();
}

}  // namespace world
