/*
 * Keeps one process-wide provider and asks it for the identifier on demand; a missing, unsupported
 * or throwing provider ends in an empty string.
 */
#include "sudoku/utils/VendorID.h"

#include "platform/core/Log.h"

namespace sudoku::utils {
namespace {

constexpr std::string_view kComponent = "VendorID";

// Built on first use, so init does not depend on the order of static initialisation.
std::shared_ptr<const VendorID::Provider>& installedProvider() {
  static std::shared_ptr<const VendorID::Provider> provider;
  return provider;
}

}  // namespace

void VendorID::init(std::shared_ptr<const Provider> provider) { installedProvider() = std::move(provider); }

std::string VendorID::getVendorId() {
  // This copy keeps the provider alive for the whole call, even if init replaces it meanwhile.
  const auto provider = installedProvider();
  if (!provider) return {};
  // The failure's text is not logged: it may carry the identifier itself.
  try {
    if (!provider->isSupported()) return {};
    return provider->vendorIdentifier();
  } catch (...) {
    platform::log::warn(kComponent, "the device-identifier extension failed; no identifier");
  }
  return {};
}

}  // namespace sudoku::utils
