/*
 * Turns each report into the arguments that two analytics services take and forwards it within the
 * same call. Design, advertisement, business, resource and error events reach both services, the
 * game one first. Progression and custom dimensions go to the game service alone, and impressions
 * to the app service alone, since the constructor subscribes the game service to impression
 * revenue. Every report first tests the flag that the constructor sets last.
 */
#include "framework/analytics/analytics_service.h"

#include "framework/helpers/debug.h"

namespace framework {

AnalyticsService::AnalyticsService(bool sendPurchase)
    : SendPurchase(sendPurchase), game(PerLaunch<GameAnalytics>()), app(PerLaunch<AppAnalytics>()) {
  game.Initialise();
  game.SubscribeImpressionRevenue("CAS");
  game.SubscribeImpressionRevenue("Other");
  // Raised only after both subscriptions, so a report made earlier would return without sending.
  isInitialized = true;
}

AnalyticsAdType AnalyticsService::GameAdType(AdType type) {
  switch (type) {
    case AdType::Banner:
      return AnalyticsAdType::Banner;
    case AdType::Interstitial:
      return AnalyticsAdType::Interstitial;
    case AdType::Rewarded:
      return AnalyticsAdType::RewardedVideo;
  }
  // Reached by a value outside the three cases, such as 3 cast to AdType, so the caller still gets
  // a valid code.
  return AnalyticsAdType::Undefined;
}

void AnalyticsService::NewDesignEvent(std::string_view eventName) {
  if (!isInitialized) return;
  DebugDispatcher::Log(eventName, "AnalyticsService");
  game.DesignEvent(eventName);
  app.Event(eventName);
}

void AnalyticsService::NewDesignEvent(std::string_view eventName, float eventValue) {
  if (!isInitialized) return;
  DebugDispatcher::Log(eventName, "AnalyticsService");
  game.DesignEvent(eventName, eventValue);
  // Widening keeps the float's exact value, so 0.1f arrives as roughly 0.100000001 rather than
  // 0.1.
  app.Event(eventName, {{"Value", static_cast<double>(eventValue)}});
}

void AnalyticsService::NewProgressionEvent(ProgressStatus status, std::string_view progression01,
                                           std::string_view progression02, std::string_view progression03) {
  if (!isInitialized) return;
  game.ProgressionEvent(status, progression01, progression02, progression03);
}

void AnalyticsService::NewAdEvent(AdAction action, AdType type, std::string_view adSdkName,
                                  std::string_view adPlacement) {
  if (!isInitialized) return;
  // The game service takes the mapped code, while the app service below takes the kind and action
  // as text from EnumName.
  game.AdEvent(action, GameAdType(type), adSdkName, adPlacement);
  app.Event("Ad_event", {{"ad_type", std::string(EnumName(type))},
                         {"ad_action", std::string(EnumName(action))},
                         {"ad_sdk_name", std::string(adSdkName)},
                         {"ad_placement", std::string(adPlacement)}});
}

void AnalyticsService::NewBusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                                        std::string_view itemId, std::string_view cartType) {
  // SendPurchase is public and read at each call, so a change applies from the next purchase on.
  if (!isInitialized || !SendPurchase) return;
  game.BusinessEvent(currency, amount, itemType, itemId, cartType);
  // The game service got the whole cents; here 499 becomes 4.99. Dividing by 100 instead of 100.0
  // would truncate it to 4.
  app.Purchase(itemId, amount / 100.0, currency, 1);
}

void AnalyticsService::SetCustomDimension01(std::string_view customDimension) {
  if (isInitialized) game.SetCustomDimension(1, customDimension);
}
void AnalyticsService::SetCustomDimension02(std::string_view customDimension) {
  if (isInitialized) game.SetCustomDimension(2, customDimension);
}
void AnalyticsService::SetCustomDimension03(std::string_view customDimension) {
  if (isInitialized) game.SetCustomDimension(3, customDimension);
}

void AnalyticsService::NewErrorEvent(ErrorSeverity severity, std::string_view message) {
  if (!isInitialized) return;
  game.ErrorEvent(severity, message);
  app.Event("error", {{"severity", std::string(EnumName(severity))}, {"message", std::string(message)}});
}

void AnalyticsService::NewResourceEvent(ResourceFlowType flowType, std::string_view currency, float amount,
                                        std::string_view itemType, std::string_view itemId) {
  if (!isInitialized) return;
  game.ResourceEvent(flowType, currency, amount, itemType, itemId);
  app.Event("resource_event", {{"flow_type", std::string(EnumName(flowType))},
                               {"currency", std::string(currency)},
                               {"amount", static_cast<double>(amount)},
                               {"item_type", std::string(itemType)},
                               {"item_id", std::string(itemId)}});
}

void AnalyticsService::NewImpressionEvent(const AdData& data) {
  if (!isInitialized) return;
  // Platform and currency are fixed texts, and Revenue passes unconverted, so whoever fills the
  // record must give it in US dollars.
  app.Event("ad_impression", {{"ad_platform", std::string("CAS")},
                              {"ad_source", data.NetworkName},
                              {"ad_unit_name", data.UnitId},
                              {"ad_format", std::string(EnumName(data.Type))},
                              {"currency", std::string("USD")},
                              {"value", data.Revenue}});
}

}  // namespace framework
