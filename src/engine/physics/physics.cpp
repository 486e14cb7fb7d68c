/*
 * Mirrors the scene's colliders and rigid bodies in a Bullet world, steps it, writes the poses of
 * dynamic bodies back and tells components what they touch. Enabling a component makes or marks a
 * PhysicsBody; the native object is built later, at the next sync or when a force or velocity call
 * asks for it. A journal lists the objects that moved or changed, so a sync visits those alone. A
 * step goes in a fixed order: sync, joints, solver, poses, contacts. Queries and the capsule mover
 * sync first, so they see poses written since the last step.
 */
#include "engine/physics/physics.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/content/content.h"
#include "engine/content/loader.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine {

namespace {

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
// The engine's Quat is built with w first, Bullet's with w last, so the order of the arguments
// differs between the two directions.
Quat FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

constexpr float kTouching = 0.005f;  // metres apart that still count as touching

/// The narrow phase of the world's step feeds only the solver, which moves dynamic bodies alone: while `stepping`, a
/// pair of static or kinematic objects is passed over. The contact report tests the pairs it needs itself, after the
/// step. Without this, every pair of overlapping scenery (a garden of plants, a built base) is tested each step for
/// nothing.
class DynamicPairsDispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (stepping && a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    // Outside the step, resting bodies are tested too: scenery always rests, and a body asleep on it still touches it.
    if (!stepping) return a->checkCollideWith(b) && b->checkCollideWith(a);
    // Bullet's own test also drops a pair in which neither object is active, which suits the
    // solver: it has nothing to move there.
    return btCollisionDispatcher::needsCollision(a, b);
  }
  // Set by Step around stepSimulation alone, so that the contact report, which runs after it, gets
  // the wider rule.
  bool stepping = false;
};

/// Two pieces of scenery never make a pair: neither the solver nor the contact report has a use for one, and a
/// garden of plants and fruits makes thousands. Queries test shapes on their own and still see both.
class NoSceneryPairs final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    // This callback replaces Bullet's default filter, so it has to repeat the group and mask test:
    // both sides must accept the other.
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
    if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
    const auto* first = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* second = static_cast<const btCollisionObject*>(b->m_clientObject);
    const auto scenery = [](const btCollisionObject& object) {
      // Bullet marks a body without mass as static too, so a kinematic Rigidbody carries both
      // flags. The second test keeps it from counting as scenery, and its pairs with scenery and
      // triggers stay.
      return object.isStaticObject() && !object.isKinematicObject();
    };
    return !scenery(*first) || !scenery(*second);
  }
};

/// Bullet's step goes through every object that it holds to update bounds and to save the poses of kinematic bodies,
/// resting scenery included, which is most of them in a big garden. This one goes through what can move alone: the
/// bodies that are not static, and the kinematic objects (characters) that stand alone.
class MovingBodiesWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void addCollisionObject(btCollisionObject* object, int group, int mask) override {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    // Rigid bodies come through here as well, since addRigidBody calls this method. The upcast
    // leaves the characters, which are plain collision objects and so stand in none of Bullet's
    // lists of rigid bodies.
    if (object->isKinematicObject() && !btRigidBody::upcast(object)) movers.push_back(object);
  }
  void removeCollisionObject(btCollisionObject* object) override {
    // The list holds bare pointers, so an object has to leave it before it is destroyed, or the
    // next updateAabbs would follow a dead one.
    std::erase(movers, object);
    btDiscreteDynamicsWorld::removeCollisionObject(object);
  }
  // Scenery rests and is never forced (see the PhysicsWorld's constructor), so the rest would be passed over anyway.
  void updateAabbs() override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      if (m_nonStaticRigidBodies[i]->isActive()) updateSingleAabb(m_nonStaticRigidBodies[i]);
    }
    for (btCollisionObject* mover : movers) {
      if (mover->isActive()) updateSingleAabb(mover);
    }
  }
  void saveKinematicState(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
        body->saveKinematicState(timeStep);
    }
  }

 private:
  std::vector<btCollisionObject*> movers;
};

}  // namespace

/// One thing in the world: a collider standing alone, or a rigid body with the colliders that it carries.
struct PhysicsBody {
  SceneObject* object = nullptr;
  Rigidbody* rigid = nullptr;
  std::vector<Collider*> colliders;
  std::unique_ptr<btCollisionObject> native;
  // For a rigid body a compound of `parts`, even when it carries a single collider; for a lone
  // collider that collider's own shape.
  std::unique_ptr<btCollisionShape> shape;
  // The compound points to these without owning them, so they have to live as long as it is in
  // use.
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  // For a rigid body this is the centre of mass that the native pose was last placed by. Comparing
  // it with the component's setting shows when to call Recentre.
  Vec3 offset{0};  // the lone collider's centre, scaled, in the object's space
  Vec3 scale{1};
  // The object's pose version that the native pose agrees with. Another number on the object means
  // that something other than the physics moved it.
  uint32_t version = 0;
  bool dirty = true, inWorld = false;
  std::list<PhysicsBody>::iterator place;  // in the world's list

  // A trigger is never attached to a rigid body (see Enable), so its body holds that one collider.
  [[nodiscard]] bool IsTrigger() const { return !rigid && colliders.size() == 1 && colliders[0]->trigger; }
  // Reads the first collider, so a body without a Rigidbody must have one. ReportContacts passes
  // over empty bodies before it asks.
  [[nodiscard]] bool IsStatic() const { return !rigid && !dynamic_cast<CharacterMover*>(colliders[0]); }
  [[nodiscard]] btRigidBody* RigidNative() const { return rigid ? static_cast<btRigidBody*>(native.get()) : nullptr; }
  /// The collider that a hit on part `index` of the shape stands for.
  [[nodiscard]] Collider* ColliderOf(int index) const {
    // Build adds the parts in the order of `colliders`, so a child's index is also its collider's
    // index. An index of -1, which stands for no part, gives the first collider. The list must not
    // be empty.
    return index >= 0 && static_cast<size_t>(index) < colliders.size() ? colliders[index] : colliders.front();
  }
};

class PhysicsWorld {
  struct Filter {
    LayerMask mask;
    Triggers triggers = Triggers::Ignore;
    const PhysicsBody* except = nullptr;
  };

