/*
 * Turns navigation events into changes of visibility, stacking order and touchability. Screens are
 * hidden rather than detached, so they can come back without being built again. A change first
 * ends the running page turn, then arranges the screens, and either switches at once or hands a
 * closing action to turnPage, which applies the final state when the page has turned. _viewsAdded
 * holds the base screens, _popUpsAdded the open pop-ups with the newest last, _waitingToAdd those
 * still queued, and _currentView the screen that receives the go-back event. The named screens
 * exist only after onLoading has run.
 */
#include "sudoku/controller/ScreenNavigationController.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/scene/Stage.h"
#include "sudoku/sounds/Sounds.h"
#include "sudoku/view/BackgroundView.h"
#include "sudoku/view/ConfigView.h"
#include "sudoku/view/EndGameView.h"
#include "sudoku/view/FeedbackView.h"
#include "sudoku/view/GameView.h"
#include "sudoku/view/LevelView.h"
#include "sudoku/view/LobbyView.h"
#include "sudoku/view/PauseGameView.h"
#include "sudoku/view/RulesView.h"

namespace sudoku::controller {

using events::ScreenNavigationEvent;
using view::BaseViewPtr;
namespace log = platform::log;

namespace {
constexpr const char* kLog = "ScreenNavigationController";

// The order in which the screens are attached, and so the order of the mediators' hooks.
const char* const kAttachOrder[] = {"lobby", "game", "endgame", "pause", "config", "rules", "feedback", "level"};

// Falls back to the class name from typeid, whose spelling depends on the compiler, so the result
// is fit for logs only.
std::string printable(const view::BaseView& screen) {
  return screen.name().empty() ? std::string(typeid(screen).name()) : screen.name();
}

bool contains(const std::vector<BaseViewPtr>& list, const BaseViewPtr& screen) {
  return std::find(list.begin(), list.end(), screen) != list.end();
}
}  // namespace

ScreenNavigationController::ScreenNavigationController(platform::anim::Juggler& juggler,
                                                       platform::app::Application& application)
    : _juggler(juggler), _application(application) {
  _pageSound.sound = sounds::Sounds::PageFlip;
}

ScreenNavigationController::~ScreenNavigationController() {
  // Both listeners capture this and sit on objects that outlive the controller, so they are taken
  // off here; an id of 0 means that postConstruct never added one.
  if (_keyListener) {
    _application.removeEventListener(platform::app::KeyboardEvent::KEY_DOWN, _keyListener);
  }
  if (_resizeListener) _application.stage().removeEventListener(platform::scene::events::RESIZE, _resizeListener);
  if (_pageflip) _pageflip->dispose();
}

void ScreenNavigationController::wire(platform::context::Wiring& wiring) {
  dispatcher = &wiring.dispatcher();
  gameConfig = wiring.inject<model::GameConfig>();
  smartAds = wiring.inject<mobile::ads::controller::SmartAdController>();
  viewManager = wiring.inject<configuration::ViewManager>();

  using Nav = ScreenNavigationEvent;
  wiring.on<Nav>(Nav::NAVIGATE_TO_LOADING_SCREENS, [this] { onLoading(); });
  wiring.on<Nav>(Nav::NAVIGATE_TO_LOBBY_SCREENS, [this] { navigateToScreen("lobby"); });
  wiring.on<Nav>(Nav::NAVIGATE_TO_LEVEL_SCREENS, [this] { navigateToScreen("level"); });
  wiring.on<Nav>(Nav::NAVIGATE_TO_GAME_SCREENS, [this] { navigateToScreen("game"); });
  wiring.on<Nav>(Nav::NAVIGATE_TO_END_GAME_SCREENS, [this] { navigateToScreen("endgame"); });
  wiring.on<Nav>(Nav::NAVIGATE_TO_PAUSE_SCREENS, [this] { openNamedPopup("pause", true); });
  wiring.on<Nav>(Nav::NAVIGATE_TO_SETTINGS_SCREENS, [this] {
    // The banner would sit over the settings list.
    if (smartAds) smartAds->setVisibility(false);
    openNamedPopup("config", true);
  });
  // The named pop-ups open with forceRemove true, so they stack over an open pop-up instead of
  // waiting for it to close.
  wiring.on<Nav>(Nav::NAVIGATE_TO_RULES_SCREENS, [this](Nav& e) { openNamedPopup("rules", e.withAnimation); });
  wiring.on<Nav>(Nav::NAVIGATE_TO_FEEDBACK_SCREENS, [this](Nav& e) { openNamedPopup("feedback", e.withAnimation); });
  // Events carry a raw pointer; owned turns it into a shared one, or into null, which the methods
  // called here ignore.
  wiring.on<Nav>(Nav::ADD_VIEW_SCREENS, [this](Nav& e) { addView(owned(e.view)); });
  wiring.on<Nav>(Nav::REMOVE_VIEW_SCREENS, [this](Nav& e) { removeView(owned(e.view), true); });
  wiring.on<Nav>(Nav::ADD_POPUP_SCREENS, [this](Nav& e) { openPopup(owned(e.view), e.forceRemove, e.withAnimation); });
  wiring.on<Nav>(Nav::REMOVE_POPUP_SCREENS, [this](Nav& e) { closePopup(owned(e.view), e.withAnimation); });
}

void ScreenNavigationController::postConstruct() {
  _keyListener = _application.addEventListener(
      platform::app::KeyboardEvent::KEY_DOWN,
      [this](platform::scene::Event& e) { onKeyDown(static_cast<platform::app::KeyboardEvent&>(e)); }, KEY_PRIORITY);
  _resizeListener = _application.stage().addEventListener(platform::scene::events::RESIZE,
                                                          [this](platform::scene::Event&) { relayoutScreens(); });
}

void ScreenNavigationController::relayoutScreens() {
  // Every screen, shown or hidden: a hidden one must be right the moment it comes up.
  for (const auto& screen : {_backdrop, _loading}) {
    if (screen) screen->relayout();
  }
  for (const char* name : kAttachOrder) {
    if (auto it = _views.find(name); it != _views.end()) it->second->relayout();
  }
  // After the screens: the page follows the turned screen's new scale.
  if (_pageflip) _pageflip->relayout();
}

BaseViewPtr ScreenNavigationController::owned(view::BaseView* raw) {
  if (!raw) return nullptr;
  // The lock yields null for a screen that no shared pointer owns. Wrapping the raw pointer in a
  // new shared pointer instead would create a second owner and delete the screen twice.
  auto screen = std::dynamic_pointer_cast<view::BaseView>(raw->weak_from_this().lock());
  if (!screen) log::warn(kLog, "a screen that is not held by a shared pointer is ignored");
  return screen;
}

BaseViewPtr ScreenNavigationController::screen(const std::string& name) const {
  auto it = _views.find(name);
  return it == _views.end() ? nullptr : it->second;
}

void ScreenNavigationController::onLoading() {
  _views["lobby"] = std::make_shared<view::LobbyView>();
  _views["game"] = std::make_shared<view::GameView>(_juggler);
  _views["endgame"] = std::make_shared<view::EndGameView>();
  _views["pause"] = std::make_shared<view::PauseGameView>();
  _views["config"] = std::make_shared<view::ConfigView>(_juggler);
  _views["rules"] = std::make_shared<view::RulesView>();
  _views["feedback"] = std::make_shared<view::FeedbackView>();
  _views["level"] = std::make_shared<view::LevelView>();
  for (auto& [name, view] : _views) {
    // A name the screen gave itself is kept; the map key is what screen() looks up, whatever the
    // name says.
    if (view->name().empty()) view->setName(name);
  }

  // The backdrop stays at the bottom for the whole run; the second background is the loading
  // screen and the first base screen.
  _backdrop = std::make_shared<view::BackgroundView>();
  _backdrop->setName("backdrop");
  // Added directly and not through navigateToView, so the backdrop never enters _viewsAdded and no
  // later navigation turns it away.
  viewManager->addView(_backdrop);
  _loading = std::make_shared<view::BackgroundView>();
  _loading->setName("loading");
  navigateToView({_loading});

  // These are attached above the loading screen and would cover it, hence the second loop that
  // hides them within the same call.
  for (const char* name : kAttachOrder) viewManager->addView(_views[name]);
  for (const char* name : kAttachOrder) _views[name]->setVisible(false);
}

void ScreenNavigationController::navigateToScreen(const std::string& name) {
  auto target = screen(name);
  if (!target) {
    log::warn(kLog, "no screen '" + name + "' yet: the loading step has not run");
    return;
  }
  navigateToView({target});
}

void ScreenNavigationController::openNamedPopup(const std::string& name, bool withAnimation) {
  auto target = screen(name);
  if (!target) {
    log::warn(kLog, "no screen '" + name + "' yet: the loading step has not run");
    return;
  }
  openPopup(target, true, withAnimation);
}

void ScreenNavigationController::navigateToView(const std::vector<BaseViewPtr>& views) {
  log::info(kLog, "navigateToView");
  // The new screens come up before the old ones go, so that an old page has something to reveal as
  // it turns. _viewsAdded must still hold the old list until the loop below is done. If two old
  // screens both leave with animation, the second removeView ends the first one's turn at once,
  // and just the second is seen turning.
  for (const auto& v : views) addView(v);
  for (const auto& old : _viewsAdded) {
    // A screen that stays a base screen is not turned away from under itself.
    if (contains(views, old)) continue;
    removeView(old, old->removeWithAnimation);
  }
  _viewsAdded.clear();
  for (const auto& v : views) {
    if (v) _viewsAdded.push_back(v);
  }
  // The steps above raised base screens over everything else. Going through the list from oldest
  // to newest restores the pop-ups' own order on top.
  for (const auto& popup : _popUpsAdded) bringToFront(popup);
}

void ScreenNavigationController::bringToFront(const BaseViewPtr& screen) {
  // Relies on addChild moving a child that is already present to the end of the child order, where
  // it is drawn last. A screen without a parent is left alone.
  if (auto* parent = screen->parent()) parent->addChild(screen);
}

// Shows the screen and makes it the target of the back key, but does not record it as a base
// screen; navigateToView does that itself.
void ScreenNavigationController::addView(const BaseViewPtr& screen) {
  if (!screen) return;
  finishTransition();
  if (!screen->parent()) viewManager->addView(screen);
  screen->setVisible(true);
  bringToFront(screen);
  _currentView = screen;
  log::info(kLog, "ADD VIEW " + printable(*screen));
}

void ScreenNavigationController::removeView(const BaseViewPtr& screen, bool animation) {
  if (!screen) return;
  finishTransition();
  platform::scene::DisplayObjectPtr topmost;
  if (auto* parent = screen->parent(); parent && parent->numChildren() > 0) {
    // Noted before the leaving screen is raised. When navigateToView calls this, it is normally
    // the screen just added, which must not take touches until the page has turned.
    topmost = parent->childAt(parent->numChildren() - 1);
  }
  // With no clock to end a turn, the screen is hidden directly and the touch flags stay as they
  // were.
  if (!animation || !frameClockRuns()) {
    screen->setVisible(false);
    return;
  }
  bringToFront(screen);
  screen->setTouchable(false);
  // The action holds shared pointers to both screens, so they live at least until the turn has
  // ended.
  turnPage(screen, [screen, topmost] {
    screen->setVisible(false);
    screen->setTouchable(true);
    if (topmost) topmost->setTouchable(true);
  });
  if (topmost) topmost->setTouchable(false);
}

void ScreenNavigationController::openPopup(const BaseViewPtr& screen, bool forceRemove, bool withAnimation) {
  if (!screen) return;
  const bool alreadyOpen = std::any_of(_popUpsAdded.begin(), _popUpsAdded.end(), [&](const BaseViewPtr& open) {
    // Named first: typeid of a call's result (the smart pointer's *) would read as a side effect.
    const view::BaseView& openView = *open;
    const view::BaseView& newView = *screen;
    // Counts as open when it is the same object or an object of the same class, so a second
    // instance of an open pop-up's class is not stacked on the first.
    return open == screen || typeid(openView) == typeid(newView);
  });
  if (!forceRemove && !_popUpsAdded.empty()) {
    _waitingToAdd.push_back(screen);
    return;
  }
  if (alreadyOpen) return;
  // Shown before it is recorded: showPopup takes the last entry of _popUpsAdded as the screen
  // beneath, and with the order swapped the pop-up would find itself there and be hidden by its
  // own end action.
  showPopup(screen, withAnimation);
  _popUpsAdded.push_back(screen);
}

BaseViewPtr ScreenNavigationController::screenBeneathPopups() const {
  if (!_popUpsAdded.empty()) return _popUpsAdded.back();
  return _viewsAdded.empty() ? nullptr : _viewsAdded.back();
}

void ScreenNavigationController::showPopup(const BaseViewPtr& screen, bool withAnimation) {
  finishTransition();
  if (!screen->parent()) viewManager->addView(screen);
  screen->setVisible(true);
  screen->setTouchable(false);
  const BaseViewPtr beneath = screenBeneathPopups();
  // The screen beneath ends up hidden but touchable. onKeyDown depends on this: it reads an
  // untouchable base screen as a page turn in progress, and would swallow the back key for as long
  // as the pop-up is open.
  auto shown = [screen, beneath] {
    if (beneath) beneath->setVisible(false);
    screen->setTouchable(true);
    if (beneath) beneath->setTouchable(true);
  };
  bringToFront(screen);
  if (withAnimation && beneath && frameClockRuns()) {
    // Here the old screen is the page that turns, so it goes above the pop-up and uncovers it.
    // Closing works the other way round, with the pop-up as the page.
    bringToFront(beneath);
    beneath->setTouchable(false);
    turnPage(beneath, shown);
  } else {
    shown();
  }
  _currentView = screen;
}

void ScreenNavigationController::closePopup(const BaseViewPtr& screen, bool withAnimation) {
  if (!screen) return;
  finishTransition();
  // Taken off the list first, so that screenBeneathPopups finds the screen to return to. With the
  // game as base screen and pause and config open, closing config leads back to pause, and closing
  // pause then leads back to the game.
  if (auto it = std::find(_popUpsAdded.begin(), _popUpsAdded.end(), screen); it != _popUpsAdded.end()) {
    _popUpsAdded.erase(it);
  }
  const BaseViewPtr beneath = screenBeneathPopups();
  if (withAnimation && frameClockRuns()) {
    screen->setVisible(true);
    screen->setTouchable(false);
    if (beneath) {
      beneath->setVisible(true);
      beneath->setTouchable(false);
      bringToFront(beneath);
    }
    bringToFront(screen);
    turnPage(screen, [screen, beneath] {
      screen->setVisible(false);
      if (beneath) beneath->setTouchable(true);
    });
  } else {
    screen->setVisible(false);
    // A closed pop-up stays untouchable; the end action in showPopup allows touches again the next
    // time it opens.
    screen->setTouchable(false);
    if (beneath) {
      beneath->setVisible(true);
      beneath->setTouchable(true);
    }
  }
  if (beneath) _currentView = beneath;

  // One waiting pop-up is let in each time the last open one closes, in order of arrival. With A
  // and B waiting, A opens now and B stays queued until A has closed. The opening also ends the
  // closing turn that may just have started.
  if (_popUpsAdded.empty() && !_waitingToAdd.empty()) {
    const BaseViewPtr next = _waitingToAdd.front();
    _waitingToAdd.erase(_waitingToAdd.begin());
    openPopup(next, true, true);
  }
}

bool ScreenNavigationController::frameClockRuns() const {
  return _application.isActive() && _application.engineRunning();
}

void ScreenNavigationController::turnPage(const BaseViewPtr& screen, std::function<void()> complete) {
  setPageflip(view::PageFlip::start(screen, std::move(complete), _juggler));
  dispatcher->dispatchEvent(_pageSound);
}

void ScreenNavigationController::setPageflip(view::PageFlipPtr flip) {
  if (_pageflip) {
    // Two quick changes: the first ends at once, so no screen stays half wiped.
    const view::PageFlipPtr running = std::move(_pageflip);
    running->completeTransaction();
    running->removeFromParent();
    running->dispose();
  }
  _pageflip = std::move(flip);
}

void ScreenNavigationController::finishTransition() {
  // A single navigation gets here several times, through each addView and removeView; once the
  // turn is completed the further calls return at once.
  if (!_pageflip || _pageflip->completed()) return;
  // Held here: the end action must not drop the transition while it runs.
  const view::PageFlipPtr running = _pageflip;
  running->completeTransaction();
  running->removeFromParent();
  running->dispose();
}

void ScreenNavigationController::onKeyDown(platform::app::KeyboardEvent& event) {
  if (event.keyCode() != platform::app::KEY_BACK && event.keyCode() != platform::app::KEY_MENU) return;
  // On the lobby the key goes on to the system, which leaves the application.
  if (auto lobby = screen("lobby"); lobby && lobby->visible() && lobby->touchable()) return;
  // During a page turn the base screen is untouchable, so the key is swallowed.
  if (!_viewsAdded.empty() && _viewsAdded.front()->touchable() && _currentView) {
    _currentView->dispatchEvent(goBackEvent);
  }
  // Also reached before the loading step, when there are no base screens: the key then has no
  // effect, but it is still kept from the system.
  event.preventDefault();
}

}  // namespace sudoku::controller
