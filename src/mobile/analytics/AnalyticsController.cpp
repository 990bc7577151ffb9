/*
 * Forwards reports to a native extension through one process-wide State. init creates the
 * extension context and asks it for a tracker handle; the report methods then shape their
 * arguments, and sendToTracker puts that handle in front and makes the call. Most reports ask
 * canReport first, while bugTracker relies on the checks inside sendToTracker. Reports made before
 * init or after dispose end without a call.
 */
#include "mobile/analytics/AnalyticsController.h"

#include <chrono>
#include <cmath>
#include <exception>

#include "platform/core/Log.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/text/Utf8.h"

namespace mobile::analytics {
namespace {

constexpr std::string_view kComponent = "AnalyticsController";

// The extension can be present while the tracker is null, namely when getTracker gave no handle,
// so both are tested before a call. The random source and the clock are independent of them and
// survive init and dispose.
struct State {
  std::shared_ptr<platform::native::ExtensionContext> extension;
  nlohmann::json tracker;  // null when there is none
  std::shared_ptr<platform::UniformSource> random;
  std::function<std::int64_t()> epochMillis;
};

State& state() {
  // Built on first use, so it does not depend on the initialisation order of statics in other
  // files.
  static State current;
  return current;
}

platform::UniformSource& randomSource() {
  auto& random = state().random;
  // Seeded at the first draw, and again at the first draw after useRandomSource was given null.
  if (!random) random = std::make_shared<platform::Xoshiro256Source>(platform::systemSeed());
  return *random;
}

std::int64_t epochMillisNow() {
  if (state().epochMillis) return state().epochMillis();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

nlohmann::json optionalText(const std::optional<std::string>& text) {
  // A missing text becomes JSON null rather than being left out, so the arguments after it keep
  // their positions.
  return text ? nlohmann::json(*text) : nlohmann::json();
}

// The type is tested first because get<bool>() throws on a null answer or another non-boolean one.
bool succeeded(const nlohmann::json& result) { return result.is_boolean() && result.get<bool>(); }

}  // namespace

void AnalyticsController::init(const std::optional<std::string>& analyticsCode, const std::string& gameName,
                               const std::string& version) {
  auto& current = state();
  // The old state goes first, so an init that fails cannot leave reports flowing to the previous
  // tracker.
  current.extension.reset();
  current.tracker = nullptr;
  supprted = false;
  // A missing extension or a missing code leaves the facade silent: no error for the game.
  try {
    auto extension = platform::native::ExtensionRegistry::createContext(EXTENSION_ID);
    // The order matters: a null extension must not be called. The test for a code also makes the
    // dereference of analyticsCode below valid.
    supprted = extension && succeeded(extension->call("isSupported")) && analyticsCode.has_value();
    if (!supprted) return;
    current.extension = std::move(extension);
    nlohmann::json tracker = current.extension->call("getTracker", {*analyticsCode});
    if (tracker.is_null()) {
      platform::log::debug(kComponent, "no tracker for the property id");
      return;
    }
    // Stored before the three sends, because sendToTracker reads the handle from the state and
    // would drop them while it is null.
    current.tracker = std::move(tracker);
    sendToTracker("setAppName", {gameName});
    sendToTracker("setAppVersion", {version});
    sendToTracker("sendScreenView", {"init"});
  } catch (const std::exception& failure) {
    platform::log::debug(kComponent, std::string("init failed: ") + failure.what());
  }
}

// supprted alone is not enough: it stays true when getTracker answers null or throws, and the null
// tracker then stops the reports.
bool AnalyticsController::canReport() { return supprted && state().extension && !state().tracker.is_null(); }

void AnalyticsController::sendToTracker(const std::string& function, std::vector<nlohmann::json> args) {
  auto& current = state();
  if (!current.extension || current.tracker.is_null()) return;
  // args is this method's own copy, so inserting does not touch the caller's list. An event goes
  // out as tracker, category, action, label, value.
  args.insert(args.begin(), current.tracker);
  // The bridge already turns a failing native side into a null answer and a log line.
  if (current.extension->call(function, args).is_null()) {
    platform::log::debug(kComponent, function + " was not sent");
  }
}

void AnalyticsController::screenTracker(const std::string& screen) {
  if (!canReport()) return;
  sendToTracker("sendScreenView", {screen});
}

void AnalyticsController::timingTracker(const std::string& type, std::uint32_t time,
                                        const std::optional<std::string>& name,
                                        const std::optional<std::string>& label) {
  if (!canReport()) return;
  sendToTracker("sendTiming", {type, time, optionalText(name), optionalText(label)});
}

void AnalyticsController::transactionTracker(const std::string& item_cod, const std::string& item,
                                             const std::string& category, double value, int qtd) {
  if (!canReport()) return;
  nlohmann::json product = {{"sku", item_cod},
                            {"name", item},
                            {"price", value},
                            {"quantity", qtd},
                            {"category", category}};
  // json::array keeps "products" a list even though it holds a single product. The category serves
  // twice, as the product's category and as the transaction's affiliation.
  nlohmann::json transaction = {{"id", nextTransactionId()},
                                {"affiliation", category},
                                {"revenue", value},
                                {"products", nlohmann::json::array({product})}};
  sendToTracker("sendTransaction", {transaction});
}

void AnalyticsController::eventTracker(const std::string& action, const std::string& category, int value,
                                       const std::optional<std::string>& label) {
  if (!canReport()) return;
  const nlohmann::json sentValue = value != 0 ? nlohmann::json(value) : nlohmann::json();
  // Category goes before action here, the reverse of this method's parameters. A value of 5 is
  // sent as 5, a value of 0 as null.
  sendToTracker("sendEvent", {category, action, optionalText(label), sentValue});
}

void AnalyticsController::bugTracker(const std::string& title, const std::string& description, bool critical) {
  // Tried even before init: an exception is worth reporting whenever a tracker exists.
  try {
    // The description is built inside the try too, so a failure there is logged like a failed
    // call.
    sendToTracker("sendException", {exceptionDescription(title, description), critical});
  } catch (const std::exception& failure) {
    platform::log::debug(kComponent, std::string("exception report failed: ") + failure.what());
  }
}

void AnalyticsController::useRandomSource(std::shared_ptr<platform::UniformSource> source) {
  state().random = std::move(source);
}

void AnalyticsController::useEpochMillis(std::function<std::int64_t()> now) { state().epochMillis = std::move(now); }

void AnalyticsController::dispose() {
  auto& current = state();
  // The context is disposed while the pointer still holds it. A second dispose finds null and
  // skips the call.
  if (current.extension) current.extension->dispose();
  current.extension.reset();
  current.tracker = nullptr;
  supprted = false;
}

std::string AnalyticsController::nextTransactionId() {
  // A draw of 0.4567 becomes 456. The range is tested on the double before the cast, since
  // converting an out-of-range double to int is undefined; NaN fails the test as well and gives 0.
  const double draw = std::floor(randomSource().next() * 1000);
  // A source outside [0, 1) must not turn the id's form into something else.
  const int suffix = draw >= 0 && draw <= 999 ? static_cast<int>(draw) : 0;
  // With the clock at 5000 and a suffix of 456 the id is "5000-456"; the suffix is not padded, so
  // 7 gives "5000-7".
  return std::to_string(epochMillisNow()) + "-" + std::to_string(suffix);
}

std::string AnalyticsController::exceptionDescription(const std::string& title, const std::string& description) {
  // "crash" with "no memory" gives "CRASH - no memory"; an empty description still leaves the
  // separator at the end.
  return platform::text::toUpper(title) + " - " + description;
}

}  // namespace mobile::analytics
