#pragma once

#include "platform/layer.h"

namespace framework {

/// A step of the start-up list: Init starts it, and IsInitialized reads true once it is done.
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Init() = 0;
  [[nodiscard]] bool IsInitialized() const { return isInitialized; }

 protected:
  bool isInitialized = false;
};

}  // namespace framework
