/*
 * Builds a small HTML page that frames the feedback form and supplies it as the pop-up's web page.
 * The facts gathered by currentFacts go into formURL, which turns them into a query, and
 * composeDocument sets that address into the page. makePage runs this chain the first time a page
 * is needed and keeps the text for later ones. The navigation event wired here only calls show.
 */
#include "sudoku/mediator/FeedbackMediator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "mobile/locale/LocaleManager.h"
#include "mobile/util/DeviceInfo.h"
#include "platform/core/Log.h"
#include "platform/net/AddressText.h"
#include "platform/net/PercentEncoding.h"
#include "sudoku/configuration/Const.h"
#include "sudoku/utils/VendorID.h"
#include "sudoku/utils/WebViewHelper.h"

namespace sudoku::mediator {

namespace scene = platform::scene;

namespace {
constexpr const char* kLog = "FeedbackMediator";

// For a double-quoted attribute value.
std::string attributeEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // One pass over the input, so the ampersand that begins an inserted entity is not escaped
    // again. The address from formURL has eight ampersands between its nine pairs; the browser
    // turns their entities back into plain separators.
    switch (c) {
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

FeedbackMediator::FormFacts FeedbackMediator::currentFacts() const {
  const auto& device = mobile::util::DeviceInfo::facts();
  FormFacts facts;
  facts.server = _server;
  facts.language = mobile::locale::LocaleManager::getLanguage();
  facts.game = configuration::Const::GAME_NAME;
  facts.appName = configuration::Const::APPLICATION;
  facts.appVersion = configuration::Const::VERSION();
  facts.osText = device.osText;
  facts.screenWidth = device.screenWidth;
  facts.screenHeight = device.screenHeight;
  facts.deviceId = utils::VendorID::getVendorId();
  return facts;
}

std::string FeedbackMediator::formURL(const FormFacts& facts) {
  // The system text fills both deviceModel and osVersion. A screen of 1080 by 1920 is sent as
  // 1080x1920, and a missing device id still sends its key, with an empty value.
  const std::pair<const char*, std::string> query[] = {
      {"action", "init"},
      {"game", facts.game},
      {"lang", facts.language},
      {"appName", facts.appName},
      {"appVersion", facts.appVersion},
      {"deviceModel", facts.osText},
      {"deviceDimensions", std::to_string(facts.screenWidth) + "x" + std::to_string(facts.screenHeight)},
      {"deviceId", facts.deviceId},
      {"osVersion", facts.osText},
  };
  // FORM_PATH begins with a slash, so slashes at the end of the server are cut to avoid a double
  // one.
  std::string url = platform::net::withoutTrailingSlashes(facts.server) + FORM_PATH;
  char separator = '?';
  for (const auto& [key, value] : query) {
    url += separator;
    url += key;
    url += '=';
    // Encoding keeps an ampersand or equals sign inside a value from splitting the query; the keys
    // are fixed plain words and go in as they are.
    url += platform::net::percentEncoded(value);
    separator = '&';
  }
  return url;
}

std::string FeedbackMediator::composeDocument(const FormFacts& facts, double frameHeight) {
  // A negative height becomes 0 and a fraction is rounded to whole pixels, so 611.5 gives 612.
  const long height = std::lround(std::max(0.0, frameHeight));
  return "<!DOCTYPE html>\n"
         "<html>\n"
         "<head>\n"
         "<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0, maximum-scale=1.0\">\n"
         "<title>Feedback</title>\n"
         "<style>body { margin: 0; } iframe { border: 0; height: " +
         std::to_string(height) +
         "px; width: 100%; }</style>\n"
         "</head>\n"
         "<body><iframe src=\"" +
         attributeEscaped(formURL(facts)) +
         "\"></iframe></body>\n"
         "</html>\n";
}

void FeedbackMediator::wire(platform::context::Wiring& wiring) {
  BaseMediator::wire(wiring);
  smartAds = wiring.inject<mobile::ads::controller::SmartAdController>();
  wiring.onViewAdded<view::FeedbackView>([this](view::FeedbackView& screen) { onViewAdded(screen); });
  using events::ScreenNavigationEvent;
  wiring.on<ScreenNavigationEvent>(ScreenNavigationEvent::NAVIGATE_TO_FEEDBACK_SCREENS, [this] { show(); });
}

void FeedbackMediator::onViewAdded(view::FeedbackView& screen) {
  view = &screen;
  if (_server.empty()) platform::log::warn(kLog, "no server set: the feedback form cannot load");
  attach(screen);
}

platform::native::WebViewPtr FeedbackMediator::makePage(const platform::Rect& area) {
  // Composed once, for the area the first page is made for.
  if (_feedbackDocument.empty()) _feedbackDocument = composeDocument(currentFacts(), area.height);
  // The web view gets the area of this call, while the height inside the document stays that of
  // the first.
  return utils::WebViewHelper::init(_feedbackDocument, false, true, area);
}

}  // namespace sudoku::mediator
