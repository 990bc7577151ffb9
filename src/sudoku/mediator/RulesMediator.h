#pragma once
// Joins the RulesView to the rest of the game: the rules page of the current language in the
// area under the header, and closing the pop-up by its back button or the back key.

#include <memory>
#include <string>

#include "mobile/ads/controller/SmartAdController.h"
#include "platform/core/Geometry.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/mediator/WebPageMediator.h"
#include "sudoku/model/GameConfig.h"
#include "sudoku/view/RulesView.h"

namespace sudoku::mediator {

class RulesMediator : public WebPageMediator {
 public:
  // The rules page of `language` in the pages folder: "como-jogar-en.html" for English.
  static std::string rulesPage(const std::string& language);

  void wire(platform::context::Wiring& wiring) override;

  std::shared_ptr<mobile::ads::controller::SmartAdController> smartAds;
  std::shared_ptr<sudoku::model::GameConfig> gameConfig;
  // The screen, once it has been attached.
  view::RulesView* view = nullptr;

 protected:
  // The rules page of the current language, from the storage copy of the pages.
  platform::native::WebViewPtr makePage(const platform::Rect& area) override;

 private:
  void onViewAdded(view::RulesView& screen);
};

}  // namespace sudoku::mediator
