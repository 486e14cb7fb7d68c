/*
 * Gathers the types that each layer adds, from the engine up to the minigames, into one list that
 * is built on the first call and shared afterwards.
 */
#include "app/layer.h"

namespace app {

const TypeList& ContentTypes() {
  static const TypeList all = [] {
    TypeList types;
    AddEngineTypes(types);
    AddPlatformTypes(types);
    AddFrameworkTypes(types);
    AddShellTypes(types);
    AddMonetizationTypes(types);
    AddWorldTypes(types);
    AddGardenTypes(types);
    AddTycoonTypes(types);
    AddProgressionTypes(types);
    AddMinigamesTypes(types);
    return types;
  }();
  return all;
}

}  // namespace app
