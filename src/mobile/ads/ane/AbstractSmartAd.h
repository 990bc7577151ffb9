#pragma once
// One ad of the native side: its identifier there (the index into the facade's list of its
// kind) and the context its calls go through. Every ad is a source of SmartAdEvent.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene/EventDispatcher.h"

namespace platform::native {
class ExtensionContext;
}

namespace mobile::ads::ane {

class AbstractSmartAd : public platform::scene::EventDispatcher {
 public:
  AbstractSmartAd(std::shared_ptr<platform::native::ExtensionContext> context, std::int32_t identifier)
      : _context(std::move(context)), _identifier(identifier) {}
  ~AbstractSmartAd() override = default;

  std::int32_t identifier() const { return _identifier; }
  virtual void destroy() {}
  virtual void setAdUnits(const std::vector<std::string>& adUnits) { (void)adUnits; }

 protected:
  // Sends `function` with the identifier first, then `args`; the native result (null on failure).
  nlohmann::json send(const std::string& function, std::vector<nlohmann::json> args = {});

 private:
  std::shared_ptr<platform::native::ExtensionContext> _context;
  std::int32_t _identifier;
};

}  // namespace mobile::ads::ane
