#pragma once

// Shared variables, channels, actions, identifiers, services and the save document: how features talk to each other.

#include "platform/layer.h"

namespace framework {

using namespace platform;

void AddFrameworkTypes(TypeList& types);

}  // namespace framework
