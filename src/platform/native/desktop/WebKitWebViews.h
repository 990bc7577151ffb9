#pragma once
// The web views of the desktop: WebKitGTK in this process, one ephemeral engine context for the
// run. Given the game's SDL window (X11 or XWayland), each view is a GTK window made a child of
// it, placed over the stage; without one, views are drawn off screen and seen only through
// snapshots (screenshots, tests). GTK must be running (GtkPump::init) before the first view.
// The engine itself lives in the toolkit module; these are its views as the services see them.

#include <memory>
#include <vector>

#include "platform/native/WebView.h"
#include "platform/native/desktop/GtkPump.h"

struct SDL_Window;

namespace platform::native {

class ToolkitWebViews;

class WebKitWebViews final : public WebViews {
 public:
  // Call before GTK starts: makes GTK use X11 when `window` (may be null) is an X11 window, so
  // the views can live inside it, and keeps the accessibility bus away without a session bus.
  // Opens nothing: the choice waits for the toolkit module when that is not open yet.
  static void prepareGtk(SDL_Window* window);
  // True when views can show inside `window`: GTK runs on the same X11 display as the window.
  static bool canShowIn(SDL_Window* window);
  // True when GTK runs, so that views can be drawn off screen.
  static bool canDrawOffscreen();

  // `window` null: off screen. Otherwise canShowIn(window) must hold. Without a running GTK the
  // views only record (as the headless ones do).
  explicit WebKitWebViews(SDL_Window* window);
  ~WebKitWebViews() override;
  WebKitWebViews(const WebKitWebViews&) = delete;
  WebKitWebViews& operator=(const WebKitWebViews&) = delete;

  WebViewPtr create(const Rect& stagePixels) override;
  bool rendersPages() const override { return _views->rendersPages(); }
  // Pumps GTK, follows the window's size, then delivers the views' notices.
  void poll() override;
  void composeOnto(Image& frame) override;
  void setStageOrigin(Point outputPixels) override;

  // True while a view's page has the keyboard focus (the player clicked into it): the game
  // window is still the application's.
  bool ownsFocus() const;
  // The X11 window of a view made here (0 off screen or for another backend's view): for tests.
  static unsigned long nativeWindowOf(const WebView& view);
  // Keys (GDK key values) typed into a view made here, as by the player: for tests, which have
  // no keyboard of their own. Nothing for another backend's view.
  static void typeKeys(WebView& view, const std::vector<unsigned>& keyvals);

 private:
  std::unique_ptr<WebViews> _views;
  ToolkitWebViews* _engine = nullptr;  // _views, when the engine made them
  int _lookListener = 0;
};

}  // namespace platform::native
