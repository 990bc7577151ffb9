#pragma once
// Opens the system's mail composer with a subject and a body for the player to send. The result
// (whether the composer opened) arrives from poll(), never from inside compose().

#include <functional>
#include <string>

namespace platform::native {

class MailComposer {
 public:
  using Result = std::function<void(bool opened)>;

  virtual ~MailComposer() = default;
  virtual void compose(const std::string& subject, const std::string& body, Result onResult) = 0;
  // Delivers the results that are known by now. Called by the main loop.
  virtual void poll() = 0;
};

}  // namespace platform::native
