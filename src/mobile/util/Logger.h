#pragma once
// The advertising library's log lines. Each goes to the debug console as "[tag] message" and,
// once the ad extension's context has been handed over, first to the device log through the
// extension ("logPrint"), so the lines of the script side and of the native side meet in one
// place. d() is for ordinary lines; df() forces the line into the device log even while the
// extension's logging is off (build identity, a missing configuration or context).

#include <memory>
#include <string>

namespace platform::native {
class ExtensionContext;
}

namespace mobile::util {

class Logger {
 public:
  // Put before the tag in the device log, naming the side the line comes from.
  static constexpr const char* MARKER = "SCRIPT";

  static void d(const std::string& tag, const std::string& message);
  static void df(const std::string& tag, const std::string& message);

  // The extension context the lines also go to; none sends to the console only.
  static void setContext(std::shared_ptr<platform::native::ExtensionContext> context);

 private:
  static void print(bool force, const std::string& tag, const std::string& message);
};

}  // namespace mobile::util
