#include "shell/layer.h"

namespace shell {

void AddShellTypes(TypeList&) {}

}  // namespace shell
