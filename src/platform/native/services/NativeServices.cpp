#include "platform/native/services/NativeServices.h"

#include <cstdlib>
#include <optional>

#include "platform/core/Log.h"
#include "platform/native/desktop/GtkAlertDialog.h"
#include "platform/native/desktop/GtkPump.h"
#include "platform/native/desktop/SdlClipboard.h"
#include "platform/native/desktop/WebKitWebViews.h"
#include "platform/native/desktop/XdgLinkOpener.h"
#include "platform/native/desktop/XdgMailComposer.h"
#include "platform/native/headless/RecordingClipboard.h"
#include "platform/native/headless/RecordingLinkOpener.h"
#include "platform/native/headless/RecordingMailComposer.h"
#include "platform/native/headless/RecordingWebView.h"
#include "platform/native/headless/ScriptedAlertDialog.h"

namespace platform::native {
namespace {

// The run's web views: the engine when asked for and able to draw, the recording ones otherwise.
class WebViewChoice {
 public:
  WebViews& get() { return _engine ? static_cast<WebViews&>(*_engine) : _recording; }
  bool engine() const { return _engine != nullptr; }
  void useEngine(SDL_Window* window) { _engine = std::make_unique<WebKitWebViews>(window); }
  void fallBack() { log::warn("WebViews", "no web engine here; pages will not show"); }
  void poll() { get().poll(); }

 private:
  std::unique_ptr<WebKitWebViews> _engine;
  RecordingWebViews _recording;
};

bool displayReachable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

class HeadlessServices final : public NativeServices {
 public:
  HeadlessServices(AlertDialog* supplied, bool webEngine) : _alerts(supplied ? *supplied : _scripted) {
    if (!webEngine) return;
    // Off screen, the pages are still loaded and drawn: screenshots and tests see them.
    if (displayReachable()) {
      WebKitWebViews::prepareGtk(nullptr);
      if (_gtk.init() && WebKitWebViews::canDrawOffscreen()) {
        _webViews.useEngine(nullptr);
        return;
      }
    }
    _webViews.fallBack();
  }

  AlertDialog& alerts() override { return _alerts; }
  LinkOpener& links() override { return _links; }
  Clipboard& clipboard() override { return _clipboard; }
  MailComposer& mail() override { return _mail; }
  WebViews& webViews() override { return _webViews.get(); }
  void poll() override {
    _links.poll();
    _mail.poll();
    _webViews.poll();
  }

 private:
  GtkPump _gtk;
  ScriptedAlertDialog _scripted;
  AlertDialog& _alerts;
  RecordingLinkOpener _links;
  RecordingClipboard _clipboard;
  RecordingMailComposer _mail;
  WebViewChoice _webViews;
};

// The desktop's web views: GTK and the engine start when the first view is made (or when asked
// whether pages show), not with the program, so a run that shows no page never pays for them.
class DesktopWebViews final : public WebViews {
 public:
  DesktopWebViews(GtkPump& gtk, SDL_Window* parent) : _gtk(gtk), _parent(parent) {}

  WebViewPtr create(const Rect& stagePixels) override { return started().create(stagePixels); }
  bool rendersPages() const override { return started().rendersPages(); }
  void poll() override {
    if (_chosen) _chosen->poll();
  }
  void composeOnto(Image& frame) override {
    if (_chosen) _chosen->composeOnto(frame);
  }
  void setStageOrigin(Point outputPixels) override {
    _origin = outputPixels;
    if (_chosen) _chosen->setStageOrigin(outputPixels);
  }

 private:
  WebViews& started() const {
    if (_chosen) return *_chosen;
    if (_gtk.init() && WebKitWebViews::canShowIn(_parent)) {
      _engine = std::make_unique<WebKitWebViews>(_parent);
      _chosen = _engine.get();
    } else {
      log::warn("WebViews", "no web engine here; pages will not show");
      _chosen = &_recording;
    }
    if (_origin) _chosen->setStageOrigin(*_origin);
    return *_chosen;
  }

  // Chosen on first use, from a const query too.
  GtkPump& _gtk;
  SDL_Window* _parent;
  mutable std::unique_ptr<WebKitWebViews> _engine;
  mutable RecordingWebViews _recording;
  mutable WebViews* _chosen = nullptr;
  std::optional<Point> _origin;
};

class DesktopServices final : public NativeServices {
 public:
  DesktopServices(SDL_Window* parent, AlertDialog* supplied, bool webEngine) {
    // GTK's backend is chosen before it starts: the pages live inside the game's X11 window.
    // GTK itself starts on first use: the first alert shown, the first page.
    if (webEngine) WebKitWebViews::prepareGtk(parent);
    if (supplied) {
      _alerts = supplied;
    } else if (displayReachable()) {
      _gtkAlerts = std::make_unique<GtkAlertDialog>(_gtk);
      _gtkAlerts->setParent(parent);
      _alerts = _gtkAlerts.get();
    } else {
      // Without GTK the alerts wait, as headless ones do.
      _alerts = &_scripted;
    }
    if (webEngine) _engineViews = std::make_unique<DesktopWebViews>(_gtk, parent);
  }

  AlertDialog& alerts() override { return *_alerts; }
  LinkOpener& links() override { return _links; }
  Clipboard& clipboard() override { return _clipboard; }
  MailComposer& mail() override { return _mail; }
  WebViews& webViews() override { return _engineViews ? static_cast<WebViews&>(*_engineViews) : _recording; }
  void poll() override {
    // GTK is started once for the whole process, so it is pumped whoever started it; tasks
    // posted to the pump run even where GTK could not start.
    _gtk.pump();
    _links.poll();
    _mail.poll();
    webViews().poll();
  }

 private:
  GtkPump _gtk;  // outlives the dialog that posts to it
  std::unique_ptr<GtkAlertDialog> _gtkAlerts;
  ScriptedAlertDialog _scripted;
  AlertDialog* _alerts = nullptr;
  XdgLinkOpener _links;
  SdlClipboard _clipboard;
  XdgMailComposer _mail;
  std::unique_ptr<DesktopWebViews> _engineViews;
  RecordingWebViews _recording;  // the views of a run with the engine off
};

}  // namespace

std::unique_ptr<NativeServices> makeNativeServices(const NativeOptions& options) {
  if (options.headless) return std::make_unique<HeadlessServices>(options.alerts, options.webEngine);
  return std::make_unique<DesktopServices>(options.parent, options.alerts, options.webEngine);
}

}  // namespace platform::native
