#pragma once
// The popup that promotes the maker's other games, on the campaign fetched from its server.
//
// The campaign is requested at construction (again 10 s after every failure) and kept with its
// picture in the store "com.oakrim.crosspromotion", so a later run without network still has
// both. showPromotion() puts the popup up when the campaign's schedule allows: at most once per
// `interval` days counted from receipt or from the last showing, and at most
// `maxVisualization` + 1 times. The popup covers the whole stage: no touch reaches the scene
// beneath it, and while it is up it takes every key (Back and Menu close it).
//
// The held picture always belongs to the campaign in memory: a new campaign drops the old
// one's picture (and its cached copy), and a picture loaded for the campaign replaces the held
// one. A campaign without a held picture loads its picture again on every answer.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "mobile/crosspromotion/Campain.h"
#include "mobile/crosspromotion/CampainLoader.h"
#include "mobile/crosspromotion/DebugSprite.h"
#include "platform/anim/DelayedCall.h"
#include "platform/context/Component.h"
#include "platform/context/Context.h"
#include "platform/core/Clock.h"
#include "platform/core/Image.h"
#include "platform/net/HttpClient.h"
#include "platform/net/RequestOptions.h"
#include "platform/scene/EventDispatcher.h"
#include "platform/scene/Image.h"

namespace platform::anim {
class Juggler;
}
namespace platform::app {
class Application;
}
namespace platform::io {
class PrivateStorage;
}
namespace platform::native {
class LinkOpener;
}
namespace platform::scene {
class Stage;
class Texture;
}  // namespace platform::scene
namespace platform::text {
class TextRenderer;
}
namespace mobile::sharedObject {
class SharedObjectStore;
}

namespace mobile::crosspromotion {

struct CrosspromotionServices {
  platform::net::HttpClient& http;
  platform::io::PrivateStorage& storage;    // holds the store "com.oakrim.crosspromotion"
  platform::app::Application& application;  // stage (popup on top of everything), keys
  platform::anim::Juggler& juggler;         // scene-clock delays and tweens
  platform::native::LinkOpener& links;
  const platform::Clock& calendar;  // seconds since the epoch ("now")
  std::string server;               // production host, e.g. "http://127.0.0.1:8080"; empty: none
  std::string testServer;           // used instead in test mode; empty: same as server
  // Textures of the game's atlas by name (BtnPopupHdClose); may return null.
  std::function<std::shared_ptr<platform::scene::Texture>(const std::string&)> texture;
  platform::text::TextRenderer* text = nullptr;  // for the test-mode label; may be null
};

class Crosspromotion : public platform::context::Component, public platform::scene::EventDispatcher {
 public:
  static constexpr const char* STORE_NAME = "com.oakrim.crosspromotion";
  static constexpr const char* CAMPAIGN_KEY = "campain";
  static constexpr const char* PICTURE_KEY = "null";
  static constexpr const char* REQUEST_PATH =
      "/site/crosspromotion/getCampaign?applicationName={appName}&locale={locale}&version=1.0";
  static constexpr double DELAY_IN_SECONDS = 10;
  static constexpr double TWEEN_SECONDS = 0.5;
  static constexpr double BACKGROUND_ALPHA = 0.8;
  // Share of the screen's width (portrait) or height (landscape) the picture takes.
  static constexpr double PICTURE_SHARE = 0.8;
  static constexpr const char* CLOSE_BUTTON = "BtnPopupHdClose";
  // The test-mode label appears this long after loadCampain and stays this long.
  static constexpr double LABEL_DELAY_SECONDS = 1;
  static constexpr double LABEL_SECONDS = 2;
  static constexpr double DAY_MILLISECONDS = 86400.0 * 1000.0;
  // Larger pictures are held but not cached: the store's file must stay readable (16 MiB).
  static constexpr std::size_t MAX_CACHED_PICTURE_BYTES = 12u * 1024u * 1024u;

  static platform::net::RequestOptions defaultRequestOptions();

  // Reads the stored campaign and picture and sends the campaign request. The services outlive
  // the component.
  Crosspromotion(CrosspromotionServices services, std::string appName, std::string lang, bool testMode = false);
  ~Crosspromotion() override;
  Crosspromotion(const Crosspromotion&) = delete;
  Crosspromotion& operator=(const Crosspromotion&) = delete;

  void wire(platform::context::Wiring& wiring) override;

  // Sends the campaign request (a request still running is dropped); in test mode also shows
  // the test label for a while.
  void loadCampain();
  // Shows the popup when the display rule allows.
  void showPromotion();
  // Takes the popup off the screen (CLOSED follows 0.5 s later); when it is not up, only
  // removes its handlers. Either way the scene takes touches again.
  void hidePromotion();

  // The bus, set in wire(). Without one, SHOWED and CLOSED are dispatched on this object.
  platform::scene::EventDispatcher* dispatcher = nullptr;

  // The popup is on the stage (also while it slides away).
  bool isShowing() const { return _state != State::Hidden; }
  const Campain& campaign() const { return _campaign; }
  // The picture shown by the popup; null until one is cached or loaded.
  const platform::Image* picture() const { return _picture ? &*_picture : nullptr; }
  // The request's address; empty when no request can be sent.
  const std::string& requestUrl() const { return _requestUrl; }
  bool testMode() const { return _testMode; }

 private:
  enum class State { Hidden, Shown, Hiding };

  void onAnswer(const platform::net::HttpResponse& response);
  void storeCampaign();
  void startLoader();
  void onPictureLoaded();
  void holdPicture(platform::Image picture);
  void forgetPicture();
  void buildParts();
  void layoutParts();
  void putUp();
  void addHandlers();
  void removeHandlers();
  void onTouch(platform::scene::Event& event, platform::scene::DisplayObject* part);
  void openLink();
  void send(const char* type, bool busOnly);
  void showLabel();
  double nowMilliseconds() const;
  void cancel(platform::anim::DelayedCallPtr& call);

  CrosspromotionServices _services;
  std::string _appName;
  std::string _lang;
  bool _testMode;
  std::string _requestUrl;
  platform::net::RequestOptions _options = defaultRequestOptions();
  std::unique_ptr<sharedObject::SharedObjectStore> _store;
  Campain _campaign;
  std::optional<platform::Image> _picture;
  std::shared_ptr<platform::scene::Texture> _pictureTexture;
  std::unique_ptr<CampainLoader> _loader;
  platform::net::RequestId _request = 0;
  platform::anim::DelayedCallPtr _retry;
  platform::anim::DelayedCallPtr _labelCall;
  platform::anim::DelayedCallPtr _hideCall;
  std::shared_ptr<DebugSprite> _label;

  // The popup's parts, built once.
  std::shared_ptr<platform::scene::Quad> _background;
  std::shared_ptr<platform::scene::Sprite> _container;
  std::shared_ptr<platform::scene::Image> _pictureImage;
  std::shared_ptr<platform::scene::Image> _closeButton;
  State _state = State::Hidden;
  int _keyInterceptor = 0;
  std::weak_ptr<platform::scene::Stage> _resizeStage;
  platform::scene::ListenerId _resizeListener = 0;
  // Taps count only while the handlers are registered; the parts swallow touches always.
  bool _takesTaps = false;
};

}  // namespace mobile::crosspromotion
