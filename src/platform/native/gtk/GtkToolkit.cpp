/*
 * Puts GTK behind the DesktopToolkit interface and hands out the alerts and web views built on it.
 * Everything hangs on g_state, which the whole module shares: start() moves it once from Untried
 * to Ready or Unavailable, and until it is Ready the pump does nothing and no focus is reported. A
 * theme preference given earlier is stored and applied by start().
 */
#include "platform/native/gtk/GtkToolkit.h"

#include <SDL.h>
#include <gtk/gtk.h>

#include "platform/core/Log.h"
#include "platform/native/DesktopToolkit.h"
#include "platform/native/gtk/GtkAlerts.h"
#include "platform/native/gtk/WebKitEngineViews.h"

namespace platform::native {
namespace {

enum class GtkState { Untried, Ready, Unavailable };
GtkState g_state = GtkState::Untried;

// A busy GTK (a dialog being resized, say) must not hold up a frame for long.
constexpr int kMaxIterationsPerPump = 200;

class GtkToolkit final : public DesktopToolkit {
 public:
  // Must come before start(): GDK reads the allowed backends when it opens the display.
  void useX11Only() override { gdk_set_allowed_backends("x11"); }

  bool start() override {
    // One attempt per process: after a failure, later calls return false without trying again.
    if (g_state == GtkState::Untried) {
      g_state = gtk_init_check(nullptr, nullptr) ? GtkState::Ready : GtkState::Unavailable;
      if (g_state == GtkState::Unavailable) {
        log::warn("GtkPump", "no display for GTK; native dialogs are not shown");
      }
      // Without a dark preference nothing is written, so the desktop's own setting stands.
      if (g_state == GtkState::Ready && _preferDark) applyDarkTheme();
    }
    return g_state == GtkState::Ready;
  }

  void preferDarkTheme(bool dark) override {
    if (_preferDark == dark) return;
    _preferDark = dark;
    if (isReady()) applyDarkTheme();
  }

  bool isReady() const override { return g_state == GtkState::Ready; }

  void pumpEvents() override { pumpGtkEvents(); }

  bool ownsFocus() const override {
    if (!isReady()) return false;
    GList* windows = gtk_window_list_toplevels();
    bool focused = false;
    for (GList* item = windows; item && !focused; item = item->next) {
      focused = gtk_window_is_active(GTK_WINDOW(item->data));
    }
    // Frees only the list; the windows in it still belong to GTK.
    g_list_free(windows);
    return focused;
  }

  std::unique_ptr<ToolkitAlerts> makeAlerts(SDL_Window* parent) override { return std::make_unique<GtkAlerts>(parent); }

  bool canShowIn(SDL_Window* window) const override { return WebKitEngineViews::canShowIn(window); }
  bool canDrawOffscreen() const override { return WebKitEngineViews::canDrawOffscreen(); }
  std::unique_ptr<ToolkitWebViews> makeWebViews(SDL_Window* window) override {
    return std::make_unique<WebKitEngineViews>(window);
  }

  unsigned long nativeWindowOf(const WebView& view) const override { return WebKitEngineViews::nativeWindowOf(view); }
  void typeKeys(WebView& view, const std::vector<unsigned>& keyvals) override {
    WebKitEngineViews::typeKeys(view, keyvals);
  }

 private:
  void applyDarkTheme() {
    if (GtkSettings* settings = gtk_settings_get_default()) {
      g_object_set(settings, "gtk-application-prefer-dark-theme", _preferDark ? TRUE : FALSE, nullptr);
    }
  }
  bool _preferDark = false;
};

}  // namespace

void pumpGtkEvents() {
  if (g_state != GtkState::Ready) return;
  // FALSE keeps an iteration from waiting for events. With 250 pending that each take one
  // iteration, 200 run now and 50 are left for the next call.
  for (int i = 0; i < kMaxIterationsPerPump && gtk_events_pending(); ++i) gtk_main_iteration_do(FALSE);
}

}  // namespace platform::native

// The module's entry point, looked up by name when the module is opened.
extern "C" __attribute__((visibility("default"))) platform::native::DesktopToolkit* sudoku_desktop_toolkit() {
  // Built on the first call and shared by later ones; the caller must not delete it.
  static platform::native::GtkToolkit toolkit;
  return &toolkit;
}
