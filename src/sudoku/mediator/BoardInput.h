#pragma once
// The player's input on the game screen's board: a touch on a cell, a pinch or a pan of the
// zoomable board, a tap on a number button, and on the desktop the keys and the Ctrl wheel. It
// keeps the selected cell or number button with their highlights; what an input means for the
// game (an entry, erasing, a hint, undo, pause) it asks of its owner.

#include <memory>
#include <vector>

#include "platform/anim/DelayedCall.h"
#include "platform/app/Application.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/app/WheelEvent.h"
#include "platform/scene/Touch.h"
#include "sudoku/controller/ScreenNavigationController.h"
#include "sudoku/model/GameStatus.h"
#include "sudoku/view/GameView.h"

namespace sudoku::mediator {

class BoardInput {
 public:
  // Minimum movement of one finger, in board units, that pans the zoomed board.
  static constexpr double PAN_MINIMUM = 2;
  // Scale factor of one notch of the Ctrl wheel.
  static constexpr double WHEEL_ZOOM = 1.1;
  // On the 16 x 16 board a typed 1 waits this long (frame clock) for a second digit 0-6 that
  // makes 10-16 of it; without one it is entered as 1.
  static constexpr double SECOND_DIGIT_WAIT = 0.8;

  class Owner {
   public:
    virtual ~Owner() = default;
    // The screen's controls answer (play has started and not ended).
    virtual bool controlsActive() const = 0;
    // The pause cover hides the board.
    virtual bool pauseFromAds() const = 0;
    virtual void enterNumber(const view::game::BlockPtr& cell, int number) = 0;
    virtual void onErase() = 0;
    virtual void onHint() = 0;
    virtual void onUndo() = 0;
    virtual void onPencil() = 0;
    // Numbers entered now toggle pencil marks.
    virtual bool pencilOn() const = 0;
    virtual void onGoBack() = 0;
    virtual void playEffect(const char* name) = 0;
  };

  // The application's keys and wheel reach the board while a screen is attached; it and the
  // owner must outlive the input.
  BoardInput(platform::app::Application& application, Owner& owner);
  ~BoardInput();
  BoardInput(const BoardInput&) = delete;
  BoardInput& operator=(const BoardInput&) = delete;

  // The screen while it is attached, with the game state it shows; the navigation tells whether
  // it is the current screen. attach(nullptr, ...) detaches.
  void attach(view::GameView* screen, std::shared_ptr<const model::GameStatus> status,
              std::shared_ptr<const controller::ScreenNavigationController> navigation);

  // The selections; at most one of the two is set.
  const view::game::BlockPtr& selectedBlock() const { return _selectedBlock; }
  void setSelectedBlock(view::game::BlockPtr cell);
  // Forgets the selected cell without changing its look (it may show another number now).
  void forgetSelectedBlock() { _selectedBlock.reset(); }
  const view::game::SelectButtonPtr& selectedNumberButton() const { return _selectedNumberButton; }
  void setSelectedNumberButton(view::game::SelectButtonPtr button);
  void allHighlightsOff();

  void onBoardTouch(const platform::scene::TouchEvent& event);
  void onNumberButton(const view::game::SelectButtonPtr& button);
  void zoomStep();
  // Ends a pinch or pan in progress.
  void endGesture() { _zoomOn = _panOn = false; }

  // A typed 1 waiting for its second digit.
  bool waitingForSecondDigit() const { return _waitCall != nullptr; }
  // Enters the waiting 1 now (while play goes on): the player has moved on to something else.
  void finishNumberWait();
  // Forgets the waiting 1 without entering it.
  void dropNumberWait();

  // The side of the board in play: 9 or 16.
  int side() const;

 private:
  bool pinchOrPan(const std::vector<const platform::scene::Touch*>& touches);
  view::game::BlockPtr cellAt(const platform::scene::Touch& touch) const;
  void afterBoardMoved();
  bool zoomable() const;

  void listenToApplication();
  void stopListeningToApplication();
  bool isCurrentScreen() const;
  void onKeyDown(platform::app::KeyboardEvent& event);
  bool handleKey(const platform::app::KeyboardEvent& event);
  void startNumberWait();
  void moveSelection(int di, int dj);
  void enterNumberByKey(int number);
  void eraseByKey();
  void keepCursorOn(const view::game::BlockPtr& cell);
  void onWheel(const platform::app::WheelEvent& event);

  platform::app::Application& _application;
  Owner& _owner;
  view::GameView* _view = nullptr;
  std::shared_ptr<const model::GameStatus> _status;
  std::shared_ptr<const controller::ScreenNavigationController> _navigation;
  view::game::BlockPtr _selectedBlock;
  view::game::SelectButtonPtr _selectedNumberButton;
  bool _zoomOn = false;
  bool _panOn = false;
  platform::scene::ListenerId _keyListener = 0, _wheelListener = 0;
  // The end of the wait for a second digit, while a typed 1 waits.
  platform::anim::DelayedCallPtr _waitCall;
};

}  // namespace sudoku::mediator
