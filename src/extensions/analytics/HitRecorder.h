#pragma once
// What the desktop stand-ins of the analytics services were sent, in order. Kept in memory and
// written to the debug log, so a maintainer can follow the reports of a run.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace extensions {

class HitRecorder {
 public:
  explicit HitRecorder(std::string component);

  void record(nlohmann::json hit);
  const std::vector<nlohmann::json>& hits() const { return _hits; }
  // The hits of one type ("screenview", "event" ...), in order.
  std::vector<nlohmann::json> hitsOfType(const std::string& type) const;
  void clear() { _hits.clear(); }

 private:
  std::string _component;
  std::vector<nlohmann::json> _hits;
};

}  // namespace extensions
