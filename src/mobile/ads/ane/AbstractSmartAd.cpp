/*
 * send() is the one route from an ad object to the native side; without a context it calls
 * nothing.
 */
#include "mobile/ads/ane/AbstractSmartAd.h"

#include "platform/native/ExtensionContext.h"

namespace mobile::ads::ane {

nlohmann::json AbstractSmartAd::send(const std::string& function, std::vector<nlohmann::json> args) {
  if (!_context) return nullptr;
  args.insert(args.begin(), nlohmann::json(_identifier));
  return _context->call(function, args);
}

}  // namespace mobile::ads::ane
