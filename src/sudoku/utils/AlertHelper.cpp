/*
 * Puts localized titles, messages and button labels together and hands them to one shared native
 * dialog. The specific alerts all end in show, which turns the index of the tapped button into one
 * of two actions. A dialog must have been given through init by then, because show otherwise logs
 * the title and drops the alert together with its actions.
 */
#include "sudoku/utils/AlertHelper.h"

#include <utility>
#include <vector>

#include "mobile/locale/LocaleManager.h"
#include "platform/core/Log.h"

namespace sudoku::utils {

namespace {

constexpr const char* kLog = "AlertHelper";
// The plain alert's button reads the same in every language.
constexpr const char* kOkLabel = "OK";

// Returned as a reference to the pointer, so init can assign through it while the other methods
// read the same static.
platform::native::AlertDialog*& sharedDialog() {
  static platform::native::AlertDialog* dialog = nullptr;
  return dialog;
}

std::string text(const std::string& key) { return mobile::locale::LocaleManager::getString(key); }

// Builds the resource key from the block side: 3 gives "game.gamemode3x3".
std::string modeKey(int gamemode) {
  const std::string side = std::to_string(gamemode);
  return "game.gamemode" + side + "x" + side;
}

}  // namespace

void AlertHelper::init(platform::native::AlertDialog* dialog) { sharedDialog() = dialog; }

platform::native::AlertDialog* AlertHelper::dialog() { return sharedDialog(); }

void AlertHelper::show(const std::string& title, const std::string& message, const std::string& firstLabel,
                       Action firstAction, const std::string& secondLabel, Action secondAction) {
  auto* dialog = sharedDialog();
  if (!dialog) {
    platform::log::warn(kLog, "no alert dialog; dropped the alert '" + title + "'");
    return;
  }
  std::vector<std::string> buttons{firstLabel};
  // The label alone decides whether there is a second button; a second action passed with an empty
  // label does not create one.
  if (!secondLabel.empty()) buttons.push_back(secondLabel);
  dialog->show(title, message, std::move(buttons),
               [first = std::move(firstAction), second = std::move(secondAction)](int index) {
                 const Action& action = index == 0 ? first : second;
                 // Calling an empty std::function throws, so a button without an action has to be
                 // tested for here. An index other than 0 or 1 runs nothing.
                 if ((index == 0 || index == 1) && action) action();
               });
}

void AlertHelper::showLevelConfirm(int gamemode, int level, Action newGameFunction, Action continueGameFunction) {
  const std::string title = text(modeKey(gamemode)) + " - " + text("game.level" + std::to_string(level));
  show(title, text("alert.level.description"), text("alert.level.newgame"), std::move(newGameFunction),
       text("alert.level.continue"), std::move(continueGameFunction));
}

void AlertHelper::showExitConfirm(Action onConfirmExit) {
  // "No" takes index 0 with an empty action, so only index 1 reaches onConfirmExit.
  show(text("alert.exit.title"), text("alert.exit.description"), text("alert.exit.no"), {}, text("alert.exit.yes"),
       std::move(onConfirmExit));
}

void AlertHelper::showUnsavedProgress(const std::string& folder) {
  sendAlert(text("game.name"), mobile::locale::LocaleManager::getString("alert.nosave.description", {folder}));
}

void AlertHelper::sendAlert(const std::string& title, const std::string& message, Action okCallbackFunction) {
  show(title, message, kOkLabel, std::move(okCallbackFunction));
}

}  // namespace sudoku::utils
