#pragma once
// The maker's native share extension ("com.oakrim.mobile.share.ShareMessage"): the device's
// message composer and its share sheet. One instance per run, from getInstance(). Works only on
// devices whose maker text names iOS or Android; elsewhere its calls do nothing.
//
// The native side reports back with status notices ("sent", "canceled"); they are logged and
// nothing else depends on them.

#include <memory>
#include <string>

namespace platform::native {
class ExtensionContext;
}

namespace mobile::share {

class ShareMessage {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.mobile.share.ShareMessage";
  static constexpr const char* NO_CONTEXT_ERROR =
      "ERROR - Extension context is null. Please check if extension.xml is setup correctly.";
  static constexpr const char* SINGLETON_ERROR =
      "This is a singleton, use getInstance(), do not call the constructor directly.";

  // Created on first use. Throws std::runtime_error(NO_CONTEXT_ERROR) when the extension cannot
  // be opened (and tries again on the next call).
  static ShareMessage& getInstance();
  // Forgets the instance and closes its extension (tests; the end of a run).
  static void releaseInstance();

  // Throws std::logic_error(SINGLETON_ERROR) while an instance exists.
  ShareMessage();
  ~ShareMessage();
  ShareMessage(const ShareMessage&) = delete;
  ShareMessage& operator=(const ShareMessage&) = delete;

  // The device's maker text names iOS or Android.
  bool isSuported() const;
  void smsShare(const std::string& msg);
  void genericShare(const std::string& subject, const std::string& msg, const std::string& btnTitle);

 private:
  void onStatus(const std::string& code, const std::string& level) const;

  std::shared_ptr<platform::native::ExtensionContext> _context;
  int _statusListener = 0;
};

}  // namespace mobile::share
