#pragma once
// The alert dialog of headless runs and tests: alerts wait in a queue until answer() is called.

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/native/AlertDialog.h"

namespace platform::native {

class ScriptedAlertDialog final : public AlertDialog {
 public:
  void show(std::string title, std::string message, std::vector<std::string> buttons, Answer onAnswer) override;
  bool isShowing() const override { return !_waiting.empty(); }
  void setLanguage(std::string language) override { _language = std::move(language); }
  const std::string& language() const { return _language; }

  // The oldest unanswered alert.
  std::optional<Alert> pending() const;
  // Answers the oldest alert with button `index`; false (nothing answered) when there is no
  // alert or no such button.
  bool answer(int index);
  // Every alert shown so far, answered or not, oldest first.
  const std::vector<Alert>& history() const { return _history; }
  // The language each alert of history() was shown in.
  const std::vector<std::string>& historyLanguages() const { return _historyLanguages; }

 private:
  struct Waiting {
    Alert alert;
    Answer onAnswer;
  };
  std::deque<Waiting> _waiting;
  std::vector<Alert> _history;
  std::vector<std::string> _historyLanguages;
  std::string _language;
};

}  // namespace platform::native
