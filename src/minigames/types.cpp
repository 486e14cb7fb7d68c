#include "minigames/chopping/wood_chopping.h"
#include "minigames/frame/popups.h"
#include "minigames/layer.h"

namespace minigames {

void AddMinigamesTypes(TypeList& types) {
  AddFrameTypes(types);
  AddChoppingTypes(types);
}

}  // namespace minigames
