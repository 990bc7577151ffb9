#pragma once
// The web views of the desktop: WebKitGTK in this process, one ephemeral engine context for the
// run. Given the game's SDL window (X11 or XWayland), each view is a GTK window made a child of
// it, placed over the stage; without one, views are drawn off screen and seen only through
// snapshots (screenshots, tests). GTK must be running before the first view.

#include <memory>
#include <vector>

#include "platform/native/DesktopToolkit.h"

struct SDL_Window;

namespace platform::native {

class EngineWebView;

class WebKitEngineViews final : public ToolkitWebViews {
 public:
  // True when views can show inside `window`: GTK runs on the same X11 display as the window.
  static bool canShowIn(SDL_Window* window);
  // True when GTK runs, so that views can be drawn off screen.
  static bool canDrawOffscreen();

  // `window` null: off screen. Otherwise canShowIn(window) must hold.
  explicit WebKitEngineViews(SDL_Window* window);
  ~WebKitEngineViews() override;
  WebKitEngineViews(const WebKitEngineViews&) = delete;
  WebKitEngineViews& operator=(const WebKitEngineViews&) = delete;

  WebViewPtr create(const Rect& stagePixels) override;
  bool rendersPages() const override { return true; }
  // Pumps GTK, follows the window's size, then delivers the views' notices.
  void poll() override;
  void composeOnto(Image& frame) override;
  void setStageOrigin(Point outputPixels) override;
  bool ownsFocus() const override;

  // The X11 window of a view made here (0 off screen or for another backend's view).
  static unsigned long nativeWindowOf(const WebView& view);
  // Keys (GDK key values) typed into a view made here, as by the player; nothing for another's.
  static void typeKeys(WebView& view, const std::vector<unsigned>& keyvals);

  struct Host;

 private:
  std::shared_ptr<Host> _host;
  std::vector<std::weak_ptr<EngineWebView>> _views;
};

}  // namespace platform::native
