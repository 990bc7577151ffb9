/*
 * Drops lines below a process-wide threshold and hands the rest, prefixed with their component, to
 * the sink or else to standard error.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace platform::log {
namespace {
Level g_level = Level::Info;
Sink g_sink;
}  // namespace

void setLevel(Level lvl) { g_level = lvl; }
Level level() { return g_level; }

// Matches exactly, lower case only; `out` keeps its value when nothing matches.
bool parseLevel(std::string_view text, Level& out) {
  struct Name {
    std::string_view text;
    Level value;
  };
  static constexpr Name names[] = {{"debug", Level::Debug},
                                   {"info", Level::Info},
                                   {"warn", Level::Warn},
                                   {"error", Level::Error},
                                   {"off", Level::Off}};
  for (const auto& n : names) {
    if (n.text == text) {
      out = n.value;
      return true;
    }
  }
  return false;
}

void setSink(Sink sink) { g_sink = std::move(sink); }

void write(Level lvl, std::string_view component, std::string_view message) {
  // The second test stops a line written at Level::Off itself, which is not below that threshold.
  if (lvl < g_level || g_level == Level::Off) return;
  std::string line;
  line.reserve(component.size() + message.size() + 3);
  line += '[';
  line += component;
  line += "] ";
  line += message;
  if (g_sink) {
    g_sink(lvl, line);
    return;
  }
  // Only this path adds a line break; a sink gets the bare line.
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace platform::log
