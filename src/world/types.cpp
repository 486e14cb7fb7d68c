#include "world/layer.h"

namespace world {

void AddWorldTypes(TypeList&) {}

}  // namespace world
