#pragma once

// Physics. Colliders, rigid bodies, joints, wheels and the capsule mover live in one world per launch that steps once
// every 0.02 s, in the Physics phase. Before each step and before each query, poses written to scene objects are taken
// over by their bodies, so a position written directly sticks; after it, moving bodies write their poses back. Triggers
// and collisions are found by testing the shapes themselves, not their bounding boxes, and fire in the step, both on
// entering and on leaving: also after a teleport, and when a trigger appears around a collider. Each fires on every
// created component of both objects. A collider that goes away leaves its contacts silently. Layers collide unless the
// matrix says otherwise; queries take a layer mask and hit triggers only when asked.

#include "engine/content/asset.h"
#include "engine/content/codec.h"
#include "engine/scene/component.h"

namespace engine {

class Collider;
class Rigidbody;
class PhysicsWorld;

/// What a collision callback learns about the other side.
struct Collision {
  Ref<Collider> collider;
  Vec3 point{0}, normal{0};
  /// The other's velocity less this one's.
  Vec3 relativeVelocity{0};
};

/// A shape on its object. Without a Rigidbody above it, it stands still unless its object is moved.
class Collider : public Component {
 public:
  static void Describe(Schema<Collider>& s) {
    s.Field("center", &Collider::center);
    s.Field("trigger", &Collider::trigger);
  }
  ~Collider() override;

  /// The Rigidbody that carries this collider, or null.
  [[nodiscard]] Rigidbody* AttachedRigidbody() const { return body; }
  [[nodiscard]] bool IsTrigger() const { return trigger; }

  Vec3 center{0};
  bool trigger = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  /// The shape in the object's own units, before the object's scale.
  [[nodiscard]] virtual void* MakeShape() const = 0;
  /// Where the shape's own centre lies from the collider's centre.
  [[nodiscard]] virtual Vec3 ShapeOffset() const { return Vec3(0); }

  Rigidbody* body = nullptr;
  void* native = nullptr;  // the world's record of this collider
};

class BoxCollider final : public Collider {
 public:
  static void Describe(Schema<BoxCollider>& s) {
    s.Inherit<Collider>();
    s.Field("size", &BoxCollider::size);
  }
  Vec3 size{1};

 private:
  [[nodiscard]] void* MakeShape() const override;
};

class SphereCollider final : public Collider {
 public:
  static void Describe(Schema<SphereCollider>& s) {
    s.Inherit<Collider>();
    s.Field("radius", &SphereCollider::radius);
  }
  float radius = 0.5f;

 private:
  [[nodiscard]] void* MakeShape() const override;
};

/// Upright along the object's y axis; `height` includes both caps.
class CapsuleCollider final : public Collider {
 public:
  static void Describe(Schema<CapsuleCollider>& s) {
    s.Inherit<Collider>();
    s.Field("radius", &CapsuleCollider::radius);
    s.Field("height", &CapsuleCollider::height);
  }
  float radius = 0.5f, height = 2;

 private:
  [[nodiscard]] void* MakeShape() const override;
};

/// Ground from a grid of heights, row by row along z, `size` wide in x and z and centred on the object.
class HeightfieldCollider final : public Collider {
 public:
  static void Describe(Schema<HeightfieldCollider>& s) {
    s.Inherit<Collider>();
    s.Required("columns", &HeightfieldCollider::columns);
    s.Required("heights", &HeightfieldCollider::heights);
    s.Field("size", &HeightfieldCollider::size);
  }
  ~HeightfieldCollider() override;

  int columns = 2;
  std::vector<float> heights;
  Vec2 size{10};

 private:
  void OnLoaded(Checks& checks) override;
  [[nodiscard]] void* MakeShape() const override;
  [[nodiscard]] Vec3 ShapeOffset() const override;
  mutable std::vector<float> kept;  // the shape reads the heights from here
};

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

/// Moves its object, with the colliders on it and below it, under forces and gravity. A kinematic body follows its
/// object and pushes others.
class Rigidbody final : public Component {
 public:
  static void Describe(Schema<Rigidbody>& s) {
    s.Field("mass", &Rigidbody::mass);
    s.Field("kinematic", &Rigidbody::kinematic);
    s.Field("useGravity", &Rigidbody::useGravity);
    s.Field("drag", &Rigidbody::drag);
    s.Field("angularDrag", &Rigidbody::angularDrag);
    s.Field("centerOfMass", &Rigidbody::centerOfMass);
    s.Method("SetKinematic", &Rigidbody::SetKinematic);
  }
  ~Rigidbody() override;

  void SetKinematic(bool isKinematic);
  [[nodiscard]] bool IsKinematic() const { return kinematic; }

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  [[nodiscard]] Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  /// Degrees per second about each world axis.
  [[nodiscard]] Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 degreesPerSecond);
  [[nodiscard]] Vec3 PointVelocity(Vec3 worldPoint) const;

  /// Kilograms; read when the body is enabled.
  float mass = 1;
  bool useGravity = true;
  float drag = 0, angularDrag = 0.05f;
  /// In the object's own space. It may change at any time: the body then turns about the new centre from the next step
  /// on, while its colliders stay where the object puts them.
  Vec3 centerOfMass{0};

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  bool kinematic = false;
  void* native = nullptr;
};

/// Holds its object's Rigidbody to another one, or to the world, so that it turns only about one axis. A swing or a
/// seat on a rope is one of these.
class HingeJoint final : public Component {
 public:
  static void Describe(Schema<HingeJoint>& s) {
    s.Field("connectedBody", &HingeJoint::connectedBody);
    s.Field("anchor", &HingeJoint::anchor);
    s.Field("axis", &HingeJoint::axis);
    s.Field("limits", &HingeJoint::limits);
    s.Field("minAngle", &HingeJoint::minAngle);
    s.Field("maxAngle", &HingeJoint::maxAngle);
  }
  ~HingeJoint() override;

