#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace engine {

void AddEngineTypes(TypeList& types) { AddUiTypes(types); }

}  // namespace engine
