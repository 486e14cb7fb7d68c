/*
 * Fills the caller's type list in place by handing the same list to one function per engine area,
 * then adds SpriteSet to it directly.
 */
#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/camera/camera_rig.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/text/text.h"
#include "engine/ui/widgets.h"

namespace engine {

void AddEngineTypes(TypeList& types) {
  AddPhysicsTypes(types);
  AddAudioTypes(types);
  AddAnimationTypes(types);
  AddCameraTypes(types);
  AddRenderTypes(types);
  AddUiTypes(types);
  types.Add<SpriteSet>();
}

}  // namespace engine
