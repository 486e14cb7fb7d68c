#pragma once

// Skins, cases, boosters, rewards, the roulette, achievements and the tutorial.

#include "world/layer.h"

namespace progression {

using namespace world;

void AddProgressionTypes(TypeList& types);

}  // namespace progression
