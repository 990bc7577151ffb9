/*
 * Keeps one current rate box per extension object, decides when its prompt is due and turns the
 * player's answer into stored facts and a notice. createRateBox must come first, and later calls
 * have to pass the id it returned. Launches and events are counted before the conditions are
 * tested, so the count that reaches a minimum can bring up the prompt itself. The alert's answer
 * waits in the box until poll sends it, as the alert's callback has no context to report to.
 */
#include "extensions/review/RateBoxExtension.h"

#include <stdexcept>
#include <vector>

#include "extensions/analytics/NativeArguments.h"
#include "extensions/review/RateBoxMemory.h"
#include "platform/core/Log.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/native/LinkPolicy.h"

namespace extensions {
namespace {

constexpr std::string_view kComponent = "RateBox";

// The values are the positions of the labels that prompt gives to the alert, so the two orders
// must change together.
enum Button { RATE_NOW = 0, NEVER_AGAIN = 1, ASK_LATER = 2 };

struct Texts {
  std::string title;
  std::string message;
  std::string rateNow;
  std::string decline;
  std::string neverAgain;
};

// A minimum of 0 launches or events is always met, since the counts read from memory are never
// negative.
struct Rules {
  long long minLaunches = 0;
  long long minEvents = 0;
  long long minDays = 0;
  long long coolDownDays = 0;
};

// Reads five arguments in a row; with `first` 1 these are 1 to 5. The decline text comes before
// the "never" text here, the reverse of their order on the alert.
Texts textsFrom(const std::vector<nlohmann::json>& args, std::size_t first) {
  return {textArgument(args, first), textArgument(args, first + 1), textArgument(args, first + 2),
          textArgument(args, first + 3), textArgument(args, first + 4)};
}

}  // namespace

// Shared with the alert's answer, which may come after the context is gone.
struct RateBoxExtension::Box : std::enable_shared_from_this<Box> {
  struct Answer {
    long long boxId;
    std::string code;
  };

  explicit Box(RateBoxDependencies deps) : dependencies(std::move(deps)), memory(dependencies.storage) {}

  RateBoxDependencies dependencies;
  RateBoxMemory memory;
  long long id = -1;  // none created yet
  long long nextId = 0;
  Texts texts;
  Rules rules;
  bool testMode = false;
  // True from showing an alert until its answer; a prompt asked for meanwhile is dropped.
  bool prompting = false;
  std::vector<Answer> answers;  // reported on the next poll

  double now() const { return dependencies.wallClock.now(); }

  double daysSince(double then) const { return (now() - then) / SECONDS_PER_DAY; }

  bool ratedThisVersion() const { return memory.ratedVersion() == dependencies.appVersion; }

  bool conditionsMet() const {
    if (memory.neverAsk() || ratedThisVersion()) return false;
    if (testMode) return true;
    if (memory.launchCount() < rules.minLaunches || memory.eventCount() < rules.minEvents) {
      return false;
    }
    // A missing install time does not hold the prompt back. Days are fractions and are not
    // rounded: with minDays 3, an install 2.5 days ago is still too recent.
    const auto installed = memory.installedAt();
    if (installed && daysSince(*installed) < static_cast<double>(rules.minDays)) return false;
    // Without an earlier prompt there is no cool-down to wait for.
    const auto lastPrompt = memory.lastPromptAt();
    return !lastPrompt || daysSince(*lastPrompt) >= static_cast<double>(rules.coolDownDays);
  }

  void promptWhenDue() {
    if (conditionsMet()) prompt(texts);
  }

  void prompt(const Texts& shown) {
    if (prompting) return;
    // Set before the alert is shown: if the alert answered from within show, setting it afterwards
    // would leave it true and block every later prompt.
    prompting = true;
    // The cool-down runs from the showing, so it holds even if the program ends before an answer.
    memory.rememberPrompt(now());
    platform::log::debug(kComponent, "showing the prompt");
    // The alert gets only a weak pointer, so it does not keep the box alive, and an answer that
    // comes after the box is gone does nothing.
    std::weak_ptr<Box> weak = shared_from_this();
    // Taken now because createRateBox may change `id` while the alert is open; the notice has to
    // name the box that was shown.
    const long long shownId = id;
    dependencies.alerts.show(shown.title, shown.message, {shown.rateNow, shown.neverAgain, shown.decline},
                             [weak, shownId](int button) {
                               if (auto alive = weak.lock()) alive->answer(shownId, button);
                             });
  }

