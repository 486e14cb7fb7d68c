#include "progression/layer.h"

namespace progression {

void AddProgressionTypes(TypeList&) {}

}  // namespace progression
