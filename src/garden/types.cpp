#include "garden/layer.h"

namespace garden {

void AddGardenTypes(TypeList&) {}

}  // namespace garden
