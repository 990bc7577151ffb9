#pragma once
// The native services of one run, from the backend that suits it: the desktop's (GTK dialogs,
// xdg-open, SDL's clipboard) when there is a window, the headless one's (scripted dialogs,
// recorded links and clipboard) when there is none. Callers see only the interfaces.

#include <memory>

#include "platform/native/AlertDialog.h"
#include "platform/native/Clipboard.h"
#include "platform/native/LinkOpener.h"
#include "platform/native/MailComposer.h"
#include "platform/native/WebView.h"

struct SDL_Window;

namespace platform::native {

struct NativeOptions {
  bool headless = false;
  // The game window the desktop's dialogs stay over; may be null.
  SDL_Window* parent = nullptr;
  // When given, shown instead of the backend's own dialogs (a test's scripted one, say); it must
  // outlive the services.
  AlertDialog* alerts = nullptr;
  // Off: web views only record what they are asked (tests that need no web engine).
  bool webEngine = true;
};

class NativeServices {
 public:
  virtual ~NativeServices() = default;
  virtual AlertDialog& alerts() = 0;
  virtual LinkOpener& links() = 0;
  virtual Clipboard& clipboard() = 0;
  virtual MailComposer& mail() = 0;
  virtual WebViews& webViews() = 0;
  // The backend's turn of the main loop: GTK's pending events (when GTK runs), then the links',
  // the mails' and the web views' notices.
  virtual void poll() = 0;
};

// Headless: scripted alerts, recorded links, clipboard and mails, and web views drawn off screen
// when a display server is reachable (recording ones otherwise). Otherwise the desktop: GTK alerts
// over the parent window when GTK starts (scripted ones when it cannot), links through xdg-open,
// mails through xdg-email, SDL's clipboard and web views inside the parent window (X11). A supplied
// dialog replaces the backend's own; GTK then starts only for the web engine. With the engine off,
// or when it cannot run, web views only record (one log line says pages will not show).
std::unique_ptr<NativeServices> makeNativeServices(const NativeOptions& options);

}  // namespace platform::native
