#pragma once
// Desktop stand-in for the web-analytics extension ("com.oakrim.ane.analytics"). Keeps one
// tracker per property id and records every hit, tagged with the tracker's property id and
// application name and version; with a report sender, each hit also goes to the maker's server.
//
// Vocabulary: "isSupported" → true; "getTracker"(propertyId) → the tracker's handle;
// "setAppName" and "setAppVersion"(tracker, text); "sendScreenView"(tracker, name);
// "sendEvent"(tracker, category, action, label or null, value or null);
// "sendTiming"(tracker, category, value, name or null, label or null);
// "sendTransaction"(tracker, {id, affiliation, revenue, products: [...]});
// "sendException"(tracker, description, fatal). Each send answers true.

#include <map>
#include <memory>

#include "extensions/analytics/HitRecorder.h"
#include "extensions/analytics/ReportSender.h"
#include "platform/native/NativeExtension.h"

namespace extensions {

class AnalyticsExtension final : public platform::native::NativeExtension {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.ane.analytics";

  explicit AnalyticsExtension(std::shared_ptr<HitRecorder> hits, std::shared_ptr<ReportSender> reports = nullptr);

  std::optional<nlohmann::json> handle(const std::string& function, const std::vector<nlohmann::json>& args,
                                       platform::native::ExtensionContext& context) override;

 private:
  struct Tracker {
    std::string appName;
    std::string appVersion;
  };

  Tracker& trackerOf(const std::vector<nlohmann::json>& args);
  nlohmann::json hitFor(const std::string& type, const std::vector<nlohmann::json>& args);
  std::optional<nlohmann::json> send(const std::string& function, const std::vector<nlohmann::json>& args);

  std::shared_ptr<HitRecorder> _hits;
  std::shared_ptr<ReportSender> _reports;
  std::map<std::string, Tracker> _trackers;
};

// Makes the stand-in available to the game; the hits of every context it opens are recorded
// in the returned recorder and, when `reports` is given, sent with it.
std::shared_ptr<HitRecorder> registerAnalyticsExtension(std::shared_ptr<ReportSender> reports = nullptr);

}  // namespace extensions
