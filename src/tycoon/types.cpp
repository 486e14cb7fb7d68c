#include "tycoon/layer.h"

namespace tycoon {

void AddTycoonTypes(TypeList&) {}

}  // namespace tycoon
