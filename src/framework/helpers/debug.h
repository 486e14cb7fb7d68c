#pragma once

// The game's logger over the engine's log. With a sender, a line reads "sender: info".

#include "framework/layer.h"

namespace framework {

class DebugDispatcher {
 public:
  static void Log(std::string_view info) { engine::Log(LogLevel::Info, info); }
  static void LogWarning(std::string_view info) { engine::Log(LogLevel::Warning, info); }
  static void LogError(std::string_view info) { engine::Log(LogLevel::Error, info); }
  static void Log(std::string_view info, std::string_view sender) { Log(fmt::format("{}: {}", sender, info)); }
  static void LogWarning(std::string_view info, std::string_view sender) {
    LogWarning(fmt::format("{}: {}", sender, info));
  }
  static void LogError(std::string_view info, std::string_view sender) {
    LogError(fmt::format("{}: {}", sender, info));
  }
};

}  // namespace framework