  // The queries use this in place of Bullet's group and mask bits, so they go by the caller's mask
  // and by the layer that the object has at that moment. `except` lets a body pass over itself:
  // without it a mover's sweep would start inside its own capsule.
  static bool Accepts(const btBroadphaseProxy* proxy, const Filter& filter) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
    if (!body || body == filter.except || body->colliders.empty()) return false;
    if (body->IsTrigger() && filter.triggers == Triggers::Ignore) return false;
    return filter.mask.Contains(body->object->layer);
  }

 public:
  explicit PhysicsWorld(Physics& owner)
      : owner(owner), dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
    world.setGravity({0, -9.81f, 0});
    world.getPairCache()->setOverlapFilterCallback(&noSceneryPairs);
    // Scenery rests (see Build), and the step updates the bounds of what is awake alone: scenery's are updated when it
    // is moved.
    world.setForceUpdateAllAabbs(false);
  }
  ~PhysicsWorld() {
    // Joints go before the bodies that they refer to. The bodies must leave the world here too,
    // because `bodies` is declared after `world` and is therefore destroyed before it.
    for (const auto& [joint, hinge] : joints) {
      world.removeConstraint(joint);
      delete joint;
    }
    for (PhysicsBody& body : bodies) Remove(body);
  }

  btDiscreteDynamicsWorld& Native() { return world; }

  // Membership

  void Enable(Collider& collider) {
    // A trigger or a character keeps a body of its own even below a Rigidbody. So does a collider
    // whose Rigidbody is not enabled yet; Enable(Rigidbody&) takes that one over later.
    Rigidbody* rigid = collider.Self().GetInParents<Rigidbody>();
    if (rigid && rigid->native && !collider.trigger && !dynamic_cast<CharacterMover*>(&collider)) {
      Attach(collider, *static_cast<PhysicsBody*>(rigid->native));
      return;
    }
    Attach(collider, Make(collider.Self()));
  }

  // Detaches the collider and leaves the rebuild of the shape to the next sync. A rigid body stays
  // even without colliders, since its Rigidbody still points to it. A lone body is forgotten,
  // which destroys it, so that call comes last.
  void Disable(Collider& collider) {
    auto* body = static_cast<PhysicsBody*>(collider.native);
    if (!body) return;
    collider.native = nullptr;
    collider.body = nullptr;
    std::erase(body->colliders, &collider);
    body->dirty = true;
    journal.List(*body->object);
    if (body->colliders.empty() && !body->rigid) Forget(*body);
  }

  void Enable(Rigidbody& rigid) {
    PhysicsBody& body = Make(rigid.Self());
    body.rigid = &rigid;
    rigid.native = &body;
    for (Collider* collider : rigid.Self().GetAllInChildren<Collider>()) {
      // Colliders without a body are not enabled and attach themselves later. One whose own search
      // upward finds a different Rigidbody belongs to that one and stays where it is. The rest are
      // taken from the body that holds them now.
      if (!collider->native || collider->trigger || dynamic_cast<CharacterMover*>(collider)) continue;
      if (collider->Self().GetInParents<Rigidbody>() != &rigid) continue;
      Disable(*collider);
      Attach(*collider, body);
    }
  }

  void Disable(Rigidbody& rigid) {
    auto* body = static_cast<PhysicsBody*>(rigid.native);
    if (!body) return;
    rigid.native = nullptr;
    // Goes through a copy, since DropJoint erases from `joints`. The joints must go before Forget
    // destroys the native body, because a Bullet constraint holds references to its two bodies. As
    // `rigid.native` is already null, a joint that goes back to the queue waits until the
    // Rigidbody is enabled again.
    for (const auto& [joint, hinge] : std::vector(joints)) {
      if (&joint->getRigidBodyA() == body->native.get() || &joint->getRigidBodyB() == body->native.get()) {
        DropJoint(joint);
      }
    }
    // The colliders are taken out before Forget destroys the list. They are still enabled, so each
    // gets a body of its own on its own object and goes on colliding as a lone collider.
    const std::vector<Collider*> carried = std::exchange(body->colliders, {});
    Forget(*body);
    for (Collider* collider : carried) {
      collider->native = nullptr;
      collider->body = nullptr;
      Attach(*collider, Make(collider->Self()));
    }
  }

  // The joint is only queued: the bodies at its ends may not be there yet. MakePendingJoints tries
  // again in each step until they are.
  void Enable(HingeJoint& joint) { pendingJoints.emplace_back(&joint); }
  void Disable(HingeJoint& joint) {
    std::erase_if(pendingJoints, [&](const Ref<HingeJoint>& pending) { return pending.Get() == &joint; });
    if (joint.native) DropJoint(static_cast<btTypedConstraint*>(joint.native));
  }

  // The step

  void Step() {
    SyncFromScene();
    MakePendingJoints();
    dispatcher.stepping = true;
    // With no substeps allowed, Bullet takes a single step of exactly the time given and keeps no
    // remainder for the next call, so one Physics phase is one step.
    world.stepSimulation(Time::kPhysicsStep, 0, Time::kPhysicsStep);
    dispatcher.stepping = false;
    for (PhysicsBody& body : bodies) {
      btRigidBody* rigid = body.RigidNative();
      if (!rigid || !body.inWorld) continue;
      // A kinematic body is led by its object, so its pose goes from the scene to Bullet and not
      // back.
      if (!body.rigid->kinematic) {
        // The native body stands at the centre of mass; the object, where its colliders say.
        const btTransform& pose = rigid->getWorldTransform();
        const Quat rotation = FromBt(pose.getRotation());
        // Undoes what PoseOf does. With a centre of mass of (0, 1, 0), no rotation and a native
        // origin at height 5, the object is put at height 4.
        body.object->SetPosition(FromBt(pose.getOrigin()) - rotation * body.offset);
        body.object->SetRotation(rotation);
        // Takes the version that the two writes above made, or the next sync would take the step's
        // own result for a move from outside and wake the body each time.
        body.version = body.object->PoseVersion();
      }
      // Comes after the pose was written, which needs the offset that the native body was stepped
      // with.
      if (body.rigid->centerOfMass != body.offset) Recentre(body);
    }
    ReportContacts();
  }

  /// Takes over poses written to objects since the last look, and rebuilds changed shapes: only of the objects that
  /// the journal lists, as moved or changed since.
  void SyncFromScene() {
    for (SceneObject* object : journal.Take()) {
      if (const auto found = bodiesOf.find(object); found != bodiesOf.end()) {
        for (PhysicsBody* body : found->second) Sync(*body);
      }
      // The pose is read even when no body is left, so that the next move lists the object again.
      (void)object->PoseVersion();
    }
  }

  void Sync(PhysicsBody& body) {
    // Without colliders there is nothing to collide with, so the body leaves the world. Its native
    // object stays until the next Build, which reads the velocity from it. The body also stays
    // dirty, so a collider that comes back causes that Build.
    if (body.colliders.empty() && body.rigid && body.inWorld) {
      world.removeRigidBody(body.RigidNative());
      body.inWorld = false;
    }
    if (body.colliders.empty()) return;
    const bool scaled = body.object->Scale() != body.scale;
    // A shape takes a new scale relative to its last one, which cannot be nothing (a view that grows from nothing).
    if (body.dirty || (scaled && (body.rigid || body.scale.x == 0 || body.scale.y == 0 || body.scale.z == 0))) {
      // A rigid body is built anew for a new scale, because the places of its parts within the
      // compound scale as well as their sizes.
      Build(body);
    } else if (scaled) {
      Rescale(body);
    } else if (body.rigid && body.rigid->centerOfMass != body.offset) {
      Recentre(body);
    }
    // Build takes the version over itself, so after it this returns. Rescale does not, so the
    // offset that it worked out reaches the native pose below.
    if (body.object->PoseVersion() == body.version) return;
    body.native->setWorldTransform(PoseOf(body));
    if (btRigidBody* rigid = body.RigidNative()) {
      // Both poses are set, so the move is a jump and leaves no gap that Bullet could read as
      // motion. The body is then woken, or one that slept would hang where it was put.
      rigid->setInterpolationWorldTransform(rigid->getWorldTransform());
      rigid->activate(true);
    }
    // The step does not refresh the bounds of scenery, so this has to, or queries and pairs would
    // go on finding the object at its old place.
    world.updateSingleAabb(body.native.get());
    body.version = body.object->PoseVersion();
  }

  // Rigid bodies

  void Configure(PhysicsBody& body) {
    btRigidBody* rigid = body.RigidNative();
    const Rigidbody& settings = *body.rigid;
    btVector3 inertia(0, 0, 0);
    // Bullet takes a mass of 0 as a body that forces cannot move, which is what a kinematic one
    // needs. Any other gets at least 1e-4, so a setting of 0 does not freeze it by accident.
    const float mass = settings.kinematic ? 0 : std::max(settings.mass, 1e-4f);
    if (mass > 0) body.shape->calculateLocalInertia(mass, inertia);
    rigid->setMassProps(mass, inertia);
    // This turns the inertia into world space by the body's present rotation, so the native pose
    // has to be set before Configure is called.
    rigid->updateInertiaTensor();
    // The flags are read after setMassProps, which itself sets or clears the static flag by the
    // mass.
    int flags = rigid->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (settings.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid->setCollisionFlags(flags);
    rigid->setActivationState(settings.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    // Drag takes `drag * step` of the velocity each step; Bullet's damping is the share lost per second.
    const auto damping = [](float drag) {
      // Bullet multiplies the velocity by (1 - damping) to the power of the step, so the root is
      // taken here. If the step were 0.02 s, a drag of 5 would keep 0.9 per step; the damping is
      // then 1 - 0.9^50, about 0.995, and 0.005^0.02 gives 0.9 again. A drag of 1 / step or more
      // stops the body within one step.
      const float kept = 1 - Clamp01(drag * Time::kPhysicsStep);
      return 1 - std::pow(kept, 1 / Time::kPhysicsStep);
    };
    rigid->setDamping(damping(settings.drag), damping(settings.angularDrag));
    // Bullet stores gravity as a force worked out from the mass, so this has to follow
    // setMassProps.
    rigid->setGravity(settings.useGravity ? world.getGravity() : btVector3(0, 0, 0));
    // Keeps Bullet from putting the world's gravity over the body's own, which would make bodies
    // without `useGravity` fall. In return, Physics::SetGravity has to hand a new gravity to the
    // bodies itself.
    rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  }

  // Brings the native body up to date before it is handed out, so a force or velocity given right
  // after a collider changed lands on the new body and not on one that the next sync replaces.
  // Null while the Rigidbody is not enabled or has no colliders.
  btRigidBody* RigidOf(const Rigidbody& rigid) {
    auto* body = static_cast<PhysicsBody*>(rigid.native);
    if (!body) return nullptr;
    if (body->dirty) {
      Build(*body);
    } else if (rigid.centerOfMass != body->offset) {
      Recentre(*body);
    }
    return body->RigidNative();
  }

  // Queries

  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, Triggers triggers,
                                    const PhysicsBody* except = nullptr) {
    SyncFromScene();
    direction = Normalized(direction);
    // Written as a negation so that a distance that is not a number is turned away too.
    if (direction == Vec3(0) || !(maxDistance > 0)) return std::nullopt;
    // An endless distance would give a far end that is not a finite point, so it is cut to 1e6.
    // The distance in the result is the hit fraction times the same cut length.
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction * std::min(maxDistance, 1e6f));
    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
      Callback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
      bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, *filter); }
      btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound, Bullet puts the index of the child here; a plain convex shape brings no
        // shape info. Later calls come for nearer hits, so the value that stays belongs to the
        // closest one.
        part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
      }
      const Filter* filter = nullptr;
      int part = -1;
    };
    const Filter filter{mask, triggers, except};
    Callback callback(from, to);
    callback.filter = &filter;
    world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    const auto* body = static_cast<const PhysicsBody*>(callback.m_collisionObject->getUserPointer());
    // A lone collider has one shape, so an index from it could only name a triangle, as in a
    // heightfield, and 0 is used instead.
    return RaycastHit{body->ColliderOf(body->rigid ? callback.part : 0), FromBt(callback.m_hitPointWorld),
                      FromBt(callback.m_hitNormalWorld.normalized()),
                      callback.m_closestHitFraction * std::min(maxDistance, 1e6f)};
  }

  struct Sweep {
    bool hit = false;
    float fraction = 1;
    Vec3 normal{0}, point{0};
    const btCollisionObject* object = nullptr;
  };

  // Moves a convex shape in a straight line without turning it, and gives the first surface that
  // faces the movement. It does not sync, so callers do that first. Without a hit the fraction
  // stays 1: the whole way is free.
  Sweep SweepShape(const btConvexShape& shape, Vec3 from, Vec3 to, Quat rotation, const Filter& filter) {
    struct Callback final : btCollisionWorld::ClosestConvexResultCallback {
      Callback(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {}
      bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, *filter); }
      btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // The direction of the sweep is in world space, so the normal has to be as well. Head on,
        // the dot product is -1; along a wall it is 0 and the hit is dropped. Returning without
        // the base call leaves the closest fraction as it was, so the sweep can still find
        // something farther on.
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Touching a surface that the sweep moves along or away from does not stop it.
        if (normal.dot((m_convexToWorld - m_convexFromWorld).normalized()) > -1e-3f) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
      }
      const Filter* filter = nullptr;
    };
    Sweep sweep;
    // A sweep of no length has no direction, and the callback would normalise a zero vector.
    if (Distance(from, to) < 1e-6f) return sweep;
    Callback callback(ToBt(from), ToBt(to));
    callback.filter = &filter;
    const btQuaternion turn = ToBt(rotation);
    world.convexSweepTest(&shape, btTransform(turn, ToBt(from)), btTransform(turn, ToBt(to)), callback);
    if (!callback.hasHit()) return sweep;
    sweep.hit = true;
    sweep.fraction = callback.m_closestHitFraction;
    sweep.normal = Normalized(FromBt(callback.m_hitNormalWorld));
    sweep.point = FromBt(callback.m_hitPointWorld);
    sweep.object = callback.m_hitCollisionObject;
    return sweep;
  }

  std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerMask mask,
                                       Triggers triggers) {
    SyncFromScene();
    direction = Normalized(direction);
    if (direction == Vec3(0) || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
    const btSphereShape sphere(radius);
    const Sweep sweep = SweepShape(sphere, origin, origin + direction * maxDistance, Quat(), {mask, triggers});
    if (!sweep.hit) return std::nullopt;
    const auto* body = static_cast<const PhysicsBody*>(sweep.object->getUserPointer());
    // The distance is how far the centre travelled, not how far away the point is: a sphere of
    // radius 1 cast at a wall 5 away reports 4.
    return RaycastHit{body->colliders.front(), sweep.point, sweep.normal, sweep.fraction * maxDistance};
  }

  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask, Triggers triggers,
                                       const Collider* except = nullptr) {
    SyncFromScene();
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    struct Callback final : btCollisionWorld::ContactResultCallback {
      bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, *filter); }
      btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                               const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet also reports points that are close but still apart, with a positive distance.
        // Those within kTouching count as an overlap.
        if (point.getDistance() > kTouching) return 0;
        // Bullet may pass the probe as either of the two objects, so the other one and its part
        // index are picked by comparing.
        const bool firstIsProbe = a->getCollisionObject() == self;
        const auto* body =
            static_cast<const PhysicsBody*>((firstIsProbe ? b : a)->getCollisionObject()->getUserPointer());
        Collider* collider = body->ColliderOf(body->rigid ? (firstIsProbe ? indexB : indexA) : 0);
        // One collider can give several contact points, but it is listed once.
        if (std::ranges::find(found, collider) == found.end()) found.push_back(collider);
        return 0;
      }
      const Filter* filter = nullptr;
      const btCollisionObject* self = nullptr;
      std::vector<Collider*> found;
    };
    // Leaves out the whole body that `except` belongs to, so the other colliders of the same rigid
    // body are passed over with it.
    const Filter filter{mask, triggers, except ? static_cast<const PhysicsBody*>(except->native) : nullptr};
    Callback callback;
    callback.filter = &filter;
    callback.self = &probe;
    world.contactTest(&probe, callback);
    return std::move(callback.found);
  }

  // The capsule mover

  void Move(CharacterMover& mover, Vec3 displacement) {
    auto* body = static_cast<PhysicsBody*>(mover.native);
    if (!body) return;
    SyncFromScene();
    // The sync above has built the shape if the mover was enabled just now. A mover's body carries
    // no other collider, so the shape is its capsule and the cast holds.
    const auto& capsule = static_cast<const btConvexShape&>(*body->shape);
    // The mover is stopped by the layers that its own layer collides with, and walks through
    // triggers.
    const Filter filter{LayerMask{owner.matrix[mover.Self().layer]}, Triggers::Ignore, body};
    const float skin = std::max(mover.skinWidth, 0.001f);
    // A surface counts as ground when its normal points up at least this much. A limit of 45
    // degrees gives about 0.707. The clamp at 89 keeps the value above 0, so an upright wall is
    // never ground.
    const float minUp = std::cos(Radians(std::clamp(mover.slopeLimit, 0.0f, 89.0f)));
    const Vec3 start = body->object->Position() + body->object->Rotation() * body->offset;
    Vec3 at = start;

    // Moves along `move` as far as it goes, and returns the surface that stopped it.
    const auto advance = [&](Vec3 move) {
      Sweep sweep = SweepShape(capsule, at, at + move, Quat(), filter);
      const float length = Length(move);
      // Stops short of the surface by the skin, so that the next sweep does not begin in contact.
      // A move of 1 m that hits at 0.5 with a skin of 0.01 goes 0.49 m. For a move shorter than
      // the skin, the larger divisor makes the share taken off 1, so the capsule stays where it is
      // and never goes backwards.
      const float fraction = sweep.hit ? std::max(0.0f, sweep.fraction - skin / std::max(length, skin)) : 1;
      at += move * fraction;
      return sweep;
    };

    const Vec3 across = Flat(displacement);
    const float rise = displacement.y;
    bool grounded = false;
    // Lifts by the step height, goes across sliding along what it meets, then comes down. Says whether it came down on
    // something too steep to stand on.
    const auto attempt = [&](bool lift) {
      float lifted = 0;
      if (lift) {
        // The lift is measured, as a low ceiling can cut it short, and the way down must take back
        // just what was gained.
        const float before = at.y;
        advance({0, mover.stepOffset, 0});
        lifted = at.y - before;
      }
      Vec3 remaining = across;
      // Each round slides along one more surface, which gets the capsule round corners. The limit
      // ends the loop where two walls keep sending it back and forth.
      for (int round = 0; round < 4 && Length(remaining) > 1e-6f; ++round) {
        const Vec3 before = at;
        const Sweep sweep = advance(remaining);
        if (!sweep.hit) break;
        remaining -= at - before;
        // A steep face is treated as an upright wall, so that sliding along it cannot carry the
        // mover up. On a walkable slope the normal is kept, and the rest of the move turns uphill.
        // A face that looks straight down leaves nothing once flattened, which ends the loop.
        Vec3 normal = sweep.normal;
        if (normal.y < minUp) normal = Normalized(Flat(normal));  // too steep: a wall
        if (normal == Vec3(0)) break;
        // Takes out the part that goes into the surface. With (1, 0, 0) left and a wall normal of
        // (-0.707, 0, 0.707), the dot product is -0.707 and (0.5, 0, 0.5) remains, along the wall.
        remaining -= normal * Dot(remaining, normal);
      }
      if (rise > 0) advance({0, rise, 0});
      // Down by what was lifted, what was asked, and, for one who stood on ground, far enough to follow it down a step.
      const float fall = std::max(0.0f, -rise);
      // With a lift of 0.3, a displacement of -0.05 in height and a stepOffset of 0.3, one who
      // stood on ground reaches down 0.65, and one in the air 0.35. When rising, the extra reach
      // is left out, or a jump would be pulled back to the floor.
      const float down = lifted + fall + (mover.grounded && rise <= 0 ? mover.stepOffset : 0);
      if (down <= 0) return false;
      const Vec3 before = at;
      const Sweep sweep = advance({0, -down, 0});
      grounded = sweep.hit && sweep.normal.y >= minUp;
      // No ground within reach: the extra reach is given back, so one who walks off a ledge drops
      // by what was asked and no more.
      if (!sweep.hit && mover.grounded && rise <= 0) at.y = before.y - lifted - fall;
      if (!sweep.hit || grounded) return false;
      // The round bottom of the capsule can rest on the corner of a step, where the normal is
      // slanted although the top of the step is flat. This is considered for points no higher than
      // stepOffset above where the foot started.
      const float foot = start.y - mover.height / 2;
      if (lifted > 0 && sweep.point.y - foot <= mover.stepOffset) {
        // Resting on the edge of a step: the face just beyond the edge says whether it is ground.
        const Vec3 beyond = sweep.point + Normalized(across) * 0.05f + Vec3(0, 0.1f, 0);
        // The ray runs from 0.1 above the touched point to 0.1 below it, just past the edge, so it
        // finds the top of the step but not a floor farther down.
        const std::optional<RaycastHit> face = Raycast(beyond, -kUp, 0.2f, filter.mask, Triggers::Ignore, body);
        if (face && face->normal.y >= minUp) {
          grounded = true;
          return false;
        }
      }
      // On a steep face: slide down along it for what is left of the fall.
      const float left = std::max(0.0f, at.y - (before.y - lifted - fall));
      // Takes the part into the face out of the fall. With 1 left and a 45 degree normal of
      // (0.707, 0.707, 0), the slide is (0.5, -0.5, 0).
      Vec3 slide = Vec3(0, -left, 0) - sweep.normal * Dot(Vec3(0, -left, 0), sweep.normal);
      if (slide.y < 0) advance(slide);
      return lifted > 0;
    };
    // When the lifted try ends on a face that is too steep, the move is made again from the start
    // without a lift. Otherwise the lift would let the mover climb slopes beyond slopeLimit, one
    // step height at a time.
    if (attempt(Length(across) > 1e-6f && mover.stepOffset > 0)) {
      at = start;
      attempt(false);
    }
    // Written after the attempts, because both read the old value to learn whether the mover stood
    // on ground before this move.
    mover.grounded = grounded;
    const float seconds = Time::Delta();
    // The speed comes from the way really made, so a mover pressed against a wall has a velocity
    // near zero whatever was asked. A frame of no length gives zero instead of a division by it.
    mover.velocity = seconds > 0 ? (at - start) / seconds : Vec3(0);
    body->object->SetPosition(at - body->object->Rotation() * body->offset);
    // The native pose and bounds are set at once and the version is taken, so another mover or a
    // query in the same frame meets the capsule at its new place.
    body->native->setWorldTransform(PoseOf(*body));
    world.updateSingleAabb(body->native.get());
    body->version = body->object->PoseVersion();
  }

  // Wheels

  void StepWheel(WheelCollider& wheel) {
    // Treats the wheel as a ray with a spring instead of a body: finds the ground below the mount,
    // pushes the vehicle up by the compression, then adds sideways grip and drive at the contact
    // point. Without a dynamic Rigidbody above it, the wheel does nothing and is not grounded.
    Rigidbody* rigid = wheel.Self().GetInParents<Rigidbody>();
    btRigidBody* native = rigid ? RigidOf(*rigid) : nullptr;
    if (!native || rigid->kinematic) {
      wheel.grounded = false;
      return;
    }
    const auto* body = static_cast<const PhysicsBody*>(rigid->native);
    const SceneObject& mount = wheel.Self();
    const Vec3 up = mount.Up();
    const float reach = wheel.suspensionDistance + wheel.radius;
    const std::optional<RaycastHit> hit = Raycast(mount.Position(), -up, reach, wheel.mask, Triggers::Ignore, body);
    const float step = Time::kPhysicsStep;
    const Quat steer = mount.Rotation() * AngleAxis(wheel.steerAngle, kUp);
    const Vec3 forward = steer * kForward, side = steer * kRight;
    const int wheels = std::max<int>(1, static_cast<int>(rigid->Self().GetAllInChildren<WheelCollider>().size()));
    // The mass that one wheel answers for: 1200 kg on four wheels gives 300 each.
    const float share = (native->getInvMass() > 0 ? 1 / native->getInvMass() : 0) / static_cast<float>(wheels);
    const float previous = wheel.compression;
    wheel.grounded = hit.has_value();
    if (!hit) {
      wheel.compression = 0;
      // A wheel in the air spins down by one percent each step. Its compression is set to 0, so
      // the damper starts from a free spring on landing.
      wheel.spinSpeed *= 0.99f;
      return;
    }
    // With a suspension of 0.3 and a radius of 0.4 the reach is 0.7, so ground at a distance of
    // 0.5 presses the spring by 0.2.
    wheel.compression = std::clamp(reach - hit->distance, 0.0f, wheel.suspensionDistance);
    // The damper adds load while the spring is pressed in and takes some off while it extends. The
    // load never drops below 0, since ground can push a wheel but not pull it.
    const float load =
        std::max(0.0f, wheel.spring * wheel.compression + wheel.damper * (wheel.compression - previous) / step);
    const Vec3 contact = hit->point;
    const Vec3 velocity = rigid->PointVelocity(contact);
    rigid->AddForceAtPosition(hit->normal * load, mount.Position());
    // Grip: take away sideways slip, as far as the load allows.
    const float slip = Dot(velocity, side);
    // Grip grows with the load, so a wheel that barely touches the ground can hardly steer, drive
    // or brake.
    const float gripLimit = load * 1.2f;
    // The force that would end the slip within one step, cut to the limit. A slip of 0.5 m/s with
    // a share of 300 kg and a step of 0.02 s asks for 7500; a load of 3000 allows 3600.
    const float sideways = std::clamp(-slip * share / step * Clamp01(wheel.grip), -gripLimit, gripLimit);
    rigid->AddForceAtPosition(side * sideways, contact);
    const float rolling = Dot(velocity, forward);
    float drive = wheel.motorTorque / std::max(wheel.radius, 0.01f);
    if (wheel.brakeTorque > 0) {
      // The brake gets at most the force that stops the rolling within this step. With more, a
      // strong brake would push the vehicle backwards and make it shake at rest.
      const float stop = std::abs(rolling) * share / step;
      drive -= std::copysign(std::min(wheel.brakeTorque / std::max(wheel.radius, 0.01f), stop), rolling);
    }
    drive = std::clamp(drive, -gripLimit, gripLimit);
    rigid->AddForceAtPosition(forward * drive, contact);
    // Follows the speed over the ground and not the motor, in degrees per second: 4 m/s on a
    // radius of 0.4 is 10 radians, about 573 degrees.
    wheel.spinSpeed = Degrees(rolling / std::max(wheel.radius, 0.01f));
  }

  Physics& owner;

 private:
  friend class Physics;

  // The native pose that belongs to the object's pose: the same rotation, with the origin moved by
  // the offset turned into world space. Step undoes this when it writes poses back.
  btTransform PoseOf(const PhysicsBody& body) const {
    const SceneObject& object = *body.object;
    const Vec3 position = object.Position() + object.Rotation() * body.offset;
    return btTransform(ToBt(object.Rotation()), ToBt(position));
  }

  /// A new body of `object`, which the journal watches while the body lasts.
  PhysicsBody& Make(SceneObject& object) {
    PhysicsBody& body = bodies.emplace_back();
    body.object = &object;
    body.place = std::prev(bodies.end());
    bodiesOf[&object].push_back(&body);
    journal.Watch(object);
    return body;
  }

  // Makes no native object yet. Marking the body dirty and listing its object makes the next sync
  // build it, so several colliders attached in a row cost one build.
  void Attach(Collider& collider, PhysicsBody& body) {
    collider.native = &body;
    collider.body = body.rigid;
    body.colliders.push_back(&collider);
    body.dirty = true;
    journal.List(*body.object);
  }

  void Remove(PhysicsBody& body) {
    if (!body.inWorld) return;
    if (btRigidBody* rigid = body.RigidNative()) {
      world.removeRigidBody(rigid);
    } else {
      world.removeCollisionObject(body.native.get());
    }
    body.inWorld = false;
  }

  void Forget(PhysicsBody& body) {
    // The world must let go of the native object before the body that owns it is destroyed. The
    // erase at the end does that, so the reference is dead after this call.
    Remove(body);
    journal.Unwatch(*body.object);
    if (const auto found = bodiesOf.find(body.object); found != bodiesOf.end()) {
      std::erase(found->second, &body);
      if (found->second.empty()) bodiesOf.erase(found);
    }
    bodies.erase(body.place);
  }

  /// Gives a lone collider's shape its object's new scale, in place; its pose is taken over after, since a new scale
  /// comes with a new pose version.
  void Rescale(PhysicsBody& body) {
    const Collider& collider = *body.colliders.front();
    body.scale = body.object->Scale();
    // A mover's capsule keeps the size in its settings whatever the scale is, and Build makes the
    // same exception. The absolute value gives a mirrored object a shape of positive size.
    if (!dynamic_cast<const CharacterMover*>(&collider)) body.shape->setLocalScaling(ToBt(glm::abs(body.scale)));
    body.offset = (collider.center + collider.ShapeOffset()) * body.scale;
  }

  /// Moves a rigid body's centre of mass to where its settings now say, leaving its colliders, its object and its
  /// motion where they are: the shape's parts, the native pose and the joints' frames shift by the difference.
  void Recentre(PhysicsBody& body) {
    const Vec3 shift = body.rigid->centerOfMass - body.offset;
    body.offset = body.rigid->centerOfMass;
    btRigidBody* rigid = body.RigidNative();
    if (!rigid) return;
    auto& compound = static_cast<btCompoundShape&>(*body.shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      btTransform part = compound.getChildTransform(i);
      // The parts move against the shift and the native origin moves with it, so in the world they
      // stay in place. Lowering the centre by 0.5 raises the parts by 0.5 within a body that
      // itself stands 0.5 lower.
      part.setOrigin(part.getOrigin() - ToBt(shift));
      compound.updateChildTransform(i, part, false);
    }
    compound.recalculateLocalAabb();
    btTransform pose = rigid->getWorldTransform();
    const btVector3 moved = pose.getBasis() * ToBt(shift);
    pose.setOrigin(pose.getOrigin() + moved);
    rigid->setWorldTransform(pose);
    rigid->setInterpolationWorldTransform(pose);
    // The new centre of a spinning body moves at another speed than the old one. Adding spin × arm
    // keeps the motion of the body's points as it was, where the old velocity alone would make it
    // jerk.
    const btVector3 velocity = rigid->getLinearVelocity() + rigid->getAngularVelocity().cross(moved);
    const btVector3 spin = rigid->getAngularVelocity();
    // The inertia depends on where the parts lie about the centre, so it is worked out anew.
    Configure(body);
    rigid->setLinearVelocity(velocity);
    rigid->setAngularVelocity(spin);
    for (const auto& [joint, hinge] : joints) {
      auto* held = static_cast<btHingeConstraint*>(joint);
      // A hinge keeps its frames relative to the centres of mass. Left as they were, they would
      // pull the body by the shift in the next step.
      if (&held->getRigidBodyA() == rigid) held->getAFrame().setOrigin(held->getAFrame().getOrigin() - ToBt(shift));
      if (&held->getRigidBodyB() == rigid) held->getBFrame().setOrigin(held->getBFrame().getOrigin() - ToBt(shift));
    }
    if (body.inWorld) world.updateSingleAabb(rigid);
  }

  /// Makes the shape and the native object anew from the colliders.
  void Build(PhysicsBody& body) {
    // A native pose is kept as it is but for a new offset of the shape from the object.
    const bool kept = body.native != nullptr;
    const btTransform pose = kept ? body.native->getWorldTransform() : btTransform::getIdentity();
    const Vec3 previousOffset = body.offset;
    btVector3 velocity(0, 0, 0), spin(0, 0, 0);
    // The velocity is read before the native body goes, and set on the new one below, so a body
    // that gains or loses a collider in flight flies on.
    if (btRigidBody* old = body.RigidNative()) {
      velocity = old->getLinearVelocity();
      spin = old->getAngularVelocity();
    }
    // The order matters: the world lets go of the native object, which is then destroyed before
    // the shape that it points to.
    Remove(body);
    body.native.reset();
    body.shape.reset();
    body.parts.clear();
    body.dirty = false;
    body.scale = body.object->Scale();
    // Leaves the body without a native object and outside the world, which RigidOf answers with
    // null.
    if (body.colliders.empty()) return;

    if (body.rigid) {
      auto compound = std::make_unique<btCompoundShape>();
      const Quat inverse = glm::conjugate(body.object->Rotation());
      for (Collider* collider : body.colliders) {
        // MakeShape returns a new shape as a bare pointer, and the caller owns it.
        std::unique_ptr<btCollisionShape> part(static_cast<btCollisionShape*>(collider->MakeShape()));
        const SceneObject& at = collider->Self();
        part->setLocalScaling(ToBt(glm::abs(at.Scale())));
        // Goes through world space, since the collider may sit on a child. The native body has no
        // scale, so the local point is multiplied back into metres: 1 m away on an object of scale
        // 2 is 0.5 in its space, and 1 again here.
        const Vec3 local =
            body.object->InverseTransformPoint(at.TransformPoint(collider->center + collider->ShapeOffset())) *
            body.object->Scale();
        // Bullet takes a compound's origin as the centre of mass, so the parts are placed relative
        // to it.
        compound->addChildShape(btTransform(ToBt(inverse * at.Rotation()), ToBt(local - body.rigid->centerOfMass)),
                                part.get());
        body.parts.push_back(std::move(part));
      }
      body.shape = std::move(compound);
      // The mass of 1 stands until Configure sets the real one. There is no motion state, as Step
      // reads the world transform directly.
      auto rigid = std::make_unique<btRigidBody>(1, nullptr, body.shape.get());
      body.native = std::move(rigid);
      body.offset = body.rigid->centerOfMass;
    } else {
      Collider& collider = *body.colliders.front();
      body.shape.reset(static_cast<btCollisionShape*>(collider.MakeShape()));
      if (!dynamic_cast<CharacterMover*>(&collider)) body.shape->setLocalScaling(ToBt(glm::abs(body.scale)));
      body.offset = (collider.center + collider.ShapeOffset()) * body.scale;
      body.native = std::make_unique<btCollisionObject>();
      body.native->setCollisionShape(body.shape.get());
      int flags = btCollisionObject::CF_STATIC_OBJECT;
      if (dynamic_cast<CharacterMover*>(&collider)) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
      // A trigger still takes part in contact tests, but the solver does not push anything out of
      // it.
      if (collider.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      body.native->setCollisionFlags(flags);
      // Scenery rests: the step leaves its bounds alone, and bodies that move still meet it.
      if (flags & btCollisionObject::CF_STATIC_OBJECT) body.native->setActivationState(ISLAND_SLEEPING);
    }
    // Queries and the contact report get from a native object back to its body by this pointer.
    body.native->setUserPointer(&body);
    // While nothing moved the object, the native pose is carried over, moved by the change of the
    // offset. If the object was moved since, its own pose wins.
    if (kept && body.version == body.object->PoseVersion()) {
      btTransform moved = pose;
      moved.setOrigin(pose.getOrigin() + pose.getBasis() * ToBt(body.offset - previousOffset));
      body.native->setWorldTransform(moved);
    } else {
      body.native->setWorldTransform(PoseOf(body));
    }
    body.version = body.object->PoseVersion();
    const int layer = body.object->layer;
    // The group is the bit of the object's layer, and the mask is that layer's row of the matrix:
    // layer 3 gives group 8.
    const int group = static_cast<int>(1u << layer), mask = static_cast<int>(owner.matrix[layer]);
    if (btRigidBody* rigid = body.RigidNative()) {
      // Follows the pose, which the inertia needs, and precedes addRigidBody, which sorts bodies
      // by the static flag that Configure sets.
      Configure(body);
      rigid->setLinearVelocity(velocity);
      rigid->setAngularVelocity(spin);
      world.addRigidBody(rigid, group, mask);
      rigid->setGravity(body.rigid->useGravity ? world.getGravity() : btVector3(0, 0, 0));
    } else {
      world.addCollisionObject(body.native.get(), group, mask);
    }
    body.inWorld = true;
  }

  void MakePendingJoints() {
    for (auto it = pendingJoints.begin(); it != pendingJoints.end();) {
      HingeJoint* joint = it->Get();
      Rigidbody* own = joint ? joint->Self().Get<Rigidbody>() : nullptr;
      btRigidBody* a = own ? RigidOf(*own) : nullptr;
      btRigidBody* b = joint && joint->connectedBody ? RigidOf(*joint->connectedBody) : nullptr;
      // The reference is empty once the component is destroyed, and then the entry is dropped.
      if (!joint) {
        it = pendingJoints.erase(it);
        continue;
      }
      // The joint stays in the queue until its own Rigidbody, and the connected one if it names
      // one, have native bodies.
      if (!a || (joint->connectedBody && !b)) {
        ++it;
        continue;
      }
      const auto* ownBody = static_cast<const PhysicsBody*>(own->native);
      // Bullet wants the pivot in metres from the centre of mass, so the anchor is scaled and the
      // offset taken off.
      const Vec3 pivot = joint->anchor * joint->Self().Scale() - ownBody->offset;
      const Vec3 axis = Normalized(joint->axis) == Vec3(0) ? kRight : Normalized(joint->axis);
      btHingeConstraint* hinge = nullptr;
      if (b) {
        const auto* otherBody = static_cast<const PhysicsBody*>(joint->connectedBody->native);
        const SceneObject& other = joint->connectedBody->Self();
        // The other body gets the same point and axis in its own space, by way of world space, so
        // the two frames agree at the moment of joining and the hinge does not snap.
        const Vec3 world = joint->Self().TransformPoint(joint->anchor);
        const Vec3 pivotB = other.InverseTransformPoint(world) * other.Scale() - otherBody->offset;
        const Vec3 axisB = other.InverseTransformDirection(joint->Self().Rotation() * axis);
        hinge = new btHingeConstraint(*a, *b, ToBt(pivot), ToBt(pivotB), ToBt(axis), ToBt(axisB));
      } else {
        // Without a second body the hinge is fixed to the world at the place where it is now.
        hinge = new btHingeConstraint(*a, ToBt(pivot), ToBt(axis));
      }
      if (joint->limits) hinge->setLimit(Radians(joint->minAngle), Radians(joint->maxAngle));
      // The flag turns off collisions between the two joined bodies, which often overlap at the
      // hinge.
      world.addConstraint(hinge, true);
      joints.emplace_back(hinge, joint);
      joint->native = hinge;
      it = pendingJoints.erase(it);
    }
  }

  /// Takes a joint out; its component waits to be joined again while it stays enabled.
  void DropJoint(btTypedConstraint* joint) {
    world.removeConstraint(joint);
    for (auto it = joints.begin(); it != joints.end(); ++it) {
      if (it->first != joint) continue;
      if (HingeJoint* hinge = it->second.Get()) {
        hinge->native = nullptr;
        if (hinge->IsActiveAndEnabled()) pendingJoints.emplace_back(hinge);
      }
      joints.erase(it);
      // The erase has made the iterator invalid, so the loop must not go on. The constraint was
      // made with `new` in MakePendingJoints and is deleted here once nothing lists it.
      break;
    }
    delete joint;
  }

  struct Contact {
    // References that turn empty when a collider is destroyed, as a contact is kept from one step
    // to the next.
    Ref<Collider> a, b;
    bool trigger = false;
  };

  void ReportContacts() {
    std::map<std::pair<Collider*, Collider*>, Contact> now;
    std::vector<std::pair<Contact, Collision>> entered;
    btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    std::vector<std::pair<btCollisionObject*, btCollisionObject*>> candidates;
    candidates.reserve(pairs.size());
    for (int i = 0; i < pairs.size(); ++i) {
      candidates.emplace_back(static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject),
                              static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject));
    }
    for (const auto& [objectA, objectB] : candidates) {
      const auto* first = static_cast<const PhysicsBody*>(objectA->getUserPointer());
      const auto* second = static_cast<const PhysicsBody*>(objectB->getUserPointer());
      if (!first || !second || first->colliders.empty() || second->colliders.empty()) continue;
      // What gets past these tests is a pair with a rigid body, or a character and a trigger. A
      // crate on the floor is reported and so is a character in a trigger, but a character at a
      // wall is not.
      const bool trigger = first->IsTrigger() || second->IsTrigger();
      if (first->IsStatic() && second->IsStatic()) continue;
      if (!trigger && !first->rigid && !second->rigid) continue;
      if (trigger && first->IsTrigger() && second->IsTrigger()) continue;
      struct Callback final : btCollisionWorld::ContactResultCallback {
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                                 const btCollisionObjectWrapper*, int, int indexB) override {
          if (point.getDistance() > kTouching) return 0;
          // Of all the points of a pair the deepest one is kept, and it decides which parts, and
          // so which colliders, the contact is told of.
          if (!touching || point.getDistance() < deepest) {
            touching = true;
            deepest = point.getDistance();
            // Bullet may pass the two objects in the other order, so the part indices are put back
            // into the order that was asked for.
            swapped = a->getCollisionObject() != expectedA;
            partA = swapped ? indexB : indexA;
            partB = swapped ? indexA : indexB;
            where = FromBt(point.getPositionWorldOnB());
            normal = FromBt(point.m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
          }
          return 0;
        }
        const btCollisionObject* expectedA = nullptr;
        bool touching = false, swapped = false;
        float deepest = 0;
        int partA = -1, partB = -1;
        Vec3 where{0}, normal{0};
      };
      Callback callback;
      callback.expectedA = objectA;
      world.contactPairTest(objectA, objectB, callback);
      if (!callback.touching) continue;
      Collider* a = first->ColliderOf(first->rigid ? callback.partA : 0);
      Collider* b = second->ColliderOf(second->rigid ? callback.partB : 0);
      // Ordered by address, so a pair has the same key in each step, whichever order the
      // broadphase lists it in. Otherwise a lasting contact could look like an exit and a new
      // entry.
      if (a > b) std::swap(a, b);
      Contact contact{a, b, trigger};
      const auto key = std::make_pair(a, b);
      if (now.contains(key)) continue;
      now.emplace(key, contact);
      if (!touchingBefore.contains(key)) {
        Collision collision;
        collision.point = callback.where;
        collision.normal = callback.normal;
        entered.emplace_back(contact, collision);
      }
    }
    std::vector<Contact> left;
    for (const auto& [key, contact] : touchingBefore) {
      if (!now.contains(key)) left.push_back(contact);
    }
    // The new state is stored before any message goes out, and the messages come from local lists,
    // so a listener that disables or destroys something does not disturb a list in use.
    touchingBefore = std::move(now);
    for (const Contact& contact : left) {
      // No exit is sent when one side was destroyed or disabled; both sides have to be there to be
      // told.
      if (!contact.a || !contact.b || !contact.a->IsActiveAndEnabled() || !contact.b->IsActiveAndEnabled()) continue;
      Deliver(contact, false, {});
    }
    for (const auto& [contact, collision] : entered) Deliver(contact, true, collision);
  }

  static Vec3 VelocityOf(const Collider& collider) {
    return collider.AttachedRigidbody() ? collider.AttachedRigidbody()->Velocity() : Vec3(0);
  }

  static void Deliver(const Contact& contact, bool enter, Collision collision) {
    const auto send = [&](Collider& self, Collider& other, Vec3 normal) {
      // The listeners are copied as references, since a handler may add, remove or destroy
      // components while the loop runs.
      std::vector<Ref<Component>> listeners;
      for (const auto& component : self.Self().Components()) listeners.emplace_back(component.get());
      Collision seen = collision;
      seen.collider = &other;
      seen.normal = normal;
      seen.relativeVelocity = VelocityOf(other) - VelocityOf(self);
      for (const Ref<Component>& listener : listeners) {
        // Checked anew before each call, because an earlier listener may have destroyed this one
        // or disabled the other collider.
        if (!listener || !listener->IsCreated() || !other.IsActiveAndEnabled()) continue;
        Guarded([&] {
          if (contact.trigger) {
            enter ? listener->OnTriggerEnter(other) : listener->OnTriggerExit(other);
          } else {
            enter ? listener->OnCollisionEnter(seen) : listener->OnCollisionExit(seen);
          }
        });
      }
    };
    if (contact.a && contact.b) send(*contact.a, *contact.b, collision.normal);
    // Asked again, as the first round of messages may have destroyed either collider.
    if (contact.a && contact.b) send(*contact.b, *contact.a, -collision.normal);
  }

  // The order of these members matters: the world is made from the ones above it and points to
  // them, so it has to be made after them and destroyed before them.
  btDefaultCollisionConfiguration configuration;
  NoSceneryPairs noSceneryPairs;
  DynamicPairsDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  MovingBodiesWorld world;
  // A list, because components, native objects and `bodiesOf` keep the addresses of bodies, and
  // those must hold while others come and go.
  std::list<PhysicsBody> bodies;
  PoseJournal journal;
  // An object with several lone colliders has a body for each, so one object leads to a list.
  std::unordered_map<const SceneObject*, std::vector<PhysicsBody*>> bodiesOf;
  std::vector<std::pair<btTypedConstraint*, Ref<HingeJoint>>> joints;
  std::vector<Ref<HingeJoint>> pendingJoints;
  std::map<std::pair<Collider*, Collider*>, Contact> touchingBefore;
};

