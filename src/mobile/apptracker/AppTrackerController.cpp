/*
 * Runs the tracker's start sequence on one shared extension context and keeps failures inside
 * init. start obtains the context from takeInstance and passes each native call through require,
 * which turns any answer but true into an exception. That exception skips the remaining steps and
 * ends as a warning in init.
 */
#include "mobile/apptracker/AppTrackerController.h"

#include <exception>
#include <stdexcept>

#include "mobile/apptracker/AdvertisingIdentifier.h"
#include "mobile/util/DeviceInfo.h"
#include "platform/core/Log.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionRegistry.h"

namespace mobile::apptracker {
namespace {

constexpr std::string_view kComponent = "APP TRACKER";

std::shared_ptr<platform::native::ExtensionContext>& trackerSlot() {
  static std::shared_ptr<platform::native::ExtensionContext> tracker;
  return tracker;
}

std::shared_ptr<platform::native::ExtensionContext> takeInstance() {
  auto& slot = trackerSlot();
  if (!slot) {
    // Created on first need. A failed creation leaves the slot empty, so the next init tries
    // again; a created context stays and is reused even if a later step fails.
    slot = platform::native::ExtensionRegistry::createContext(AppTrackerController::EXTENSION_ID);
  }
  if (!slot) throw std::runtime_error("the install tracker extension is not available");
  return slot;
}

// The bridge answers null for a native side that failed or does not know the function.
void require(platform::native::ExtensionContext& tracker, const std::string& function,
             const std::vector<nlohmann::json>& args) {
  const nlohmann::json answer = tracker.call(function, args);
  // The type is tested before the value, since get<bool>() throws on a null answer.
  if (!answer.is_boolean() || !answer.get<bool>()) {
    throw std::runtime_error("'" + function + "' failed");
  }
}

}  // namespace

void AppTrackerController::init(const std::string& trackerId, const std::string& trackerKey) {
  try {
    start(trackerId, trackerKey);
  } catch (const std::exception& failure) {
    platform::log::warn(kComponent, std::string("Error ") + failure.what() + " \n" + trackerId);
  } catch (...) {
    platform::log::warn(kComponent, "Error unknown \n" + trackerId);
  }
}

void AppTrackerController::start(const std::string& trackerId, const std::string& trackerKey) {
  auto tracker = takeInstance();
  require(*tracker, "init", {trackerId, trackerKey});
  if (util::DeviceInfo::isIOS()) {
    // A device without an identifier just skips this step, but an identifier the tracker rejects
    // throws, and the session is not measured.
    if (const auto advertisingId = AdvertisingIdentifier::read()) {
      require(*tracker, "setAppleAdvertisingIdentifier", {*advertisingId, true});
    }
  }
  // Comes last, so the session is measured with the ids already set.
  require(*tracker, "measureSession", {});
}

std::shared_ptr<platform::native::ExtensionContext> AppTrackerController::instance() { return trackerSlot(); }

void AppTrackerController::dispose() {
  auto& slot = trackerSlot();
  if (slot) slot->dispose();
  slot.reset();
}

}  // namespace mobile::apptracker
