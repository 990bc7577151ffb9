#pragma once
// The install-attribution tracker: started once per run, it reports the install or launch.
// Its failures are printed on the debug console and never reach the game.

#include <memory>
#include <string>

namespace platform::native {
class ExtensionContext;
}

namespace mobile::apptracker {

class AppTrackerController {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.ane.apptracker";

  // Initialises the tracker with the advertiser id and conversion key, hands it the advertising
  // identifier on iOS, and has it measure this session.
  static void init(const std::string& trackerId, const std::string& trackerKey);
  // The tracker's one instance (null before a successful start).
  static std::shared_ptr<platform::native::ExtensionContext> instance();
  // Drops the instance; the next init starts afresh.
  static void dispose();

 private:
  static void start(const std::string& trackerId, const std::string& trackerKey);
};

}  // namespace mobile::apptracker
