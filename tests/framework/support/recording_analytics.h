/*
 * Turns analytics calls into text that a test can compare with what it expects. Each override
 * formats its arguments into one string and appends it to a list shared by both interfaces, so the
 * entries stand in the order of the calls, whichever service they came through. Nothing here
 * empties the list, so entries add up over the life of the object.
 */
#pragma once

// Both analytics services in one, writing each call as a line: "game design Name", "app Ad_event ad_type=Rewarded ...".

#include "platform/analytics.h"

namespace tests {

class RecordingAnalytics final : public platform::GameAnalytics, public platform::AppAnalytics {
 public:
  void Initialise() override { lines.emplace_back("game initialise"); }
  void SubscribeImpressionRevenue(std::string_view mediation) override {
    lines.push_back(fmt::format("game subscribe {}", mediation));
  }
  void DesignEvent(std::string_view name, std::optional<double> value) override {
    // The condition asks whether the optional holds a value, not whether the number is non-zero:
    // Level with 2.5 gives "game design Level 2.5", and with no value "game design Level".
    lines.push_back(value ? fmt::format("game design {} {}", name, *value) : fmt::format("game design {}", name));
  }
  void ResourceEvent(platform::ResourceFlowType flow, std::string_view currency, float amount,
                     std::string_view itemType, std::string_view itemId) override {
    // Enums are written as their numbers, so an expected line depends on the enumerators' values
    // and changes if they are renumbered.
    lines.push_back(
        fmt::format("game resource {} {} {} {} {}", static_cast<int>(flow), currency, amount, itemType, itemId));
  }
  void AdEvent(platform::AdAction action, platform::AnalyticsAdType type, std::string_view sdkName,
               std::string_view placement) override {
    lines.push_back(
        fmt::format("game ad {} {} {} {}", static_cast<int>(action), static_cast<int>(type), sdkName, placement));
  }
  void ErrorEvent(platform::ErrorSeverity severity, std::string_view message) override {
    lines.push_back(fmt::format("game error {} {}", static_cast<int>(severity), message));
  }
  void BusinessEvent(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                     std::string_view cartType) override {
    lines.push_back(fmt::format("game business {} {} {} {} {}", currency, amount, itemType, itemId, cartType));
  }
  void ProgressionEvent(platform::ProgressStatus status, std::string_view part1, std::string_view part2,
                        std::string_view part3) override {
    lines.push_back(fmt::format("game progression {} {} {} {}", static_cast<int>(status), part1, part2, part3));
  }
  void SetCustomDimension(int index, std::string_view value) override {
    lines.push_back(fmt::format("game dimension {} {}", index, value));
  }
  void Event(std::string_view name, const Parameters& parameters) override {
    std::string line = fmt::format("app {}", name);
    for (const auto& [key, value] : parameters) {
      // The visitor formats whichever alternative the parameter holds, so an alternative added to
      // the variant must be one that fmt can print. Pairs follow the container's own order.
      std::visit([&](const auto& v) { line += fmt::format(" {}={}", key, v); }, value);
    }
    lines.push_back(line);
  }
  void Purchase(std::string_view itemId, double value, std::string_view currency, int64_t quantity) override {
    lines.push_back(fmt::format("app purchase {} {} {} {}", itemId, value, currency, quantity));
  }

  // Holds owned strings, so an entry stays valid after the views passed to the call are gone.
  std::vector<std::string> lines;
};

}  // namespace tests
