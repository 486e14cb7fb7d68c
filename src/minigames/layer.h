#pragma once

// Wood chopping, fishing and the harvest field.

#include "garden/layer.h"
#include "progression/layer.h"
#include "tycoon/layer.h"

namespace minigames {

using namespace garden;
using namespace progression;
using namespace tycoon;

void AddMinigamesTypes(TypeList& types);

}  // namespace minigames
