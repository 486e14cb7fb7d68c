/*
 * Adds the monetization layer's types to a TypeList through one function, which names some itself
 * and leaves the purchase and offer types to their own functions.
 */
#include "monetization/ads/ads_timer_screen.h"
#include "monetization/ads/banner_ads_manager.h"
#include "monetization/ads/debug_rewarded_trigger.h"
#include "monetization/ads/inter_ads_manager.h"
#include "monetization/ads/rewarded_ads_manager.h"
#include "monetization/layer.h"
#include "monetization/offers/offers.h"
#include "monetization/purchases/purchases.h"
#include "monetization/review/review_service.h"
#include "monetization/services_registration.h"

namespace monetization {

void AddMonetizationTypes(TypeList& types) {
  // No condition guards this line, so the debug types are added wherever the function runs.
  types.Add<DebugRewardedAdTrigger, UIAdsDebugButton>();
  AddPurchaseTypes(types);
  AddOfferTypes(types);
  types.Add<RewardedAdsManager, InterAdsManager, UIAdsTimerScreen, BannerAdsManager, ScreenResizerByAdsBanner,
            UIScreenContentComponent, ReviewAction, ReviewServiceRegistration, InitAdsService>();
}

}  // namespace monetization
