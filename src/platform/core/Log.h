#pragma once
// One small logger for the whole program. Lines keep the form "[Component] message".

#include <functional>
#include <string>
#include <string_view>

namespace platform::log {

enum class Level { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

void setLevel(Level level);
Level level();
// Parses "debug", "info", "warn", "error" or "off"; false for anything else.
bool parseLevel(std::string_view text, Level& out);

// Replaces the output (standard error by default); an empty function restores it.
// Tests use it to read the lines the program writes.
using Sink = std::function<void(Level, const std::string& line)>;
void setSink(Sink sink);

// Writes "[" + component + "] " + message when `level` passes the threshold.
void write(Level level, std::string_view component, std::string_view message);

inline void debug(std::string_view c, std::string_view m) { write(Level::Debug, c, m); }
inline void info(std::string_view c, std::string_view m) { write(Level::Info, c, m); }
inline void warn(std::string_view c, std::string_view m) { write(Level::Warn, c, m); }
inline void error(std::string_view c, std::string_view m) { write(Level::Error, c, m); }

}  // namespace platform::log
