#pragma once
// Owns every screen and decides which one is shown: base screens replace each other, pop-ups
// stack over them, changes turn like a page, and the back and menu keys become a go-back event
// on the current screen.
//
// Page turns run on the frame clock's juggler and the device's keys arrive from the
// application; both must outlive the controller.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mobile/ads/controller/SmartAdController.h"
#include "platform/anim/Juggler.h"
#include "platform/app/Application.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/context/Component.h"
#include "platform/context/Context.h"
#include "sudoku/configuration/ViewManager.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/events/SoundEvent.h"
#include "sudoku/model/GameConfig.h"
#include "sudoku/view/BaseView.h"
#include "sudoku/view/PageFlip.h"

namespace sudoku::controller {

class ScreenNavigationController : public platform::context::Component {
 public:
  // Priority of the key listener on the application; a listener that must see the keys first
  // (a pop-up that closes itself on back) subscribes above it and stops the event.
  static constexpr int KEY_PRIORITY = 0;

  ScreenNavigationController(platform::anim::Juggler& juggler, platform::app::Application& application);
  ~ScreenNavigationController() override;
  ScreenNavigationController(const ScreenNavigationController&) = delete;
  ScreenNavigationController& operator=(const ScreenNavigationController&) = delete;

  void wire(platform::context::Wiring& wiring) override;
  // Starts listening to the back and menu keys.
  void postConstruct() override;

  // Makes `views` the base screens: the new ones come up, the old ones turn away over them, and
  // open pop-ups stay above.
  void navigateToView(const std::vector<view::BaseViewPtr>& views);
  void addView(const view::BaseViewPtr& screen);
  void removeView(const view::BaseViewPtr& screen, bool animation);
  // With `forceRemove` false the pop-up waits while another one is open.
  void openPopup(const view::BaseViewPtr& screen, bool forceRemove, bool withAnimation);
  void closePopup(const view::BaseViewPtr& screen, bool withAnimation);

  // The running transition. Assigning a new one ends the running one at once.
  const view::PageFlipPtr& pageflip() const { return _pageflip; }
  void setPageflip(view::PageFlipPtr flip);

  // The screen of that name ("lobby", "game", "endgame", "pause", "config", "rules", "feedback",
  // "level"), null before the loading step.
  view::BaseViewPtr screen(const std::string& name) const;
  const view::BaseViewPtr& backdrop() const { return _backdrop; }
  const view::BaseViewPtr& loadingView() const { return _loading; }
  const std::vector<view::BaseViewPtr>& viewsAdded() const { return _viewsAdded; }
  const std::vector<view::BaseViewPtr>& popUpsAdded() const { return _popUpsAdded; }
  const std::vector<view::BaseViewPtr>& waitingToAdd() const { return _waitingToAdd; }
  const view::BaseViewPtr& currentView() const { return _currentView; }

  platform::scene::EventDispatcher* dispatcher = nullptr;
  std::shared_ptr<model::GameConfig> gameConfig;
  std::shared_ptr<mobile::ads::controller::SmartAdController> smartAds;
  std::shared_ptr<configuration::ViewManager> viewManager;
  events::ScreenNavigationEvent goBackEvent{events::ScreenNavigationEvent::GO_BACK_SCREEN};

 private:
  void onLoading();
  void navigateToScreen(const std::string& name);
  void openNamedPopup(const std::string& name, bool withAnimation);
  void showPopup(const view::BaseViewPtr& screen, bool withAnimation);
  // A page turn ends on the frame clock, which stands still in the background and while the
  // engine is stopped; a change made then is not animated, or its screens would stay
  // untouchable until the clock moves again.
  bool frameClockRuns() const;
  void turnPage(const view::BaseViewPtr& screen, std::function<void()> complete);
  // Ends the running page turn at once, kept as the last one, as at its natural end. Every
  // change calls it before it sets up visibility and touchability, so that the old turn's end
  // action cannot undo the new state.
  void finishTransition();
  void onKeyDown(platform::app::KeyboardEvent& event);
  // The stage changed size: every screen and a running page turn are laid out again.
  void relayoutScreens();
  view::BaseViewPtr screenBeneathPopups() const;
  void bringToFront(const view::BaseViewPtr& screen);
  static view::BaseViewPtr owned(view::BaseView* raw);

  platform::anim::Juggler& _juggler;
  platform::app::Application& _application;
  platform::scene::ListenerId _keyListener = 0, _resizeListener = 0;
  std::map<std::string, view::BaseViewPtr> _views;
  view::BaseViewPtr _backdrop, _loading;
  std::vector<view::BaseViewPtr> _viewsAdded;
  std::vector<view::BaseViewPtr> _popUpsAdded;
  std::vector<view::BaseViewPtr> _waitingToAdd;
  view::BaseViewPtr _currentView;
  view::PageFlipPtr _pageflip;
  events::SoundEvent _pageSound{events::SoundEvent::PLAY_EFFECT};
};

}  // namespace sudoku::controller
