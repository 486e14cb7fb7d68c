/*
 * Writes each analytics call as one line of JSON to a log that both services can share. A service
 * method builds an object of its values, Members strips the braces, and AnalyticsLog::Write joins
 * them behind the service and kind and adds new braces. The log keeps its own count of the file's
 * bytes and moves the file aside once the count reaches the limit. When the file cannot be opened
 * a warning is logged and later lines are dropped.
 */
#include "platform/analytics.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

std::string Members(const Json& json) {
  // Bytes that are not valid UTF-8 are replaced, where the default handler would throw. The braces
  // are cut by position, so the value must be an object: {"name":"x"} becomes "name":"x".
  const std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
  return text.substr(1, text.size() - 2);
}

template <class Enum>
std::string NameOf(Enum value) {
  const std::string_view name = EnumName(value);
  // A code without a name is still logged, as its number: 3 becomes "3".
  return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

}  // namespace

AnalyticsLog::AnalyticsLog(std::string filePath, size_t limit) : path(std::move(filePath)), limit(limit) { Open(); }

AnalyticsLog::~AnalyticsLog() {
  // The handle is null after a failed Open, and fclose must not be given null.
  if (file) std::fclose(file);
}

void AnalyticsLog::Open() {
  file = std::fopen(path.c_str(), "ae");
  if (!file) {
    LogWarning("cannot write the analytics to {}: {}", path, std::strerror(errno));
    return;
  }
  std::error_code error;
  // The file is opened for appending, so lines from earlier runs count towards the limit.
  size = std::filesystem::file_size(path, error);
  if (error) size = 0;
}

void AnalyticsLog::Write(std::string_view service, std::string_view kind, std::string_view json) {
  // Checked before the new line is written, so a file may pass the limit by its last line. Open
  // then sets the size afresh from the file it finds.
  if (size >= limit && file) {
    std::fclose(file);
    file = nullptr;
    std::error_code error;
    std::filesystem::rename(path, path + ".old", error);
    Open();
  }
  if (!file) return;
  Json head{{"service", service}, {"kind", kind}};
  // A design event x with value 2.5 gives
  // {"service":"game","kind":"design","name":"x","value":2.5}.
  std::string line = "{" + Members(head);
  if (!json.empty()) line.append(",").append(json);
  line += "}\n";
  std::fwrite(line.data(), 1, line.size(), file);
  // Flushed per line, so that lines already logged are not lost in the buffer if the process dies.
  std::fflush(file);
  size += line.size();
}

void StandInGameAnalytics::Initialise() { log->Write("game", "initialise", ""); }

void StandInGameAnalytics::SubscribeImpressionRevenue(std::string_view mediation) {
  log->Write("game", "impression_revenue", Members({{"mediation", mediation}}));
}

void StandInGameAnalytics::DesignEvent(std::string_view name, std::optional<double> value) {
  Json json{{"name", name}};
  if (value) json["value"] = *value;
  log->Write("game", "design", Members(json));
}

void StandInGameAnalytics::ResourceEvent(ResourceFlowType flow, std::string_view currency, float amount,
                                         std::string_view itemType, std::string_view itemId) {
  log->Write("game", "resource",
             Members({{"flow", NameOf(flow)},
                      {"currency", currency},
                      {"amount", amount},
                      {"itemType", itemType},
                      {"itemId", itemId}}));
}

void StandInGameAnalytics::AdEvent(AdAction action, AnalyticsAdType type, std::string_view sdkName,
                                   std::string_view placement) {
  log->Write("game", "ad",
             Members({{"action", NameOf(action)}, {"type", NameOf(type)}, {"sdk", sdkName}, {"placement", placement}}));
}

void StandInGameAnalytics::ErrorEvent(ErrorSeverity severity, std::string_view message) {
  log->Write("game", "error", Members({{"severity", NameOf(severity)}, {"message", message}}));
}

void StandInGameAnalytics::BusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                                         std::string_view itemId, std::string_view cartType) {
  log->Write("game", "business",
             Members({{"currency", currency},
                      {"amount", amount},
                      {"itemType", itemType},
                      {"itemId", itemId},
                      {"cartType", cartType}}));
}

void StandInGameAnalytics::ProgressionEvent(ProgressStatus status, std::string_view part1, std::string_view part2,
                                            std::string_view part3) {
  Json parts = Json::array();
  // Parts "a", "" and "c" are written as ["a","c"], so the gap does not show.
  for (std::string_view part : {part1, part2, part3}) {
    if (!part.empty()) parts.push_back(part);
  }
  log->Write("game", "progression", Members({{"status", NameOf(status)}, {"parts", parts}}));
}

void StandInGameAnalytics::SetCustomDimension(int index, std::string_view value) {
  log->Write("game", "dimension", Members({{"index", index}, {"value", value}}));
}

void StandInAppAnalytics::Event(std::string_view name, const Parameters& parameters) {
  // Starting from an explicit object makes an event without parameters log {} and not null.
  Json values = Json::object();
  for (const auto& [key, value] : parameters) {
    // Each value keeps its own JSON type, string, floating point or integer; when a key is
    // repeated the last value stays.
    std::visit([&, &key = key](const auto& typed) { values[key] = typed; }, value);
  }
  log->Write("app", "event", Members({{"name", name}, {"parameters", values}}));
}

void StandInAppAnalytics::Purchase(std::string_view itemId, double value, std::string_view currency, int64_t quantity) {
  log->Write("app", "purchase",
             Members({{"itemId", itemId}, {"value", value}, {"currency", currency}, {"quantity", quantity}}));
}

}  // namespace platform
