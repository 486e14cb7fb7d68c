#pragma once

// Advertisements, offers and the store review.

#include "shell/layer.h"

namespace monetization {

using namespace shell;

void AddMonetizationTypes(TypeList& types);

}  // namespace monetization
