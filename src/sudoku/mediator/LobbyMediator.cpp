/*
 * Leads from the lobby into a game and looks after the banner and the invitation popup. A touched
 * card sets the game mode; then either a new game begins through the level screen, or a saved one
 * is copied into gameStatus and resumed directly. The mode in gameStatus links these steps, since
 * the callbacks of the confirm dialog read it later. Banner events are handled here for the pause
 * and end screens as well, and need no lobby view.
 */
#include "sudoku/mediator/LobbyMediator.h"

#include "mobile/crosspromotion/events/CrosspromotionEvent.h"
#include "mobile/locale/LocaleManager.h"
#include "platform/core/Log.h"
#include "sudoku/configuration/Const.h"
#include "sudoku/events/CustomAdEvent.h"
#include "sudoku/utils/AlertHelper.h"
#include "sudoku/utils/SudokuGameMode.h"

namespace sudoku::mediator {

using mobile::locale::LocaleManager;
namespace scene = platform::scene;

namespace {

constexpr const char* kLog = "LobbyMediator";

}  // namespace

void LobbyMediator::wire(platform::context::Wiring& wiring) {
  BaseMediator::wire(wiring);
  gameConfig = wiring.inject<sudoku::model::GameConfig>();
  gameStatus = wiring.inject<sudoku::model::GameStatus>();
  shareController = wiring.inject<mobile::share::InviteFriendsController>();
  crossPromotion = wiring.inject<mobile::crosspromotion::Crosspromotion>();
  moreGames = wiring.inject<mobile::moregames::MoreGamesController>();
  smartAds = wiring.inject<mobile::ads::controller::SmartAdController>();
  gameCenter = wiring.inject<sudoku::controller::GoogleGamesController>();
  wiring.onViewAdded<view::LobbyView>([this](view::LobbyView& screen) { onViewAdded(screen); });

  using events::CustomAdEvent;
  using events::ScreenNavigationEvent;
  using mobile::crosspromotion::events::CrosspromotionEvent;
  // GameMediator sends the pause request from onPauseGame and the end request from checkWin. Each
  // of the three navigations sets the banner's position again.
  wiring.on<ScreenNavigationEvent>(ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS, [this] { onLobbyRequested(); });
  wiring.on<ScreenNavigationEvent>(ScreenNavigationEvent::NAVIGATE_TO_PAUSE_SCREENS, [this] { placeBanner(); });
  wiring.on<ScreenNavigationEvent>(ScreenNavigationEvent::NAVIGATE_TO_END_GAME_SCREENS, [this] { placeBanner(); });
  // The banner stays hidden while the campaign covers the screen.
  wiring.on<CrosspromotionEvent>(CrosspromotionEvent::SHOWED, [this] { setBannerVisible(false); });
  wiring.on<CrosspromotionEvent>(CrosspromotionEvent::CLOSED, [this] { setBannerVisible(true); });
  wiring.on<CustomAdEvent>(CustomAdEvent::REOPEN_BANNER_AD, [this] { setBannerVisible(true); });
}

void LobbyMediator::onViewAdded(view::LobbyView& screen) {
  view = &screen;
  eventMap.add(*screen.boardBt3x3(), scene::events::TOUCH, "onBoard3x3",
               [this](scene::Event& e) { onCardTouch(e, utils::SudokuGameMode::p3x3); });
  eventMap.add(*screen.boardBt4x4(), scene::events::TOUCH, "onBoard4x4",
               [this](scene::Event& e) { onCardTouch(e, utils::SudokuGameMode::p4x4); });
  eventMap.add(*screen.configButton(), scene::events::TRIGGERED, "onConfig",
               [this](scene::Event&) { dispatcher->dispatchEvent(_toSettings); });
  eventMap.add(*screen.shareButton(), scene::events::TRIGGERED, "onShare",
               [this](scene::Event&) { shareController->showPopup(); });
  screen.resizeMe();
  screen.showAdBlackBkg();

  const InviteTexts texts = inviteTexts();
  // The arguments are a long run of texts told apart only by position, so their order has to match
  // init exactly; two swapped texts could go unnoticed by the compiler.
  shareController->init(screen.stageScale(), texts.appName, texts.title, texts.smsTitle, texts.othersTitle,
                        texts.facebookID, texts.facebookMsg, texts.smsMsg, texts.subject, texts.genericMsg,
                        texts.fontName);
  // The screen is made once per run, so the campaign is offered once, just before the lobby
  // first shows.
  crossPromotion->showPromotion();
}

LobbyMediator::InviteTexts LobbyMediator::inviteTexts() const {
  const std::string gameName = LocaleManager::getString("game.name");
  // Fetched once and added to the SMS and the generic message; the Facebook message goes without
  // it.
  const std::string link = shareController->getInviteLink(INVITE_ALIAS);
  InviteTexts texts;
  texts.appName = configuration::Const::DISPLAY_NAME;
  texts.title = LocaleManager::getString("share.share_title");
  texts.smsTitle = LocaleManager::getString("share.sms_title");
  texts.othersTitle = LocaleManager::getString("share.others_title");
  texts.facebookID = configuration::Const::FB_ID();
  texts.facebookMsg = LocaleManager::getString("share.facebook_msg", {gameName});
  // Without a server there is no link: the texts end with their own words, not a blank.
  const std::string withLink = link.empty() ? "" : " " + link;
  texts.smsMsg = LocaleManager::getString("share.sms_msg", {gameName}) + withLink;
  texts.subject = LocaleManager::getString("share.subject", {gameName});
  texts.genericMsg = LocaleManager::getString("share.generic_msg", {gameName}) + withLink;
  texts.fontName = view::LobbyView::FONT_NAME;
  return texts;
}

void LobbyMediator::onCardTouch(scene::Event& event, int gameMode) {
  auto* touchEvent = dynamic_cast<scene::TouchEvent*>(&event);
  auto* card = dynamic_cast<scene::DisplayObject*>(event.currentTarget());
  if (!touchEvent || !card) return;
  if (!touchEvent->getTouch(card, scene::TouchPhase::Ended)) return;
  // A touch that began before the cards were locked can still end afterwards, for example a second
  // finger on the other card. Checking the lock at the end of the touch keeps it from making a
  // second choice.
  if (!card->touchable()) return;
  chooseMode(gameMode);
}

// The mode is set before anything is asked, because continueGame picks the saved board by it. A
// gametime of -1 means no saved game, while 0 is a game saved within its first second and still
// brings up the dialog. The first callback starts a new game, the second continues the saved one.
void LobbyMediator::chooseMode(int gameMode) {
  gameStatus->currentGameMode = gameMode;
  const auto& saved = gameMode == utils::SudokuGameMode::p4x4 ? gameStatus->board4x4 : gameStatus->board3x3;
  if (saved.gametime() > -1) {
    utils::AlertHelper::showLevelConfirm(
        gameMode, saved.level(), [this] { startGameMode(); }, [this] { continueGame(); });
    disableButtons();
  } else {
    disableButtons();
    startGameMode();
  }
}

// Both cards are locked, not just the touched one, so no other mode can be chosen while the dialog
// or the next page comes up. The lock ends by itself after CARD_LOCK_SECONDS.
void LobbyMediator::disableButtons() {
  if (!view) return;
  view->boardBt3x3()->setTouchable(false);
  view->boardBt4x4()->setTouchable(false);
  afterDelay(
      CARD_LOCK_SECONDS,
      [this] {
        view->boardBt3x3()->setTouchable(true);
        view->boardBt4x4()->setTouchable(true);
      },
      kLog);
}

// UPDATE_GAME_MODE makes GameMediator and LevelMediator switch their boards; it goes first so that
// the level screen is asked for with the right one.
void LobbyMediator::startGameMode() {
  dispatcher->dispatchEvent(_updateGameMode);
  dispatcher->dispatchEvent(_toLevel);
}

void LobbyMediator::continueGame() {
  const auto& saved = gameStatus->currentGameMode == utils::SudokuGameMode::p4x4 ? gameStatus->board4x4
                                                                                 : gameStatus->board3x3;
  // GameMediator reads the hints and the time from gameStatus when CONTINUE_GAME arrives, so they
  // are copied before any event goes out. With 90 seconds saved, currentTime is 90 and play counts
  // on from there.
  gameStatus->currentGameLevel = saved.level();
  gameStatus->currentHints = saved.hint();
  gameStatus->currentTime = saved.gametime();
  dispatcher->dispatchEvent(_toGame);
  dispatcher->dispatchEvent(_continueGame);
  // A continued game always asks for the match-start ad, once the page has turned.
  afterDelay(
      PAGE_TURN_SECONDS,
      [this] {
        platform::log::debug(kLog, "match-start ad requested");
        smartAds->showStartMatchFullbannerSP();
      },
      kLog);
}

// In the lobby no mode is chosen. GameMediator::onHome saves the game before it asks for the
// lobby, so the mode is still set during that save.
void LobbyMediator::onLobbyRequested() {
  gameStatus->currentGameMode = utils::SudokuGameMode::NONE;
  placeBanner();
}

void LobbyMediator::placeBanner() {
  platform::log::debug(kLog, std::string("banner at 0, 0, ") + BANNER_POSITION);
  smartAds->setPosition(0, 0, BANNER_POSITION);
}

// Changes only whether the banner shows; its position is left to placeBanner.
void LobbyMediator::setBannerVisible(bool visible) {
  platform::log::debug(kLog, visible ? "banner shown" : "banner hidden");
  smartAds->setVisibility(visible);
}

}  // namespace sudoku::mediator
