#pragma once
// The usage-analytics service: one session per launch, started with the application key.
// Fire and forget, like the other reports.

#include <string>

namespace mobile::analytics {

class UsageAnalytics {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.ane.usageanalytics";

  // Starts this run's session; without the extension, or when it fails, nothing happens.
  static void startSession(const std::string& applicationKey);
  static bool hasSession();
  // Ends the extension's context (the next startSession opens a new one).
  static void dispose();
};

}  // namespace mobile::analytics
