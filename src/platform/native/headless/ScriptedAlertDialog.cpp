/*
 * Queues each alert with its callback and lets answer() settle them one at a time, oldest first.
 * show() also records the alert and the language set at that moment, and answering leaves both
 * records alone.
 */
#include "platform/native/headless/ScriptedAlertDialog.h"

#include "platform/core/Log.h"

namespace platform::native {

void ScriptedAlertDialog::show(std::string title, std::string message, std::vector<std::string> buttons,
                               Answer onAnswer) {
  Alert alert{std::move(title), std::move(message), answerableButtons(std::move(buttons))};
  _history.push_back(alert);
  // Pushed once per alert, so an index here matches the same index in _history.
  _historyLanguages.push_back(_language);
  _waiting.push_back({std::move(alert), std::move(onAnswer)});
}

std::optional<Alert> ScriptedAlertDialog::pending() const {
  if (_waiting.empty()) return std::nullopt;
  return _waiting.front().alert;
}

bool ScriptedAlertDialog::answer(int index) {
  if (_waiting.empty()) {
    log::warn("AlertDialog", "no alert to answer");
    return false;
  }
  const auto count = static_cast<int>(_waiting.front().alert.buttons.size());
  // With two buttons, 0 and 1 are accepted; -1 and 2 are refused and the alert stays at the front.
  if (index < 0 || index >= count) {
    log::warn("AlertDialog", "no button " + std::to_string(index) + " on alert '" + _waiting.front().alert.title + "'");
    return false;
  }
  // Taken off the queue first: the answer may well show the next alert.
  Answer onAnswer = std::move(_waiting.front().onAnswer);
  _waiting.pop_front();
  if (onAnswer) onAnswer(index);
  return true;
}

}  // namespace platform::native
