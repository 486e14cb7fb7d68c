#include "minigames/layer.h"

namespace minigames {

void AddMinigamesTypes(TypeList&) {}

}  // namespace minigames
