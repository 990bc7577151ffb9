#include "platform/native/desktop/GtkAlertDialog.h"

#include "platform/core/Log.h"
#include "platform/native/desktop/DesktopToolkitLoader.h"

namespace platform::native {

GtkAlertDialog::GtkAlertDialog(GtkPump& pump) : _pump(pump) {}

// The windows close with `_windows`.
GtkAlertDialog::~GtkAlertDialog() = default;

void GtkAlertDialog::setParent(SDL_Window* window) {
  _parent = window;
  // Windows already made follow the new parent from their next alert.
  if (_windows && !_windows->widget()) _windows.reset();
}

GtkWidget* GtkAlertDialog::currentWidget() const {
  return _windows ? static_cast<GtkWidget*>(_windows->widget()) : nullptr;
}

bool GtkAlertDialog::isShowing() const { return !_waiting.empty(); }

void GtkAlertDialog::show(std::string title, std::string message, std::vector<std::string> buttons, Answer onAnswer) {
  Alert alert{std::move(title), std::move(message), answerableButtons(std::move(buttons))};
  _waiting.push_back({std::move(alert), std::move(onAnswer), _language});
  if (!_frontPresented) showNext();
}

void GtkAlertDialog::showNext() {
  if (_waiting.empty()) return;
  _frontPresented = true;
  const Alert& alert = _waiting.front().alert;
  // GTK (and the toolkit module) starts with the first alert: a run that shows none never pays for it.
  if (_pump.init()) {
    if (!_windows) _windows = loadedDesktopToolkit()->makeAlerts(_parent);
    std::weak_ptr<bool> alive = _alive;
    _windows->open(alert, _waiting.front().language, [this, alive](int responseId) {
      if (!alive.expired()) answered(responseId);
    });
    return;
  }
  log::warn("AlertDialog", "no display for the alert '" + alert.title + "'; answered with its last button");
  const int last = static_cast<int>(alert.buttons.size()) - 1;
  std::weak_ptr<bool> alive = _alive;
  _pump.post([this, alive, last] {
    if (!alive.expired()) finish(last);
  });
}

void GtkAlertDialog::answered(int responseId) {
  if (_waiting.empty()) return;
  const int count = static_cast<int>(_waiting.front().alert.buttons.size());
  // The window's close button and Escape give negative ids: they count as the last button.
  const int index = responseId >= 0 && responseId < count ? responseId : count - 1;
  std::weak_ptr<bool> alive = _alive;
  // The answer runs from the pump, outside GTK's signal emission.
  _pump.post([this, alive, index] {
    if (!alive.expired()) finish(index);
  });
}

void GtkAlertDialog::finish(int buttonIndex) {
  if (_waiting.empty()) return;
  Answer onAnswer = std::move(_waiting.front().onAnswer);
  _waiting.pop_front();
  _frontPresented = false;
  std::weak_ptr<bool> alive = _alive;
  // The answer may show another alert (presented at once) or even destroy this dialog.
  if (onAnswer) onAnswer(buttonIndex);
  if (!alive.expired() && !_frontPresented) showNext();
}

}  // namespace platform::native
