/*
 * Carries out what the player chooses on the settings screen: it changes the stored sound and the
 * look, dispatches events for the pop-ups and for closing, and opens the store page. Control
 * starts in wire, which fetches the shared objects, and in onViewAdded, which ties the screen's
 * controls to the handlers. Handlers reached through those controls use view unchecked, while
 * showLook and onAudioConfigChanged can run before a screen exists and test it first. Delayed work
 * goes through later, on the frame clock.
 */
#include "sudoku/mediator/ConfigMediator.h"

#include "platform/core/Log.h"
#include "sudoku/configuration/Const.h"

namespace sudoku::mediator {

namespace scene = platform::scene;
using events::ScreenNavigationEvent;
using view::ConfigView;

namespace {
constexpr const char* kLog = "ConfigMediator";

}  // namespace

std::string ConfigMediator::storeLink(const std::string& storePackage) {
  if (storePackage.empty()) return "";
  return STORE_LINK_PREFIX + storePackage;
}

ConfigMediator::ConfigMediator(platform::anim::Juggler& juggler, platform::native::LinkOpener& links,
                               platform::app::LookSetting& look)
    : BaseMediator(juggler), _links(links), _look(look) {
  _feedbackEvent.withAnimation = false;
  _rulesEvent.withAnimation = false;
  _closeEvent.withAnimation = true;
  // The desktop may change the look while the settings are open: the switch follows.
  _lookListener = platform::LookState::addListener([this](platform::Look) { showLook(); });
}

// The listener captures this mediator, so it has to leave LookState before the mediator is gone.
ConfigMediator::~ConfigMediator() { platform::LookState::removeListener(_lookListener); }

void ConfigMediator::wire(platform::context::Wiring& wiring) {
  BaseMediator::wire(wiring);
  // Fetched before the view handler is registered, because onViewAdded already reads gameConfig.
  gameConfig = wiring.inject<sudoku::model::GameConfig>();
  smartAds = wiring.inject<mobile::ads::controller::SmartAdController>();
  storeURL = storeLink(configuration::Const::STORE_PACKAGE());
  if (storeURL.empty()) platform::log::warn(kLog, "no store package in the application descriptor: no store page");
  wiring.onViewAdded<ConfigView>([this](ConfigView& screen) { onViewAdded(screen); });
  wiring.on<events::SoundEvent>(events::SoundEvent::UPDATE_AUDIOCONFIG, [this] { onAudioConfigChanged(); });
}

void ConfigMediator::onViewAdded(ConfigView& screen) {
  view = &screen;
  _closeEvent.view = &screen;
  eventMap.add(*screen.backButton(), scene::events::TRIGGERED, "back", [this](scene::Event&) { back(); });
  eventMap.add(*screen.soundToggle(), scene::events::CHANGE, "onSoundSwitched",
               [this](scene::Event&) { onSoundSwitched(); });
  eventMap.add(*screen.lookToggle(), scene::events::CHANGE, "onLookSwitched",
               [this](scene::Event&) { onLookSwitched(); });
  eventMap.add(*screen.groupList(), scene::events::CHANGE, "onItemChanged", [this](scene::Event&) { onItemChanged(); });
  // Showing the stored setting is not a change of it: nothing to announce.
  screen.soundToggle()->setSelectedSilently(gameConfig->sound);
  showLook();
  screen.resizeMe();
  eventMap.add(screen, ScreenNavigationEvent::GO_BACK_SCREEN, "back", [this](scene::Event&) { back(); });
}

void ConfigMediator::onAudioConfigChanged() {
  // Silently: the setting was announced already, by whoever changed it.
  if (view) view->soundToggle()->setSelectedSilently(gameConfig->sound);
}

void ConfigMediator::onItemChanged() {
  const platform::ui::ListItem* chosen = view->groupList()->selectedItem();
  // The selection was just cleared.
  if (!chosen) return;
  switch (chosen->value) {
    case ConfigView::ITEM_RATE: openStore(); break;
    case ConfigView::ITEM_FEEDBACK:
      dispatcher->dispatchEvent(_feedbackEvent);
      lockBackButton();
      break;
    case ConfigView::ITEM_RULES:
      dispatcher->dispatchEvent(_rulesEvent);
      lockBackButton();
      break;
    default:
      // The sound and the look change through their switches only; the version row is for reading.
      break;
  }
  // Clearing comes back to this method as a change with no chosen row, and the null check above
  // ends that pass. Nothing keeps a handle to this call, so it is not cancelled here.
  later(
      SELECTION_RESET_SECONDS, [this] { view->groupList()->clearSelection(); }, nullptr);
}

void ConfigMediator::onSoundSwitched() {
  // Stored before the event goes out, because onAudioConfigChanged reads the value back from
  // gameConfig. Its silent update keeps the switch from announcing the same change again.
  gameConfig->sound = view->soundToggle()->isSelected();
  dispatcher->dispatchEvent(_audioConfigEvent);
}

void ConfigMediator::onLookSwitched() {
  const bool dark = view->lookToggle()->isSelected();
  _look.choose(dark ? platform::Look::Dark : platform::Look::Light);
}

// Asks _look for the look in force instead of using the listener's argument, so the first showing
// and later changes share one path. The listener is registered in the constructor, hence the test
// for a screen.
void ConfigMediator::showLook() {
  if (view) view->lookToggle()->setSelectedSilently(_look.look() == platform::Look::Dark);
}

void ConfigMediator::back() {
  dispatcher->dispatchEvent(_closeEvent);
  // Hidden while the settings were open.
  smartAds->setVisibility(true);
}

void ConfigMediator::openStore() {
  if (storeURL.empty()) {
    platform::log::warn(kLog, "no store page to open");
    return;
  }
  // The callback holds its own copy of the address and nothing of the mediator, so a late answer
  // can still be logged.
  const std::string url = storeURL;
  _links.open(url, [url](bool ok) {
    if (!ok) platform::log::warn(kLog, "the system could not open " + url);
  });
}

void ConfigMediator::lockBackButton() {
  const auto& button = view->backButton();
  button->setTouchable(false);
  // A second lock within the second starts the wait again.
  if (_backUnlock) {
    // Without the removal the older call would end the new lock early: locked at 0 s and again at
    // 0.6 s, the button would answer at 1.0 s instead of 1.6 s.
    if (auto* clock = juggler()) clock->remove(_backUnlock.get());
  }
  later(
      BACK_LOCK_SECONDS, [button] { button->setTouchable(true); }, &_backUnlock);
}

// A slot receives the handle of the delayed call, for callers that may have to cancel it; nullptr
// means the call is simply left to run.
void ConfigMediator::later(double seconds, std::function<void()> call, platform::anim::DelayedCallPtr* slot) {
  auto delayed = afterDelay(seconds, std::move(call), kLog);
  if (slot) *slot = std::move(delayed);
}

}  // namespace sudoku::mediator
