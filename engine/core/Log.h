#pragma once
// The engine's log: a few debug lines, warnings and errors on stderr.
// Tests can capture what was logged.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

// Replaces where log lines go (nullptr restores stderr). Used by tests and the app.
using Sink = std::function<void(LogLevel, std::string_view)>;
void SetSink(Sink sink);
}  // namespace Log

}  // namespace engine
