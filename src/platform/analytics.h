#pragma once

// The two analytics services that the game reports to. The game analytics service takes typed events with its own
// codes; the app analytics service takes named events with named parameters. Neither answers. The launch provides both
// (`PerLaunch<GameAnalytics>()`, `PerLaunch<AppAnalytics>()`); on this machine both write to one AnalyticsLog.

#include <variant>

#include "platform/layer.h"

namespace platform {

// The game analytics service's codes, which callers pass through unchanged.
enum class AdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AnalyticsAdType { Undefined = 0, RewardedVideo = 2, Interstitial = 4, Banner = 6 };
enum class ResourceFlowType { Undefined, Source, Sink };
enum class ErrorSeverity { Undefined, Debug, Info, Warning, Error, Critical };
enum class ProgressStatus { Undefined, Start, Complete, Fail };

class GameAnalytics {
 public:
  virtual ~GameAnalytics() = default;

  virtual void Initialise() = 0;
  /// Asks the service to hear the impression revenue that a mediation service reports.
  virtual void SubscribeImpressionRevenue(std::string_view mediation) = 0;
  virtual void DesignEvent(std::string_view name, std::optional<double> value = std::nullopt) = 0;
  virtual void ResourceEvent(ResourceFlowType flow, std::string_view currency, float amount, std::string_view itemType,
                             std::string_view itemId) = 0;
  virtual void AdEvent(AdAction action, AnalyticsAdType type, std::string_view sdkName, std::string_view placement) = 0;
  virtual void ErrorEvent(ErrorSeverity severity, std::string_view message) = 0;
  /// `amount` is in cents.
  virtual void BusinessEvent(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                             std::string_view cartType) = 0;
  /// One to three parts; empty ones are left out.
  virtual void ProgressionEvent(ProgressStatus status, std::string_view part1, std::string_view part2 = {},
                                std::string_view part3 = {}) = 0;
  /// `index` is 1, 2 or 3.
  virtual void SetCustomDimension(int index, std::string_view value) = 0;
};

class AppAnalytics {
 public:
  using Value = std::variant<std::string, double, int64_t>;
  using Parameters = std::vector<std::pair<std::string, Value>>;

  virtual ~AppAnalytics() = default;

  virtual void Event(std::string_view name, const Parameters& parameters = {}) = 0;
  /// The service's own purchase event; `value` is in currency units.
  virtual void Purchase(std::string_view itemId, double value, std::string_view currency, int64_t quantity) = 0;
};

/// Appends one JSON line per call to a file, at once, with `service`, `kind` and the call's values. When the file
/// grows past `limit` bytes it becomes `NAME.old` (replacing the one before) and a new file begins.
class AnalyticsLog {
 public:
  explicit AnalyticsLog(std::string path, size_t limit = 8 << 20);
  AnalyticsLog(const AnalyticsLog&) = delete;
  AnalyticsLog& operator=(const AnalyticsLog&) = delete;
  ~AnalyticsLog();

  /// `json` is an object's members without braces, written after service and kind.
  void Write(std::string_view service, std::string_view kind, std::string_view json);
  [[nodiscard]] const std::string& Path() const { return path; }

 private:
  void Open();

  std::string path;
  size_t limit;
  size_t size = 0;
  std::FILE* file = nullptr;
};

class StandInGameAnalytics final : public GameAnalytics {
 public:
  explicit StandInGameAnalytics(std::shared_ptr<AnalyticsLog> log) : log(std::move(log)) {}

  void Initialise() override;
  void SubscribeImpressionRevenue(std::string_view mediation) override;
  void DesignEvent(std::string_view name, std::optional<double> value) override;
  void ResourceEvent(ResourceFlowType flow, std::string_view currency, float amount, std::string_view itemType,
                     std::string_view itemId) override;
  void AdEvent(AdAction action, AnalyticsAdType type, std::string_view sdkName, std::string_view placement) override;
  void ErrorEvent(ErrorSeverity severity, std::string_view message) override;
  void BusinessEvent(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                     std::string_view cartType) override;
  void ProgressionEvent(ProgressStatus status, std::string_view part1, std::string_view part2,
                        std::string_view part3) override;
  void SetCustomDimension(int index, std::string_view value) override;

 private:
  std::shared_ptr<AnalyticsLog> log;
};

class StandInAppAnalytics final : public AppAnalytics {
 public:
  explicit StandInAppAnalytics(std::shared_ptr<AnalyticsLog> log) : log(std::move(log)) {}

  void Event(std::string_view name, const Parameters& parameters) override;
  void Purchase(std::string_view itemId, double value, std::string_view currency, int64_t quantity) override;

 private:
  std::shared_ptr<AnalyticsLog> log;
};

}  // namespace platform
