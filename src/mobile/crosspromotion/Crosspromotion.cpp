/*
 * Fetches a campaign, caches it with its picture and shows it as a popup on a schedule. The
 * constructor restores both from the store and then sends the request; onAnswer() merges the reply
 * into _campaign and starts a loader where a picture is needed, whose result passes through
 * holdPicture() into the texture. showPromotion() checks picture, date and count, puts the parts
 * up and saves the new count. _state runs from Hidden to Shown to Hiding and back, while key and
 * tap handling ends as soon as hiding starts.
 */
#include "mobile/crosspromotion/Crosspromotion.h"

#include <cmath>
#include <utility>

#include "mobile/crosspromotion/CampaignParser.h"
#include "mobile/crosspromotion/CrosspromotionRecords.h"
#include "mobile/crosspromotion/NumberText.h"
#include "mobile/crosspromotion/events/CrosspromotionEvent.h"
#include "mobile/sharedObject/SharedObjectStore.h"
#include "platform/anim/Juggler.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/native/LinkOpener.h"
#include "platform/native/LinkPolicy.h"
#include "platform/net/AddressText.h"
#include "platform/scene/Stage.h"
#include "platform/scene/Texture.h"
#include "platform/scene/Touch.h"

namespace mobile::crosspromotion {
namespace {

using events::CrosspromotionEvent;
using platform::codec::AmfValue;

constexpr const char* kLog = "Crosspromotion";

void console(const std::string& message) { platform::log::info(kLog, message); }

const char* boolText(bool value) { return value ? "true" : "false"; }

}  // namespace

platform::net::RequestOptions Crosspromotion::defaultRequestOptions() {
  platform::net::RequestOptions options;
  options.maxBodyBytes = MAX_CAMPAIGN_BYTES;
  // Failures are told in the campaign's own error line.
  options.logFailures = false;
  return options;
}

Crosspromotion::Crosspromotion(CrosspromotionServices services, std::string appName, std::string lang, bool testMode)
    : _services(std::move(services)), _appName(std::move(appName)), _lang(std::move(lang)), _testMode(testMode) {
  console("Crosspromotion init");
  // The popup covers the stage and centres its picture on it, whatever size the stage takes.
  if (const auto& stage = _services.application.stagePtr()) {
    _resizeStage = stage;
    _resizeListener =
        stage->addEventListener(platform::scene::events::RESIZE, [this](platform::scene::Event&) { layoutParts(); });
  }
  // Trailing slashes go because REQUEST_PATH begins with one. Without a test server, test mode
  // uses the normal one.
  const std::string server = platform::net::withoutTrailingSlashes(
      _testMode && !_services.testServer.empty() ? _services.testServer : _services.server);
  if (!server.empty()) {
    if (!platform::net::isPlainQueryValue(_appName) || !platform::net::isPlainQueryValue(_lang)) {
      platform::log::warn(kLog, "the application name \"" + _appName + "\" or the language \"" + _lang +
                                    "\" holds a character that would change the request's address; no campaign is "
                                    "requested");
    } else {
      using platform::net::replacedOnce;
      _requestUrl = replacedOnce(replacedOnce(server + REQUEST_PATH, "{appName}", _appName), "{locale}", _lang);
    }
  }

  _store = std::make_unique<sharedObject::SharedObjectStore>(_services.storage, STORE_NAME);
  _store->registerTypes<Campain, ImageCache>();
  if (auto stored = _store->readObject<Campain>(CAMPAIGN_KEY)) _campaign = std::move(*stored);
  // A plain null stands for "no picture": the campaign that had one was replaced.
  const auto pictureEntry = _store->readObject(PICTURE_KEY);
  if (pictureEntry && !pictureEntry->is(AmfValue::Kind::Null)) {
    if (auto cache = _store->readObject<ImageCache>(PICTURE_KEY)) holdPicture(cache->getBitmap());
  }

  // Comes last: an answer is compared with the stored campaign and written to the store, so both
  // must be in place.
  loadCampain();
}

// Detaches whatever captured this object: resize listener, request, delayed calls and key
// interceptor. The popup's parts leave the stage too, since their touch listeners call back into
// this object.
Crosspromotion::~Crosspromotion() {
  if (auto stage = _resizeStage.lock()) stage->removeEventListener(platform::scene::events::RESIZE, _resizeListener);
  if (_request) _services.http.cancel(_request);
  cancel(_retry);
  cancel(_labelCall);
  cancel(_hideCall);
  if (_keyInterceptor) _services.application.removeKeyInterceptor(_keyInterceptor);
  if (_container) {
    _services.juggler.removeTweens(_container);
    _container->removeFromParent();
  }
  if (_background) {
    _services.juggler.removeTweens(_background);
    _background->removeFromParent();
  }
  if (_label) _label->removeFromParent();
}

void Crosspromotion::cancel(platform::anim::DelayedCallPtr& call) {
  if (!call) return;
  _services.juggler.remove(call.get());
  call.reset();
}

void Crosspromotion::wire(platform::context::Wiring& wiring) { dispatcher = &wiring.dispatcher(); }

double Crosspromotion::nowMilliseconds() const { return std::floor(_services.calendar.now() * 1000.0); }

void Crosspromotion::loadCampain() {
  if (_testMode) showLabel();
  cancel(_retry);
  if (_request) {
    _services.http.cancel(_request);
    _request = 0;
  }
  if (_requestUrl.empty()) {
    console("no campaign server; the stored campaign is used");
    return;
  }
  _request = _services.http.get(_requestUrl, _options, [this](const platform::net::HttpResponse& response) {
    _request = 0;
    onAnswer(response);
  });
}

void Crosspromotion::showLabel() {
  cancel(_labelCall);
  if (!_label) _label = std::make_shared<DebugSprite>(_services.text);
  // Two chained calls share _labelCall, so one cancel() stops whichever is waiting. If this runs
  // while the label is up, the label stays until the new pair has run, 1 s + 2 s = 3 s later.
  _labelCall = _services.juggler.delayCall(LABEL_DELAY_SECONDS, [this] {
    _services.application.stage().addChild(_label);
    _labelCall = _services.juggler.delayCall(LABEL_SECONDS, [this] {
      _labelCall.reset();
      _label->removeFromParent();
    });
  });
}

// A failed request is tried again after 10 s, an empty body clears the campaign, and a body that
// cannot be parsed leaves the campaign as it was, without another request.
void Crosspromotion::onAnswer(const platform::net::HttpResponse& response) {
  if (!response.ok) {
    console("#CROSS-PROMO ERROR: " + std::to_string(response.status) + " - " + response.error);
    _retry = _services.juggler.delayCall(DELAY_IN_SECONDS, [this] {
      _retry.reset();
      loadCampain();
    });
    return;
  }
  if (response.body.empty()) {
    // No campaign now: the one in memory must not come back with the next showing either.
    _campaign = Campain::empty();
    storeCampaign();
    return;
  }
  std::string error;
  auto fresh = parseCampaign(response.body, &error);
  if (!fresh) {
    platform::log::warn(kLog, "the campaign answer is ignored: " + error);
    return;
  }
  // The schedule starts at receipt: a new campaign with an interval of 2 is first due two days
  // from now, one with 0 at once.
  fresh->setCurrentVisualization(0);
  fresh->setUpdateDateToShow(nowMilliseconds());

  bool reload = false;
  if (fresh->id() == _campaign.id()) {
    // Compared before copy() brings in the server's values. A missing picture also forces a load,
    // for instance when it was too large to be cached in an earlier run.
    reload = fresh->imageURL() != _campaign.imageURL() || !_picture;
    // An unchanged stamp keeps the showing count; a changed one takes over the fresh count of 0,
    // while the moment of the last showing stays.
    if (fresh->lastUpdate() != _campaign.lastUpdate()) _campaign.copy(*fresh);
  } else {
    _campaign = std::move(*fresh);
    reload = true;
    // The held picture was the old campaign's.
    forgetPicture();
  }
  storeCampaign();
  if (reload && _campaign.crossPromotionEnum() == Campain::DIRECT_LINK) startLoader();
}

void Crosspromotion::storeCampaign() { _store->writeObject(CAMPAIGN_KEY, _campaign); }

void Crosspromotion::startLoader() {
  auto loader = std::make_unique<DirectLinkLoader>(_campaign, _services.http, _services.juggler);
  loader->addEventListener(platform::scene::events::COMPLETE, [this](platform::scene::Event&) { onPictureLoaded(); });
  // Replacing _loader destroys an earlier one, which cancels its request and retry. The assignment
  // precedes load() because onPictureLoaded() reads the picture through _loader.
  _loader = std::move(loader);
  _loader->load();
}

void Crosspromotion::onPictureLoaded() {
  const platform::Image* loaded = _loader ? _loader->getBitmapData() : nullptr;
  if (!loaded || loaded->empty()) return;
  // Held before the size check, so a picture too large for the store is still shown in this run.
  holdPicture(*loaded);
  if (_picture->pixels.size() > MAX_CACHED_PICTURE_BYTES) {
    platform::log::warn(kLog, "the campaign's picture (" + std::to_string(_picture->width) + " x " +
                                  std::to_string(_picture->height) + ") is too large to be kept for a later run");
    return;
  }
  _store->writeObject(PICTURE_KEY, ImageCache::fromBitmapData(*_picture));
}

void Crosspromotion::holdPicture(platform::Image picture) {
  if (picture.empty()) return;
  _picture = std::move(picture);
  _pictureTexture = platform::scene::Texture::fromImage(*_picture, true);
  // The parts are built only once, so a later picture is swapped into the existing image and laid
  // out anew, as its size may differ.
  if (_pictureImage) {
    _pictureImage->setTexture(_pictureTexture);
    layoutParts();
  }
}

void Crosspromotion::forgetPicture() {
  // The store is asked too: an entry that could not be read back as a picture leaves _picture
  // empty, yet still has to be replaced by null.
  if (!_picture && !_store->readObject(PICTURE_KEY)) return;
  _picture.reset();
  _store->writeObject(PICTURE_KEY, AmfValue::null());
}

void Crosspromotion::showPromotion() {
  console("_localCampain last current Visualization " + std::to_string(_campaign.currentVisualization()));
  const double now = nowMilliseconds();
  // With an interval of 3, due lies 3 * 86,400,000 = 259,200,000 ms after the receipt or the last
  // showing.
  const double due = _campaign.updateDateToShow() + _campaign.interval() * DAY_MILLISECONDS;
  // A moment never set is NaN, and NaN is never due.
  const bool mayShow = _testMode || due <= now;
  console("#CROSSPROMOTION : ultima vez que mostrou: " + numberText(_campaign.updateDateToShow()));
  console("#CROSSPROMOTION : quando tem que mostrar: " + numberText(due));
  console("#CROSSPROMOTION :                 hoje é: " + numberText(now));
  console(std::string("#CROSSPROMOTION :              registrar? ") + boolText(mayShow));
  if (!_picture) {
    console("#CROSSPROMOTION :              IMAGE NOT LODED ");
    return;
  }
  if (mayShow && !_container) buildParts();
  console("#CROSSPROMOTION :           visualização: " + std::to_string(_campaign.currentVisualization()));
  console("#CROSSPROMOTION :     total visualização: " + std::to_string(_campaign.maxVisualization()));
  if (mayShow) {
    // The count holds showings already made: with a maximum of 2, counts 0, 1 and 2 pass and 3
    // stops, giving three showings. Test mode skips the date but not this limit.
    if (_campaign.currentVisualization() > _campaign.maxVisualization()) return;
    if (_state != State::Hidden) {
      console("the popup is already on the screen");
      return;
    }
    putUp();
    addHandlers();
    // Moment and count are saved before SHOWED goes out, so the showing is already on record when
    // listeners run, and a later run continues from it.
    _campaign.setUpdateDateToShow(now);
    _campaign.setCurrentVisualization(_campaign.currentVisualization() + 1);
    storeCampaign();
    send(CrosspromotionEvent::SHOWED, false);
  }
  console("_localCampain.currentVisualization " + std::to_string(_campaign.currentVisualization()));
}

void Crosspromotion::buildParts() {
  // A unit square, so that layoutParts() can use the stage's width and height directly as scale
  // factors.
  _background = std::make_shared<platform::scene::Quad>(1, 1, 0x000000);
  _container = std::make_shared<platform::scene::Sprite>();
  _pictureImage = std::make_shared<platform::scene::Image>(_pictureTexture);
  _container->addChild(_pictureImage);
  if (_services.texture) {
    if (auto texture = _services.texture(CLOSE_BUTTON)) {
      _closeButton = std::make_shared<platform::scene::Image>(std::move(texture));
      _closeButton->alignPivot();
      _container->addChild(_closeButton);
    }
  }
  if (!_closeButton)
    platform::log::warn(kLog, std::string("no texture ") + CLOSE_BUTTON + "; the popup has no close button");
  _background->addEventListener(platform::scene::events::TOUCH,
                                [this](platform::scene::Event& e) { onTouch(e, _background.get()); });
  _container->addEventListener(platform::scene::events::TOUCH,
                               [this](platform::scene::Event& e) { onTouch(e, _container.get()); });
  layoutParts();
}

void Crosspromotion::layoutParts() {
  // A resize can come before the popup is built or while no picture is held; there is nothing to
  // place then.
  if (!_container || !_picture) return;
  const auto& stage = _services.application.stage();
  const double width = stage.stageWidth();
  const double height = stage.stageHeight();
  _background->setScaleX(width);
  _background->setScaleY(height);
  // The picture takes 80 % of the stage's shorter side. On an 800 x 480 stage, a 600 x 400 picture
  // gets 480 * 0.8 / 400 = 0.96, so it measures 576 x 384 with its corner at (112, 48).
  const double scale = height > width ? width * PICTURE_SHARE / _picture->width
                                      : height * PICTURE_SHARE / _picture->height;
  _pictureImage->setScale(scale);
  const double left = (width - _picture->width * scale) / 2;
  const double top = (height - _picture->height * scale) / 2;
  _pictureImage->setPosition(left, top);
  if (_closeButton) {
    _closeButton->setScale(scale < 1 ? scale : 1);
    _closeButton->setPosition(left + _picture->width * scale, top);
  }
}

void Crosspromotion::putUp() {
  layoutParts();
  auto& stage = _services.application.stage();
  const double height = stage.stageHeight();
  cancel(_hideCall);
  _services.juggler.removeTweens(_container);
  _services.juggler.removeTweens(_background);
  // Start values of the entrance: the background transparent, the container one stage height down.
  // Older tweens are removed before this, as they would pull both elsewhere.
  _background->setAlpha(0);
  _container->setPosition(0, height);
  stage.addChild(_background);
  stage.addChild(_container);
  _services.juggler.tween(_container, TWEEN_SECONDS, "easeOut", {{"x", 0}, {"y", 0}});
  _services.juggler.tween(_background, TWEEN_SECONDS, "easeOut", {{"alpha", BACKGROUND_ALPHA}});
  _state = State::Shown;
}

// Only a popup in state Shown starts to slide out, so repeated calls yield a single CLOSED. The
// handlers go at once: during the 0.5 s slide keys are no longer taken, while the parts still
// swallow touches.
void Crosspromotion::hidePromotion() {
  if (_state == State::Shown) {
    const double height = _services.application.stage().stageHeight();
    _services.juggler.removeTweens(_container);
    _services.juggler.removeTweens(_background);
    _services.juggler.tween(_container, TWEEN_SECONDS, "easeOut", {{"x", _container->x()}, {"y", height}});
    _services.juggler.tween(_background, TWEEN_SECONDS, "easeOut", {{"alpha", 0}});
    _state = State::Hiding;
    _hideCall = _services.juggler.delayCall(TWEEN_SECONDS, [this] {
      _hideCall.reset();
      _background->removeFromParent();
      _container->removeFromParent();
      // Hidden is set before CLOSED is sent, so a listener can call showPromotion() right away
      // without being turned down as already on screen.
      _state = State::Hidden;
      send(CrosspromotionEvent::CLOSED, false);
    });
  }
  removeHandlers();
  _services.application.stage().setTouchable(true);
}

void Crosspromotion::addHandlers() {
  _takesTaps = true;
  if (_keyInterceptor) return;
  _keyInterceptor =
      _services.application.addKeyInterceptor([this](platform::app::Key key, platform::app::KeyModifiers) {
        if (key == platform::app::Key::Back || key == platform::app::Key::Menu) hidePromotion();
        return true;
      });
}

// Back or Menu reaches this from inside the interceptor, which is then removed while its own call
// is still running.
void Crosspromotion::removeHandlers() {
  _takesTaps = false;
  if (_keyInterceptor) _services.application.removeKeyInterceptor(_keyInterceptor);
  _keyInterceptor = 0;
}

void Crosspromotion::onTouch(platform::scene::Event& event, platform::scene::DisplayObject* part) {
  // The popup covers the stage: nothing beneath it sees the touch.
  event.stopPropagation();
  if (!_takesTaps) return;
  const auto* touch =
      static_cast<platform::scene::TouchEvent&>(event).getTouch(part, platform::scene::TouchPhase::Ended);
  if (!touch) return;
  const platform::Point at{touch->globalX, touch->globalY};
  const auto& stage = _services.application.stage();
  // Tested in stage coordinates. The close button wins where it overlaps the picture's corner; a
  // tap elsewhere on the popup just closes it.
  const bool onClose = _closeButton && _closeButton->getBounds(&stage).contains(at);
  const bool onPicture = !onClose && _pictureImage->getBounds(&stage).contains(at);
  // Hiding comes first and clears _takesTaps, so a second tap during the slide cannot open the
  // link again.
  hidePromotion();
  if (onPicture) openLink();
}

void Crosspromotion::openLink() {
  const std::string& link = _campaign.crossPromotionValue();
  if (!platform::native::isWebLink(link)) {
    platform::log::warn(kLog, "the campaign's link \"" + link + "\" is not a web page; it is not opened");
    return;
  }
  // The lambda copies the link, because _campaign may be replaced before the result comes. CLICKED
  // reports the tap and does not depend on that result.
  _services.links.open(link, [link](bool ok) {
    if (!ok) platform::log::warn(kLog, "the campaign's link " + link + " could not be opened");
  });
  send(CrosspromotionEvent::CLICKED, true);
}

// The bus takes precedence over this object. Without a bus, an event marked busOnly, as CLICKED
// is, goes nowhere.
void Crosspromotion::send(const char* type, bool busOnly) {
  CrosspromotionEvent event(type);
  if (dispatcher) {
    dispatcher->dispatchEvent(event);
  } else if (!busOnly) {
    dispatchEvent(event);
  }
}

}  // namespace mobile::crosspromotion
