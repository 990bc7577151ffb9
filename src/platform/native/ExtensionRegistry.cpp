/*
 * Keeps a process-wide table of factories by extension id and builds contexts from it. The caller
 * owns a new context; the registry holds only a weak reference, enough for poll() to reach the
 * context while someone else keeps it. Dropping the last outside reference is therefore all it
 * takes to leave the polling.
 */
#include "platform/native/ExtensionRegistry.h"

#include <exception>
#include <map>
#include <vector>

#include "platform/core/Log.h"

namespace platform::native {
namespace {

constexpr std::string_view kComponent = "ExtensionRegistry";

// The table is built on first use, so add() also works from another source file's static
// initialisers.
std::map<std::string, ExtensionRegistry::Factory>& factories() {
  static std::map<std::string, ExtensionRegistry::Factory> registered;
  return registered;
}

std::vector<std::weak_ptr<ExtensionContext>>& liveContexts() {
  static std::vector<std::weak_ptr<ExtensionContext>> contexts;
  return contexts;
}

std::unique_ptr<NativeExtension> makeNative(const std::string& extensionId, const ExtensionRegistry::Factory& factory,
                                            const std::string& contextType) {
  // A factory that throws and one that returns null both end as null, which leaves createContext()
  // a single failure to check.
  try {
    auto native = factory(contextType);
    if (!native) log::warn(kComponent, extensionId + ": the native side made no extension");
    return native;
  } catch (const std::exception& failure) {
    log::error(kComponent, extensionId + ": the native side failed to start: " + failure.what());
  } catch (...) {
    log::error(kComponent, extensionId + ": the native side failed to start");
  }
  return nullptr;
}

}  // namespace

void ExtensionRegistry::add(const std::string& extensionId, Factory factory) {
  factories()[extensionId] = std::move(factory);
}

void ExtensionRegistry::remove(const std::string& extensionId) { factories().erase(extensionId); }

bool ExtensionRegistry::has(const std::string& extensionId) { return factories().contains(extensionId); }

void ExtensionRegistry::clear() { factories().clear(); }

std::shared_ptr<ExtensionContext> ExtensionRegistry::createContext(const std::string& extensionId,
                                                                   const std::string& contextType) {
  const auto found = factories().find(extensionId);
  // An empty std::function counts as not registered, since calling it would throw.
  if (found == factories().end() || !found->second) {
    log::debug(kComponent, "no native extension '" + extensionId + "'");
    return nullptr;
  }
  auto native = makeNative(extensionId, found->second, contextType);
  if (!native) return nullptr;
  auto context = std::make_shared<ExtensionContext>(extensionId, contextType, std::move(native));
  liveContexts().push_back(context);
  return context;
}

void ExtensionRegistry::poll() {
  auto& contexts = liveContexts();
  std::erase_if(contexts, [](const auto& weak) { return weak.expired(); });
  // A copy: a notice may create or drop contexts.
  std::vector<std::shared_ptr<ExtensionContext>> polled;
  // The strong references keep each context alive through its own poll(), even when a listener
  // drops the last outside one. A context created during the polling gets its first turn on the
  // next call.
  for (const auto& weak : contexts) {
    if (auto context = weak.lock()) polled.push_back(std::move(context));
  }
  for (const auto& context : polled) context->poll();
}

}  // namespace platform::native
