#pragma once

// The records that advertisements and their reports share: the kind of an advertisement (Banner 0, Interstitial 1,
// Rewarded 2) and what is told of one impression, as the advertising service fills it from the mediation service's
// own record.

#include "framework/layer.h"
#include "platform/ads.h"

namespace framework {

using AdType = AdFormat;

/// One advertisement's revenue or state report.
struct AdData {
  AdType Type = AdType::Banner;
  std::string NetworkName;
  std::string UnitId;
  double Revenue = 0;
  /// The mediation service's text for the format.
  std::string AdFormat;
  std::string RevenuePrecision;
  std::string NetworkPlacement;
  std::string Placement;
  std::string CreativeIdentifier;
};

}  // namespace framework
