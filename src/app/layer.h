#pragma once

// Puts the layers together into one game.

#include "minigames/layer.h"

namespace app {

using namespace minigames;

/// Every component and asset that content can name.
const TypeList& ContentTypes();

}  // namespace app
