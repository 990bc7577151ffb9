#pragma once
// Joins the FeedbackView to the rest of the game: the page that frames the maker's feedback
// form in the area under the header, and closing the pop-up by its back button or the back key.
//
// The form comes from the maker's web server, whose address (empty when there is none) is a
// setting of the run.

#include <memory>
#include <string>

#include "mobile/ads/controller/SmartAdController.h"
#include "platform/core/Geometry.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/mediator/WebPageMediator.h"
#include "sudoku/view/FeedbackView.h"

namespace sudoku::mediator {

class FeedbackMediator : public WebPageMediator {
 public:
  static constexpr const char* FORM_PATH = "/mobile/feedback/send.do";

  // What the form is told about the game and the device.
  struct FormFacts {
    std::string server;  // "http://host:port"; empty when there is none
    std::string language;
    std::string game;
    std::string appName;
    std::string appVersion;
    std::string osText;
    int screenWidth = 0;
    int screenHeight = 0;
    std::string deviceId;  // empty when the device has none
  };

  explicit FeedbackMediator(std::string server) : _server(std::move(server)) {}

  // The facts of this run: the server, the current language, the game's names and version,
  // the device's system text, screen and vendor identifier.
  FormFacts currentFacts() const;
  // The form's address: the server, the form's path and the query, keys in the order the
  // form reads them, each value percent-encoded.
  static std::string formURL(const FormFacts& facts);
  // An HTML page holding only a frame of the form, `frameHeight` pixels high and full width.
  static std::string composeDocument(const FormFacts& facts, double frameHeight);

  void wire(platform::context::Wiring& wiring) override;

  // Composed once the screen exists, for the web area of that moment.
  const std::string& feedbackDocument() const { return _feedbackDocument; }

  std::shared_ptr<mobile::ads::controller::SmartAdController> smartAds;
  // The screen, once it has been attached.
  view::FeedbackView* view = nullptr;

 protected:
  // The stored document, which frames the form.
  platform::native::WebViewPtr makePage(const platform::Rect& area) override;

 private:
  void onViewAdded(view::FeedbackView& screen);

  std::string _feedbackDocument;
  std::string _server;
};

}  // namespace sudoku::mediator
