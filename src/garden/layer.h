#pragma once

// Plants and fruits, the inventory, and the two shops.

#include "world/layer.h"

namespace garden {

using namespace world;

void AddGardenTypes(TypeList& types);

}  // namespace garden
