/*
 * Adds the ad placeholder and mediation debugger types to a type list.
 */
#include "platform/ads_placeholder.h"

namespace platform {

void AddPlatformTypes(TypeList& types) { types.Add<AdPlaceholder, MediationDebugger>(); }

}  // namespace platform
