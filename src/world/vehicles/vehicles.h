#pragma once

// Drivable vehicles. A vehicle is a rigid body on raycast wheels whose controller adds the drive, steering, sideways
// grip and brake forces of arcade driving; it is entered through a driver seat, an interactable object that seats the
// player, keeps the interact button showing the stand-up icon, and while taken feeds the shared input into the vehicle
// every physics step (move.x steers, move.y is throttle or reverse, jump brakes). While taken, the controller's own
// downward force replaces the engine's gravity. A balancer rights the body against sideways lean, and a particle switch
// swaps the idle and driving effects.

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "world/abilities/abilities.h"
#include "world/can_disable_own_physics.h"
#include "world/controls/input_data.h"

namespace world {

/// What a driver seat drives.
class IVehicleWithSeat {
 public:
  virtual ~IVehicleWithSeat() = default;
  /// The body's velocity in the vehicle's own space.
  [[nodiscard]] virtual Vec3 Velocity() const = 0;
  [[nodiscard]] virtual std::string VehicleId() const = 0;
  virtual void UpdatePhysics() = 0;
  virtual void UpdateVisuals() = 0;
  /// x steers (right positive), y is throttle (negative reverses).
  virtual void SetInput(Vec2 input, bool brake) = 0;
  virtual void EnableEngineSounds(bool on) = 0;
  /// Off while a driver sits: the controller's own downward force then acts instead.
  virtual void SetEngineGravity(bool on) = 0;
};

/// Arcade driving on a rigid body: every force is scaled by the physics step and shaped by curves of the speed in
/// hundreds of units per second, so content tunes the feel through `speed`, `turn`, `friction` and the curves.
class VehicleController final : public Component, public IVehicleWithSeat, public ICanDisableOwnPhysics {
 public:
  static void Describe(Schema<VehicleController>& s);

  static constexpr float InputTreshold = 0.1f, VelocityTreshold = 0.1f;

  [[nodiscard]] Vec3 Velocity() const override { return carVelocity; }
  [[nodiscard]] std::string VehicleId() const override { return Name(); }
  void UpdatePhysics() override;
  void UpdateVisuals() override;
  void SetInput(Vec2 value, bool brakeHeld) override {
    input = value;
    brakeInput = brakeHeld;
  }
  void EnableEngineSounds(bool on) override;
  void SetEngineGravity(bool on) override { engineGravity = on; }
  void SetPhysicsEnabled(bool enabled) override;
  /// Gives every wheel the suspension set on the vehicle.
  void ConfigureJoints();

  [[nodiscard]] bool IsGrounded() const { return isGrounded; }
  [[nodiscard]] bool IsAccelerating() const { return input.y > InputTreshold; }
  [[nodiscard]] bool IsDecelerating() const { return input.y < -InputTreshold; }
  [[nodiscard]] bool IsMovingForward() const { return carVelocity.z > VelocityTreshold; }
  [[nodiscard]] bool IsMovingBackward() const { return carVelocity.z < -VelocityTreshold; }
  /// Linear and angular drag of the last step, per second.
  [[nodiscard]] float LinearDrag() const { return linearDrag; }
  [[nodiscard]] float AngularDrag() const { return angularDrag; }

  float groundedCheckRayLenght = 0.8f;
  float tireVisualsTurnTime = 0.2f;
  bool airDrag = false;
  Ref<SceneObject> groundCheckPoint, frictionPoint, centreOfMass;
  float speed = 1000, turn = 1000, brake = 1500, friction = 70, dragAmount = 4;
  float turnAngle = 30;  ///< degrees
  float gravity = 15;    ///< extra downward acceleration
  std::vector<Ref<SceneObject>> tires, turnTires;
  Curve frictionCurve, speedCurve, turnCurve, driftCurve, engineCurve;
  LayerMask groundLayers;
  /// [0] engine, [1] skid, [2] an optional second engine.
  std::vector<Ref<AudioSource>> engineSounds;
  float enableSkidSoundAtSideVelocity = 20;
  std::vector<Ref<Rigidbody>> wheelBodies;
  std::vector<Ref<WheelCollider>> wheelColliders;
  /// What ConfigureJoints gives every wheel's suspension: spring, damper and travel.
  float suspensionForce = 30000, suspensionDamper = 200, suspensionDistance = 0.2f;

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void UpdateAudio();
  void Accelerate(Vec3 flatForward);
  void Turn();
  void Friction();
  void Brake(Vec3 flatForward);
  /// Drag is applied here, for the body's own is set only when it is enabled.
  void ApplyDrag(float seconds);

