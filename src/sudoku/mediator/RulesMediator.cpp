#include "sudoku/mediator/RulesMediator.h"

namespace sudoku::mediator {

namespace scene = platform::scene;

std::string RulesMediator::rulesPage(const std::string& language) { return "como-jogar-" + language + ".html"; }

void RulesMediator::wire(platform::context::Wiring& wiring) {
  BaseMediator::wire(wiring);
  smartAds = wiring.inject<mobile::ads::controller::SmartAdController>();
  gameConfig = wiring.inject<sudoku::model::GameConfig>();
  wiring.onViewAdded<view::RulesView>([this](view::RulesView& screen) { onViewAdded(screen); });
  using events::ScreenNavigationEvent;
  wiring.on<ScreenNavigationEvent>(ScreenNavigationEvent::NAVIGATE_TO_RULES_SCREENS, [this] { show(); });
}

void RulesMediator::onViewAdded(view::RulesView& screen) {
  view = &screen;
  attach(screen);
}

}  // namespace sudoku::mediator
