#include "framework/layer.h"
#include "framework/variables/variable.h"

namespace framework {

void AddFrameworkTypes(TypeList& types) {
  types.Add<BoolVariable, IntVariable, LongVariable, FloatVariable, DoubleVariable, StringVariable,
            InventorySaveStringVariable, DateTimeVariable, ObscuredBoolVariable, ObscuredIntVariable,
            ObscuredLongVariable, ObscuredDoubleVariable, TransformVariable, InvertedBoolVariable,
            GlobalVariablesData>();
}

}  // namespace framework
