#include "framework/layer.h"

namespace framework {

void AddFrameworkTypes(TypeList&) {}

}  // namespace framework