// Physics

Physics::Physics() {
  // At first every layer collides with every other; the settings then take pairs out.
  matrix.fill(~0u);
  world = std::make_unique<PhysicsWorld>(*this);
  if (const PhysicsSettings* settings = [] {
        const auto all = Assets::Current().All<PhysicsSettings>();
        return all.empty() ? nullptr : all.front();
      }()) {
    const std::vector<std::string>& layers = Assets::Current().Layers();
    const auto indexOf = [&](const std::string& name) {
      return static_cast<int>(std::ranges::find(layers, name) - layers.begin());
    };
    for (const LayerPair& pair : settings->ignore) IgnoreLayerCollision(indexOf(pair.a), indexOf(pair.b));
    SetGravity(settings->gravity);
  }
  Runtime::Current().On(Phase::Physics).AddListener(this, [this] { world->Step(); });
}

// Defined here, where PhysicsWorld is a complete type and can be deleted.
Physics::~Physics() = default;

Physics& Physics::Current() { return PerLaunch<Physics>(); }

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                           Triggers triggers) {
  return world->Raycast(origin, direction, maxDistance, mask, triggers);
}

std::optional<RaycastHit> Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                              LayerMask mask, Triggers triggers) {
  return world->SphereCast(origin, radius, direction, maxDistance, mask, triggers);
}

