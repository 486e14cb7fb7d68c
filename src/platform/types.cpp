#include "platform/layer.h"

namespace platform {

void AddPlatformTypes(TypeList&) {}

}  // namespace platform
