#pragma once
// The native modal alert: a title, a message and buttons; the answer is the tapped button's
// index. While isShowing() is true the application gives the scene no touch and no key
// (Application::setModalDialogOpen), so the player answers first.

#include <functional>
#include <string>
#include <vector>

namespace platform::native {

struct Alert {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;

  bool operator==(const Alert&) const = default;
};

class AlertDialog {
 public:
  using Answer = std::function<void(int buttonIndex)>;

  virtual ~AlertDialog() = default;
  // Alerts shown while one is open wait their turn. An alert without buttons gets "OK",
  // so it can always be answered. Closing the dialog without a button answers the last one.
  virtual void show(std::string title, std::string message, std::vector<std::string> buttons, Answer onAnswer) = 0;
  virtual bool isShowing() const = 0;
  // The language the alerts' texts are written in, as a BCP 47 code ("en", "zh", "ar"); alerts
  // shown from now on are drawn in its glyph forms, fonts and writing direction rather than the
  // system's. Empty (the start): the system's.
  virtual void setLanguage(std::string language) = 0;
};

// The buttons an alert really shows (never none).
std::vector<std::string> answerableButtons(std::vector<std::string> buttons);

}  // namespace platform::native
