#pragma once

#include "engine/core/standard.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// Writes one line to standard error, or to the innermost LogSink.
void Log(LogLevel level, std::string_view text);
/// "info: text", "warning: text" or "error: text".
std::string LogLine(LogLevel level, std::string_view text);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Takes over the log for as long as it exists.
class LogSink {
 public:
  using Writer = std::function<void(LogLevel, std::string_view)>;

  explicit LogSink(Writer writer);
  LogSink(const LogSink&) = delete;
  LogSink& operator=(const LogSink&) = delete;
  ~LogSink();

 private:
  Writer previous;
};

/// Runs game code on behalf of the loop: an exception is logged, and the loop goes on.
template <class Function>
void Guarded(Function&& function) {
  try {
    function();
  } catch (const std::exception& error) {
    Log(LogLevel::Error, error.what());
  }
}

}  // namespace engine
