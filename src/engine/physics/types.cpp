/*
 * Adds the concrete physics components and the settings asset to a type list.
 */
#include "engine/physics/physics.h"

namespace engine {

void AddPhysicsTypes(TypeList& types) {
  types.Add<BoxCollider, SphereCollider, CapsuleCollider, HeightfieldCollider, CharacterMover, Rigidbody, HingeJoint,
            WheelCollider, PhysicsSettings>();
}

}  // namespace engine
