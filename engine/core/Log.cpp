/*
 * Funnels the three log levels into one writer, which hands the message to the installed sink or,
 * without one, prints it to stderr behind a prefix for its level.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex sinkMutex;
Log::Sink sink;

// The sink runs with the lock held, so it must not log or call SetSink itself.
void Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(sinkMutex);
  if (sink) {
    sink(level, message);
    return;
  }
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}
}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::SetSink(Sink newSink) {
  std::lock_guard lock(sinkMutex);
  sink = std::move(newSink);
}

}  // namespace engine
