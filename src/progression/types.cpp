#include "progression/cases/cases.h"
#include "progression/layer.h"
#include "progression/skins/skin_handlers.h"

namespace progression {

void AddProgressionTypes(TypeList& types) {
  AddSkinTypes(types);
  AddSkinHandlerTypes(types);
  AddSkinsScreenTypes(types);
  AddCaseTypes(types);
}

}  // namespace progression
