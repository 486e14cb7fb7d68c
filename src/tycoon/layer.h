#pragma once

// The base: objects to unlock, their income, and the zones that they open.

#include "world/layer.h"

namespace tycoon {

using namespace world;

void AddTycoonTypes(TypeList& types);

}  // namespace tycoon
