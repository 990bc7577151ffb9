#pragma once
// Collects the log lines written while it lives, at debug level and up, and restores the
// logger's output and level afterwards. Tests read what the program said with it.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace platform::testing {

class LogCapture {
 public:
  explicit LogCapture(log::Level level = log::Level::Debug) : _previous(log::level()) {
    log::setLevel(level);
    log::setSink([this](log::Level, const std::string& line) { _lines.push_back(line); });
  }
  ~LogCapture() {
    log::setSink({});
    log::setLevel(_previous);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return _lines; }
  // Lines equal to `line`.
  int count(const std::string& line) const { return static_cast<int>(std::count(_lines.begin(), _lines.end(), line)); }
  bool has(const std::string& line) const { return count(line) > 0; }
  // Lines holding `part` anywhere.
  int countContaining(const std::string& part) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  bool contains(const std::string& part) const { return countContaining(part) > 0; }
  void clear() { _lines.clear(); }

 private:
  log::Level _previous;
  std::vector<std::string> _lines;
};

}  // namespace platform::testing
