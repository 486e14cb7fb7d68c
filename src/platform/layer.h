#pragma once

// The window, the preference store, and the outside services, each behind an interface.

#include "engine/engine.h"

namespace platform {

using namespace engine;

void AddPlatformTypes(TypeList& types);

}  // namespace platform
