#include "extensions/analytics/HitRecorder.h"

#include "platform/core/Log.h"

namespace extensions {

HitRecorder::HitRecorder(std::string component) : _component(std::move(component)) {}

void HitRecorder::record(nlohmann::json hit) {
  // Texts come from the game as they are; bytes that are not UTF-8 must not stop the log.
  platform::log::debug(_component, hit.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  _hits.push_back(std::move(hit));
}

std::vector<nlohmann::json> HitRecorder::hitsOfType(const std::string& type) const {
  std::vector<nlohmann::json> found;
  for (const auto& hit : _hits) {
    if (hit.value("type", "") == type) found.push_back(hit);
  }
  return found;
}

}  // namespace extensions
