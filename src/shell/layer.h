#pragma once

// Start-up, scene loading, pause, timers, music, and the frame of screens, popups and the HUD.

#include "framework/layer.h"

namespace shell {

using namespace framework;

void AddShellTypes(TypeList& types);

}  // namespace shell
