/*
 * Checks and keeps the tracker's settings across calls, then combines them into one launch hit
 * when a session is measured. The calls depend on order: init must have succeeded before
 * measureSession, while the advertising flags are optional and go out as false if they were not
 * set. The settings belong to one extension instance, but the recorder and sender are shared by
 * the instances that the registered factory makes.
 */
#include "extensions/apptracker/AppTrackerExtension.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "extensions/analytics/NativeArguments.h"
#include "platform/native/ExtensionRegistry.h"

namespace extensions {
namespace {

// Compares the size first, so a text of another length is refused without looking at its
// characters. They are passed as unsigned char because the <cctype> functions are undefined for
// negative values other than EOF, which bytes outside ASCII can become in a plain char.
bool allOf(const std::string& text, std::size_t length, int (*accepts)(int)) {
  return text.size() == length &&
         std::all_of(text.begin(), text.end(), [accepts](unsigned char c) { return accepts(c) != 0; });
}

}  // namespace

AppTrackerExtension::AppTrackerExtension(std::shared_ptr<HitRecorder> reports, std::shared_ptr<ReportSender> sender)
    : _reports(std::move(reports)), _sender(std::move(sender)) {}

bool AppTrackerExtension::isAdvertiserId(const std::string& text) {
  return allOf(text, 4, [](int c) { return std::isdigit(c); });
}

// Upper and lower case both pass, since isxdigit accepts either.
bool AppTrackerExtension::isConversionKey(const std::string& text) {
  return allOf(text, 32, [](int c) { return std::isxdigit(c); });
}

std::optional<nlohmann::json> AppTrackerExtension::handle(const std::string& function,
                                                          const std::vector<nlohmann::json>& args,
                                                          platform::native::ExtensionContext&) {
  if (function == "init") {
    const std::string advertiserId = textArgument(args, 0);
    if (!isAdvertiserId(advertiserId)) throw std::invalid_argument("malformed advertiser id");
    // The key is checked but not stored, and it appears in no hit.
    if (!isConversionKey(textArgument(args, 1))) {
      throw std::invalid_argument("malformed conversion key");
    }
    // Assigned after both checks, so an init that throws leaves an earlier id in place.
    _advertiserId = advertiserId;
    return nlohmann::json(true);
  }
  if (function == "setAppleAdvertisingIdentifier") {
    // Keeps whether an identifier was given, not the identifier itself; an empty text counts as
    // not given.
    _advertisingIdentifierGiven = !textArgument(args, 0).empty();
    _trackingEnabled = booleanArgument(args, 1);
    return nlohmann::json(true);
  }
  if (function == "measureSession") {
    if (!_advertiserId) throw std::logic_error("session measured before init");
    nlohmann::json launch = {{"type", "launch"},
                             {"advertiserId", *_advertiserId},
                             {"advertisingIdentifierGiven", _advertisingIdentifierGiven},
                             {"trackingEnabled", _trackingEnabled}};
    // The sender reads the hit first, because the next line moves it into the recorder.
    if (_sender) _sender->send(ReportSender::INSTALL_TRACKING, launch);
    _reports->record(std::move(launch));
    return nlohmann::json(true);
  }
  return std::nullopt;
}

std::shared_ptr<HitRecorder> registerAppTrackerExtension(std::shared_ptr<ReportSender> sender) {
  auto reports = std::make_shared<HitRecorder>("AppTracker");
  platform::native::ExtensionRegistry::add(
      AppTrackerExtension::EXTENSION_ID,
      [reports, sender](const std::string&) -> std::unique_ptr<platform::native::NativeExtension> {
        return std::make_unique<AppTrackerExtension>(reports, sender);
      });
  return reports;
}

}  // namespace extensions
