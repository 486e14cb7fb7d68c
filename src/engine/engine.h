#pragma once

// What nearly every game class needs. Physics, interface, drawing, sound and the rest have headers of their own.

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/localisation/localisation.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"

namespace engine {

void AddEngineTypes(TypeList& types);

}  // namespace engine