bool Physics::CheckSphere(Vec3 center, float radius, LayerMask mask, Triggers triggers, const Collider* except) {
  return !world->OverlapSphere(center, radius, mask, triggers, except).empty();
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // A layer is a bit in a mask of 32, and shifting by a number outside that range is undefined.
  if (a < 0 || b < 0 || a >= 32 || b >= 32) return;
  const auto set = [&](int row, int column) {
    // Both directions are set, since the pair filter needs both to agree: ignoring 2 and 5 clears
    // bit 5 in row 2 and bit 2 in row 5.
    matrix[row] = ignore ? matrix[row] & ~(1u << column) : matrix[row] | (1u << column);
  };
  set(a, b);
  set(b, a);
  for (PhysicsBody& body : world->bodies) {
    // Bullet takes group and mask when an object is added, so all bodies are built anew at the
    // next sync to get the new ones.
    body.dirty = true;
    world->journal.List(*body.object);
  }
}

void Physics::SetGravity(Vec3 gravity) {
  world->Native().setGravity(ToBt(gravity));
  for (PhysicsBody& body : world->bodies) {
    // Bodies opt out of the world's gravity in Configure, so they get the new value one by one.
    // Those without a native body read it from the world when they are built.
    if (btRigidBody* rigid = body.RigidNative(); rigid && body.rigid->useGravity) rigid->setGravity(ToBt(gravity));
  }
}

