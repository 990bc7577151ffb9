#pragma once
// The desktop's alert windows: GTK message dialogs, never blocking the main loop. With a language
// set, the dialog's texts are drawn as the game draws its own: that language's glyph forms and
// the game's font families on every label, and its writing direction on every widget (so a
// right-to-left language also mirrors the button row).

#include "platform/native/DesktopToolkit.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkWindow GdkWindow;
struct SDL_Window;

namespace platform::native {

class GtkAlerts final : public ToolkitAlerts {
 public:
  // The game window the dialogs stay over (transient for it, so the window manager keeps them
  // together). Only where both SDL and GTK draw on X11; elsewhere the dialogs stand alone.
  explicit GtkAlerts(SDL_Window* parent) : _parent(parent) {}
  ~GtkAlerts() override;
  GtkAlerts(const GtkAlerts&) = delete;
  GtkAlerts& operator=(const GtkAlerts&) = delete;

  void open(const Alert& alert, const std::string& language, Response onResponse) override;
  void close() override;
  void* widget() const override { return _widget; }

 private:
  void stayOverParent(GtkWidget* dialog);
  static void onResponse(GtkWidget* widget, int responseId, void* self);

  GtkWidget* _widget = nullptr;
  Response _onResponse;
  SDL_Window* _parent = nullptr;
  GdkWindow* _parentGdk = nullptr;  // our reference to the game window as GDK sees it
};

}  // namespace platform::native
