#pragma once

// A thing that owns its physics (a vehicle's body, a mount) and can switch it off while something else moves it, such
// as the grow-in of a tycoon unlock.

#include "world/layer.h"

namespace world {

class ICanDisableOwnPhysics {
 public:
  virtual ~ICanDisableOwnPhysics() = default;
  virtual void SetPhysicsEnabled(bool enabled) = 0;
};

}  // namespace world