void PhysicsSettings::OnLoaded(Checks& checks) {
  const std::vector<std::string>& layers = Assets::Current().Layers();
  for (const LayerPair& pair : ignore) {
    for (const std::string& name : {pair.a, pair.b}) {
      checks.Expect(std::ranges::find(layers, name) != layers.end(), "ignore", "no layer is called " + name);
    }
  }
}

// Colliders

Collider::~Collider() {
  // `native` is still set when a collider is destroyed without having been disabled, and its body
  // must not keep a dead pointer. Find can answer that there is no Physics, which a launch that is
  // ending needs, while Current has to return one.
  if (native && Runtime::HasCurrent()) {
    if (Physics* physics = Runtime::Current().Find<Physics>()) physics->World().Disable(*this);
  }
}
void Collider::OnEnable() { Physics::Current().World().Enable(*this); }
void Collider::OnDisable() { Physics::Current().World().Disable(*this); }

// Bullet wants half the size: a box of size 2 has half extents of 1. The centre is left to the
// body's offset.
void* BoxCollider::MakeShape() const { return new btBoxShape(ToBt(glm::abs(size) * 0.5f)); }
void* SphereCollider::MakeShape() const { return new btSphereShape(std::max(radius, 1e-4f)); }
void* CapsuleCollider::MakeShape() const {
  const float r = std::max(radius, 1e-4f);
  // Bullet's height is the part between the centres of the two caps: height 2 and radius 0.5 give
  // 1. A height below twice the radius gives 0, which is a sphere.
  return new btCapsuleShape(r, std::max(height - 2 * r, 0.0f));
}
void* CharacterMover::MakeShape() const {
  const float r = std::max(radius, 1e-4f);
  return new btCapsuleShape(r, std::max(height - 2 * r, 0.0f));
}

