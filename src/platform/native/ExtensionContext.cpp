/*
 * Passes the game's calls to a native extension and queues the status notices it raises until the
 * next poll(). call() and poll() both count themselves in _callDepth around native code, so a
 * dispose() made from within only sets the flag and clears the lists; the outermost of them then
 * destroys the native object on its way out. Exceptions thrown by the native side are logged here
 * instead of reaching the game.
 */
#include "platform/native/ExtensionContext.h"

#include <exception>

#include "platform/core/Log.h"

namespace platform::native {
namespace {
constexpr std::string_view kComponent = "ExtensionContext";
}

ExtensionContext::ExtensionContext(std::string extensionId, std::string contextType,
                                   std::unique_ptr<NativeExtension> native)
    : _extensionId(std::move(extensionId)), _contextType(std::move(contextType)), _native(std::move(native)) {}

ExtensionContext::~ExtensionContext() = default;

nlohmann::json ExtensionContext::call(const std::string& function, const std::vector<nlohmann::json>& args) {
  if (_disposed || !_native) {
    log::warn(kComponent, _extensionId + ": '" + function + "' called on a disposed context");
    return nullptr;
  }
  // Calls can nest: native code that calls back into call() brings the depth to 2, and only the
  // return to 0 lets _native go. callNative() catches what the native side throws, so the
  // decrement is still reached.
  ++_callDepth;
  nlohmann::json result = callNative(function, args);
  --_callDepth;
  releaseNativeWhenIdle();
  return result;
}

nlohmann::json ExtensionContext::callNative(const std::string& function, const std::vector<nlohmann::json>& args) {
  try {
    auto result = _native->handle(function, args, *this);
    if (!result) {
      log::warn(kComponent, _extensionId + ": unknown function '" + function + "'");
      return nullptr;
    }
    return std::move(*result);
  } catch (const std::exception& failure) {
    log::error(kComponent, _extensionId + ": '" + function + "' failed: " + failure.what());
  } catch (...) {
    log::error(kComponent, _extensionId + ": '" + function + "' failed");
  }
  return nullptr;
}

int ExtensionContext::addStatusListener(StatusListener listener) {
  // Ids count up from 1 and are not reused, so a late removal with an old id cannot hit a newer
  // listener.
  const int id = _nextListenerId++;
  _listeners.push_back({id, std::move(listener)});
  return id;
}

void ExtensionContext::removeStatusListener(int listenerId) {
  std::erase_if(_listeners, [listenerId](const Listener& l) { return l.id == listenerId; });
}

void ExtensionContext::dispatchStatus(const std::string& code, const std::string& level) {
  // Keeps native code that is still running after dispose() from refilling the cleared queue.
  if (_disposed) return;
  _notices.push_back({code, level});
}

void ExtensionContext::poll() {
  if (_disposed || !_native) return;
  ++_callDepth;
  try {
    _native->poll(*this);
  } catch (const std::exception& failure) {
    log::error(kComponent, _extensionId + ": native poll failed: " + failure.what());
  } catch (...) {
    log::error(kComponent, _extensionId + ": native poll failed");
  }
  --_callDepth;
  releaseNativeWhenIdle();
  deliverNotices();
}

void ExtensionContext::deliverNotices() {
  // Notices raised while these are delivered wait for the next poll, so a listener that
  // calls the extension cannot keep this loop going forever.
  std::vector<Notice> notices;
  notices.swap(_notices);
  for (const auto& notice : notices) {
    // A copy: listeners may add or remove listeners, or dispose the context.
    const auto listeners = _listeners;
    for (const auto& listener : listeners) {
      // An earlier listener may have disposed the context; the remaining listeners and notices are
      // then dropped. A listener merely removed during this notice still receives it, being in the
      // copy.
      if (_disposed) return;
      if (listener.onStatus) listener.onStatus(notice.code, notice.level);
    }
  }
}

void ExtensionContext::dispose() {
  // Set before the release below, which tests it.
  _disposed = true;
  _notices.clear();
  _listeners.clear();
  releaseNativeWhenIdle();
}

void ExtensionContext::releaseNativeWhenIdle() {
  // The native object is never destroyed while one of its own functions is running.
  if (_disposed && _callDepth == 0) _native.reset();
}

}  // namespace platform::native
