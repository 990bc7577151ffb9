/*
 * Answers named calls by keeping an application name and version per tracker and turning each send
 * into a JSON hit. handle() deals with the tracker calls itself and passes any other name to
 * send(), which builds the hit through hitFor() and trackerOf(). A tracker must therefore be
 * obtained with getTracker before it is configured or used for a hit. Bad arguments end in
 * std::invalid_argument before anything is sent or recorded.
 */
#include "extensions/analytics/AnalyticsExtension.h"

#include <stdexcept>

#include "extensions/analytics/NativeArguments.h"
#include "platform/native/ExtensionRegistry.h"

namespace extensions {

AnalyticsExtension::AnalyticsExtension(std::shared_ptr<HitRecorder> hits, std::shared_ptr<ReportSender> reports)
    : _hits(std::move(hits)), _reports(std::move(reports)) {}

std::optional<nlohmann::json> AnalyticsExtension::handle(const std::string& function,
                                                         const std::vector<nlohmann::json>& args,
                                                         platform::native::ExtensionContext&) {
  if (function == "isSupported") return nlohmann::json(true);
  if (function == "getTracker") {
    const std::string propertyId = textArgument(args, 0);
    if (propertyId.empty()) throw std::invalid_argument("an empty property id");
    // try_emplace leaves an existing entry alone, so asking again for the same id keeps the name
    // and version already set.
    _trackers.try_emplace(propertyId);
    return nlohmann::json(propertyId);
  }
  if (function == "setAppName") {
    trackerOf(args).appName = textArgument(args, 1);
    return nlohmann::json(true);
  }
  if (function == "setAppVersion") {
    trackerOf(args).appVersion = textArgument(args, 1);
    return nlohmann::json(true);
  }
  return send(function, args);
}

std::optional<nlohmann::json> AnalyticsExtension::send(const std::string& function,
                                                       const std::vector<nlohmann::json>& args) {
  nlohmann::json hit;
  if (function == "sendScreenView") {
    hit = hitFor("screenview", args);
    hit["screenName"] = textArgument(args, 1);
  } else if (function == "sendEvent") {
    hit = hitFor("event", args);
    hit["category"] = textArgument(args, 1);
    hit["action"] = textArgument(args, 2);
    // A null label or value leaves its key out of the hit, but the argument itself must be
    // present: a call with only three arguments throws at index 3.
    if (auto label = optionalTextArgument(args, 3); !label.is_null()) hit["label"] = label;
    if (!argumentAt(args, 4).is_null()) hit["value"] = integerArgument(args, 4);
  } else if (function == "sendTiming") {
    hit = hitFor("timing", args);
    hit["category"] = textArgument(args, 1);
    hit["value"] = integerArgument(args, 2);
    if (auto name = optionalTextArgument(args, 3); !name.is_null()) hit["name"] = name;
    if (auto label = optionalTextArgument(args, 4); !label.is_null()) hit["label"] = label;
  } else if (function == "sendTransaction") {
    hit = hitFor("transaction", args);
    const auto& transaction = argumentAt(args, 1);
    if (!transaction.is_object()) throw std::invalid_argument("the transaction is not an object");
    hit["transaction"] = transaction;
  } else if (function == "sendException") {
    hit = hitFor("exception", args);
    hit["description"] = textArgument(args, 1);
    hit["fatal"] = booleanArgument(args, 2);
  } else {
    // An unknown name ends here with no argument read and nothing recorded.
    return std::nullopt;
  }
  // Sending comes before recording because the hit is moved into record() and must not be read
  // after that.
  if (_reports) _reports->send(ReportSender::WEB_ANALYTICS, hit);
  _hits->record(std::move(hit));
  return nlohmann::json(true);
}

AnalyticsExtension::Tracker& AnalyticsExtension::trackerOf(const std::vector<nlohmann::json>& args) {
  const auto found = _trackers.find(textArgument(args, 0));
  if (found == _trackers.end()) throw std::invalid_argument("no such tracker");
  return found->second;
}

nlohmann::json AnalyticsExtension::hitFor(const std::string& type, const std::vector<nlohmann::json>& args) {
  const Tracker& tracker = trackerOf(args);
  // The name and version are copied now, so a later setAppName changes only the hits that follow.
  return {{"type", type},
          {"trackingId", textArgument(args, 0)},
          {"appName", tracker.appName},
          {"appVersion", tracker.appVersion}};
}

std::shared_ptr<HitRecorder> registerAnalyticsExtension(std::shared_ptr<ReportSender> reports) {
  auto hits = std::make_shared<HitRecorder>("Analytics");
  // The factory captures both shared pointers, so every instance it makes adds to the one recorder
  // while keeping trackers of its own.
  platform::native::ExtensionRegistry::add(
      AnalyticsExtension::EXTENSION_ID,
      [hits, reports](const std::string&) -> std::unique_ptr<platform::native::NativeExtension> {
        return std::make_unique<AnalyticsExtension>(hits, reports);
      });
  return hits;
}

}  // namespace extensions