HeightfieldCollider::~HeightfieldCollider() = default;

void HeightfieldCollider::OnLoaded(Checks& checks) {
  checks.Expect(columns >= 2 && heights.size() >= static_cast<size_t>(columns) * 2 &&
                    heights.size() % static_cast<size_t>(columns) == 0,
                "heights", "needs at least two full rows of `columns` heights");
}

void* HeightfieldCollider::MakeShape() const {
  // Bullet does not copy the heights but reads them through the pointer, so `kept` has to outlive
  // the shape. A new call overwrites it, so the old shape must be gone by then, as Build sees to.
  kept = heights;
  const int width = std::max(columns, 2);
  // Fills up to two rows with zeros, as a single row has no cells and would make the scale below
  // divide by zero.
  if (kept.size() < static_cast<size_t>(width) * 2) kept.resize(static_cast<size_t>(width) * 2, 0);
  const int rows = static_cast<int>(kept.size()) / width;
  const auto [low, high] = std::ranges::minmax(kept);
  auto* shape = new btHeightfieldTerrainShape(width, rows, kept.data(), low, high, 1, false);
  // The grid has a spacing of 1, so it is stretched to the size by its cells: 5 columns over 8 m
  // have 4 cells of 2 m.
  shape->setLocalScaling({size.x / static_cast<float>(width - 1), 1, size.y / static_cast<float>(rows - 1)});
  return shape;
}