  Vec3 carVelocity{0};
  float frictionAngle = 0, speedValue = 0, fricValue = 0, turnValue = 0, curveVelocity = 0, brakeValue = 0;
  float linearDrag = 0, angularDrag = 0;
  bool isGrounded = false, engineGravity = true;
  Ref<Rigidbody> rb;
  Vec2 input{0};
  bool brakeInput = false;
};

/// Turns a vehicle body back upright about its forward axis, the harder the faster the curve says.
class VehicleBalancer final : public Component {
 public:
  static void Describe(Schema<VehicleBalancer>& s);

  Ref<Rigidbody> balancedBody;
  float leanTorqueAmount = 10;
  Curve balanceTorqueCurve;
  Ref<SceneObject> balancedBodyTransform;

 private:
  void OnCreate() override;
  void OnPhysicsStep() override;

  IVehicleWithSeat* vehicle = nullptr;
};

/// Plays the driving effects and stops the idle ones while a driver sits, and the other way round.
class VehicleParticles final : public Component {
 public:
  static void Describe(Schema<VehicleParticles>& s);
  void SetActive(bool on);

  std::vector<Ref<ParticleEmitter>> activeVehicleParticles, inactiveVehicleParticles;
};

/// The seat of a vehicle: a click sits the player in or stands them up; see the file's head. A seat whose vehicle
/// object has no controller logs it once and ignores every click.
class DriverSeat final : public InteractableObject, public ISitable, public IHaveCamera {
 public:
  static void Describe(Schema<DriverSeat>& s);

  [[nodiscard]] SceneObject& SitPoint() const override { return *sitPoint; }
  [[nodiscard]] SceneObject& StandPoint() const override { return *standPoint; }
  [[nodiscard]] bool IsSitting() const override { return isSitting; }
  [[nodiscard]] VirtualCamera& Camera() const override { return *driverCamera; }
  [[nodiscard]] SceneObject& Ride() const override { return vehicleObject ? *vehicleObject : Self(); }
  [[nodiscard]] IVehicleWithSeat* Vehicle() const { return vehicle; }

  void DrawButton() override;
  void Interact(IOwner* owner, ITarget* target) override;
  void SetStandUp();

  Ref<SceneObject> sitPoint;
  Ref<AbilityDescription> standUpAbilityDescription;
  Ref<SceneObject> standPoint;
  Sprite standUpIcon;
  Ref<VirtualCamera> driverCamera;
  Ref<SceneObject> vehicleObject;
  Ref<VehicleParticles> vehicleParticles;
  Ref<SceneObject> zoneEffect;
  Ref<BoolVariable> playerInteractionLocked;
  Ref<InputData> inputData;
  /// Brakes while true, beside the jump flag.
  Ref<BoolVariable> brakeHeld;
  /// Drives from the keyboard's axes and Space in place of the input asset.
  bool useDebugInput = false;
  /// Raised by one with `achievementIds` each time the player sits in.
  Ref<AchievementsEventChannel> achievementsEventChannel;
  std::vector<Ref<AchievementIdentifier>> achievementIds;
  /// The tooltip when there is no room to get out: the driver then stays in.
  Term noRoomMessage;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;

  IVehicleWithSeat* vehicle = nullptr;
  Ref<Rigidbody> vehicleRigidBody;
  IAbility* standUpAbility = nullptr;
  bool isSitting = false;
};

void AddVehicleTypes(TypeList& types);

}  // namespace world
