/*
 * Carries out the ad functions the game calls by name, for four kinds of ads that are kept in one
 * list per kind, with the list index as the ad's id. A call passes from TestAdNetwork::handle to
 * State::handle and on to the handler that knows the name. Loads end in onLoaded, which updates a
 * placed ad's view or tries to show a full-screen ad. Notices for the game gather in an outbox
 * that is sent at the end of handle and poll, where a context is at hand. One full-screen ad at
 * most holds the screen, and the interval timers stand still meanwhile.
 */
#include "extensions/ads/TestAdNetwork.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "extensions/ads/AdViews.h"
#include "extensions/ads/CreativeLoader.h"
#include "extensions/analytics/NativeArguments.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/native/LinkPolicy.h"
#include "platform/net/HttpClient.h"

namespace extensions {
namespace {

using ads::AdArt;
using ads::AdPictureView;
using ads::CreativeLoader;
using ads::FullscreenView;
using ads::LoadResult;
using nlohmann::json;
using platform::Rect;

constexpr std::string_view kComponent = "TestAdNetwork";

// The values index State::ads, so they have to stay 0 to 3 without gaps.
enum class Kind { Banner = 0, Interstitial = 1, Fullscreen = 2, MediumRect = 3 };

// The first part of a notice's code, as in "banner_onReceivedAd".
const char* originOf(Kind kind) {
  switch (kind) {
    case Kind::Banner: return "banner";
    case Kind::Interstitial: return "interstitial";
    case Kind::Fullscreen: return "fullscreenAd";
    case Kind::MediumRect: return "mediumRectAd";
  }
  return "";
}

struct Points {
  double width;
  double height;
};

constexpr Points kMediumRectPoints{300, 250};

// A banner size name: its size in points and the creative format asked for.
std::optional<std::pair<Points, std::string>> bannerSize(const std::string& name) {
  if (name == "banner") return std::pair{Points{320, 50}, name};
  if (name == "iabBanner") return std::pair{Points{468, 60}, name};
  if (name == "iabLeaderboard") return std::pair{Points{728, 90}, name};
  // The one size whose creative format differs from its name; it shares the format of the medium
  // rectangle.
  if (name == "iabMrect") return std::pair{kMediumRectPoints, std::string("mrect")};
  return std::nullopt;
}

// An empty list is accepted and makes the load end in no fill; a wrong type throws before the
// caller changes anything.
std::vector<std::string> unitsArgument(const std::vector<json>& args, std::size_t index) {
  const json& value = argumentAt(args, index);
  if (!value.is_array()) throw std::invalid_argument("argument " + std::to_string(index) + " is not a list of units");
  std::vector<std::string> units;
  for (const auto& unit : value) {
    if (!unit.is_string()) throw std::invalid_argument("an ad unit is not a text");
    units.push_back(unit.get<std::string>());
  }
  return units;
}

std::string anchorArgument(const std::vector<json>& args, std::size_t index) {
  std::string anchor = textArgument(args, index);
  // Checked here because anchoredArea would quietly treat an unknown name as the top left.
  if (!ads::isAnchor(anchor)) throw std::invalid_argument("no such position: " + anchor);
  return anchor;
}

// One ad of any kind. Timers and load callbacks hold a reference to it, so it lives behind a
// unique_ptr and keeps its address when the list grows. It owns its loader: when the ad goes, an
// open load is cancelled and its callback cannot reach a dead ad.
struct Ad {
  Kind kind = Kind::Banner;
  int id = 0;
  std::vector<std::string> units;
  std::string format;
  std::unique_ptr<CreativeLoader> loader;
  // The last creative received. For a full-screen ad, `fresh` while it has not been shown yet.
  std::shared_ptr<platform::scene::Texture> picture;
  // Belongs to the picture above; both are replaced together.
  std::string link;
  bool fresh = false;

  // Banners and medium rectangles.
  Points points{0, 0};
  // Either 1 or 2, multiplied into the size in points.
  double scale = 1;
  std::string anchor = "bottomCenter";
  // Stage pixels, not points; positive values move right and down.
  double offsetX = 0, offsetY = 0;
  bool enabled = false;
  std::shared_ptr<AdPictureView> view;
  platform::app::TimerId refreshTimer = 0;

