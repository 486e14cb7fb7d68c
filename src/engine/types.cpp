#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/camera/camera_rig.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"

namespace engine {

void AddEngineTypes(TypeList& types) {
  AddPhysicsTypes(types);
  AddAudioTypes(types);
  AddAnimationTypes(types);
  AddCameraTypes(types);
}

}  // namespace engine