  /// Degrees from where the joint began, about its axis.
  [[nodiscard]] float Angle() const;

  Ref<Rigidbody> connectedBody;  ///< Null holds it to the world.
  Vec3 anchor{0};                ///< In the object's own space.
  Vec3 axis{1, 0, 0};
  bool limits = false;
  float minAngle = -90, maxAngle = 90;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void* native = nullptr;
};

/// A wheel of the Rigidbody above it: a ray down from the object gives a sprung, damped suspension, grip across the
/// wheel and drive along it. The object is the wheel's mount.
class WheelCollider final : public Component {
 public:
  static void Describe(Schema<WheelCollider>& s) {
    s.Field("radius", &WheelCollider::radius);
    s.Field("suspensionDistance", &WheelCollider::suspensionDistance);
    s.Field("spring", &WheelCollider::spring);
    s.Field("damper", &WheelCollider::damper);
    s.Field("grip", &WheelCollider::grip);
    s.Field("mask", &WheelCollider::mask);
  }

  [[nodiscard]] bool IsGrounded() const { return grounded; }
  /// Revolutions per minute.
  [[nodiscard]] float Rpm() const { return spinSpeed * 60 / 360; }

  float radius = 0.4f, suspensionDistance = 0.3f;
  float spring = 20000, damper = 2000;  ///< newtons per metre; newtons per metre per second
  float grip = 1;                       ///< share of sideways slip taken away each step
  LayerMask mask;
  float motorTorque = 0, brakeTorque = 0;  ///< newton metres
  float steerAngle = 0;                    ///< degrees about the mount's up axis

 private:
  friend class PhysicsWorld;

  void OnPhysicsStep() override;

  float compression = 0;  // metres
  float spinSpeed = 0;    // degrees per second
  bool grounded = false;
};

/// A capsule, upright along y, moved only by `Move`, which slides along walls, climbs steps up to `stepOffset` and
/// slopes up to `slopeLimit`, and stands on what lies below it. It pushes nothing and is not pushed.
class CharacterMover final : public Collider {
 public:
  static void Describe(Schema<CharacterMover>& s) {
    s.Inherit<Collider>();
    s.Field("radius", &CharacterMover::radius);
    s.Field("height", &CharacterMover::height);
    s.Field("stepOffset", &CharacterMover::stepOffset);
    s.Field("slopeLimit", &CharacterMover::slopeLimit);
    s.Field("skinWidth", &CharacterMover::skinWidth);
  }
  CharacterMover() { center = {0, 0.8f, 0}; }

  /// Moves by `displacement` metres at once. Does nothing while the mover is disabled.
  void Move(Vec3 displacement);
  /// The last Move ended standing on ground no steeper than the slope limit.
  [[nodiscard]] bool IsGrounded() const { return grounded; }
  /// What the last Move achieved, per second of frame time.
  [[nodiscard]] Vec3 Velocity() const { return velocity; }

  float radius = 0.3f, height = 1.6f;
  float stepOffset = 0.3f, slopeLimit = 45, skinWidth = 0.02f;

 private:
  friend class PhysicsWorld;

  [[nodiscard]] void* MakeShape() const override;

  Vec3 velocity{0};
  bool grounded = false;
};

/// A layer pair that does not collide, by layer names.
struct LayerPair {
  static void Describe(Schema<LayerPair>& s) {
    s.Required("a", &LayerPair::a);
    s.Required("b", &LayerPair::b);
  }
  std::string a, b;
};

/// The world's settings from content; one at most.
class PhysicsSettings final : public Asset {
 public:
  static void Describe(Schema<PhysicsSettings>& s) {
    s.Field("gravity", &PhysicsSettings::gravity);
    s.Field("ignore", &PhysicsSettings::ignore);
  }
  Vec3 gravity{0, -9.81f, 0};
  std::vector<LayerPair> ignore;

 private:
  void OnLoaded(Checks& checks) override;
};

struct RaycastHit {
  Ref<Collider> collider;
  Vec3 point{0}, normal{0};
  float distance = 0;
};

enum class Triggers { Ignore, Hit };

/// The launch's world. Queries see every pose as it is now.
class Physics final : public Object {
 public:
  Physics();
  ~Physics() override;

  static Physics& Current();

  [[nodiscard]] std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = 1e6f,
                                                  LayerMask mask = {}, Triggers triggers = Triggers::Ignore);
  [[nodiscard]] std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                     LayerMask mask = {}, Triggers triggers = Triggers::Ignore);
  /// Whether anything lies within the sphere; `except`, when given, is passed over with the body that carries it (a
  /// capsule looking for ground under itself).
  [[nodiscard]] bool CheckSphere(Vec3 center, float radius, LayerMask mask = {}, Triggers triggers = Triggers::Ignore,
                                 const Collider* except = nullptr);

  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  [[nodiscard]] bool LayersCollide(int a, int b) const { return ((matrix[a] >> b) & 1u) != 0; }
  void SetGravity(Vec3 gravity);

  [[nodiscard]] PhysicsWorld& World() { return *world; }

 private:
  friend class PhysicsWorld;

  std::unique_ptr<PhysicsWorld> world;
  std::array<uint32_t, 32> matrix;
};

void AddPhysicsTypes(TypeList& types);

}  // namespace engine
