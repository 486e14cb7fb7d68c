#include "engine/engine.h"

namespace engine {

void AddEngineTypes(TypeList&) {}

}  // namespace engine
