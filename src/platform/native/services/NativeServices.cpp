#include "platform/native/services/NativeServices.h"

#include "platform/native/desktop/GtkAlertDialog.h"
#include "platform/native/desktop/GtkPump.h"
#include "platform/native/desktop/SdlClipboard.h"
#include "platform/native/desktop/XdgLinkOpener.h"
#include "platform/native/desktop/XdgMailComposer.h"
#include "platform/native/headless/RecordingClipboard.h"
#include "platform/native/headless/RecordingLinkOpener.h"
#include "platform/native/headless/RecordingMailComposer.h"
#include "platform/native/headless/RecordingWebView.h"
#include "platform/native/headless/ScriptedAlertDialog.h"

namespace platform::native {
namespace {

class HeadlessServices final : public NativeServices {
 public:
  explicit HeadlessServices(AlertDialog* supplied) : _alerts(supplied ? *supplied : _scripted) {}

  AlertDialog& alerts() override { return _alerts; }
  LinkOpener& links() override { return _links; }
  Clipboard& clipboard() override { return _clipboard; }
  MailComposer& mail() override { return _mail; }
  WebViews& webViews() override { return _webViews; }
  void poll() override {
    _links.poll();
    _mail.poll();
    _webViews.poll();
  }

 private:
  ScriptedAlertDialog _scripted;
  AlertDialog& _alerts;
  RecordingLinkOpener _links;
  RecordingClipboard _clipboard;
  RecordingMailComposer _mail;
  RecordingWebViews _webViews;
};

class DesktopServices final : public NativeServices {
 public:
  DesktopServices(SDL_Window* parent, AlertDialog* supplied) {
    if (supplied) {
      _alerts = supplied;
    } else if (_gtk.init()) {
      _gtkAlerts = std::make_unique<GtkAlertDialog>(_gtk);
      _gtkAlerts->setParent(parent);
      _alerts = _gtkAlerts.get();
    } else {
      // Without GTK the alerts wait, as headless ones do.
      _alerts = &_scripted;
    }
  }

  AlertDialog& alerts() override { return *_alerts; }
  LinkOpener& links() override { return _links; }
  Clipboard& clipboard() override { return _clipboard; }
  MailComposer& mail() override { return _mail; }
  WebViews& webViews() override { return _webViews; }
  void poll() override {
    // GTK is started once for the whole process, so it is pumped whoever started it.
    if (_gtk.isReady()) _gtk.pump();
    _links.poll();
    _mail.poll();
    _webViews.poll();
  }

 private:
  GtkPump _gtk;  // outlives the dialog that posts to it
  std::unique_ptr<GtkAlertDialog> _gtkAlerts;
  ScriptedAlertDialog _scripted;
  AlertDialog* _alerts = nullptr;
  XdgLinkOpener _links;
  SdlClipboard _clipboard;
  XdgMailComposer _mail;
  RecordingWebViews _webViews;
};

}  // namespace

std::unique_ptr<NativeServices> makeNativeServices(const NativeOptions& options) {
  if (options.headless) return std::make_unique<HeadlessServices>(options.alerts);
  return std::make_unique<DesktopServices>(options.parent, options.alerts);
}

}  // namespace platform::native
