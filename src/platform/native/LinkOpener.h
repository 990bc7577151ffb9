#pragma once
// Opens a link with the system's browser or store. The result arrives from poll(), never from
// inside open(), so callers see it on a later turn of the main loop.

#include <functional>
#include <string>

namespace platform::native {

class LinkOpener {
 public:
  using Result = std::function<void(bool ok)>;

  virtual ~LinkOpener() = default;
  virtual void open(const std::string& url, Result onResult) = 0;
  // Delivers the results that are known by now. Called by the main loop.
  virtual void poll() = 0;
};

}  // namespace platform::native
