#pragma once
// The game's handle on one native extension: calls by function name, and status notices
// (a code and a level text) coming back.
//
// Notices are always queued and delivered from poll(), never from inside call() or
// dispatchStatus(): a facade that sends "createBanner" must have stored the new banner before
// that banner's first notice reaches it. The main loop polls all contexts through
// ExtensionRegistry::poll().

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/native/NativeExtension.h"

namespace platform::native {

class ExtensionContext {
 public:
  using StatusListener = std::function<void(const std::string& code, const std::string& level)>;

  ExtensionContext(std::string extensionId, std::string contextType, std::unique_ptr<NativeExtension> native);
  ~ExtensionContext();
  ExtensionContext(const ExtensionContext&) = delete;
  ExtensionContext& operator=(const ExtensionContext&) = delete;

  const std::string& extensionId() const { return _extensionId; }
  const std::string& contextType() const { return _contextType; }

  // The native result; null (and a log line) for an unknown function, a failure inside the
  // native side or a disposed context. An array argument is passed as nlohmann::json(list).
  nlohmann::json call(const std::string& function, const std::vector<nlohmann::json>& args = {});

  int addStatusListener(StatusListener listener);
  void removeStatusListener(int listenerId);

  // Raised by the native side; reaches the listeners on the next poll().
  void dispatchStatus(const std::string& code, const std::string& level);
  void poll();
  std::size_t pendingNotices() const { return _notices.size(); }

  // Releases the native side; later calls return null. Safe from inside a call or a listener.
  void dispose();
  bool isDisposed() const { return _disposed; }

 private:
  struct Notice {
    std::string code;
    std::string level;
  };
  struct Listener {
    int id;
    StatusListener onStatus;
  };

  nlohmann::json callNative(const std::string& function, const std::vector<nlohmann::json>& args);
  void deliverNotices();
  void releaseNativeWhenIdle();

  std::string _extensionId;
  std::string _contextType;
  std::unique_ptr<NativeExtension> _native;
  std::vector<Listener> _listeners;
  std::vector<Notice> _notices;
  int _nextListenerId = 1;
  int _callDepth = 0;
  bool _disposed = false;
};

}  // namespace platform::native
