#pragma once

// The shops' part of the service registration, a start-up step listed right after the garden's: the seed stock,
// empty until a seed shop rolls it, and the bag's income, which needs the garden's library and bag.

#include "garden/layer.h"
#include "shell/startup/initializable.h"

namespace garden {

class ShopServiceRegistration final : public Component, public IInitializable {
 public:
  static void Describe(Schema<ShopServiceRegistration>&) {}
  void Init() override;
};

}  // namespace garden
