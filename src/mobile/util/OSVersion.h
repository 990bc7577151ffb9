#pragma once
// The game's side of the maker's operating-system-version extension. One object per run,
// reached through getInstance(); without the extension it exists without a context and its
// answers are empty.

#include <memory>
#include <string>

namespace platform::native {
class ExtensionContext;
}

namespace mobile::util {

class OSVersion {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.ane.OSVersion";

  // The one object; its extension context is created by the first call.
  static OSVersion& getInstance();
  // Drops the one object and its context; the next getInstance() starts afresh. Earlier
  // references must not be used afterwards.
  static void releaseInstance();

  OSVersion(const OSVersion&) = delete;
  OSVersion& operator=(const OSVersion&) = delete;
  ~OSVersion();

  // The maker's native side exists on iOS only.
  bool isSupported() const;
  bool hasContext() const { return _context != nullptr; }
  // The system's version ("17.1"); "" without the extension or when it gives no text.
  std::string getVersionAsString() const;
  // The version as a number (17.1); 0 without the extension or when it gives no number.
  double getVersionAsNumber() const;

 private:
  // Only getInstance() builds one, so a second object cannot be made by mistake.
  OSVersion();
  void onStatus(const std::string& code, const std::string& level) const;

  std::shared_ptr<platform::native::ExtensionContext> _context;
  int _statusListener = 0;
};

}  // namespace mobile::util