Vec3 HeightfieldCollider::ShapeOffset() const {
  // Bullet centres the grid on the middle of its height range.
  if (heights.empty()) return Vec3(0);
  // Heights from 0 to 10 are centred on 5, so the shape has to be raised by 5 for a height of 0 to
  // lie at the collider's own level.
  const auto [low, high] = std::ranges::minmax(heights);
  return {0, (low + high) / 2, 0};
}

// Rigid bodies

Rigidbody::~Rigidbody() {
  if (native && Runtime::HasCurrent()) {
    if (Physics* physics = Runtime::Current().Find<Physics>()) physics->World().Disable(*this);
  }
}
void Rigidbody::OnEnable() { Physics::Current().World().Enable(*this); }
void Rigidbody::OnDisable() { Physics::Current().World().Disable(*this); }

namespace {

btRigidBody* NativeOf(const Rigidbody& rigid) {
  return Runtime::HasCurrent() && Runtime::Current().Find<Physics>() ? Physics::Current().World().RigidOf(rigid)
                                                                     : nullptr;
}

// Turns the modes into a plain force, because Bullet applies forces over one step. With a step of
// 0.02 s, an impulse of 10 becomes a force of 500, and a velocity change of 3 on 2 kg becomes 300.
btVector3 Scaled(Vec3 amount, ForceMode mode, const btRigidBody& rigid) {
  const float mass = rigid.getInvMass() > 0 ? 1 / rigid.getInvMass() : 0;
  switch (mode) {
    case ForceMode::Force:
      return ToBt(amount);
    case ForceMode::Acceleration:
      return ToBt(amount * mass);
    case ForceMode::Impulse:
      return ToBt(amount / Time::kPhysicsStep);
    case ForceMode::VelocityChange:
      return ToBt(amount * mass / Time::kPhysicsStep);
  }
  return ToBt(amount);
}

}  // namespace