  // Full-screen ads.
  bool timeBased = false;
  // How many registered events bring up the ad, at least 1; used when the ad is not time based.
  long long eventCount = 1;
  // Zero means that no timer is ever started for the ad.
  double intervalSeconds = 0;
  bool stretched = false;
  std::string identifier;
  // Events since the count was last reached.
  long long counted = 0;
  bool paused = false;
  // A show was asked for and has not happened yet. It survives waiting for a load, an alert,
  // another ad or the foreground, and is dropped when a load brings nothing.
  bool wantsShow = false;
  platform::app::TimerId scheduleTimer = 0;
  // Wall clock reading at the timer's last start; together with the next field it gives the time
  // left when the timer is stopped.
  double scheduleStartedAt = 0;
  double remainingSeconds = 0;
};

}  // namespace

struct TestAdNetwork::State {
  explicit State(TestAdNetworkDependencies deps);
  ~State();

  platform::app::Application& app() { return deps.application; }
  double now() { return app().wallClock().now(); }
  double stageWidth() { return app().stage().stageWidth(); }
  double stageHeight() { return app().stage().stageHeight(); }

  // Queues a notice as code and level. Interstitial 3 failing with a network error becomes
  // "interstitial_onFailedToReceiveAd" with level "3_0_2"; without an error the level is "3_0".
  void notify(Kind kind, int id, const std::string& callback, std::optional<int> error = std::nullopt) {
    std::string level = std::to_string(id) + "_0";
    if (error) level += "_" + std::to_string(*error);
    outbox.emplace_back(std::string(originOf(kind)) + "_" + callback, std::move(level));
  }
  void flush(platform::native::ExtensionContext& context) {
    // The queue is emptied before sending, so a notice added during a dispatch does not disturb
    // the loop and waits for the next flush.
    auto notices = std::move(outbox);
    outbox.clear();
    for (auto& [code, level] : notices) context.dispatchStatus(code, level);
  }

  Ad& create(Kind kind, std::vector<std::string> units, std::string format);
  Ad& find(Kind kind, const std::vector<json>& args);
  void destroy(Kind kind, const std::vector<json>& args);
  void load(Ad& ad);
  void onLoaded(Ad& ad, LoadResult result);
  void openLink(Kind kind, int id, const std::string& link);

  void place(Ad& ad);
  // "setPosition" / "setOffset" and their medium-rectangle twins: (id, anchor) and (id, h, v).
  void placeAt(Kind kind, const std::vector<json>& args);
  void offset(Kind kind, const std::vector<json>& args);
  void layoutAll();

  void requestShow(Ad& ad);
  bool canPresent() const;
  void tryPresent(Ad& ad);
  void presentPending();
  void present(Ad& ad);
  void layoutScreen();
  void dismiss(bool reload = true);
  void updateSchedules();
  void onScheduleDue(Ad& ad);

  std::optional<json> handle(const std::string& function, const std::vector<json>& args);
  std::optional<json> handleBanner(const std::string& function, const std::vector<json>& args);
  std::optional<json> handleFullscreen(const std::string& function, const std::vector<json>& args);
  std::optional<json> handleMediumRect(const std::string& function, const std::vector<json>& args);
  json createFullscreen(Kind kind, const std::vector<json>& args);

