#pragma once
// The engine's log: one logger for engine and game, with a capture hook for tests.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void LogMessage(LogLevel level, std::string_view message);

inline void LogInfo(std::string_view message) {
    LogMessage(LogLevel::Info, message);
}
inline void LogWarning(std::string_view message) {
    LogMessage(LogLevel::Warning, message);
}
inline void LogError(std::string_view message) {
    LogMessage(LogLevel::Error, message);
}

template <typename... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    LogMessage(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    LogMessage(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    LogMessage(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Observers see every message after it is logged; tests use them to check what was said.
using LogObserver = std::function<void(LogLevel, const std::string&)>;
int AddLogObserver(LogObserver observer);
void RemoveLogObserver(int id);

// The name each console line carries; set once by the program before it logs.
void SetLogName(const std::string& name);

// Quiet mode keeps info lines out of the console (warnings and errors still show).
void SetLogQuiet(bool quiet);

// Without the console, messages reach only the observers: for tools that report the log in
// their own output.
void SetLogConsole(bool on);

}  // namespace engine
