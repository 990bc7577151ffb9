#pragma once
// The game's modal alerts over the native alert dialog: a title, a message and one or two
// buttons, each with an optional action run when the player taps it. All texts except the
// plain alert's "OK" come from the resource bundle.
//
// The dialog of the running program is given once at start-up (init); it is not owned and must
// outlive every alert. Without one, an alert is logged and dropped.

#include <functional>
#include <string>

#include "platform/native/AlertDialog.h"

namespace sudoku::utils {

class AlertHelper {
 public:
  using Action = std::function<void()>;

  AlertHelper() = delete;

  // Null forgets the dialog.
  static void init(platform::native::AlertDialog* dialog);
  static platform::native::AlertDialog* dialog();

  // "Classic - Easy": asks whether the unfinished game of `gamemode` (3 or 4) at `level` (1 to
  // 4) is to be replaced ("New Game", first) or continued ("Continue", second).
  static void showLevelConfirm(int gamemode, int level, Action newGameFunction, Action continueGameFunction);
  // "Quit Game" with "No" (does nothing) and "Yes".
  static void showExitConfirm(Action onConfirmExit);
  // Tells the player that progress is not being saved, and that it would have gone to
  // `folder`. One "OK" button.
  static void showUnsavedProgress(const std::string& folder);
  // One "OK" button.
  static void sendAlert(const std::string& title, const std::string& message, Action okCallbackFunction = {});

  // The dialog's own order: a missing action only closes the dialog, an empty second label
  // means a single button.
  static void show(const std::string& title, const std::string& message, const std::string& firstLabel,
                   Action firstAction, const std::string& secondLabel = "", Action secondAction = {});
};

}  // namespace sudoku::utils
