/*
 * Loads language files one at a time and looks texts up in them. addBundle() queues a request;
 * loadHead() checks the front one, readHead() reads it and storeParsed() keeps the result, then
 * completeHead() removes it, reports to its callback and schedules the next. The later steps run
 * as tasks on the main queue and share one static state. init() must supply the directory before
 * any load, and texts are found only after both the load and setLanguage().
 */
#include "mobile/locale/LocaleManager.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <optional>
#include <vector>

#include "mobile/locale/ResourceBundleParser.h"
#include "platform/core/Log.h"
#include "platform/core/TaskQueue.h"
#include "platform/io/AppDirectory.h"
#include "platform/text/Utf8.h"

namespace mobile::locale {
namespace {

constexpr std::string_view COMPONENT = "LocaleManager";

struct LoadRequest {
  std::string locale;
  std::string bundleName;
  bool useLinebreak = false;
  LocaleManager::CompleteCallback onComplete;
};

using BundlesByName = std::map<std::string, ResourceBundle>;

struct State {
  std::string language;
  std::string bundleName{LocaleManager::DEFAULT_BUNDLE_NAME};
  // setLanguage() writes only the front, so this holds one language at most.
  std::vector<std::string> localeChain;
  std::map<std::string, BundlesByName> bundles;
  std::deque<LoadRequest> loadingQueue;
  // The pending step that starts the next request; 0 when none. A step whose ticket no
  // longer matches was cancelled.
  std::uint64_t timeoutID = 0;
  std::uint64_t nextTicket = 1;
  // Raised by every reset, so that reads and steps posted before it do nothing.
  std::uint64_t generation = 0;
  bool headStarted = false;
  const platform::io::AppDirectory* directory = nullptr;
};

State& state() {
  static State s;
  return s;
}

void info(const std::string& message) { platform::log::info(COMPONENT, message); }
void warn(const std::string& message) { platform::log::warn(COMPONENT, message); }

std::string bundlePath(const LoadRequest& request) {
  return "locale/" + request.locale + "/" + request.bundleName + ".txt";
}

void loadHead();

// Posted work that only runs if no reset came in between.
void post(std::function<void()> task) {
  // The generation is captured when posting and compared when running: a task posted in generation
  // 3 is dropped once a reset has made it 4.
  platform::mainQueue().post([generation = state().generation, task = std::move(task)] {
    if (generation == state().generation) task();
  });
}

void scheduleNextRequest() {
  State& s = state();
  const std::uint64_t ticket = s.nextTicket++;
  s.timeoutID = ticket;
  post([ticket] {
    // addBundle() may have started a load directly in the meantime; loadHead() then zeroed
    // timeoutID, and this step must not run as well.
    if (state().timeoutID != ticket) return;
    state().timeoutID = 0;
    loadHead();
  });
}

void completeHead(bool success) {
  State& s = state();
  if (s.loadingQueue.empty()) return;
  // Taken out of the queue before the callback runs, which may add bundles or clear the queue; the
  // callback object would otherwise be destroyed while running.
  LoadRequest done = std::move(s.loadingQueue.front());
  s.loadingQueue.pop_front();
  s.headStarted = false;
  const std::uint64_t generation = s.generation;
  if (done.onComplete) done.onComplete(done.locale, done.bundleName, success);
  // The callback may have started over; its own loads are already under way then.
  if (generation == state().generation) scheduleNextRequest();
}

void completeHeadLater(bool success) {
  post([success] { completeHead(success); });
}

bool storeParsed(const LoadRequest& request, const std::vector<std::uint8_t>& bytes) {
  const std::string path = bundlePath(request);
  try {
    bool replaced = false;
    const std::string text = platform::text::toValidUtf8(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), replaced);
    if (replaced) warn(path + " is not valid UTF-8; the bad bytes read as U+FFFD.");
    // The right side of an assignment is evaluated first, so when parsing throws, no empty entry
    // is left behind for hasBundle() to report as loaded.
    state().bundles[request.locale][request.bundleName] = parseResourceBundle(text, request.useLinebreak);
    return true;
  } catch (const std::exception& e) {
    warn("Reading or parsing the file stream of " + path + " failed: " + e.what());
    return false;
  }
}

void readHead() {
  State& s = state();
  if (s.loadingQueue.empty()) return;
  const LoadRequest& head = s.loadingQueue.front();
  platform::io::ReadFailure failure{platform::io::ReadFailure::Kind::System, "no application directory"};
  const auto bytes = s.directory ? s.directory->readBytes(bundlePath(head), LocaleManager::MAX_BUNDLE_BYTES, failure)
                                 : std::nullopt;
  if (!bytes) {
    std::string error = failure.message;
    if (failure.kind == platform::io::ReadFailure::Kind::TooLarge) {
      error += " (a language file may hold at most " + std::to_string(LocaleManager::MAX_BUNDLE_BYTES) + " bytes)";
    }
    warn("Opening the file stream of " + bundlePath(head) + " failed: " + error);
    completeHead(false);
    return;
  }
  completeHead(storeParsed(head, *bytes));
}

void loadHead() {
  State& s = state();
  s.timeoutID = 0;
  // When a callback adds to an empty queue, addBundle() starts that load at once and
  // completeHead() still schedules a step; headStarted stops that step from starting the same load
  // twice.
  if (s.loadingQueue.empty() || s.headStarted) return;
  s.headStarted = true;
  const LoadRequest& head = s.loadingQueue.front();
  // A repeated request counts as a success without reading again, so a different useLinebreak has
  // no effect on the stored bundle.
  if (LocaleManager::hasBundle(head.locale, head.bundleName)) {
    info("loadBundle: Bundle " + head.locale + "/" + head.bundleName + " is already available.");
    // Posted rather than called, so that addBundle() returns before its callback is heard.
    completeHeadLater(true);
    return;
  }
  const std::string path = bundlePath(head);
  if (!s.directory || !s.directory->exists(path)) {
    warn("File " + path + " does not exist.");
    completeHeadLater(false);
    return;
  }
  info("Loading resource bundle " + head.locale + "/" + head.bundleName + ".");
  post(readHead);
}

void clearLoadState() {
  State& s = state();
  // Requests dropped here never get their callback. The generation only grows, as does nextTicket,
  // so old tasks cannot match again.
  ++s.generation;
  s.localeChain.clear();
  s.bundles.clear();
  s.loadingQueue.clear();
  s.timeoutID = 0;
  s.headStarted = false;
  s.bundleName = std::string(LocaleManager::DEFAULT_BUNDLE_NAME);
}

}  // namespace

