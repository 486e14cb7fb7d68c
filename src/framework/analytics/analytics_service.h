#pragma once

// The one way in which the game reports what happens: each report goes at once to the game analytics service and then
// to the app analytics service, or is dropped; nothing is queued. Only design events are also logged. The start-up
// registers one in the service locator; callers fetch it when they report.

#include "framework/analytics/ad_data.h"
#include "framework/layer.h"
#include "platform/analytics.h"

namespace framework {

class AnalyticsService {
 public:
  /// Initialises the game analytics service and subscribes it to the impression revenue of the mediation services.
  explicit AnalyticsService(bool sendPurchase = true);

  void NewDesignEvent(std::string_view eventName);
  void NewDesignEvent(std::string_view eventName, float eventValue);
  void NewProgressionEvent(ProgressStatus status, std::string_view progression01, std::string_view progression02 = {},
                           std::string_view progression03 = {});
  void NewAdEvent(AdAction action, AdType type, std::string_view adSdkName, std::string_view adPlacement);
  /// `amount` is in cents. Sends nothing unless SendPurchase is set.
  void NewBusinessEvent(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                        std::string_view cartType);
  void SetCustomDimension01(std::string_view customDimension);
  void SetCustomDimension02(std::string_view customDimension);
  void SetCustomDimension03(std::string_view customDimension);
  void NewErrorEvent(ErrorSeverity severity, std::string_view message);
  void NewResourceEvent(ResourceFlowType flowType, std::string_view currency, float amount, std::string_view itemType,
                        std::string_view itemId);
  void NewImpressionEvent(const AdData& data);

  /// The game analytics service's code for a kind of advertisement.
  static AnalyticsAdType GameAdType(AdType type);

  bool SendPurchase = true;

 private:
  GameAnalytics& game;
  AppAnalytics& app;
  bool isInitialized = false;
};

}  // namespace framework
