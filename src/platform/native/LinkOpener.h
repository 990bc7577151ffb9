#pragma once
// Opens a link with the system's browser or store. The result arrives from poll(), never from
// inside open(), so callers see it on a later turn of the main loop.

#include <functional>
#include <string>
#include <string_view>

namespace platform::native {

class LinkOpener {
 public:
  using Result = std::function<void(bool ok)>;

  virtual ~LinkOpener() = default;
  // A store link ("market:") opens the store's web page instead on a system with no program
  // for store links.
  virtual void open(const std::string& url, Result onResult) = 0;
  // Whether the system has a program for links of `scheme` (lower case: "market", "sms");
  // http and https always have one.
  virtual bool hasHandler(std::string_view scheme) = 0;
  // Delivers the results that are known by now. Called by the main loop.
  virtual void poll() = 0;
};

}  // namespace platform::native
