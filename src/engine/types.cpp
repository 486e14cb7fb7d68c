#include "engine/engine.h"
#include "engine/render/render.h"

namespace engine {

void AddEngineTypes(TypeList& types) { AddRenderTypes(types); }

}  // namespace engine
