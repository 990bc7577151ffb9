#pragma once
// The device's vendor identifier, which the feedback form sends. It comes from the
// device-identifier extension where the system has one; everywhere else it is "".

#include <memory>
#include <string>

namespace sudoku::utils {

class VendorID {
 public:
  // The device-identifier extension, as the system offers it.
  class Provider {
   public:
    virtual ~Provider() = default;
    virtual bool isSupported() const = 0;
    // May throw: the failure leaves the identifier empty.
    virtual std::string vendorIdentifier() const = 0;
  };

  // The system's extension, given at start-up; null removes it.
  static void init(std::shared_ptr<const Provider> provider);

  // The vendor identifier, or "" when the extension is missing, unsupported or failing.
  static std::string getVendorId();
};

}  // namespace sudoku::utils
