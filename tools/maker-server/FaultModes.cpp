/*
 * Parses the text form of a fault, writes it back, and keeps a table of one fault per route. An
 * assignment is split into route and mode, both are checked, and only then does the mode enter the
 * map. The table's methods that touch the map lock the mutex themselves and lookups return copies,
 * so a caller holds nothing that a later set or clear could change.
 */
#include "FaultModes.h"

#include <charconv>

namespace maker_server {
namespace {

constexpr int MAX_DELAY_MS = 10 * 60 * 1000;
constexpr int DEFAULT_HUGE_MIB = 64;
constexpr int MAX_HUGE_MIB = 4096;

// The whole text must be a decimal number within low and high, both included; "5s", "+5" and an
// empty text give none.
std::optional<int> number(const std::string& text, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

std::optional<FaultMode> FaultMode::parse(const std::string& text) {
  const auto colon = text.find(':');
  // Without a colon find gives npos, and substr(0, npos) is then the whole text.
  const std::string name = text.substr(0, colon);
  const bool hasArgument = colon != std::string::npos;
  const std::string argument = hasArgument ? text.substr(colon + 1) : "";
  auto make = [](Kind kind, std::optional<int> value) -> std::optional<FaultMode> {
    if (!value) return std::nullopt;
    return FaultMode{kind, *value};
  };
  if (name == "delay" && hasArgument) return make(Kind::DELAY, number(argument, 0, MAX_DELAY_MS));
  if (name == "status" && hasArgument) return make(Kind::STATUS, number(argument, 100, 599));
  // A bare "huge" means 64 MiB, but "huge:" has an argument, an empty one, and is refused rather
  // than given the default.
  if (name == "huge") return make(Kind::HUGE, hasArgument ? number(argument, 1, MAX_HUGE_MIB) : DEFAULT_HUGE_MIB);
  // The modes below take no argument, so "cut:1" ends here, as does an unknown name with a colon.
  if (hasArgument) return std::nullopt;
  if (name == "cut") return FaultMode{Kind::CUT, 0};
  if (name == "garbage") return FaultMode{Kind::GARBAGE, 0};
  if (name == "close") return FaultMode{Kind::CLOSE, 0};
  return std::nullopt;
}

std::string FaultMode::text() const {
  switch (kind) {
    case Kind::DELAY: return "delay:" + std::to_string(value);
    case Kind::STATUS: return "status:" + std::to_string(value);
    case Kind::CUT: return "cut";
    case Kind::GARBAGE: return "garbage";
    case Kind::HUGE: return "huge:" + std::to_string(value);
    case Kind::CLOSE: return "close";
  }
  return "?";
}

bool FaultTable::isRoute(const std::string& route) {
  if (!route.empty() && route[0] == '/') return true;
  for (const char* name : ROUTE_NAMES) {
    if (route == name) return true;
  }
  return false;
}

void FaultTable::set(const std::string& route, const FaultMode& mode) {
  std::lock_guard lock(_mutex);
  _modes[route] = mode;
}

void FaultTable::clear(const std::string& route) {
  std::lock_guard lock(_mutex);
  _modes.erase(route);
}

void FaultTable::clearAll() {
  std::lock_guard lock(_mutex);
  _modes.clear();
}

std::optional<FaultMode> FaultTable::find(const std::string& route) const {
  std::lock_guard lock(_mutex);
  auto it = _modes.find(route);
  if (it == _modes.end()) return std::nullopt;
  return it->second;
}

std::optional<FaultMode> FaultTable::find(const std::string& path, const std::string& name) const {
  // The exact path wins over the route's name. The lock must not be held here: each find takes it,
  // and std::mutex cannot be locked twice by one thread.
  if (auto mode = find(path)) return mode;
  if (name.empty()) return std::nullopt;
  return find(name);
}

bool FaultTable::setFromAssignment(const std::string& assignment) {
  // The split is at the first "=": "/collect=status:503" gives the route "/collect" and the mode
  // "status:503". A false return leaves the table as it was.
  const auto equals = assignment.find('=');
  if (equals == std::string::npos) return false;
  const std::string route = assignment.substr(0, equals);
  if (!isRoute(route)) return false;
  auto mode = FaultMode::parse(assignment.substr(equals + 1));
  if (!mode) return false;
  set(route, *mode);
  return true;
}

}  // namespace maker_server
