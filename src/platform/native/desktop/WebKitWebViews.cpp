/*
 * Puts the toolkit module's web views, or views that only record, behind one interface. The
 * constructor chooses once, and the drawing and polling calls then forward to the chosen object.
 * Nothing here opens or starts the toolkit: prepareGtk() has to come before GTK starts, and the
 * start before construction, or the recording views are used.
 */
#include "platform/native/desktop/WebKitWebViews.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Look.h"
#include "platform/native/DesktopToolkit.h"
#include "platform/native/desktop/DesktopToolkitLoader.h"
#include "platform/native/headless/RecordingWebView.h"

namespace platform::native {

void WebKitWebViews::prepareGtk(SDL_Window* window) {
  // Without a session bus the accessibility bridge waits for one and warns.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // The final 0 keeps a value the user has already set.
  if (!bus || !*bus) setenv("NO_AT_BRIDGE", "1", 0);
  SDL_SysWMinfo info;
  // SDL reads the version the caller was built with from this struct, so it must be filled in
  // before the query.
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    desktopToolkitUsesX11Only();
  }
}

// Until the toolkit is open GTK has not started, so no view could show anyway.
bool WebKitWebViews::canShowIn(SDL_Window* window) {
  const DesktopToolkit* toolkit = loadedDesktopToolkit();
  return toolkit && toolkit->canShowIn(window);
}

bool WebKitWebViews::canDrawOffscreen() {
  const DesktopToolkit* toolkit = loadedDesktopToolkit();
  return toolkit && toolkit->canDrawOffscreen();
}

WebKitWebViews::WebKitWebViews(SDL_Window* window) {
  DesktopToolkit* toolkit = loadedDesktopToolkit();
  if (toolkit && toolkit->isReady()) {
    auto engine = toolkit->makeWebViews(window);
    // Taken before the move, which leaves `engine` null. It owns nothing and lives as long as
    // _views.
    _engine = engine.get();
    _views = std::move(engine);
    // The pages are drawn in the game's look: their style sheets ask prefers-color-scheme.
    toolkit->preferDarkTheme(LookState::current() == Look::Dark);
    // Captures the toolkit, not `this`; the loader keeps the module open for the rest of the run,
    // so the pointer stays good.
    _lookListener = LookState::addListener([toolkit](Look look) { toolkit->preferDarkTheme(look == Look::Dark); });
  } else {
    log::warn("WebViews", "no web engine here; pages will not show");
    _views = std::make_unique<RecordingWebViews>();
  }
}

WebKitWebViews::~WebKitWebViews() {
  // Zero means no listener was added, as with the recording views.
  if (_lookListener) LookState::removeListener(_lookListener);
}

WebViewPtr WebKitWebViews::create(const Rect& stagePixels) { return _views->create(stagePixels); }
void WebKitWebViews::poll() { _views->poll(); }
void WebKitWebViews::composeOnto(Image& frame) { _views->composeOnto(frame); }
void WebKitWebViews::setStageOrigin(Point outputPixels) { _views->setStageOrigin(outputPixels); }
// The recording views leave _engine null, so they never claim the focus.
bool WebKitWebViews::ownsFocus() const { return _engine && _engine->ownsFocus(); }

void WebKitWebViews::typeKeys(WebView& view, const std::vector<unsigned>& keyvals) {
  if (auto* toolkit = loadedDesktopToolkit()) toolkit->typeKeys(view, keyvals);
}

unsigned long WebKitWebViews::nativeWindowOf(const WebView& view) {
  const DesktopToolkit* toolkit = loadedDesktopToolkit();
  return toolkit ? toolkit->nativeWindowOf(view) : 0;
}

}  // namespace platform::native
