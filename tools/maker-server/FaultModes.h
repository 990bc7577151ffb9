#pragma once
// The ways a route can misbehave on purpose, so that the game's handling of a slow, broken or
// hostile server can be tried against a real one. One mode per route: the path without query,
// or the name of a route whose paths vary (every picture of the house ads is "adimage").

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace maker_server {

struct FaultMode {
  enum class Kind { DELAY, STATUS, CUT, GARBAGE, HUGE, CLOSE };
  Kind kind = Kind::DELAY;
  int value = 0;  // milliseconds for DELAY, the status for STATUS, MiB for HUGE

  // "delay:300", "status:503", "cut", "garbage", "huge", "huge:8", "close"; none when the text
  // is not one of them (or its number is out of range).
  static std::optional<FaultMode> parse(const std::string& text);
  std::string text() const;
};

// Route → mode, shared by the request threads and the control route.
class FaultTable {
 public:
  // The route names a fault may be set on besides paths.
  static constexpr const char* ROUTE_NAMES[] = {"creative", "adimage"};
  // A path ("/collect") or one of ROUTE_NAMES.
  static bool isRoute(const std::string& route);

  void set(const std::string& route, const FaultMode& mode);
  void clear(const std::string& route);
  void clearAll();
  std::optional<FaultMode> find(const std::string& route) const;
  // The mode of the request's path, else that of the route's name (when it has one).
  std::optional<FaultMode> find(const std::string& path, const std::string& name) const;

  // "ROUTE=MODE" as given on the command line; false when it is not of that form.
  bool setFromAssignment(const std::string& assignment);

 private:
  mutable std::mutex _mutex;
  std::map<std::string, FaultMode> _modes;
};

}  // namespace maker_server
