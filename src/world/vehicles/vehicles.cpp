/*
 * Turns a seated driver's input into forces on a rigid body. A click on DriverSeat flips its
 * sitting state; while taken, its physics step hands the input to the vehicle and calls
 * UpdatePhysics, which measures the local velocity and derives the drive, turn, grip and brake
 * forces from it. The seat's frame update moves the tires, while VehicleController refreshes its
 * sounds by itself. Measured velocity and ground contact stay in the controller between steps, so
 * they keep their last values once the driver leaves.
 */
#include "world/vehicles/vehicles.h"

#include "engine/core/time.h"
#include "framework/analytics/analytics_service.h"
#include "framework/helpers/debug.h"
#include "framework/services/service_locator.h"

namespace world {

namespace {

void DesignEvent(const std::string& name) {
  if (auto* analytics = ServiceLocator::Find<AnalyticsService>()) analytics->NewDesignEvent(name);
}

}  // namespace

void VehicleController::Describe(Schema<VehicleController>& s) {
  s.Field("groundedCheckRayLenght", &VehicleController::groundedCheckRayLenght);
  s.Field("tireVisualsTurnTime", &VehicleController::tireVisualsTurnTime);
  s.Field("airDrag", &VehicleController::airDrag);
  // UpdatePhysics and Friction use these two points without a null test, so both are required;
  // centreOfMass is tested and may stay empty.
  s.Required("groundCheckPoint", &VehicleController::groundCheckPoint);
  s.Required("frictionPoint", &VehicleController::frictionPoint);
  s.Field("centreOfMass", &VehicleController::centreOfMass);
  s.Field("speed", &VehicleController::speed);
  s.Field("turn", &VehicleController::turn);
  s.Field("brake", &VehicleController::brake);
  s.Field("friction", &VehicleController::friction);
  s.Field("dragAmount", &VehicleController::dragAmount);
  s.Field("turnAngle", &VehicleController::turnAngle);
  s.Field("gravity", &VehicleController::gravity);
  s.Field("tires", &VehicleController::tires);
  s.Field("turnTires", &VehicleController::turnTires);
  s.Field("frictionCurve", &VehicleController::frictionCurve);
  s.Field("speedCurve", &VehicleController::speedCurve);
  s.Field("turnCurve", &VehicleController::turnCurve);
  s.Field("driftCurve", &VehicleController::driftCurve);
  s.Field("engineCurve", &VehicleController::engineCurve);
  s.Field("groundLayers", &VehicleController::groundLayers);
  s.Field("engineSounds", &VehicleController::engineSounds);
  s.Field("enableSkidSoundAtSideVelocity", &VehicleController::enableSkidSoundAtSideVelocity);
  s.Field("wheelBodies", &VehicleController::wheelBodies);
  s.Field("wheelColliders", &VehicleController::wheelColliders);
  s.Field("suspensionForce", &VehicleController::suspensionForce);
  s.Field("suspensionDamper", &VehicleController::suspensionDamper);
  s.Field("suspensionDistance", &VehicleController::suspensionDistance);
  s.Method("SetPhysicsEnabled", &VehicleController::SetPhysicsEnabled);
  s.Command("ConfigureJoints", &VehicleController::ConfigureJoints);
}

void VehicleController::ConfigureJoints() {
  for (const Ref<WheelCollider>& wheel : wheelColliders) {
    if (!wheel) continue;
    wheel->spring = suspensionForce;
    wheel->damper = suspensionDamper;
    wheel->suspensionDistance = suspensionDistance;
  }
}

void VehicleController::OnCreate() {
  rb = Self().Get<Rigidbody>();
  if (!rb) DebugDispatcher::LogError("Vehicle " + Name() + " has no rigid body");
  isGrounded = false;
  if (rb && centreOfMass) rb->centerOfMass = centreOfMass->LocalPosition();
}

void VehicleController::OnUpdate() { UpdateAudio(); }

void VehicleController::UpdatePhysics() {
  // A kinematic body does not respond to forces, so the step ends before anything is refreshed and
  // Velocity() keeps its last result.
  if (!rb || rb->IsKinematic()) return;
  const float dt = Time::kPhysicsStep;
  carVelocity = Self().InverseTransformDirection(rb->Velocity());
  // The length includes the vertical part, so falling also moves the curve inputs; 50 units per
  // second reads the curves at 0.5.
  const float planar = Length(carVelocity);
  curveVelocity = planar / 100;

  brakeValue = dt * brake * (brakeInput ? 1.0f : 0.0f) * 1000;
  // The sign of input.y carries through to reverse. Speed 1000, full throttle, a curve value of 1
  // and a 0.02 s step give 1000 * 0.02 * 1000 = 20000.
  speedValue = speedCurve.Evaluate(std::abs(carVelocity.z) / 100) * speed * input.y * dt * 1000;
  fricValue = friction * frictionCurve.Evaluate(planar / 100);
  turnValue = turnCurve.Evaluate(planar / 100) * turn * input.x * dt * 1000;

  const SceneObject& ground = *groundCheckPoint;
  // The ray follows the body's own down axis, so a vehicle lying on its roof casts it skyward.
  isGrounded =
      Physics::Current().Raycast(ground.Position(), -Self().Up(), groundedCheckRayLenght, groundLayers).has_value();
  if (isGrounded) {
    Vec3 flatForward = Self().Forward();
    flatForward.y = 0;
    // A body pointing straight up or down has no level heading; the zero vector gives no drive or
    // brake force and avoids dividing by zero.
    flatForward = Length(flatForward) > 1e-4f ? Normalized(flatForward) : Vec3(0);
    Accelerate(flatForward);
    Turn();
    Friction();
    Brake(flatForward);
    angularDrag = dragAmount * driftCurve.Evaluate(std::abs(carVelocity.x) / 70);
    // On the ground the body turns about its own origin; in the air, about the centre that content places.
    rb->centerOfMass = Vec3(0);
  } else {
    linearDrag = 0.1f;
    if (centreOfMass) rb->centerOfMass = centreOfMass->LocalPosition();
    // With airDrag set, the angular drag of the last grounded step carries on through the air.
    if (!airDrag) angularDrag = 0.1f;
  }
  const float mass = rb->mass;
  rb->AddForce(Vec3(0, -gravity * mass, 0));
  // Cancels the engine's pull, taken as 9.81, while engineGravity is off. For mass 1000 and
  // gravity 15, -15000 + 9810 and the engine's -9810 leave -15000.
  if (!engineGravity) rb->AddForce(Vec3(0, 9.81f * mass, 0));
  ApplyDrag(dt);
}

void VehicleController::Accelerate(Vec3 flatForward) {
  if (input.y > InputTreshold || input.y < -InputTreshold) {
    rb->AddForceAtPosition(flatForward * speedValue, groundCheckPoint->Position());
  }
}

// Needs motion or throttle, so steering alone does not spin a parked vehicle. The torque flips
// only when rolling backward with reverse held; rolling backward with neutral throttle gets none.
void VehicleController::Turn() {
  if (carVelocity.z > VelocityTreshold || input.y > InputTreshold) {
    rb->AddTorque(Self().Up() * turnValue);
  } else if (carVelocity.z < -VelocityTreshold && input.y < -InputTreshold) {
    rb->AddTorque(-Self().Up() * turnValue);
  }
}

// Pushes against sideways slide, in proportion to its share of the speed. Local velocity (3, 0, 4)
// has length 5 and share 0.6; when level, with fricValue 70, the force is 0.6 * -100 * 70 = -4200,
// to the left. The early return also keeps the division away from zero.
void VehicleController::Friction() {
  const float planar = Length(carVelocity);
  if (planar <= 1) return;
  // Grip fades with tilt: 1 when level, 0.5 at 45 degrees, 0 at 90 and negative beyond. Without
  // the clamp, a dot product rounded past 1 would make acos return NaN.
  frictionAngle = 1 - Degrees(std::acos(std::clamp(Dot(Self().Up(), kUp), -1.0f, 1.0f))) / 90;
  const float force = carVelocity.x / planar * -100 * frictionAngle * fricValue;
  rb->AddForceAtPosition(Self().Right() * force, frictionPoint->Position());
}

// Between -1 and 1 forward speed no brake force acts, so a nearly stopped vehicle is not pushed
// back and forth. Drag 5 below a total speed of 1 applies with or without the brake and brings it
// to rest.
void VehicleController::Brake(Vec3 flatForward) {
  if (carVelocity.z > 1) {
    rb->AddForceAtPosition(-flatForward * brakeValue, groundCheckPoint->Position());
  } else if (carVelocity.z < -1) {
    rb->AddForceAtPosition(flatForward * brakeValue, groundCheckPoint->Position());
  }
  linearDrag = Length(carVelocity) < 1 ? 5.0f : 0.1f;
}

// Drag 5 over a 0.02 s step gives a factor of 0.9. The clamp lets a very large drag stop the
// motion but not reverse it.
void VehicleController::ApplyDrag(float seconds) {
  rb->SetVelocity(rb->Velocity() * (1 - Clamp01(linearDrag * seconds)));
  rb->SetAngularVelocity(rb->AngularVelocity() * (1 - Clamp01(angularDrag * seconds)));
}

void VehicleController::UpdateVisuals() {
  for (const Ref<SceneObject>& tire : tires) {
    if (!tire) continue;
    tire->SetLocalPosition(Vec3(0));
    tire->Rotate(Vec3(carVelocity.z / 3, 0, 0));
  }
  for (const Ref<SceneObject>& tire : turnTires) {
    if (!tire) continue;
    const Vec3 angles = EulerAngles(tire->LocalRotation());
    const Quat aim = Euler(Vec3(angles.x, turnAngle * input.x, angles.z));
    // Despite its name, tireVisualsTurnTime is the fraction of the remaining turn covered per
    // call: 0.2 takes a tire from 0 toward 30 degrees as 6, then 10.8.
    tire->SetLocalRotation(glm::slerp(tire->LocalRotation(), aim, tireVisualsTurnTime));
  }
}

void VehicleController::UpdateAudio() {
  if (engineSounds.size() > 1 && engineSounds[1]) {
    AudioSource& skid = *engineSounds[1];
    skid.mute = !(isGrounded && std::abs(carVelocity.x) > enableSkidSoundAtSideVelocity - 0.1f);
    skid.pitch = 1;
  }
  const float pitch = 2 * engineCurve.Evaluate(curveVelocity);
  for (const size_t i : {size_t{0}, size_t{2}}) {
    if (i < engineSounds.size() && engineSounds[i]) engineSounds[i]->pitch = pitch;
  }
}

// Leaves out the skid at index 1, because UpdateAudio sets that source's mute again every frame.
void VehicleController::EnableEngineSounds(bool on) {
  for (const size_t i : {size_t{0}, size_t{2}}) {
    if (i < engineSounds.size() && engineSounds[i]) engineSounds[i]->mute = !on;
  }
}

// Disabling makes the bodies kinematic, which also makes UpdatePhysics return at once. Wheel
// colliders are switched on here but not off.
void VehicleController::SetPhysicsEnabled(bool enabled) {
  if (rb) rb->SetKinematic(!enabled);
  for (const Ref<Rigidbody>& body : wheelBodies) {
    if (body) body->SetKinematic(!enabled);
  }
  for (const Ref<WheelCollider>& wheel : wheelColliders) {
    if (wheel && enabled) wheel->SetEnabled(true);
  }
}

void VehicleBalancer::Describe(Schema<VehicleBalancer>& s) {
  s.Required("balancedBody", &VehicleBalancer::balancedBody);
  s.Field("leanTorqueAmount", &VehicleBalancer::leanTorqueAmount);
  s.Field("balanceTorqueCurve", &VehicleBalancer::balanceTorqueCurve);
  s.Field("balancedBodyTransform", &VehicleBalancer::balancedBodyTransform);
}

void VehicleBalancer::OnCreate() { vehicle = balancedBody->Self().Get<IVehicleWithSeat>(); }

// Measures lean as the body's up axis against the right axis of a level frame with the same
// heading. Leaning 30 degrees right gives 0.5, so amount 10 and a curve value of 1 make 10 * 100 *
// 0.5 = 500; leaning left flips the sign.
void VehicleBalancer::OnPhysicsStep() {
  const SceneObject& body = balancedBodyTransform ? *balancedBodyTransform : balancedBody->Self();
  Vec3 forward = body.Forward();
  forward.y = 0;
  if (Length(forward) < 1e-4f) return;
  const Quat upright = LookRotation(Normalized(forward), kUp);
  const Vec3 right = upright * kRight;
  const float along = vehicle ? std::abs(vehicle->Velocity().z) : 0;
  const float torque = leanTorqueAmount * 100 * Dot(right, body.Up()) * balanceTorqueCurve.Evaluate(along);
  balancedBody->AddRelativeTorque(Vec3(0, 0, torque));
}

void VehicleParticles::Describe(Schema<VehicleParticles>& s) {
  s.Field("activeVehicleParticles", &VehicleParticles::activeVehicleParticles);
  s.Field("inactiveVehicleParticles", &VehicleParticles::inactiveVehicleParticles);
  s.Method("SetActive", &VehicleParticles::SetActive);
}

void VehicleParticles::SetActive(bool on) {
  for (const Ref<ParticleEmitter>& particles : activeVehicleParticles) {
    if (!particles) continue;
    on ? particles->Play() : particles->Stop();
  }
  for (const Ref<ParticleEmitter>& particles : inactiveVehicleParticles) {
    if (!particles) continue;
    on ? particles->Stop() : particles->Play();
  }
}

void DriverSeat::Describe(Schema<DriverSeat>& s) {
  s.Inherit<InteractableObject>();
  s.Required("sitPoint", &DriverSeat::sitPoint);
  s.Required("standUpAbilityDescription", &DriverSeat::standUpAbilityDescription);
  s.Required("standPoint", &DriverSeat::standPoint);
  s.Field("standUpIcon", &DriverSeat::standUpIcon);
  s.Required("driverCamera", &DriverSeat::driverCamera);
  s.Field("vehicleObject", &DriverSeat::vehicleObject);
  s.Field("vehicleParticles", &DriverSeat::vehicleParticles);
  s.Field("zoneEffect", &DriverSeat::zoneEffect);
  s.Required("playerInteractionLocked", &DriverSeat::playerInteractionLocked);
  s.Required("inputData", &DriverSeat::inputData);
  s.Field("brakeHeld", &DriverSeat::brakeHeld);
  s.Field("useDebugInput", &DriverSeat::useDebugInput);
  s.Field("achievementsEventChannel", &DriverSeat::achievementsEventChannel);
  s.Field("achievementIds", &DriverSeat::achievementIds);
  s.Field("noRoomMessage", &DriverSeat::noRoomMessage);
  s.Method("SetStandUp", &DriverSeat::SetStandUp);
}

void DriverSeat::OnCreate() {
  InteractableObject::OnCreate();
  standUpAbility = &standUpAbilityDescription->GetAbility();
  // Looked up once, so that a seat without a vehicle is reported once, however often it is enabled.
  vehicle = vehicleObject ? vehicleObject->Get<IVehicleWithSeat>() : nullptr;
  vehicleRigidBody = vehicleObject ? vehicleObject->Get<Rigidbody>() : nullptr;
  if (!vehicleObject) {
    DebugDispatcher::LogError("Driver seat " + Name() + " has no vehicle object");
  } else if (!vehicle) {
    DebugDispatcher::LogError("Vehicle " + vehicleObject->Name() + " does not implement IVehicleWithSeat");
  }
}

void DriverSeat::OnEnable() {
  if (!vehicle) return;
  vehicle->EnableEngineSounds(false);
  vehicle->SetEngineGravity(true);
}

void DriverSeat::DrawButton() {
  if (isSitting) {
    SetStandUp();
  } else {
    InteractableObject::DrawButton();
  }
}

void DriverSeat::SetStandUp() {
  if (DrawButtonUIEventChannel) DrawButtonUIEventChannel->Invoke({standUpIcon});
}

// Leaving can be refused, so the room test comes before any change; both successful paths then
// share the closing lines.
void DriverSeat::Interact(IOwner*, ITarget* target) {
  // Without a vehicle the seat would lock the player in a car that cannot move.
  if (!vehicle) return;
  if (isSitting) {
    // Against a wall, a building or another car on every side the driver stays in, and the tooltip says so.
    if (!target || !RoomToStand(*this, *target, noRoomMessage)) return;
    standUpAbility->Execute(this, target);
    DesignEvent("Sit out " + vehicle->VehicleId());
    vehicle->EnableEngineSounds(false);
    vehicle->SetInput(Vec2(0), false);
  } else {
    InteractableObject::Interact(this, target);
    DesignEvent("Sit in " + vehicle->VehicleId());
    // Called directly, because isSitting is still false here and DrawButton would take its other
    // branch.
    SetStandUp();
    vehicle->EnableEngineSounds(true);
    if (achievementsEventChannel)
      achievementsEventChannel->Invoke({.Identifiers = achievementIds, .IncreaseAmount = 1});
  }
  // Must flip before the lines below, which read the new state: a taken seat means zone effect
  // off, interaction locked, engine gravity off and driving effects on.
  isSitting = !isSitting;
  if (zoneEffect) zoneEffect->SetActive(!isSitting);
  playerInteractionLocked->SetValue(isSitting);
  vehicle->SetEngineGravity(!isSitting);
  if (vehicleParticles) vehicleParticles->SetActive(isSitting);
}

void DriverSeat::OnPhysicsStep() {
  if (!isSitting || !vehicle) return;
  if (useDebugInput) {
    const Input& input = Input::Current();
    vehicle->SetInput({input.GetAxis("Horizontal"), input.GetAxis("Vertical")}, input.GetKey("Space"));
  } else {
    vehicle->SetInput(inputData->move, inputData->jump || (brakeHeld && brakeHeld->Value()));
  }
  // Follows SetInput so that the forces use this step's input. It stops with the driver, so an
  // empty vehicle gets no forces from its controller.
  vehicle->UpdatePhysics();
}

void DriverSeat::OnUpdate() {
  if (isSitting && vehicle) vehicle->UpdateVisuals();
}

void AddVehicleTypes(TypeList& types) { types.Add<VehicleController, VehicleBalancer, VehicleParticles, DriverSeat>(); }

}  // namespace world