  void answer(long long boxId, int button) {
    prompting = false;
    if (button == RATE_NOW) {
      // The rating is stored before the store page is tried and stays stored if the page does not
      // open.
      memory.rememberRating(dependencies.appVersion);
      openStorePage();
      answers.push_back({boxId, "rate"});
    } else if (button == NEVER_AGAIN) {
      memory.rememberNeverAsk();
      answers.push_back({boxId, "never"});
    } else {
      // Any other button value lands here and stores nothing; the prompt time is already recorded.
      answers.push_back({boxId, "later"});
    }
  }

  void openStorePage() const {
    const std::string& link = dependencies.storeLink;
    if (!platform::native::isOpenableLink(link)) {
      platform::log::warn(kComponent, "the store link is not one to open: " + link);
      return;
    }
    dependencies.links.open(link, [](bool ok) {
      if (!ok) platform::log::warn(kComponent, "the store page did not open");
    });
  }
};

RateBoxExtension::RateBoxExtension(RateBoxDependencies dependencies)
    : _box(std::make_shared<Box>(std::move(dependencies))) {}

RateBoxExtension::~RateBoxExtension() = default;

std::optional<nlohmann::json> RateBoxExtension::handle(const std::string& function,
                                                       const std::vector<nlohmann::json>& args,
                                                       platform::native::ExtensionContext&) {
  if (function == "isSupported") return nlohmann::json(true);
  if (function == "createRateBox") return createBox(args);
  return handleForBox(function, args);
}

nlohmann::json RateBoxExtension::createBox(const std::vector<nlohmann::json>& args) {
  textArgument(args, 0);  // the iOS store id: no store of its own here
  Texts texts = textsFrom(args, 1);
  // The arguments are 0 the store id, 1 to 5 the texts and 6 to 9 the rules. They are all read
  // before the box is touched, so an exception while reading leaves the current box as it was.
  const Rules rules{integerArgument(args, 6), integerArgument(args, 7), integerArgument(args, 8),
                    integerArgument(args, 9)};
  _box->texts = std::move(texts);
  _box->rules = rules;
  // Ids run 0, 1, 2 and so on. The new box takes the place of the last one, whose id requireBox
  // then rejects; test mode, an open prompt and the stored counts carry over.
  _box->id = _box->nextId++;
  _box->memory.rememberInstall(_box->now());
  return _box->id;
}

void RateBoxExtension::requireBox(const std::vector<nlohmann::json>& args) const {
  // The first test matters before any box exists: `id` is then -1, and a caller passing -1 would
  // otherwise match.
  if (_box->id < 0 || integerArgument(args, 0) != _box->id) {
    throw std::invalid_argument("no such rate box");
  }
}

std::optional<nlohmann::json> RateBoxExtension::handleForBox(const std::string& function,
                                                             const std::vector<nlohmann::json>& args) {
  Box& box = *_box;
  if (function == "isRatedThisVersion") {
    requireBox(args);
    return nlohmann::json(box.ratedThisVersion());
  }
  if (function == "areConditionsMet") {
    requireBox(args);
    return nlohmann::json(box.conditionsMet());
  }
  if (function == "onLaunch") {
    requireBox(args);
    box.memory.countLaunch();
    box.promptWhenDue();
    return nlohmann::json(true);
  }
  if (function == "incrementEvent") {
    requireBox(args);
    box.memory.countEvent();
    box.promptWhenDue();
    return nlohmann::json(true);
  }
  if (function == "showDialog") {
    requireBox(args);
    // Shows the call's own texts without asking conditionsMet. It still starts the cool-down, and
    // the call returns true even when an open prompt makes it do nothing.
    box.prompt(textsFrom(args, 1));
    return nlohmann::json(true);
  }
  if (function == "resetConditions") {
    requireBox(args);
    box.memory.resetCounters(box.now());
    return nlohmann::json(true);
  }
  if (function == "useTestMode") {
    requireBox(args);
    // Stays on for the life of this object, as no call clears it, and is not stored.
    box.testMode = true;
    return nlohmann::json(true);
  }
  return std::nullopt;
}

void RateBoxExtension::poll(platform::native::ExtensionContext& context) {
  std::vector<Box::Answer> answers;
  // The answers are taken out before any is sent, so one that arrives during a dispatch waits for
  // the next poll and does not disturb the loop.
  answers.swap(_box->answers);
  for (const auto& reply : answers) context.dispatchStatus(reply.code, std::to_string(reply.boxId));
}

void registerRateBoxExtension(RateBoxDependencies dependencies) {
  platform::native::ExtensionRegistry::add(
      RateBoxExtension::EXTENSION_ID,
      [dependencies](const std::string&) -> std::unique_ptr<platform::native::NativeExtension> {
        return std::make_unique<RateBoxExtension>(dependencies);
      });
}

}  // namespace extensions
