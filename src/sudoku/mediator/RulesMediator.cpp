/*
 * Supplies the rules page to the shared web-page pop-up: wiring connects the screen and the
 * navigation event, and the base class does the placing, showing and hiding.
 */
#include "sudoku/mediator/RulesMediator.h"

#include "mobile/locale/LocaleManager.h"
#include "sudoku/utils/WebViewHelper.h"

namespace sudoku::mediator {

namespace scene = platform::scene;

std::string RulesMediator::rulesPage(const std::string& language) { return "como-jogar-" + language + ".html"; }

void RulesMediator::wire(platform::context::Wiring& wiring) {
  BaseMediator::wire(wiring);
  smartAds = wiring.inject<mobile::ads::controller::SmartAdController>();
  gameConfig = wiring.inject<sudoku::model::GameConfig>();
  wiring.onViewAdded<view::RulesView>([this](view::RulesView& screen) { onViewAdded(screen); });
  using events::ScreenNavigationEvent;
  // A request that comes before the screen is attached does nothing, because show returns while
  // the base has no page.
  wiring.on<ScreenNavigationEvent>(ScreenNavigationEvent::NAVIGATE_TO_RULES_SCREENS, [this] { show(); });
}

void RulesMediator::onViewAdded(view::RulesView& screen) {
  view = &screen;
  // This already calls makePage, so the page starts loading here and not at the first opening.
  attach(screen);
}

}  // namespace sudoku::mediator

namespace sudoku::mediator {

platform::native::WebViewPtr RulesMediator::makePage(const platform::Rect& area) {
  return utils::WebViewHelper::init(rulesPage(mobile::locale::LocaleManager::getLanguage()), true, false, area);
}

}  // namespace sudoku::mediator
