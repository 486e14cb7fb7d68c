#pragma once

// The records that advertisements and their reports share: the kind of an advertisement (Banner 0, Interstitial 1,
// Rewarded 2) and what is told of one impression. They are the mediation service's own records, named as the game
// names them.

#include "framework/layer.h"
#include "platform/ads.h"

namespace framework {

using AdType = AdFormat;
/// The type, network, unit id, revenue, format, revenue precision, network placement, placement and creative id.
using AdData = AdImpression;

}  // namespace framework
