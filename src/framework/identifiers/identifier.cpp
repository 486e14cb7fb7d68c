/*
 * Folds the four 32-bit parts of a new Guid into one int by XOR.
 */
#include "framework/identifiers/identifier.h"

namespace framework {

int IndexGenerator::GetUniqueIndex() {
  const Guid guid = Guid::New();
  return static_cast<int>(static_cast<uint32_t>(guid.high ^ (guid.high >> 32) ^ guid.low ^ (guid.low >> 32)));
}

}  // namespace framework
