#pragma once
// Invitations by any other application, through the system's share sheet.

#include <string>

namespace mobile::share {

class GenericShare {
 public:
  // Opens the share sheet with the subject and the text, on devices that have one.
  void share(const std::string& subject, const std::string& message);
};

}  // namespace mobile::share
