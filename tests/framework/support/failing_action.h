#pragma once

// An action that fails as one with an empty reference does, for tests of what a failing action stops.

#include "framework/actions/scriptable_action.h"

namespace tests {

class FailingAction final : public framework::ScriptableAction {
 public:
  void Invoke() override { engine::ThrowEmptyReference(typeid(framework::BoolVariable*)); }
};

}  // namespace tests
