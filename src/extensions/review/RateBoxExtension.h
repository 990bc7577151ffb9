#pragma once
// Desktop stand-in for the rate-box extension ("com.oakrim.ane.ratebox"). It counts launches
// and events in its own store, and shows the prompt through the native alert when:
// the player has neither rated this version nor said "never", at least the minimum launches
// and events were counted, the minimum days have passed since its first run and the cool-down
// days since the last prompt. In test mode only the first two rules apply.
//
// The prompt's buttons are, in this order, rate now, never again and ask later, so closing the
// alert without a button only postpones. "rate" remembers the version as rated and opens the
// store page; "never" stops every later prompt. Each answer is reported as a notice whose code
// is "rate", "later" or "never" and whose level is the box's id.

#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "platform/io/PrivateStorage.h"
#include "platform/native/AlertDialog.h"
#include "platform/native/LinkOpener.h"
#include "platform/native/NativeExtension.h"

namespace extensions {

struct RateBoxDependencies {
  static constexpr const char* STORE_PAGE_PREFIX = "https://play.google.com/store/apps/details?id=";
  // Used when the application descriptor names no package.
  static constexpr const char* DEFAULT_STORE_LINK = "https://play.google.com/store/apps/details?id=com.oakrim.sudoku";

  platform::io::PrivateStorage& storage;
  // Seconds since the Unix epoch (the calendar), so days count across runs.
  const platform::Clock& wallClock;
  platform::native::AlertDialog& alerts;
  platform::native::LinkOpener& links;
  // The version a rating is remembered for.
  std::string appVersion;
  std::string storeLink = DEFAULT_STORE_LINK;
};

class RateBoxExtension final : public platform::native::NativeExtension {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.ane.ratebox";
  static constexpr double SECONDS_PER_DAY = 86400;

  explicit RateBoxExtension(RateBoxDependencies dependencies);
  ~RateBoxExtension() override;

  std::optional<nlohmann::json> handle(const std::string& function, const std::vector<nlohmann::json>& args,
                                       platform::native::ExtensionContext& context) override;
  void poll(platform::native::ExtensionContext& context) override;

 private:
  struct Box;

  std::optional<nlohmann::json> handleForBox(const std::string& function, const std::vector<nlohmann::json>& args);
  nlohmann::json createBox(const std::vector<nlohmann::json>& args);
  void requireBox(const std::vector<nlohmann::json>& args) const;

  std::shared_ptr<Box> _box;
};

// Makes the stand-in available to the game. Every dependency must outlive the contexts.
void registerRateBoxExtension(RateBoxDependencies dependencies);

}  // namespace extensions
