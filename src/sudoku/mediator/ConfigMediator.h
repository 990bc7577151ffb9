#pragma once
// Joins the ConfigView to the rest of the game: the store page, the feedback and rules pop-ups,
// the sound switch, the dark-look switch, and closing the settings with the banner shown again.
//
// The store page opens through the link opener; the back button's lock and the selection's reset
// run on the frame clock's juggler. Both must outlive the mediator.

#include <memory>
#include <string>

#include "mobile/ads/controller/SmartAdController.h"
#include "platform/anim/DelayedCall.h"
#include "platform/anim/Juggler.h"
#include "platform/app/LookSetting.h"
#include "platform/native/LinkOpener.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/events/SoundEvent.h"
#include "sudoku/mediator/BaseMediator.h"
#include "sudoku/model/GameConfig.h"
#include "sudoku/view/ConfigView.h"

namespace sudoku::mediator {

class ConfigMediator : public BaseMediator {
 public:
  static constexpr const char* STORE_LINK_PREFIX = "market://details?id=";
  // After opening rules or feedback the back button rests this long, so a second tap meant for
  // the pop-up does not close the settings below it.
  static constexpr double BACK_LOCK_SECONDS = 1.0;
  // The chosen row stays highlighted this long, then the same row can be chosen again.
  static constexpr double SELECTION_RESET_SECONDS = 0.2;

  // The store's details page of `storePackage`; empty when there is no package to show.
  static std::string storeLink(const std::string& storePackage);

  // `look` is the look in force and takes the player's choice of it; it must outlive the mediator.
  ConfigMediator(platform::anim::Juggler& juggler, platform::native::LinkOpener& links,
                 platform::app::LookSetting& look);
  ~ConfigMediator() override;
  void wire(platform::context::Wiring& wiring) override;

  std::shared_ptr<sudoku::model::GameConfig> gameConfig;
  std::shared_ptr<mobile::ads::controller::SmartAdController> smartAds;
  // The screen, once it has been attached.
  view::ConfigView* view = nullptr;
  // The game's own page in the store, from the application descriptor.
  std::string storeURL;

 private:
  platform::native::LinkOpener& _links;
  platform::app::LookSetting& _look;
  int _lookListener = 0;
  void onViewAdded(view::ConfigView& screen);
  void onAudioConfigChanged();
  void onItemChanged();
  void onSoundSwitched();
  void onLookSwitched();
  void showLook();
  void back();
  void openStore();
  void lockBackButton();
  void later(double seconds, std::function<void()> call, platform::anim::DelayedCallPtr* slot);

  events::ScreenNavigationEvent _feedbackEvent{events::ScreenNavigationEvent::NAVIGATE_TO_FEEDBACK_SCREENS};
  events::ScreenNavigationEvent _rulesEvent{events::ScreenNavigationEvent::NAVIGATE_TO_RULES_SCREENS};
  events::ScreenNavigationEvent _closeEvent{events::ScreenNavigationEvent::REMOVE_POPUP_SCREENS};
  events::SoundEvent _audioConfigEvent{events::SoundEvent::UPDATE_AUDIOCONFIG};
  platform::anim::DelayedCallPtr _backUnlock;
};

}  // namespace sudoku::mediator
