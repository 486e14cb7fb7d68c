#include "monetization/layer.h"

namespace monetization {

void AddMonetizationTypes(TypeList&) {}

}  // namespace monetization
