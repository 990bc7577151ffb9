#pragma once
// Invitations by the device's message composer, through the share extension.

#include <string>

namespace mobile::share {

class SMSShare {
 public:
  // Opens the message composer with `message` as its body, on devices that have one.
  void share(const std::string& message);
};

}  // namespace mobile::share
