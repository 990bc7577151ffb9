#pragma once
// The desktop's alert: a GTK message dialog that never blocks the main loop. Its answer is
// delivered from GtkPump::pump(). Without a display (or without the toolkit module, which draws
// the dialogs) the alert is logged and answered with its last button, as if closed, so the game
// never waits for a dialog nobody can see.
//
// With a language set, the dialog's texts are drawn as the game draws its own: that language's
// glyph forms and the game's font families on every label, and its writing direction on every
// widget (so a right-to-left language also mirrors the button row).

#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "platform/native/AlertDialog.h"
#include "platform/native/DesktopToolkit.h"
#include "platform/native/desktop/GtkPump.h"

typedef struct _GtkWidget GtkWidget;
struct SDL_Window;

namespace platform::native {

class GtkAlertDialog final : public AlertDialog {
 public:
  // `pump` must outlive the dialog. GTK is started (GtkPump::init) when the first alert shows;
  // its backend must have been chosen before that (WebKitWebViews::prepareGtk).
  explicit GtkAlertDialog(GtkPump& pump);
  ~GtkAlertDialog() override;
  GtkAlertDialog(const GtkAlertDialog&) = delete;
  GtkAlertDialog& operator=(const GtkAlertDialog&) = delete;

  // The game window the dialogs stay over (transient for it, so the window manager keeps them
  // together). Only where both SDL and GTK draw on X11; elsewhere the dialogs stand alone.
  void setParent(SDL_Window* window);

  void show(std::string title, std::string message, std::vector<std::string> buttons, Answer onAnswer) override;
  bool isShowing() const override;
  void setLanguage(std::string language) override { _language = std::move(language); }

  // The dialog on screen, for tests that press its buttons; null when none.
  GtkWidget* currentWidget() const;

 private:
  struct Waiting {
    Alert alert;
    Answer onAnswer;
    std::string language;  // as set when it was shown
  };

  void showNext();
  void finish(int buttonIndex);
  void answered(int responseId);

  GtkPump& _pump;
  std::deque<Waiting> _waiting;             // the front one is on screen once presented
  std::unique_ptr<ToolkitAlerts> _windows;  // made when GTK first shows one of ours
  SDL_Window* _parent = nullptr;
  std::string _language;
  bool _frontPresented = false;
  // Posted answers check it so they never reach a destroyed dialog.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace platform::native
