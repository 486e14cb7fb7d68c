#pragma once

// The character, its controls, and what it can sit on, ride, drive and meet.

#include "monetization/layer.h"

namespace world {

using namespace monetization;

void AddWorldTypes(TypeList& types);

}  // namespace world
