#pragma once
// What the desktop's services need of the GUI toolkit (GTK and WebKitGTK). The toolkit lives in
// a module of its own (libsudoku-desktop-gtk.so), opened on first use, so that a run which shows
// no dialog and no page never loads it: the game itself links neither GTK nor WebKit.
// No GTK type appears here.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/native/AlertDialog.h"
#include "platform/native/WebView.h"

struct SDL_Window;

namespace platform::native {

// The alert windows of one dialog, kept over one game window: one on screen at a time.
class ToolkitAlerts {
 public:
  using Response = std::function<void(int responseId)>;

  virtual ~ToolkitAlerts() = default;
  // Opens `alert` (closing one still open); `onResponse` gets the pressed button's index, or a
  // negative id when the window was closed otherwise. It is called from inside the toolkit's
  // event handling, once, after the window is closed.
  virtual void open(const Alert& alert, const std::string& language, Response onResponse) = 0;
  virtual void close() = 0;
  // The toolkit's widget on screen (a GtkWidget*), for tests that press its buttons; null when none.
  virtual void* widget() const = 0;
};

// The engine's web views, which also know whether one of their pages has the keyboard.
class ToolkitWebViews : public WebViews {
 public:
  virtual bool ownsFocus() const = 0;
};

class DesktopToolkit {
 public:
  virtual ~DesktopToolkit() = default;

  // Before start(): GTK draws on X11 only (the game window is an X11 one the pages live in).
  virtual void useX11Only() = 0;
  // Starts GTK for the process, once; false without a display (logged once).
  virtual bool start() = 0;
  virtual bool isReady() const = 0;
  // Handles GTK's pending events, bounded, never blocking.
  virtual void pumpEvents() = 0;
  // True while one of the toolkit's windows (a dialog) has the keyboard focus.
  virtual bool ownsFocus() const = 0;
  // The game's look for the toolkit's windows and pages: GTK's dark theme preference, which
  // pages see as prefers-color-scheme. Kept until GTK starts when it has not yet.
  virtual void preferDarkTheme(bool dark) = 0;

  // Alerts over `parent` (may be null: they stand alone). GTK must be running.
  virtual std::unique_ptr<ToolkitAlerts> makeAlerts(SDL_Window* parent) = 0;

  // True when views can show inside `window`: GTK runs on the same X11 display as the window.
  virtual bool canShowIn(SDL_Window* window) const = 0;
  // True when GTK runs, so that views can be drawn off screen.
  virtual bool canDrawOffscreen() const = 0;
  // `window` null: off screen. Otherwise canShowIn(window) must hold.
  virtual std::unique_ptr<ToolkitWebViews> makeWebViews(SDL_Window* window) = 0;

  // For tests: the X11 window of a view made by the toolkit (0 otherwise), and keys (GDK key
  // values) typed into such a view as by the player.
  virtual unsigned long nativeWindowOf(const WebView& view) const = 0;
  virtual void typeKeys(WebView& view, const std::vector<unsigned>& keyvals) = 0;
};

// The module's one entry point: the process's toolkit, alive until the process ends.
using DesktopToolkitFactory = DesktopToolkit* (*)();
inline constexpr const char* kDesktopToolkitFactory = "sudoku_desktop_toolkit";
inline constexpr const char* kDesktopToolkitModule = "libsudoku-desktop-gtk.so";

}  // namespace platform::native