  TestAdNetworkDependencies deps;
  AdArt art;
  // One list per Kind. Destroying an ad leaves a null entry, so loops must test each slot and ids
  // are not used twice.
  std::array<std::vector<std::unique_ptr<Ad>>, 4> ads;
  std::shared_ptr<platform::scene::Sprite> placedPlane = std::make_shared<platform::scene::Sprite>();
  std::shared_ptr<platform::scene::Sprite> screenPlane = std::make_shared<platform::scene::Sprite>();
  // Set while a full-screen ad is up; present fills this and `presenting` together, and dismiss
  // empties both.
  std::shared_ptr<FullscreenView> screen;
  Ad* presenting = nullptr;
  bool foreground = true;
  bool paused = false;
  bool logEnabled = false;
  bool uiLocked = false;
  std::vector<std::pair<std::string, std::string>> outbox;
  platform::scene::ListenerId resizeListener = 0, activateListener = 0, deactivateListener = 0;
  int keyInterceptor = 0;
  // Link answers may come after the network is gone.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

TestAdNetwork::State::State(TestAdNetworkDependencies dependencies) : deps(std::move(dependencies)) {
  art.text = deps.text;
  // One point is a pixel at 160 dpi, so a 320 dpi device has 2 pixels per point. A device that
  // reports no density gets the default.
  art.pixelsPerPoint = (deps.device.dpi > 0 ? deps.device.dpi : platform::native::DeviceFacts::kDefaultDpi) / 160;
  // The events below tell of changes only, so the state at the start has to be read.
  foreground = app().isActive();
  auto& layer = app().nativeLayer();
  // Added first, so banners and rectangles lie beneath a full-screen ad.
  layer.addChild(placedPlane);
  layer.addChild(screenPlane);
  resizeListener =
      app().stage().addEventListener(platform::scene::events::RESIZE, [this](platform::scene::Event&) { layoutAll(); });
  // The flag is set before the two calls because both read it: the first restarts timers, the
  // second shows ads that became due in the background.
  activateListener = app().addEventListener(platform::app::ACTIVATE, [this](platform::scene::Event&) {
    foreground = true;
    updateSchedules();
    presentPending();
  });
  deactivateListener = app().addEventListener(platform::app::DEACTIVATE, [this](platform::scene::Event&) {
    foreground = false;
    updateSchedules();
  });
  // Back closes the ad on show and is used up by that; at other times the key passes on.
  keyInterceptor = app().addKeyInterceptor([this](platform::app::Key key, platform::app::KeyModifiers) {
    if (key != platform::app::Key::Back || !presenting) return false;
    dismiss();
    return true;
  });
}

TestAdNetwork::State::~State() {
  // The native layer outlives this object, so a screen still held must be released. No dismissal
  // notice is sent here.
  if (presenting) app().nativeLayer().setHoldsScreen(false);
  for (auto& kind : ads) {
    for (auto& ad : kind) {
      if (!ad) continue;
      // Timers, listeners and the key interceptor all capture this object or its ads, so they are
      // taken off before the members go.
      app().timers().clear(ad->refreshTimer);
      app().timers().clear(ad->scheduleTimer);
    }
  }
  app().removeKeyInterceptor(keyInterceptor);
  app().removeEventListener(platform::app::ACTIVATE, activateListener);
  app().removeEventListener(platform::app::DEACTIVATE, deactivateListener);
  app().stage().removeEventListener(platform::scene::events::RESIZE, resizeListener);
  placedPlane->removeFromParent();
  screenPlane->removeFromParent();
}

Ad& TestAdNetwork::State::create(Kind kind, std::vector<std::string> units, std::string format) {
  auto& list = ads[static_cast<std::size_t>(kind)];
  auto ad = std::make_unique<Ad>();
  ad->kind = kind;
  // The id is the index of the slot about to be filled. Slots are not removed, so it stays valid
  // for the ad's whole life.
  ad->id = static_cast<int>(list.size());
  ad->units = std::move(units);
  ad->format = std::move(format);
  ad->loader = std::make_unique<CreativeLoader>(deps.http, deps.server, deps.applicationName);
  list.push_back(std::move(ad));
  return *list.back();
}

// Argument 0 is the id. A negative, unknown or already destroyed one throws, so the callers can
// use the result unchecked.
Ad& TestAdNetwork::State::find(Kind kind, const std::vector<json>& args) {
  const long long id = integerArgument(args, 0);
  auto& list = ads[static_cast<std::size_t>(kind)];
  if (id < 0 || id >= static_cast<long long>(list.size()) || !list[static_cast<std::size_t>(id)]) {
    throw std::invalid_argument(std::string("no ") + originOf(kind) + " " + std::to_string(id));
  }
  return *list[static_cast<std::size_t>(id)];
}

void TestAdNetwork::State::destroy(Kind kind, const std::vector<json>& args) {
  Ad& ad = find(kind, args);
  // The game was handed the screen: it gets it back.
  if (presenting == &ad) dismiss(false);
  // Cleared after the dismissal, which updates the schedules and may have started this ad's timer
  // again; a timer left running would call into a deleted ad.
  app().timers().clear(ad.refreshTimer);
  app().timers().clear(ad.scheduleTimer);
  // The plane shares ownership of the view, so deleting the ad alone would leave the picture on
  // the stage.
  if (ad.view) ad.view->removeFromParent();
  // Only the slot is emptied; erasing it would shift the ids of the ads after it.
  ads[static_cast<std::size_t>(kind)][static_cast<std::size_t>(ad.id)].reset();
}

void TestAdNetwork::State::load(Ad& ad) {
  // The units are copied, so a later change of ad units counts from the next load. Without a
  // server or units onLoaded runs inside this call, which is why the create functions fill in the
  // ad's fields first.
  ad.loader->load(ad.units, ad.format, [this, &ad](LoadResult result) { onLoaded(ad, std::move(result)); });
}

void TestAdNetwork::State::onLoaded(Ad& ad, LoadResult result) {
  switch (result.outcome) {
    case LoadResult::Outcome::Received:
      ad.picture = platform::scene::Texture::fromImage(std::move(result.creative.picture));
      ad.link = std::move(result.creative.link);
      // Set for every kind, but read only on the way to a full-screen exhibition.
      ad.fresh = true;
      notify(ad.kind, ad.id, "onReceivedAd");
      if (ad.kind == Kind::Banner || ad.kind == Kind::MediumRect) {
        // The view is made with the first picture; until then place does nothing and an empty
        // badge is not shown.
        if (!ad.view) {
          const Kind kind = ad.kind;
          const int id = ad.id;
          // The tap looks the ad up by kind and id instead of holding a reference: the view can
          // outlive the ad, and the link must be that of the picture now shown.
          ad.view = std::make_shared<AdPictureView>(art, [this, kind, id] {
            const auto& owner = ads[static_cast<std::size_t>(kind)][static_cast<std::size_t>(id)];
            if (owner) openLink(kind, id, owner->link);
          });
          placedPlane->addChild(ad.view);
        }
        ad.view->setPicture(ad.picture);
        // Applies the anchor, offsets and visibility that may have been set while there was no
        // view.
        place(ad);
      } else {
        // Shows the ad only if a show was requested meanwhile; otherwise it waits as a fresh one.
        tryPresent(ad);
      }
      return;
    case LoadResult::Outcome::NoFill:
      // The request is given up, so an ad that loads much later does not appear unasked. The next
      // event, interval or show call asks again.
      ad.wantsShow = false;
      notify(ad.kind, ad.id, "onNoFill");
      return;
    case LoadResult::Outcome::Failed:
      // A banner keeps showing its last picture.
      ad.wantsShow = false;
      notify(ad.kind, ad.id, "onFailedToReceiveAd", result.errorCode);
      return;
  }
}

void TestAdNetwork::State::openLink(Kind kind, int id, const std::string& link) {
  // The address is whatever the server sent, so anything but a web link is refused here before it
  // reaches the system.
  if (!platform::native::isWebLink(link)) {
    platform::log::warn(kComponent, std::string("not opening the link of ") + originOf(kind) + " " +
                                        std::to_string(id) + ": not a web page");
    return;
  }
  std::weak_ptr<int> stillHere = alive;
  deps.links.open(link, [this, stillHere, kind, id](bool ok) {
    // The token dies with the State; this test must come before any use of the captured pointer.
    if (stillHere.expired()) return;
    if (!ok) {
      platform::log::warn(kComponent, "the ad's page did not open");
      return;
    }
    // Told only once the page has opened. It waits in the outbox for the next flush, as no context
    // is at hand here.
    notify(kind, id, "onLeaveApplication");
  });
}

void TestAdNetwork::State::place(Ad& ad) {
  if (!ad.view) return;
  // Points become stage pixels: a 320 x 50 banner at 2 pixels per point and scale 1 is 640 x 100.
  const double width = ad.points.width * art.pixelsPerPoint * ad.scale;
  const double height = ad.points.height * art.pixelsPerPoint * ad.scale;
  const Rect area = ads::anchoredArea(ad.anchor, stageWidth(), stageHeight(), width, height, ad.offsetX, ad.offsetY);
  ad.view->setPosition(area.x, area.y);
  ad.view->setSize(area.width, area.height);
  // A disabled ad keeps its view and goes on loading; it is just hidden.
  ad.view->setVisible(ad.enabled);
}

void TestAdNetwork::State::placeAt(Kind kind, const std::vector<json>& args) {
  Ad& ad = find(kind, args);
  ad.anchor = anchorArgument(args, 1);
  place(ad);
}

void TestAdNetwork::State::offset(Kind kind, const std::vector<json>& args) {
  Ad& ad = find(kind, args);
  ad.offsetX = static_cast<double>(integerArgument(args, 1));
  ad.offsetY = static_cast<double>(integerArgument(args, 2));
  place(ad);
}

void TestAdNetwork::State::layoutAll() {
  for (const Kind kind : {Kind::Banner, Kind::MediumRect}) {
    for (auto& ad : ads[static_cast<std::size_t>(kind)]) {
      if (ad) place(*ad);
    }
  }
  // The full-screen ad is laid out for the new stage size too.
  layoutScreen();
}

void TestAdNetwork::State::requestShow(Ad& ad) {
  // A show of the ad already on screen is ignored, not kept for later.
  if (presenting == &ad) return;
  ad.wantsShow = true;
  if (ad.fresh) {
    // Three cases: a fresh picture is tried at once, an idle loader is started, and with a load
    // under way nothing is done, since onLoaded tries again when it ends.
    tryPresent(ad);
  } else if (!ad.loader->busy()) {
    load(ad);
  }
}

// The screen must be free, the program in the foreground and no alert of the game open.
bool TestAdNetwork::State::canPresent() const { return !presenting && foreground && !deps.alerts.isShowing(); }

void TestAdNetwork::State::tryPresent(Ad& ad) {
  // May be called at any time: an ad that cannot be shown now keeps its flags, and a later call
  // tries again.
  if (ad.wantsShow && ad.fresh && canPresent()) present(ad);
}

void TestAdNetwork::State::presentPending() {
  // Interstitials come before 300 x 250 ads, and lower ids before higher. Once one is up,
  // canPresent turns the others away and they stay pending.
  for (const Kind kind : {Kind::Interstitial, Kind::Fullscreen}) {
    for (auto& ad : ads[static_cast<std::size_t>(kind)]) {
      if (ad) tryPresent(*ad);
    }
  }
}

void TestAdNetwork::State::present(Ad& ad) {
  ad.wantsShow = false;
  // Each received picture is exhibited once; the next show needs a new load.
  ad.fresh = false;
  const Kind kind = ad.kind;
  const int id = ad.id;
  // The view gets its own copy of the link, so a tap opens the page of the picture on show
  // whatever happens to the ad.
  const std::string link = ad.link;
  auto picture = std::make_shared<AdPictureView>(art, [this, kind, id, link] { openLink(kind, id, link); });
  picture->setPicture(ad.picture);
  screen = std::make_shared<FullscreenView>(art, picture, [this] { dismiss(); });
  screenPlane->addChild(screen);
  // Must precede layoutScreen, which does nothing without it, and updateSchedules, which stops the
  // timers because of it.
  presenting = &ad;
  layoutScreen();
  app().nativeLayer().setHoldsScreen(true);
  platform::log::debug(kComponent, std::string("showing ") + originOf(kind) + " " + std::to_string(id));
  notify(kind, id, "onPresentScreen");
  updateSchedules();
}

void TestAdNetwork::State::layoutScreen() {
  if (!screen || !presenting) return;
  const double w = stageWidth(), h = stageHeight();
  const Rect stageArea{0, 0, w, h};
  const double pictureW = presenting->picture->width(), pictureH = presenting->picture->height();
  Rect area;
  // These fill as much of the stage as the picture's shape allows; a "stretched" ad is enlarged
  // but not distorted.
  if (presenting->kind == Kind::Interstitial || presenting->stretched) {
    area = ads::fitted(pictureW, pictureH, stageArea);
  } else {
    const double adW = kMediumRectPoints.width * art.pixelsPerPoint;
    const double adH = kMediumRectPoints.height * art.pixelsPerPoint;
    // Shown at 300 x 250 points in the centre when that fits, otherwise shrunk. At 2 pixels per
    // point it is 600 x 500: on a 640 x 960 stage it sits at (20, 230), on 480 x 800 it shrinks to
    // 480 x 400 at (0, 200).
    area = adW <= w && adH <= h ? Rect{(w - adW) / 2, (h - adH) / 2, adW, adH} : ads::fitted(adW, adH, stageArea);
  }
  screen->layout(w, h, area);
}

// Takes the full-screen ad down and gives the screen back. `reload` is false when the ad itself is
// about to be destroyed, as a new load would be wasted.
void TestAdNetwork::State::dismiss(bool reload) {
  if (!presenting) return;
  Ad& ad = *presenting;
  // Cleared early, because the schedules and the pending ads below are judged by it.
  presenting = nullptr;
  // Kept for the rest of the touch that closed it.
  auto closed = std::move(screen);
  closed->removeFromParent();
  app().nativeLayer().setHoldsScreen(false);
  notify(ad.kind, ad.id, "onDismissScreen");
  // The interval counts from the end of the exhibition, so the full time passes before the next
  // one. It has to be set before updateSchedules starts the timer.
  if (ad.timeBased) ad.remainingSeconds = ad.intervalSeconds;
  // The next exhibition gets the next house ad.
  if (reload && !ad.loader->busy()) load(ad);
  updateSchedules();
  // The screen is free again, so another ad that was waiting may take it straight away.
  presentPending();
}

// Brings each interval timer in line with the current state, starting those that should run and
// stopping the others. Call it after any change to a pause flag, the foreground, the interval or
// `presenting`; calling it without a change does no harm.
void TestAdNetwork::State::updateSchedules() {
  for (const Kind kind : {Kind::Interstitial, Kind::Fullscreen}) {
    for (auto& entry : ads[static_cast<std::size_t>(kind)]) {
      if (!entry) continue;
      Ad& ad = *entry;
      const bool runs = ad.timeBased && ad.intervalSeconds > 0 && !ad.paused && !paused && foreground && !presenting;
      if (runs && !ad.scheduleTimer) {
        ad.scheduleStartedAt = now();
        ad.scheduleTimer = app().timers().setTimeout(ad.remainingSeconds, [this, &ad] { onScheduleDue(ad); });
      } else if (!runs && ad.scheduleTimer) {
        // Stopping keeps the time left: a timer started with 60 seconds and stopped after 25 goes
        // on later with 35. The lower bound covers a stop after the due time.
        ad.remainingSeconds = std::max(0.0, ad.remainingSeconds - (now() - ad.scheduleStartedAt));
        app().timers().clear(ad.scheduleTimer);
        ad.scheduleTimer = 0;
      }
    }
  }
}

void TestAdNetwork::State::onScheduleDue(Ad& ad) {
  // The timer fires once, so its id is forgotten here; otherwise updateSchedules would take it for
  // running and not start the next round.
  ad.scheduleTimer = 0;
  ad.remainingSeconds = ad.intervalSeconds;
  requestShow(ad);
  // If the ad came up, this starts nothing and dismiss restarts the interval; if it is still
  // waiting, the next interval begins now.
  updateSchedules();
}

std::optional<json> TestAdNetwork::State::handle(const std::string& function, const std::vector<json>& args) {
  if (function == "pause" || function == "resume") {
    // This halts interval timers and banner refreshes for the whole network; it is kept apart from
    // the pause of a single ad, so resuming one leaves the other in force.
    paused = function == "pause";
    updateSchedules();
    return json(true);
  }
  if (function == "setLogEnabled") {
    logEnabled = booleanArgument(args, 0);
    return json(true);
  }
  if (function == "setUILocked") {
    uiLocked = booleanArgument(args, 0);
    return json(true);
  }
  if (function == "logPrint") {
    const bool force = booleanArgument(args, 0);
    const std::string tag = textArgument(args, 1);
    const std::string message = textArgument(args, 2);
    if (force || logEnabled) platform::log::info(tag, message);
    return json(true);
  }
  // An empty result means the name is not the handler's own, and the next one is asked. After the
  // last, it tells the caller that the function is unknown.
  if (auto result = handleBanner(function, args)) return result;
  if (auto result = handleMediumRect(function, args)) return result;
  return handleFullscreen(function, args);
}

std::optional<json> TestAdNetwork::State::handleBanner(const std::string& function, const std::vector<json>& args) {
  if (function == "createBanner") {
    // All arguments are read and checked before create, so a bad call throws without leaving a
    // half-made ad or using up an id.
    auto units = unitsArgument(args, 0);
    const std::string sizeName = textArgument(args, 1);
    const long long refreshMs = integerArgument(args, 2);
    const auto size = bannerSize(sizeName);
    if (!size) throw std::invalid_argument("no such banner size: " + sizeName);
    Ad& ad = create(Kind::Banner, std::move(units), size->second);
    ad.points = size->first;
    ad.enabled = true;
    // Zero or less means the banner is not refreshed by itself.
    if (refreshMs > 0) {
      ad.refreshTimer = app().timers().setInterval(static_cast<double>(refreshMs) / 1000, [this, &ad] {
        // A tick that finds the program in the background, the network paused or a load under way
        // is skipped, not made up for later.
        if (foreground && !paused && !ad.loader->busy()) load(ad);
      });
    }
    load(ad);
    return json(ad.id);
  }
  if (function == "setBannerEnabled") {
    Ad& ad = find(Kind::Banner, args);
    ad.enabled = booleanArgument(args, 1);
    place(ad);
    return json(true);
  }
  if (function == "destroyBanner") {
    destroy(Kind::Banner, args);
    return json(true);
  }
  if (function == "refreshBanner") {
    // Unlike the timer, an explicit refresh cancels a load in progress and starts over.
    load(find(Kind::Banner, args));
    return json(true);
  }
  if (function == "setAdUnitsForBanner") {
    Ad& ad = find(Kind::Banner, args);
    ad.units = unitsArgument(args, 1);
    return json(true);
  }
  if (function == "setPosition") {
    placeAt(Kind::Banner, args);
    return json(true);
  }
  if (function == "setOffset") {
    offset(Kind::Banner, args);
    return json(true);
  }
  if (function == "scaleBanner") {
    Ad& ad = find(Kind::Banner, args);
    // 2 doubles the banner; any other number means normal size.
    ad.scale = integerArgument(args, 1) == 2 ? 2 : 1;
    place(ad);
    return json(true);
  }
  return std::nullopt;
}

std::optional<json> TestAdNetwork::State::handleMediumRect(const std::string& function, const std::vector<json>& args) {
  if (function == "createMediumRect") {
    Ad& ad = create(Kind::MediumRect, unitsArgument(args, 0), "mrect");
    ad.points = kMediumRectPoints;
    ad.anchor = "middleCenter";
    // Loaded at once but hidden until setMediumRectEnabled, whereas a banner starts visible.
    ad.enabled = false;
    load(ad);
    return json(ad.id);
  }
  if (function == "destroyMediumRect") {
    destroy(Kind::MediumRect, args);
    return json(true);
  }
  if (function == "refreshMediumRect") {
    load(find(Kind::MediumRect, args));
    return json(true);
  }
  if (function == "setAdUnitsForMediumRect") {
    find(Kind::MediumRect, args).units = unitsArgument(args, 1);
    return json(true);
  }
  if (function == "setPositionForMediumRect") {
    placeAt(Kind::MediumRect, args);
    return json(true);
  }
  if (function == "setOffsetForMediumRect") {
    offset(Kind::MediumRect, args);
    return json(true);
  }
  if (function == "setMediumRectEnabled") {
    Ad& ad = find(Kind::MediumRect, args);
    ad.enabled = booleanArgument(args, 1);
    place(ad);
    return json(true);
  }
  return std::nullopt;
}

json TestAdNetwork::State::createFullscreen(Kind kind, const std::vector<json>& args) {
  auto units = unitsArgument(args, 0);
  const std::string criterion = textArgument(args, 1);
  const long long value = integerArgument(args, 2);
  if (criterion != "eventCount" && criterion != "timeInterval") {
    throw std::invalid_argument("no such exhibition criterion: " + criterion);
  }
  // Argument 3 is this flag for a 300 x 250 ad but the identifier for an interstitial, so it is
  // read as a boolean only for the former.
  const bool stretched = kind == Kind::Fullscreen && booleanArgument(args, 3);
  const std::string identifier = textArgument(args, kind == Kind::Fullscreen ? 4 : 3);
  Ad& ad = create(kind, std::move(units), kind == Kind::Interstitial ? "interstitial" : "mrect");
  ad.timeBased = criterion == "timeInterval";
  if (ad.timeBased) {
    // Milliseconds to seconds: 45000 becomes 45. A negative value becomes 0, which leaves the
    // schedule off.
    ad.intervalSeconds = static_cast<double>(std::max(0LL, value)) / 1000;
  } else {
    // At least one event, so zero or a negative count shows the ad on each event.
    ad.eventCount = std::max(1LL, value);
  }
  ad.remainingSeconds = ad.intervalSeconds;
  ad.stretched = stretched;
  ad.identifier = identifier;
  // Loaded ahead, so that a picture can be ready when the first show is due. The interval starts
  // now, not when the picture arrives.
  load(ad);
  updateSchedules();
  return json(ad.id);
}

std::optional<json> TestAdNetwork::State::handleFullscreen(const std::string& function, const std::vector<json>& args) {
  // The same vocabulary for both kinds; the 300 x 250 ad's functions carry their own names.
  static const std::vector<std::pair<std::string, std::string>> kNames{
      {"destroyInterstitial", "destroyFullscreenAd"},
      {"setAdUnitsForInterstitial", "setAdUnitsForFullscreenAd"},
      {"registerEventAndTryToShow", "registerEventAndTryToShowFullscreenAd"},
      {"showInterstitial", "showFullscreenAd"},
      {"setExhibitionInterval", "setExhibitionIntervalForFullscreenAd"},
      {"setExhibitionEventCount", "setExhibitionEventCountForFullscreenAd"},
      {"pauseInterstitial", "pauseFullscreenAd"},
      {"resumeInterstitial", "resumeFullscreenAd"},
  };
  // Creation is handled first because it has no id yet, which the functions below expect as
  // argument 0.
  if (function == "createInterstitial") return createFullscreen(Kind::Interstitial, args);
  if (function == "createFullscreenAd") return createFullscreen(Kind::Fullscreen, args);
  std::string name;
  Kind kind = Kind::Interstitial;
  for (const auto& [interstitial, fullscreen] : kNames) {
    if (function == interstitial || function == fullscreen) {
      // From here on the interstitial's name stands for both, and `kind` tells which list the id
      // belongs to.
      name = interstitial;
      kind = function == interstitial ? Kind::Interstitial : Kind::Fullscreen;
    }
  }
  if (name.empty()) return std::nullopt;
  if (name == "destroyInterstitial") {
    destroy(kind, args);
    return json(true);
  }
  Ad& ad = find(kind, args);
  if (name == "setAdUnitsForInterstitial") {
    ad.units = unitsArgument(args, 1);
  } else if (name == "registerEventAndTryToShow") {
    // With a count of 3, the third event asks for a show and the count starts again from 0, even
    // if the ad cannot appear yet. Events do not count for a time-based ad.
    if (!ad.timeBased && ++ad.counted >= ad.eventCount) {
      ad.counted = 0;
      requestShow(ad);
    }
  } else if (name == "showInterstitial") {
    requestShow(ad);
  } else if (name == "setExhibitionInterval") {
    ad.intervalSeconds = static_cast<double>(std::max(0LL, integerArgument(args, 1))) / 1000;
    // A new interval starts from now.
    app().timers().clear(ad.scheduleTimer);
    // Without this updateSchedules would believe the old timer still runs and would not start one
    // for the new interval.
    ad.scheduleTimer = 0;
    ad.remainingSeconds = ad.intervalSeconds;
    updateSchedules();
  } else if (name == "setExhibitionEventCount") {
    // The events counted so far are kept, so lowering the limit can make the very next event show
    // the ad.
    ad.eventCount = std::max(1LL, integerArgument(args, 1));
  } else {
    // The names left are pause and resume. A new entry in kNames needs a branch of its own above,
    // or it would be taken for a resume.
    ad.paused = name == "pauseInterstitial";
    updateSchedules();
  }
  return json(true);
}

TestAdNetwork::TestAdNetwork(TestAdNetworkDependencies dependencies)
    : _state(std::make_unique<State>(std::move(dependencies))) {}

// Defined here, where State is a complete type, as its unique_ptr needs for deletion.
TestAdNetwork::~TestAdNetwork() = default;

std::optional<json> TestAdNetwork::handle(const std::string& function, const std::vector<json>& args,
                                          platform::native::ExtensionContext& context) {
  auto result = _state->handle(function, args);
  // Notices caused by the call go out before its result is returned. If the call throws, they wait
  // in the outbox for the next flush.
  _state->flush(context);
  return result;
}

void TestAdNetwork::poll(platform::native::ExtensionContext& context) {
  State& state = *_state;
  // The game's own alert comes first: ads make way for it.
  const bool alertOpen = state.deps.alerts.isShowing();
  // The two are equal exactly when the plane is in the wrong state, so visibility is touched only
  // on a change. A full-screen ad already up is left as it is.
  if (state.placedPlane->visible() == alertOpen) state.placedPlane->setVisible(!alertOpen);
  // No event announces here that an alert has closed; this regular try is what brings up ads that
  // waited for it.
  if (!alertOpen) state.presentPending();
  state.flush(context);
}

void registerTestAdNetwork(TestAdNetworkDependencies dependencies) {
  platform::native::ExtensionRegistry::add(
      TestAdNetwork::EXTENSION_ID,
      [dependencies](const std::string&) -> std::unique_ptr<platform::native::NativeExtension> {
        // The factory keeps its own copy of the dependencies, so it can make more than one
        // network, each with its own lists and ids.
        return std::make_unique<TestAdNetwork>(dependencies);
      });
}

}  // namespace extensions