void Rigidbody::SetKinematic(bool isKinematic) {
  kinematic = isKinematic;
  if (auto* body = static_cast<PhysicsBody*>(native)) body->dirty = true;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (btRigidBody* rigid = NativeOf(*this); rigid && !kinematic) {
    // A sleeping body ignores forces, so it is woken first.
    rigid->activate(true);
    rigid->applyCentralForce(Scaled(force, mode, *rigid));
  }
}
void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
  if (btRigidBody* rigid = NativeOf(*this); rigid && !kinematic) {
    rigid->activate(true);
    // Bullet takes the lever arm from the centre of mass, not a point in the world.
    rigid->applyForce(Scaled(force, mode, *rigid), ToBt(position) - rigid->getCenterOfMassPosition());
  }
}
void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (btRigidBody* rigid = NativeOf(*this); rigid && !kinematic) {
    rigid->activate(true);
    btVector3 amount = ToBt(torque);
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange) amount /= Time::kPhysicsStep;
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
      // Multiplies by the inertia, so that the mode gives the same turn to bodies of any shape and
      // mass.
      amount = rigid->getInvInertiaTensorWorld().inverse() * amount;
    }
    rigid->applyTorque(amount);
  }
}
void Rigidbody::AddRelativeTorque(Vec3 torque, ForceMode mode) { AddTorque(Self().Rotation() * torque, mode); }

Vec3 Rigidbody::Velocity() const {
  const btRigidBody* rigid = NativeOf(*this);
  return rigid ? FromBt(rigid->getLinearVelocity()) : Vec3(0);
}
void Rigidbody::SetVelocity(Vec3 velocity) {
  if (btRigidBody* rigid = NativeOf(*this)) {
    rigid->activate(true);
    rigid->setLinearVelocity(ToBt(velocity));
  }
}
Vec3 Rigidbody::AngularVelocity() const {
  const btRigidBody* rigid = NativeOf(*this);
  if (!rigid) return Vec3(0);
  // Bullet works in radians per second, the component in degrees; SetAngularVelocity converts the
  // other way.
  const Vec3 radians = FromBt(rigid->getAngularVelocity());
  return {Degrees(radians.x), Degrees(radians.y), Degrees(radians.z)};
}
void Rigidbody::SetAngularVelocity(Vec3 degreesPerSecond) {
  if (btRigidBody* rigid = NativeOf(*this)) {
    rigid->activate(true);
    rigid->setAngularVelocity({Radians(degreesPerSecond.x), Radians(degreesPerSecond.y), Radians(degreesPerSecond.z)});
  }
}
Vec3 Rigidbody::PointVelocity(Vec3 worldPoint) const {
  const btRigidBody* rigid = NativeOf(*this);
  // The velocity of the centre plus what the spin adds at that distance from it; zero without a
  // native body.
  return rigid ? FromBt(rigid->getVelocityInLocalPoint(ToBt(worldPoint) - rigid->getCenterOfMassPosition())) : Vec3(0);
}

// Joints, wheels and the mover

HingeJoint::~HingeJoint() {
  if (native && Runtime::HasCurrent()) {
    if (Physics* physics = Runtime::Current().Find<Physics>()) physics->World().Disable(*this);
  }
}
void HingeJoint::OnEnable() { Physics::Current().World().Enable(*this); }
void HingeJoint::OnDisable() { Physics::Current().World().Disable(*this); }
float HingeJoint::Angle() const {
  // Zero until a step has made the joint, and again while it waits to be joined anew.
  return native ? Degrees(static_cast<btHingeConstraint*>(native)->getHingeAngle()) : 0;
}

void WheelCollider::OnPhysicsStep() { Physics::Current().World().StepWheel(*this); }

void CharacterMover::Move(Vec3 displacement) {
  if (!IsActiveAndEnabled()) return;
  Physics::Current().World().Move(*this, displacement);
}

}  // namespace engine
