#pragma once
// What the rate box remembers between runs, in the named store "com.oakrim.ratebox": the
// first time it ran, launches and events counted, the last prompt, the version the player
// rated and a "never ask again". Entries that cannot be read count as absent.

#include <memory>
#include <optional>
#include <string>

#include "platform/io/KeyValueStore.h"
#include "platform/io/PrivateStorage.h"

namespace extensions {

class RateBoxMemory {
 public:
  static constexpr const char* STORE_NAME = "com.oakrim.ratebox";

  explicit RateBoxMemory(platform::io::PrivateStorage& storage);

  std::optional<double> installedAt() const { return timeEntry("installedAt"); }
  std::optional<double> lastPromptAt() const { return timeEntry("lastPromptAt"); }
  long long launchCount() const { return countEntry("launchCount"); }
  long long eventCount() const { return countEntry("eventCount"); }
  std::string ratedVersion() const;
  bool neverAsk() const;

  void rememberInstall(double now);
  void countLaunch();
  void countEvent();
  void rememberPrompt(double now);
  void rememberRating(const std::string& version);
  void rememberNeverAsk();
  // The counters start again from `now`; a rating and a "never" stay.
  void resetCounters(double now);

 private:
  std::optional<double> timeEntry(const std::string& key) const;
  long long countEntry(const std::string& key) const;
  void save();

  std::unique_ptr<platform::io::KeyValueStore> _store;
};

}  // namespace extensions
