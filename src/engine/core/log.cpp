/*
 * Sends each log line to one process-wide writer, or to standard error while that writer is empty.
 * A LogSink swaps its writer in and puts the former one back at its end, so nested sinks must end
 * in reverse order.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

namespace {

LogSink::Writer& CurrentWriter() {
  static LogSink::Writer writer;
  return writer;
}

}  // namespace

void Log(LogLevel level, std::string_view text) {
  if (const LogSink::Writer& writer = CurrentWriter()) {
    writer(level, text);
    return;
  }
  const std::string line = LogLine(level, text) + '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

std::string LogLine(LogLevel level, std::string_view text) {
  // Indexed by the level's value, so the order must match LogLevel.
  constexpr std::string_view kPrefixes[] = {"info: ", "warning: ", "error: "};
  return fmt::format("{}{}", kPrefixes[static_cast<size_t>(level)], text);
}

LogSink::LogSink(Writer writer) : previous(std::exchange(CurrentWriter(), std::move(writer))) {}

LogSink::~LogSink() { CurrentWriter() = std::move(previous); }

}  // namespace engine
