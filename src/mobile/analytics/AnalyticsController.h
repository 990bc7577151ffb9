#pragma once
// The game's reports to the web-analytics service: screen views and, through the same facade,
// events, timings, transactions and exceptions. Fire and forget: nothing is read back, every
// failure is swallowed, and the game runs the same with or without the service.

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/Random.h"

namespace mobile::analytics {

class AnalyticsController {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.ane.analytics";

  // The extension is present and a property id was given; false until init.
  static inline bool supprted = false;

  // Sets up the tracker of `analyticsCode` with the game's name and version and sends the
  // screen view "init". Without a code nothing is set up and every later report is dropped.
  static void init(const std::optional<std::string>& analyticsCode, const std::string& gameName,
                   const std::string& version);

  static void screenTracker(const std::string& screen);
  static void timingTracker(const std::string& type, std::uint32_t time,
                            const std::optional<std::string>& name = std::nullopt,
                            const std::optional<std::string>& label = std::nullopt);
  static void transactionTracker(const std::string& item_cod, const std::string& item, const std::string& category,
                                 double value, int qtd);
  // The value travels only when it is not 0, the label only when given.
  static void eventTracker(const std::string& action, const std::string& category, int value = 0,
                           const std::optional<std::string>& label = std::nullopt);
  static void bugTracker(const std::string& title, const std::string& description = "", bool critical = false);

  // The transaction id's random part; null goes back to a source seeded by the system.
  static void useRandomSource(std::shared_ptr<platform::UniformSource> source);
  // Milliseconds since the Unix epoch for the transaction id; empty goes back to the system's.
  static void useEpochMillis(std::function<std::int64_t()> now);

  // Drops the extension and the tracker; reports are dropped until the next init.
  static void dispose();

  // "<milliseconds since the epoch>-<0..999>".
  static std::string nextTransactionId();
  // `title` upper-cased by the device's locale rules, " - ", `description`.
  static std::string exceptionDescription(const std::string& title, const std::string& description);

 private:
  static bool canReport();
  static void sendToTracker(const std::string& function, std::vector<nlohmann::json> args);
};

}  // namespace mobile::analytics