void LocaleManager::init(const platform::io::AppDirectory* applicationDirectory) {
  state().directory = applicationDirectory;
}

void LocaleManager::initDeviceLocaleManager(const std::string& language, bool useLineBreak,
                                            CompleteCallback onComplete) {
  // Clearing comes first because it would wipe the new request, and it also puts back the default
  // bundle name, undoing an earlier setBundleName(). The callback comes later, so it already sees
  // the language set below.
  clearLoadState();
  addBundle(language, useLineBreak, std::move(onComplete));
  setLanguage(language);
}

void LocaleManager::setLanguage(const std::string& language) {
  State& s = state();
  s.language = language;
  if (s.localeChain.empty()) {
    s.localeChain.push_back(language);
  } else {
    s.localeChain.front() = language;
  }
}

const std::string& LocaleManager::getLanguage() { return state().language; }

bool LocaleManager::isLeftToRightLayout() { return isLeftToRightLayout(state().language); }

bool LocaleManager::isLeftToRightLayout(std::string_view language) { return language != "ar" && language != "he"; }

void LocaleManager::setBundleName(const std::string& name) { state().bundleName = name; }

const std::string& LocaleManager::getBundleName() { return state().bundleName; }

void LocaleManager::addBundle(const std::string& locale, bool useLinebreak, CompleteCallback onComplete) {
  State& s = state();
  const bool wasEmpty = s.loadingQueue.empty();
  // The bundle name is fixed here; a later setBundleName() does not affect requests already
  // queued.
  s.loadingQueue.push_back({locale, s.bundleName, useLinebreak, std::move(onComplete)});
  // A queue that was not empty already has a load or a step under way that will reach this
  // request.
  if (wasEmpty) loadHead();
}

bool LocaleManager::hasBundle(const std::string& locale, const std::string& bundleName) {
  const auto& bundles = state().bundles;
  const auto language = bundles.find(locale);
  return language != bundles.end() && language->second.contains(bundleName);
}

std::size_t LocaleManager::pendingLoads() { return state().loadingQueue.size(); }

std::string LocaleManager::getString(const std::string& key, const TextParameters& parameters) {
  std::string text = getStringFromBundle(state().bundleName, key, parameters);
  // A text that exists but is empty also shows as the placeholder: key "play" gives "!-play-!".
  if (text.empty()) return "!-" + key + "-!";
  return text;
}

std::string LocaleManager::getStringFromBundle(const std::string& bundleName, const std::string& key,
                                               const TextParameters& parameters) {
  const State& s = state();
  for (const auto& language : s.localeChain) {
    const auto byLanguage = s.bundles.find(language);
    if (byLanguage == s.bundles.end()) continue;
    const auto bundle = byLanguage->second.find(bundleName);
    if (bundle == byLanguage->second.end()) continue;
    const auto text = bundle->second.find(key);
    if (text != bundle->second.end()) return substituteParameters(text->second, parameters);
  }
  warn("getString(" + bundleName + ", " + key + "): No matching resource found.");
  return {};
}

void LocaleManager::reset() {
  // init() must be called again before the next load, since the directory is forgotten too.
  clearLoadState();
  state().language.clear();
  state().directory = nullptr;
}

}  // namespace mobile::locale
