/*
 * Builds the game's banner, medium rectangle, match and in-game full-screen ads from one
 * configuration and decides when they may show. The service hands the configuration to
 * onConfiguration, which reads the attributes first and then creates the ads; before that the show
 * methods find no ad and return. With fat finger on, a timer owned here drives the in-game ad: its
 * expiry draws between showing at once and waiting for a game event, and a dismissal starts the
 * next interval. Going to the background saves the remaining time for the next run. Ad callbacks
 * check a token that expires with the controller.
 */
#include "mobile/ads/controller/SmartAdController.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>

#include "mobile/ads/ane/SmartAdEvent.h"
#include "mobile/ads/ane/SmartAds.h"
#include "mobile/ads/controller/SmartAdFactory.h"
#include "mobile/ads/events/SmartAdServiceEvent.h"
#include "mobile/crosspromotion/events/CrosspromotionEvent.h"
#include "mobile/util/BannerPresence.h"
#include "mobile/util/BannerUtils.h"
#include "mobile/util/Logger.h"
#include "platform/app/Application.h"
#include "platform/context/Context.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/io/PrivateStorage.h"
#include "platform/scene/Stage.h"

namespace mobile::ads::controller {
namespace {

// Messages sent through adLog and console share this tag but take different routes: adLog goes
// through the game's Logger, console straight to the platform log.
constexpr const char* kTag = "SmartAdController";
constexpr const char* kConsoleAds = "SMARTAD";
constexpr const char* kUnitIndent = "          ";

using ane::SmartAdEvent;
using service::FullbannerType;
using service::SmartAdModel;
using Match = SmartAdModel::Match;

void adLog(const std::string& message) { util::Logger::d(kTag, message); }
void console(const std::string& message) { platform::log::info(kTag, message); }
void consoleAds(const std::string& message) { platform::log::info(kConsoleAds, message); }

std::string boolText(bool value) { return value ? "true" : "false"; }

std::string sizeText(const std::optional<std::string>& size) { return size ? *size : "null"; }

// Numbers as the log has always shown them: whole values without a fraction, others in their
// shortest exact form.
std::string numberText(double value) {
  // to_chars writes no terminating zero, so the string's end is taken from result.ptr. 64
  // characters are more than the shortest form of a double can need, which is why the error code
  // is not looked at.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Two units "a" and "b" give "a,b"; an empty list gives an empty text.
std::string joined(const std::vector<std::string>& units) {
  std::string text;
  for (const auto& unit : units) {
    if (!text.empty()) text += ",";
    text += unit;
  }
  return text;
}

void logUnits(const std::vector<std::string>& units) {
  for (const auto& unit : units) adLog(kUnitIndent + unit);
}

// The attribute's value read as an integer from its leading digits; 0 when it has none.
std::int32_t leadingInteger(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  bool negative = false;
  // One sign at most is consumed, and only directly before the digits: "-5" gives -5, while "- 5"
  // and "--5" give 0 because no digit follows the first sign.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  bool digits = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    digits = true;
    value = value * 10 + (text[i] - '0');
    // Capping after each digit keeps the 64-bit value from overflowing however long the text is.
    // "99999999999" ends as 2147483647, and with a minus sign as -2147483647. Reading stops at the
    // first other character, so "12abc" gives 12.
    if (value > std::numeric_limits<std::int32_t>::max()) value = std::numeric_limits<std::int32_t>::max();
  }
  if (!digits) return 0;
  return static_cast<std::int32_t>(negative ? -value : value);
}

// Seconds of the configuration as the native side's milliseconds, kept within its integers.
std::int32_t millisecondsOf(std::int32_t seconds) {
  // The product is formed in 64 bits, since 32 would overflow from 2147484 seconds on. 2147483
  // seconds still pass as 2147483000; 2147484 would be 2147484000 and are held at 2147483647.
  const std::int64_t ms = static_cast<std::int64_t>(seconds) * 1000;
  if (ms > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (ms < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(ms);
}

// "(event type: …, error code: …, adIdentifier: …" (the line has always ended without the
// closing parenthesis).
std::string eventDetails(const SmartAdEvent& event) {
  return "(event type: " + event.type() + ", error code: " + (event.errorCode ? *event.errorCode : "null") +
         ", adIdentifier: " + std::to_string(event.adIdentifier);
}

// Null for an event of another class, so callers test the result before they read its fields. The
// pointer refers to the event being dispatched and must not be kept after the listener returns.
const SmartAdEvent* asAdEvent(platform::scene::Event& event) { return dynamic_cast<const SmartAdEvent*>(&event); }

// The four log lines of a full-screen ad: "onPresentScreen: " + `name`, and so on.
void logFullscreenEvents(ane::IFullscreenAd& ad, const std::string& name, const std::weak_ptr<bool>& alive) {
  const std::pair<const char*, const char*> lines[] = {{SmartAdEvent::PRESENT_SCREEN, "onPresentScreen: "},
                                                       {SmartAdEvent::NO_FILL, "onNoFill: "},
                                                       {SmartAdEvent::FAILED_TO_RECEIVE_AD, "onFailedToReceiveAd: "},
                                                       {SmartAdEvent::RECEIVED_AD, "onReceivedAd: "}};
  for (const auto& [type, text] : lines) {
    // The text is put together now and stored in the listener, so neither `name` nor the local
    // table has to outlive this call. The token is checked when the event comes, because the ad
    // may still be held elsewhere after the controller is gone.
    ad.addEventListener(type, [alive, line = text + name](platform::scene::Event&) {
      if (!alive.expired()) adLog(line);
    });
  }
}

}  // namespace

// The order of the body matters: the service gets its listener, the save file is read and the
// stage is followed before the request starts, because the configuration can arrive inside that
// last call.
SmartAdController::SmartAdController(ServiceAccess access, std::string applicationName,
                                     std::optional<service::SmartAdModel> fallbackModel, std::string bannerSize,
                                     std::string bannerPosition, std::string mediumRectPosition)
    : _storage(access.storage),
      _application(access.application),
      _random(access.random),
      _applicationName(std::move(applicationName)),
      _fallbackModel(std::move(fallbackModel)),
      _bannerSize(std::move(bannerSize)),
      _bannerPosition(std::move(bannerPosition)),
      _mediumRectPosition(std::move(mediumRectPosition)) {
  // Asked once and kept. Where ads are not supported no service is created, so no configuration is
  // requested, and the methods that act on ads return early on this flag.
  _supported = ane::SmartAds::getInstance().isSupported();
  util::Logger::df(kTag, std::string("build: ") + VERSION);
  util::Logger::df(kTag, "app version: " + access.appVersion);
  adLog("init");
  console("isSupported: " + boolText(_supported));
  if (_supported) {
    console("creating service");
    _service = std::make_unique<service::SmartAdService>(_applicationName, access.appVersion, access.http,
                                                         access.storage, std::move(access.server),
                                                         std::move(access.preferredLanguages), access.options);
    // The cast relies on TAG_RECEIVED being dispatched with a SmartAdServiceEvent. No token is
    // needed in this listener as in those of the ads: the service belongs to the controller.
    _service->addEventListener(events::SmartAdServiceEvent::TAG_RECEIVED, [this](platform::scene::Event& event) {
      onConfiguration(static_cast<events::SmartAdServiceEvent&>(event).smartAdModel);
    });
  }
  // Read before the request starts: without a server the configuration arrives within
  // initialize(), and the schedule it creates needs the record.
  readRecord();
  // Before init() the application has no stage to follow.
  if (const auto& stage = _application.stagePtr()) {
    // Held weakly, so the controller does not keep the stage alive; the destructor removes the
    // listener only if the stage still exists.
    _resizeStage = stage;
    _resizeListener =
        stage->addEventListener(platform::scene::events::RESIZE, [this](platform::scene::Event&) { onStageResized(); });
  }
  // Last on purpose: everything that onConfiguration touches is in place by now.
  if (_service) _service->initialize();
}

SmartAdController::~SmartAdController() {
  // First of all, so that a callback arriving during the rest of the teardown, or later from an ad
  // that outlives the controller, finds its token expired and does not touch members.
  _alive.reset();
  if (auto stage = _resizeStage.lock()) stage->removeEventListener(platform::scene::events::RESIZE, _resizeListener);
  stopTimer();
  // The application outlives this object's interest in it, and its two listeners exist only if a
  // fat finger schedule was ever started.
  if (_listeningToApplication) {
    _application.removeEventListener(platform::app::DEACTIVATE, _deactivateListener);
    _application.removeEventListener(platform::app::ACTIVATE, _activateListener);
  }
}

void SmartAdController::wire(platform::context::Wiring& wiring) {
  using crosspromotion::events::CrosspromotionEvent;
  // The banner and the full-screen ad give way together while the cross promotion is up, and
  // CLOSED undoes both steps. Each of the calls does nothing when its ad does not exist.
  wiring.on<CrosspromotionEvent>(CrosspromotionEvent::SHOWED, [this] {
    setVisibility(false);
    pause();
  });
  wiring.on<CrosspromotionEvent>(CrosspromotionEvent::CLOSED, [this] {
    setVisibility(true);
    resume();
  });
}

// --- Taking the configuration into force -------------------------------------------------

void SmartAdController::onConfiguration(std::optional<service::SmartAdModel> received) {
  // Taken into force once: the service delivers one configuration per run.
  if (_initialized) return;
  // An empty `received` means that the service has no configuration to offer; the fallback given
  // to the constructor is then copied in its place.
  if (received) {
    _model = std::move(received);
  } else if (_fallbackModel) {
    _model = _fallbackModel;
  } else {
    util::Logger::df(kTag, "DEFAULT CONFIGURATION NOT FOUND!");
    // _initialized stays false here: no ads are created, COMPLETE is not dispatched, and a
    // configuration delivered later would still be accepted.
    return;
  }
  if (_model->intranetEnvironmentIsQA()) {
    ane::SmartAds::getInstance().setLogEnabled(true);
    adLog("Environment is QA");
  } else {
    adLog("Environment is PRODUCTION");
  }
  // From here on _model is set, which setFullbannerEnabled relies on when it reads the model
  // without a test of its own.
  _initialized = true;
  // Must come before configureFullbanner: initFullbanner picks the kind of ad by _fatFinger, and
  // its log line shows the probability.
  readAttributes();
  configureBanner();
  configureFullbanner();
  configureMatchAds();
  configureMediumRect();
  // Sent after all the ads have been set up, so a listener can call the show methods straight
  // away.
  dispatchEventWith(platform::scene::events::COMPLETE);
}

void SmartAdController::readAttributes() {
  const auto& attributes = _model->parameters().bannerAttributeConfig;
  if (!attributes) return;
  adLog("Parameters found in configuration");
  for (const auto& attribute : *attributes) {
    adLog("Attribute: " + attribute.attribute + ", value: " + attribute.value);
    if (attribute.attribute == FAT_FINGER_ATTRIBUTE) {
      // Only a leading 1 switches it on: "1" and " 1" do, while "true" reads as 0 and "10" as 10,
      // and both leave it off. If the attribute occurs twice, the last one counts.
      _fatFinger = leadingInteger(attribute.value) == 1;
    } else if (attribute.attribute == FAT_FINGER_PROBABILITY_ATTRIBUTE) {
      _fatFingerProbability = leadingInteger(attribute.value);
    }
  }
}

void SmartAdController::configureBanner() {
  const auto& tags = _model->bannerTagsInGameSP();
  // An active flag without tags creates nothing, and neither do tags without the flag. The other
  // ad kinds follow the same rule, and the disabled line logs both values to show which one was
  // lacking.
  if (!tags.empty() && _model->bannerActiveInGameSP()) {
    adLog("BANNER INGAME SP - refresh time: " + std::to_string(_model->bannerTimeInGameSP()));
    logUnits(tags);
    createBanner(tags, millisecondsOf(_model->bannerTimeInGameSP()));
  } else {
    adLog("BANNER INGAME SP - disabled (active: " + boolText(_model->bannerActiveInGameSP()) +
          ", total tags: " + std::to_string(tags.size()) + ")");
  }
}

void SmartAdController::configureFullbanner() {
  const auto& tags = _model->fullBannerTags();
  if (tags.empty() || !_model->fullBannerActive()) {
    adLog("FULL INGAME SP - disabled (active: " + boolText(_model->fullBannerActive()) +
          ", total tags: " + std::to_string(tags.size()) + ")");
    return;
  }
  const std::string& type = _model->fullBannerType();
  const std::string head = "FULL INGAME SP - type: " + type + ", size: " + sizeText(_model->fullBannerSize());
  if (type == FullbannerType::TIME_IN_SECONDS) {
    adLog(head + ", exhibition interval: " + std::to_string(_model->fullBannerValue()) + ", fat finger: " +
          boolText(_fatFinger) + ", fat finger probability: " + std::to_string(_fatFingerProbability));
  } else {
    adLog(head + ", event count: " + std::to_string(_model->fullBannerValue()));
  }
  logUnits(tags);
  // The game may have called setFullbannerEnabled(false) before the configuration came. The ad is
  // then left out, and a later call with true creates it from the stored model.
  if (_fullbannerEnabled) {
    initFullbanner();
  } else {
    adLog("FULL INGAME SP - not created - disabled by game code");
  }
}

void SmartAdController::configureMatchAds() {
  struct Group {
    Match which;
    const char* label;
    const char* identifier;
    // Points at the member that is to hold the ad, so one loop can fill all four slots.
    std::shared_ptr<ane::IFullscreenAd>* ad;
  };
  const Group groups[] = {{Match::StartSP, "MATCH START SP", FULL_MATCHSTART_SP, &_matchStartSP},
                          {Match::EndSP, "MATCH END SP", FULL_MATCHEND_SP, &_matchEndSP},
                          {Match::StartMP, "MATCH START MP", FULL_MATCHSTART_MP, &_matchStartMP},
                          {Match::EndMP, "MATCH END MP", FULL_MATCHEND_MP, &_matchEndMP}};
  for (const Group& group : groups) {
    const auto& match = _model->matchInterstitial(group.which);
    if (!match.tags.empty() && match.active) {
      // An ad already in its slot is kept. The new one may be null when ads are unsupported or the
      // factory gives none; showMatchAd accepts that. The probability plays no part here: it is
      // drawn at each show.
      if (!*group.ad) *group.ad = createMatchAd(group.which, group.identifier);
      adLog(std::string(group.label) + " - probability" + std::to_string(match.probability) +
            ", size: " + sizeText(match.size));
      logUnits(match.tags);
    } else {
      adLog(std::string(group.label) + " - disabled (active: " + boolText(match.active) +
            ", total tags: " + std::to_string(match.tags.size()) + ")");
    }
  }
}

void SmartAdController::configureMediumRect() {
  const auto& tags = _model->mediumRectTags();
  if (!tags.empty() && _model->mediumRectActive()) {
    createMediumRect(tags);
    adLog("MEDIUM RECT - probability: " + std::to_string(_model->mediumRectProbability()));
    logUnits(tags);
  } else {
    adLog("MEDIUM RECT - disabled (active: " + boolText(_model->mediumRectActive()) +
          ", total tags: " + std::to_string(tags.size()) + ")");
  }
}

// --- Banner --------------------------------------------------------------------------------

void SmartAdController::createBanner(const std::vector<std::string>& adUnits, std::int32_t refreshIntervalMs) {
  // One banner at a time: to replace it, onStageResized has to reset _banner before it calls this.
  if (!_supported || _banner) return;
  consoleAds("Criando novo Banner:");
  consoleAds(std::string(kUnitIndent) + "Tempo : " + std::to_string(refreshIntervalMs));
  consoleAds(std::string(kUnitIndent) + "Tags :  " + joined(adUnits));
  // Kept so that a resize can make the same banner again. In that case adUnits is _bannerUnits
  // itself, and the self-assignment leaves the list unchanged.
  _bannerUnits = adUnits;
  _bannerRefreshMs = refreshIntervalMs;
  try {
    auto banner = ane::SmartAds::getInstance().createBanner(adUnits, _bannerSize, refreshIntervalMs);
    if (!banner) return;
    // An empty anchor is no place: the offsets alone are applied when the ad arrives.
    if (!_bannerPosition.empty()) banner->setPosition(_bannerPosition);
    const auto alive = token();
    banner->addEventListener(SmartAdEvent::RECEIVED_AD, [this, alive](platform::scene::Event& e) {
      if (alive.expired()) return;
      const auto* event = asAdEvent(e);
      if (!event) return;
      adLog("Ad received - BANNER INGAME SP " + eventDetails(*event));
      // Remembered so that setVisibility(true) reports a banner on screen only once there is an ad
      // in it.
      _bannerReceived = true;
      // A banner that arrives after a screen has moved it lands at the asked-for place.
      applyBannerPosition();
      // An ad can arrive while the banner is switched off, for instance during a cross promotion;
      // presence is then not reported until setVisibility(true).
      if (_banner && _banner->enabled()) util::BannerPresence::setOnScreen(true);
    });
    banner->addEventListener(SmartAdEvent::FAILED_TO_RECEIVE_AD, [alive](platform::scene::Event& e) {
      if (alive.expired()) return;
      if (const auto* event = asAdEvent(e)) adLog("Failed to receive ad - BANNER INGAME SP = " + eventDetails(*event));
    });
    banner->addEventListener(SmartAdEvent::LEAVE_APPLICATION, [alive](platform::scene::Event& e) {
      if (alive.expired()) return;
      const auto* event = asAdEvent(e);
      if (!event) return;
      adLog("BANNER INGAME SP - Leaving application - banner touched " + eventDetails(*event));
      consoleAds("#" + event->type() + " - " + (event->errorCode ? *event->errorCode : "null") +
                 " adIdentifier: " + std::to_string(event->adIdentifier));
    });
    banner->addEventListener(SmartAdEvent::NO_FILL, [alive](platform::scene::Event& e) {
      if (alive.expired()) return;
      if (const auto* event = asAdEvent(e)) adLog("NO FILL - BANNER INGAME SP " + eventDetails(*event));
    });
    // Stored only after every listener is attached. If a step before this throws, _banner stays
    // empty and the game goes on without a banner.
    _banner = std::move(banner);
  } catch (const std::exception& e) {
    adLog(std::string("Error: ") + e.what() + "\n");
    _banner.reset();
  }
}

void SmartAdController::onStageResized() {
  if (!_supported || !_banner) return;
  const std::string size = util::BannerUtils::resolveBannerSize();
  // Only the size decides whether a new banner is needed. A resize that resolves to the same size
  // merely applies the anchor and offsets again.
  if (size == _bannerSize) {
    // Anchored where it was: the native side measures the anchor against the new stage.
    applyBannerPosition();
    return;
  }
  // A banner keeps the size it was made with: the new size takes a new banner, in the same
  // place and with the same visibility.
  adLog("BANNER INGAME SP - size " + _bannerSize + " becomes " + size + " for the new stage width");
  // Read before the banner is destroyed, because the new one has to take over this state.
  const bool enabled = _banner->enabled();
  try {
    _banner->destroy();
  } catch (const std::exception& e) {
    adLog(std::string("Error: ") + e.what() + "\n");
  }
  // Reset even if destroy threw, since createBanner does nothing while _banner is set.
  _banner.reset();
  // The new banner has no ad yet. Clearing both the flag and the presence keeps the game from
  // reserving room for it until its own RECEIVED_AD arrives.
  _bannerReceived = false;
  util::BannerPresence::setOnScreen(false);
  _bannerSize = size;
  createBanner(_bannerUnits, _bannerRefreshMs);
  if (!_banner) return;
  applyBannerPosition();
  // Done last, on the new banner, so one that was hidden before the resize does not appear because
  // of it.
  if (!enabled) _banner->setEnabled(false);
}

void SmartAdController::applyBannerPosition() {
  if (!_banner) return;
  // With an empty anchor the banner keeps the anchor it has and only the offsets change.
  if (!_bannerPosition.empty()) _banner->setPosition(_bannerPosition);
  _banner->setOffset(_bannerHorizontalOffset, _bannerVerticalOffset);
}

void SmartAdController::setVisibility(bool visible) {
  if (!_supported || !_banner) return;
  _banner->setEnabled(visible);
  // Hiding clears the presence at once, but showing sets it only if an ad has been received;
  // otherwise the RECEIVED_AD listener sets it later.
  if (!visible) {
    util::BannerPresence::setOnScreen(false);
  } else if (_bannerReceived) {
    util::BannerPresence::setOnScreen(true);
  }
}

void SmartAdController::setPosition(std::int32_t horizontalOffset, std::int32_t verticalOffset,
                                    const std::string& bannerPosition) {
  if (!_supported) return;
  // Stored even when there is no banner yet: createBanner uses the anchor, and the first received
  // ad applies the anchor together with the offsets.
  _bannerHorizontalOffset = horizontalOffset;
  _bannerVerticalOffset = verticalOffset;
  _bannerPosition = bannerPosition;
  applyBannerPosition();
}

// --- Medium rectangle ------------------------------------------------------------------------

void SmartAdController::createMediumRect(const std::vector<std::string>& adUnits) {
  if (!_supported || _mediumRect) return;
  consoleAds("Criando novo Medium Rect:");
  consoleAds(std::string(kUnitIndent) + "Tags :  " + joined(adUnits));
  try {
    auto rect = ane::SmartAds::getInstance().createMediumRect(adUnits);
    if (!rect) return;
    if (!_mediumRectPosition.empty()) rect->setPosition(_mediumRectPosition);
    const auto alive = token();
    rect->addEventListener(SmartAdEvent::RECEIVED_AD, [this, alive](platform::scene::Event& e) {
      if (alive.expired()) return;
      const auto* event = asAdEvent(e);
      if (!event) return;
      adLog("Ad received - MEDIUM RECT " + eventDetails(*event));
      // showMediumRect refuses until this is set. Nothing here clears it again, so it says that an
      // ad has arrived at least once, not that the latest refresh succeeded.
      _mediumRectAvailable = true;
    });
    rect->addEventListener(SmartAdEvent::FAILED_TO_RECEIVE_AD, [alive](platform::scene::Event& e) {
      if (alive.expired()) return;
      if (const auto* event = asAdEvent(e)) adLog("Failed to receive ad - MEDIUM RECT - " + eventDetails(*event));
    });
    rect->addEventListener(SmartAdEvent::LEAVE_APPLICATION, [alive](platform::scene::Event& e) {
      if (alive.expired()) return;
      if (const auto* event = asAdEvent(e)) {
        adLog("MEDIUM RECT - Leaving application - banner touched " + eventDetails(*event));
      }
    });
    rect->addEventListener(SmartAdEvent::NO_FILL, [alive](platform::scene::Event& e) {
      if (alive.expired()) return;
      if (const auto* event = asAdEvent(e)) adLog("NO FILL - MEDIUM RECT " + eventDetails(*event));
    });
    // As with the banner, the member is filled only when the setup is complete, so a failure
    // leaves no half-prepared rectangle behind.
    _mediumRect = std::move(rect);
  } catch (const std::exception& e) {
    adLog(std::string("Error: ") + e.what() + "\n");
    _mediumRect.reset();
  }
}

void SmartAdController::setMediumRectPosition(std::int32_t horizontalOffset, std::int32_t verticalOffset,
                                              const std::string& bannerPosition) {
  if (!_supported) return;
  _mediumRectHorizontalOffset = horizontalOffset;
  _mediumRectVerticalOffset = verticalOffset;
  _mediumRectPosition = bannerPosition;
  // The values above are kept even without a rectangle; createMediumRect picks up the anchor from
  // them.
  if (!_mediumRect) return;
  if (!_mediumRectPosition.empty()) _mediumRect->setPosition(_mediumRectPosition);
  _mediumRect->setOffset(_mediumRectHorizontalOffset, _mediumRectVerticalOffset);
}

bool SmartAdController::showMediumRect(bool forceExhibition) {
  if (!_supported || !_mediumRect) return false;
  if (!_mediumRectAvailable) {
    adLog("showMediumRect - ad not loaded, will not show");
    // A request made too early is not lost altogether: it asks for an ad, so that a later call may
    // find one.
    _mediumRect->refresh();
    return false;
  }
  const double r = _random.next();
  // Without a model the probability counts as 0, which leaves the outcome to forceExhibition
  // unless the draw is exactly 0.
  const std::int32_t probability = _model ? _model->mediumRectProbability() : 0;
  adLog("showMediumRect - probability: " + std::to_string(probability) +
        ", result: " + std::to_string(static_cast<int>(r * 100)) + ", force exhibition: " + boolText(forceExhibition));
  // With a probability of 40, a draw of 0.37 shows the rectangle and one of 0.62 does not, unless
  // forced. The result tells the caller whether it was switched on.
  if (r <= probability / 100.0 || forceExhibition) {
    _mediumRect->setEnabled(true);
    return true;
  }
  return false;
}

void SmartAdController::hideMediumRect() {
  if (!_supported || !_mediumRect) return;
  _mediumRect->setEnabled(false);
  // Asks for the next ad while the rectangle is hidden, so the change is not made in view of the
  // player.
  _mediumRect->refresh();
}

// --- Match ads -------------------------------------------------------------------------------

std::shared_ptr<ane::IFullscreenAd> SmartAdController::createMatchAd(Match which, const char* identifier) {
  if (!_supported) return nullptr;
  const auto& match = _model->matchInterstitial(which);
  // Match ads are of the event kind with a fixed event count, but they are shown through show()
  // and no events are registered on them here.
  auto ad = SmartAdFactory::createEventFullBanner(match.tags, MATCH_EVENT_COUNT, match.size, identifier);
  if (ad) logFullscreenEvents(*ad, identifier, token());
  return ad;
}

void SmartAdController::showMatchAd(const std::shared_ptr<ane::IFullscreenAd>& ad, Match which,
                                    const char* entryPoint) {
  if (!_supported || !ad || !_model) return;
  const double r = _random.next();
  const std::int32_t probability = _model->matchInterstitial(which).probability;
  adLog(std::string(entryPoint) + " - probability: " + std::to_string(probability) +
        ", result: " + std::to_string(static_cast<int>(r * 100)));
  // The draw is made anew at each call and a miss has no later effect. With a probability of 25, a
  // draw of 0.25 still shows the ad, while 0.26 does not. The log truncates, so 0.259 is reported
  // as 25 although it misses.
  if (r <= probability / 100.0) ad->show();
}

void SmartAdController::showStartMatchFullbannerSP() {
  showMatchAd(_matchStartSP, Match::StartSP, "showStartMatchFullbannerSP");
}
void SmartAdController::showEndMatchFullbannerSP() {
  showMatchAd(_matchEndSP, Match::EndSP, "showEndMatchFullbannerSP");
}
void SmartAdController::showStartMatchFullbannerMP() {
  showMatchAd(_matchStartMP, Match::StartMP, "showStartMatchFullbannerMP");
}
void SmartAdController::showEndMatchFullbannerMP() {
  showMatchAd(_matchEndMP, Match::EndMP, "showEndMatchFullbannerMP");
}

// --- In-game full-screen ad ------------------------------------------------------------------

double SmartAdController::intervalMs() const { return _model ? _model->fullBannerValue() * 1000.0 : 0; }

// Wall clock seconds turned into milliseconds, the unit of _lastScheduling, the timer delay and
// the saved record.
double SmartAdController::nowMs() const { return _application.wallClock().now() * 1000.0; }

// Creates one of three ads: an event ad with the configured count, a timed ad that gets the
// interval itself, or, with fat finger on, an event ad whose schedule is run by this controller.
// Only the third goes on to the timer and the save file.
void SmartAdController::initFullbanner() {
  if (!_supported || _fullbanner || !_model) return;
  const auto& tags = _model->fullBannerTags();
  const auto& size = _model->fullBannerSize();
  // Copied, because the text is also needed below for the log lines of the ad.
  const std::string type = _model->fullBannerType();
  const bool timed = type == FullbannerType::TIME_IN_SECONDS;
  std::shared_ptr<ane::IFullscreenAd> ad;
  if (!timed) {
    ad = SmartAdFactory::createEventFullBanner(tags, _model->fullBannerValue(), size, FULL_INGAME_SP);
  } else if (!_fatFinger) {
    ad = SmartAdFactory::createTimeFullBanner(tags, millisecondsOf(_model->fullBannerValue()), size, FULL_INGAME_SP);
  } else {
    ad = SmartAdFactory::createEventFullBanner(tags, FAT_FINGER_EVENT_COUNT, size, FULL_INGAME_SP);
  }
  if (!ad) return;
  _fullbanner = ad;
  const auto alive = token();
  // A plain pointer used only for comparison. Capturing the shared pointer in the ad's own
  // listener would make the ad keep itself alive, and the comparison tells this ad from one
  // created after a switch off and on.
  const ane::IFullscreenAd* self = ad.get();
  logFullscreenEvents(*ad, std::string(FULL_INGAME_SP) + " (type: " + type + ")", alive);
  if (!timed || !_fatFinger) return;

  // Events of an ad switched off since are not this schedule's.
  ad->addEventListener(SmartAdEvent::PRESENT_SCREEN, [this, alive, self](platform::scene::Event&) {
    if (!alive.expired() && _fullbanner.get() == self) _showing = true;
  });
  ad->addEventListener(SmartAdEvent::DISMISS_SCREEN, [this, alive, self](platform::scene::Event&) {
    if (!alive.expired() && _fullbanner.get() == self) onFullbannerDismissed();
  });
  const double interval = intervalMs();
  double delay = interval;
  console("READING: " + (_record.fsRemaining ? numberText(*_record.fsRemaining) : std::string("undefined")));
  if (_record.fsRemaining) {
    delay = *_record.fsRemaining;
    // Zero or less stands for an interval that was already used up, or for a fresh save file; both
    // start from the full length.
    if (delay <= 0) delay = interval;
  }
  // The part of the interval spent in an earlier run counts as spent.
  _lastScheduling = nowMs() - (interval - delay);
  adLog("Fullscreen banner - fat finger enabled - remaining time for next exhibition: " + numberText(delay));
  // Tells the background and foreground handlers that a schedule exists. It stays true after the
  // timer has fired, unlike _timer, which only says whether one is pending.
  _timerExists = true;
  _timerDelayMs = delay;
  startTimer();
  listenToApplication();
}

void SmartAdController::listenToApplication() {
  // The listeners are added once and stay when the ad is switched off; _timerExists makes them
  // idle then. Adding them again with each new ad would run the handlers twice.
  if (_listeningToApplication) return;
  _listeningToApplication = true;
  const auto alive = token();
  _deactivateListener = _application.addEventListener(platform::app::DEACTIVATE, [this, alive](auto&) {
    if (!alive.expired()) onDeactivate();
  });
  _activateListener = _application.addEventListener(platform::app::ACTIVATE, [this, alive](auto&) {
    if (!alive.expired()) onActivate();
  });
}

void SmartAdController::startTimer() {
  // Clears a pending timeout first, so at most one is running whatever led here.
  stopTimer();
  const auto alive = token();
  // setTimeout takes seconds, so a delay of 120000 ms becomes 120. A negative delay is raised to
  // 0.
  _timer = _application.timers().setTimeout(std::max(0.0, _timerDelayMs) / 1000.0, [this, alive] {
    if (alive.expired()) return;
    // The timeout has fired, so its handle is dropped first; otherwise stopTimer in onTimer would
    // clear a handle that is already spent.
    _timer = 0;
    onTimer();
  });
}

void SmartAdController::stopTimer() {
  if (_timer == 0) return;
  _application.timers().clear(_timer);
  _timer = 0;
}

// Does not start the timer again: the next interval begins when the ad is dismissed, or when the
// application returns to the foreground.
void SmartAdController::onTimer() {
  stopTimer();
  if (!_fullbanner) return;
  const double value = _random.next() * 100;
  adLog("Fullscreen exhibition interval reached - probability: " + std::to_string(_fatFingerProbability) +
        ", value: " + numberText(value));
  // The probability is that of waiting, not of showing. With 30, a value of 12.5 leaves the ad to
  // the next registered event, while 74 shows it now.
  if (value <= _fatFingerProbability) {
    adLog("Fullscreen will show on next event");
    _intervalComplete = true;
  } else {
    adLog("Fullscreen will show immediately");
    _fullbanner->show();
  }
}

void SmartAdController::onFullbannerDismissed() {
  _showing = false;
  // Cleared on dismissal rather than when show() is called, so an attempt that puts nothing on
  // screen leaves the next event free to try again.
  _intervalComplete = false;
  if (_fatFinger && _timerExists && _model && _model->fullBannerType() == FullbannerType::TIME_IN_SECONDS) {
    // A whole interval counts from the dismissal, so the time the ad was on screen is not part of
    // it.
    _timerDelayMs = intervalMs();
    _lastScheduling = nowMs();
    startTimer();
  }
}

void SmartAdController::onDeactivate() {
  if (!_timerExists) return;
  // No interval runs out in the background; the remainder below is what onActivate carries on
  // with.
  stopTimer();
  // With an interval of 300000 ms and 100000 gone since _lastScheduling, 200000 are left. If the
  // timer fired 10000 ms ago and no ad has been dismissed since, the result is -10000, which later
  // counts as a whole interval. An ad on screen gives 0 for the same effect.
  _remainingForExhibition = _showing ? 0 : intervalMs() - (nowMs() - _lastScheduling);
  adLog("onLostContext - Fullscreen remaining time: " + numberText(_remainingForExhibition) + " (with fat finger)");
  _record.fsRemaining = _remainingForExhibition;
  // Written now because the application may be ended in the background without another chance to
  // save.
  writeRecord();
}

void SmartAdController::onActivate() {
  // While the ad is on screen the schedule is left alone: its dismissal starts the next interval.
  if (!_timerExists || _showing) return;
  const double interval = intervalMs();
  if (_remainingForExhibition > 0) {
    // Moves the start back by the part already spent, so time in the background does not count.
    // With 200000 of 300000 ms left, the start is set 100000 ms before now, and the next
    // deactivation computes its remainder from there.
    _lastScheduling = nowMs() - (interval - _remainingForExhibition);
    _timerDelayMs = _remainingForExhibition;
  } else {
    _lastScheduling = nowMs();
    _timerDelayMs = interval;
  }
  startTimer();
  adLog("Fullscreen - Next exhibition: " + numberText(_remainingForExhibition) + " (with fat finger)");
}

void SmartAdController::registerEventAndTryToShow() {
  if (!_supported || !_fullbanner) return;
  // After a draw for waiting, the next game event shows the ad directly. In all other cases the ad
  // counts the event and decides by its own count.
  if (_fatFinger && _intervalComplete) {
    _fullbanner->show();
  } else {
    _fullbanner->registerEventAndTryToShow();
  }
}

void SmartAdController::showFullbanner() {
  if (!_supported || !_fullbanner) return;
  _fullbanner->show();
}

void SmartAdController::setFullbannerEnabled(bool enabled) {
  _fullbannerEnabled = enabled;
  // Without a configuration the value decides when it arrives.
  if (!_initialized || !_supported) return;
  if (!enabled && _fullbanner) {
    // The schedule's state is cleared before the ad is destroyed, so a dismissal during destroy
    // finds _timerExists false and starts no timer.
    stopTimer();
    _timerExists = false;
    _intervalComplete = false;
    _showing = false;
    _fullbanner->destroy();
    _fullbanner.reset();
    adLog("Full banner disabled");
  } else if (enabled && !_fullbanner && _model->fullBannerActive() && !_model->fullBannerTags().empty()) {
    // Starts from _record again, so a fat finger schedule takes up the remainder that was last
    // saved or read, not the time since the switch off.
    initFullbanner();
    adLog("Full banner enabled");
  }
}

void SmartAdController::pause() {
  if (!_supported || !_fullbanner) return;
  // Reaches only the ad itself; the fat finger timer keeps running.
  _fullbanner->pause();
}

void SmartAdController::resume() {
  if (!_supported || !_fullbanner) return;
  _fullbanner->resume();
}

platform::Rect SmartAdController::getBannerSize() const { return util::BannerUtils::getCurrentBannerSize(); }

// --- The save file ---------------------------------------------------------------------------

void SmartAdController::readRecord() {
  std::optional<FatFingerRecord> record;
  platform::io::ReadFailure failure;
  const auto bytes = _storage.readBytes(FatFingerRecord::FILE_NAME, FatFingerRecord::MAX_FILE_BYTES, failure);
  // An empty file falls through to the creation below without being logged as unreadable.
  if (bytes && !bytes->empty()) {
    std::string error;
    record = FatFingerRecord::decode(*bytes, error);
    // A damaged file is not fatal: the reason is logged and a new record replaces it below.
    if (!record) adLog(std::string(FatFingerRecord::FILE_NAME) + " is unreadable (" + error + "), treated as absent");
  } else if (!bytes && failure.kind != platform::io::ReadFailure::Kind::Missing) {
    adLog(std::string(FatFingerRecord::FILE_NAME) + " is unreadable (" + failure.message + "), treated as absent");
  }
  if (record) {
    _record = *record;
    return;
  }
  adLog("No previous fat finger save file, creating");
  // The 0 makes initFullbanner start a whole interval, just as an empty field would. The file is
  // written at once, so the next run finds one even if the application never goes to the
  // background.
  _record = FatFingerRecord{0.0};
  writeRecord();
}

void SmartAdController::writeRecord() {
  // The schedule goes on without its file: at worst the next run starts a whole interval.
  const auto bytes = _record.encode();
  // Returning here leaves the earlier file as it was instead of replacing it with an empty one.
  if (bytes.empty()) {
    adLog(std::string(FatFingerRecord::FILE_NAME) + " not written: the record could not be encoded");
    return;
  }
  std::string error;
  if (!_storage.writeAtomic(FatFingerRecord::FILE_NAME, bytes, error)) {
    adLog(std::string(FatFingerRecord::FILE_NAME) + " not written: " + error);
  }
}

}  // namespace mobile::ads::controller
