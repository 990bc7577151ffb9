#include "platform/native/gtk/WebKitEngineViews.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>
#include <utility>

#ifdef GDK_WINDOWING_X11
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#endif

#include "platform/core/Log.h"
#include "platform/core/PremultipliedPixels.h"
#include "platform/native/gtk/GtkToolkit.h"

namespace platform::native {
namespace {

// The script channel a frame's page uses to say that the player sent it somewhere.
constexpr const char* kFrameChannel = "frameNavigation";

// Runs in every frame but the main one: a link or a form the player uses inside a frame
// navigates that frame, which the engine's navigation request does not tell apart from the
// main page's. The message arrives before the engine asks about the navigation.
constexpr const char* kFrameScript = R"js(
(function () {
  if (window === window.top) return;
  function tell(url) {
    try { window.webkit.messageHandlers.frameNavigation.postMessage(String(url)); } catch (e) {}
  }
  function staysInFrame(target) { return !target || target === '_self'; }
  document.addEventListener('click', function (event) {
    var link = event.target && event.target.closest ? event.target.closest('a[href]') : null;
    if (link && staysInFrame(link.target)) tell(link.href);
  }, true);
  document.addEventListener('submit', function (event) {
    if (staysInFrame(event.target.target)) tell(event.target.action);
  }, true);
  var submit = HTMLFormElement.prototype.submit;
  HTMLFormElement.prototype.submit = function () {
    if (staysInFrame(this.target)) tell(this.action);
    return submit.apply(this, arguments);
  };
})();
)js";

// One engine context for the whole process, kept for its life: ephemeral, so nothing of a page
// (cookies, caches, storage) outlives the run.
WebKitWebContext* engineContext() {
  static WebKitWebContext* context = webkit_web_context_new_ephemeral();
  return context;
}

// An address without its query and fragment: what a frame's script can know of a form's target.
std::string withoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Our own refusals, and one load replacing another, end a load with these: no error to report.
bool isCancellation(const GError* error) {
  return g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
         g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
}

Image imageOfSurface(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  return straightRgbaFromPremultipliedArgb(
      cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface),
      cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
}

int toPixels(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// What the views share: the game window they live in (none off screen) and how stage pixels
// map to it.
struct WebKitEngineViews::Host {
  SDL_Window* window = nullptr;
  bool windowed = false;
#ifdef GDK_WINDOWING_X11
  Display* display = nullptr;  // GDK's connection; window ids are the server's, whoever made them
  ::Window gameWindow = 0;
#endif
  int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
  Point stageOrigin;  // output pixels
  // The player pressed a button on the game's own part of the window.
  std::atomic<bool> gameClicked{false};

  // The window's size and the stage's; true when either changed since the last call.
  bool measure() {
    int w = 0, h = 0, ow = 0, oh = 0;
    if (window) {
      SDL_GetWindowSize(window, &w, &h);
      SDL_Renderer* renderer = SDL_GetRenderer(window);
      if (!renderer || SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) {
        ow = w;
        oh = h;
      }
    }
    const bool changed = w != windowWidth || h != windowHeight || ow != outputWidth || oh != outputHeight;
    windowWidth = w;
    windowHeight = h;
    outputWidth = ow;
    outputHeight = oh;
    return changed;
  }
  // Stage pixels to the window's coordinates (1:1 off screen).
  double scaleX() const { return windowed && outputWidth > 0 ? double(windowWidth) / outputWidth : 1.0; }
  double scaleY() const { return windowed && outputHeight > 0 ? double(windowHeight) / outputHeight : 1.0; }

  static int watch(void* data, SDL_Event* event) {
    auto* host = static_cast<Host*>(data);
    if (event->type == SDL_MOUSEBUTTONDOWN && host->window && event->button.windowID == SDL_GetWindowID(host->window)) {
      host->gameClicked = true;
    }
    return 0;
  }
};

namespace {
// Where the engine's callbacks leave what the game hears on the next poll. Callbacks that may
// come after the view is gone (scripts, resources) hold it weakly.
struct Inbox {
  EngineWebView* owner = nullptr;
  std::deque<std::function<void()>> notices;
};

// A navigation waiting for the rule; undecided when dropped (its view went away), it is refused.
struct HeldDecision {
  WebKitPolicyDecision* decision;
  explicit HeldDecision(WebKitPolicyDecision* d) : decision(WEBKIT_POLICY_DECISION(g_object_ref(d))) {}
  ~HeldDecision() {
    if (decision) decide(false);
  }
  HeldDecision(const HeldDecision&) = delete;
  HeldDecision& operator=(const HeldDecision&) = delete;
  void decide(bool use) {
    if (use) {
      webkit_policy_decision_use(decision);
    } else {
      webkit_policy_decision_ignore(decision);
    }
    g_object_unref(decision);
    decision = nullptr;
  }
};

struct ScriptCall {
  std::weak_ptr<Inbox> inbox;
  WebView::ScriptResult done;
};

struct TitleCall {
  std::weak_ptr<Inbox> inbox;
  std::string url;
};

struct ResourceWatch {
  std::weak_ptr<Inbox> inbox;
};
}  // namespace

class EngineWebView final : public WebView {
 public:
  EngineWebView(std::shared_ptr<WebKitEngineViews::Host> host, const Rect& stagePixels)
      : _host(std::move(host)), _viewport(stagePixels) {
    _inbox->owner = this;
    _content = webkit_user_content_manager_new();
    WebKitUserScript* script = webkit_user_script_new(kFrameScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(_content, script);
    webkit_user_script_unref(script);
    webkit_user_content_manager_register_script_message_handler(_content, kFrameChannel);
    g_signal_connect(_content, "script-message-received::frameNavigation", G_CALLBACK(onFrameMessage), this);

    _web = WEBKIT_WEB_VIEW(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", engineContext(), "user-content-manager", _content, nullptr));
    WebKitSettings* settings = webkit_web_view_get_settings(_web);
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    g_signal_connect(_web, "decide-policy", G_CALLBACK(onDecidePolicy), this);
    g_signal_connect(_web, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(_web, "load-failed", G_CALLBACK(onLoadFailed), this);
    g_signal_connect(_web, "resource-load-started", G_CALLBACK(onResourceStarted), this);
    g_signal_connect(_web, "button-press-event", G_CALLBACK(onPress), this);
    // The page's own context menu (reload, inspect, back) is not the game's.
    g_signal_connect(_web, "context-menu", G_CALLBACK(+[](GtkWidget*, gpointer, gpointer, gpointer) { return TRUE; }),
                     nullptr);

#ifdef GDK_WINDOWING_X11
    if (_host->windowed) {
      _window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
      gtk_window_set_decorated(GTK_WINDOW(_window), FALSE);
      gtk_window_set_skip_taskbar_hint(GTK_WINDOW(_window), TRUE);
      gtk_window_set_skip_pager_hint(GTK_WINDOW(_window), TRUE);
      gtk_container_add(GTK_CONTAINER(_window), GTK_WIDGET(_web));
      gtk_widget_realize(_window);
      // Before it is ever mapped: a child of the game window is no window of the window
      // manager's, it moves with the game and never takes its place in the task bar.
      XReparentWindow(_host->display, xid(), _host->gameWindow, 0, 0);
      XSync(_host->display, False);
    }
#endif
    if (!_window) {
      _window = gtk_offscreen_window_new();
      gtk_container_add(GTK_CONTAINER(_window), GTK_WIDGET(_web));
    }
    _cancel = g_cancellable_new();
    place();
    gtk_widget_show_all(_window);
    place();
  }

  ~EngineWebView() override { destroy(); }
  EngineWebView(const EngineWebView&) = delete;
  EngineWebView& operator=(const EngineWebView&) = delete;

  void loadURL(const std::string& url) override {
    if (!_web) return;
    _lastHTML.reset();
    _lastURL = url;
    _requested = url;
    _loading = true;
    webkit_web_view_load_uri(_web, url.c_str());
  }

  void loadHTML(const std::string& html) override {
    if (!_web) return;
    _lastHTML = html;
    _lastURL.clear();
    _requested.clear();
    _loading = true;
    webkit_web_view_load_html(_web, html.c_str(), nullptr);
  }

  void reload() override {
    // The engine's own reload of a document given as text would show an empty page.
    if (_lastHTML) {
      loadHTML(*_lastHTML);
    } else if (!_lastURL.empty()) {
      loadURL(_lastURL);
    }
  }

  void setViewport(const Rect& stagePixels) override {
    _viewport = stagePixels;
    place();
  }
  Rect viewport() const override { return _viewport; }

  void setVisible(bool visible) override {
    if (visible == _visible) return;
    _visible = visible;
    if (!_window) return;
    if (visible) {
      gtk_widget_show(_window);
      place();
    } else {
      // Unmapped, the page stays as it is: its scroll position, what was typed.
      gtk_widget_hide(_window);
    }
  }
  bool visible() const override { return _visible; }

  void setNavigationRule(NavigationRule rule) override { _rule = std::move(rule); }
  void setErrorListener(ErrorListener listener) override { _onError = std::move(listener); }
  void setLoadListener(LoadListener listener) override { _onLoad = std::move(listener); }

  std::string location() const override {
    if (!_web) return "";
    const char* uri = webkit_web_view_get_uri(_web);
    return uri ? uri : "";
  }
  std::string title() const override {
    if (!_web) return "";
    const char* title = webkit_web_view_get_title(_web);
    return title && *title ? title : _title;
  }
  bool isLoading() const override { return _web && _loading; }

  void evaluate(const std::string& script, ScriptResult done) override {
    if (!_web) {
      _inbox->notices.push_back([done = std::move(done)] {
        if (done) done(std::nullopt);
      });
      return;
    }
    auto* call = new ScriptCall{_inbox, std::move(done)};
    webkit_web_view_evaluate_javascript(_web, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        _cancel, onScriptDone, call);
  }

  Image snapshot() override {
    if (!_web || !_visible || !gtk_widget_get_mapped(_window)) return _lastSnapshot;
    const int width = toPixels(_viewport.width), height = toPixels(_viewport.height);
    const int drawnWidth = gtk_widget_get_allocated_width(_window);
    const int drawnHeight = gtk_widget_get_allocated_height(_window);
    if (width <= 0 || height <= 0 || drawnWidth <= 0 || drawnHeight <= 0) return _lastSnapshot;
    // A new size is laid out on GTK's next turn; drawing needs it now.
    gtk_container_check_resize(GTK_CONTAINER(_window));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // The window is in the window's coordinates; the picture is in stage pixels.
    cairo_scale(cr, double(width) / drawnWidth, double(height) / drawnHeight);
    gtk_widget_draw(_window, cr);
    cairo_destroy(cr);
    _lastSnapshot = imageOfSurface(surface);
    cairo_surface_destroy(surface);
    return _lastSnapshot;
  }

  // Delivers what arrived since the last poll. The caller holds the view, so a listener that
  // drops it (or loads another page) does so safely; notices raised meanwhile wait.
  void poll() {
    std::deque<std::function<void()>> notices;
    notices.swap(_inbox->notices);
    for (auto& notice : notices) {
      if (!_web) break;
      notice();
    }
  }

  // Puts the window where the viewport is, in the game window's coordinates.
  void place() {
    if (!_window) return;
    const int x = toPixels((_viewport.x + _host->stageOrigin.x) * _host->scaleX());
    const int y = toPixels((_viewport.y + _host->stageOrigin.y) * _host->scaleY());
    const int w = std::max(1, toPixels(_viewport.width * _host->scaleX()));
    const int h = std::max(1, toPixels(_viewport.height * _host->scaleY()));
    if (_host->windowed) {
      gtk_window_move(GTK_WINDOW(_window), x, y);
      gtk_window_resize(GTK_WINDOW(_window), w, h);
#ifdef GDK_WINDOWING_X11
      // GTK takes its window for a top-level one and would leave the move to a window manager.
      if (gtk_widget_get_realized(_window)) XMoveResizeWindow(_host->display, xid(), x, y, w, h);
#endif
    } else {
      gtk_widget_set_size_request(_window, w, h);
      gtk_window_resize(GTK_WINDOW(_window), w, h);
    }
  }

  // The widget goes; the view stays as an empty shell its holder may still call.
  void destroy() {
    if (!_web) return;
    _inbox->notices.clear();  // undecided navigations are refused here
    g_cancellable_cancel(_cancel);
    g_object_unref(_cancel);
    _cancel = nullptr;
    g_signal_handlers_disconnect_by_data(_web, this);
    g_signal_handlers_disconnect_by_data(_content, this);
    gtk_widget_destroy(_window);
    g_object_unref(_content);
    _web = nullptr;
    _window = nullptr;
    _content = nullptr;
    _loading = false;
  }

  // As the player's keyboard would: the page gets the focus, then each key is pressed and let go.
  void typeKeys(const std::vector<unsigned>& keyvals) {
    if (!_web) return;
    GtkWidget* widget = GTK_WIDGET(_web);
    gtk_widget_grab_focus(widget);
    GdkWindow* window = gtk_widget_get_window(widget);
    if (!window) return;
    GdkEvent* focus = gdk_event_new(GDK_FOCUS_CHANGE);
    focus->focus_change.window = GDK_WINDOW(g_object_ref(window));
    focus->focus_change.in = TRUE;
    gtk_widget_send_focus_change(widget, focus);
    gdk_event_free(focus);
    GdkDisplay* display = gdk_window_get_display(window);
    GdkSeat* seat = gdk_display_get_default_seat(display);
    GdkDevice* keyboard = seat ? gdk_seat_get_keyboard(seat) : nullptr;
    for (const unsigned keyval : keyvals) {
      for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        event->key.window = GDK_WINDOW(g_object_ref(window));
        event->key.send_event = TRUE;
        event->key.time = GDK_CURRENT_TIME;
        event->key.keyval = keyval;
        GdkKeymapKey* keys = nullptr;
        gint count = 0;
        if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &count) &&
            count > 0) {
          event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
          event->key.group = static_cast<guint8>(keys[0].group);
        }
        g_free(keys);
        if (keyboard) gdk_event_set_device(event, keyboard);
        gtk_main_do_event(event);
        gdk_event_free(event);
      }
    }
  }

  unsigned long xid() const {
#ifdef GDK_WINDOWING_X11
    if (_host->windowed && _window && gtk_widget_get_realized(_window)) {
      return GDK_WINDOW_XID(gtk_widget_get_window(_window));
    }
#endif
    return 0;
  }

  void report(const WebLoadError& failure) {
    if (_onError) _onError(failure);
  }

 private:
  void queue(std::function<void()> notice) { _inbox->notices.push_back(std::move(notice)); }

  static void onFrameMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
    auto* view = static_cast<EngineWebView*>(self);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (!jsc_value_is_string(value)) return;
    char* url = jsc_value_to_string(value);
    view->_frameGestures.push_back(withoutQuery(url));
    g_free(url);
    // A page that cancels its links' clicks leaves marks nobody takes; keep only the latest.
    while (view->_frameGestures.size() > 8) view->_frameGestures.pop_front();
  }

  // A navigation of the player's inside a frame, which its script reported just before.
  bool takeFrameGesture(const std::string& url) {
    auto found = std::find(_frameGestures.begin(), _frameGestures.end(), withoutQuery(url));
    if (found == _frameGestures.end()) return false;
    _frameGestures.erase(found);
    return true;
  }

  static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer self) {
    auto* view = static_cast<EngineWebView*>(self);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
      // What the engine cannot show would be downloaded: not from inside the game.
      if (!webkit_response_policy_decision_is_mime_type_supported(WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
      }
      return FALSE;
    }
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const std::string url = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // A document given as text, and the frames it writes itself, are the game's own.
    if (startsWith(url, "about:")) return FALSE;

    const WebKitNavigationType kind = webkit_navigation_action_get_navigation_type(action);
    WebNavigation navigation;
    navigation.url = url;
    navigation.byUser = kind == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED || kind == WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED;
    navigation.newWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    navigation.mainFrame = navigation.newWindow || view->isMainFrameNavigation(action, url, kind);
    const bool ours = navigation.mainFrame && !navigation.newWindow && url == view->_requested;
    if (ours) view->_requested.clear();

    if (!view->_rule) {
      view->allowed(navigation);
      return FALSE;
    }
    auto held = std::make_shared<HeldDecision>(decision);
    view->queue([view, held, navigation, ours] {
      const Verdict verdict = view->_rule ? view->_rule(navigation) : Verdict::Allow;
      // Opening it elsewhere is the rule's owner's business; the view stays where it is.
      held->decide(verdict == Verdict::Allow);
      if (verdict == Verdict::Allow) {
        view->allowed(navigation);
      } else if (ours) {
        view->_loading = false;
      }
    });
    return TRUE;
  }

  // The engine does not say which frame a navigation is for. The main page's are the loads the
  // game asked for, its redirects, its history moves and the player's links and forms outside
  // frames; anything else arriving once the page has started to show is a frame's own document.
  bool isMainFrameNavigation(WebKitNavigationAction* action, const std::string& url, WebKitNavigationType kind) {
    if (url == _requested) return true;
    if (webkit_navigation_action_is_redirect(action)) return _provisional || _frameDocuments.count(url) == 0;
    switch (kind) {
      case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
      case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
      case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED: return !takeFrameGesture(url);
      case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD:
      case WEBKIT_NAVIGATION_TYPE_RELOAD: return true;
      default: return !_committed;
    }
  }

  void allowed(const WebNavigation& navigation) {
    if (!navigation.mainFrame && !navigation.newWindow) {
      _frameDocuments.insert(navigation.url);
    }
  }

  static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    auto* view = static_cast<EngineWebView*>(self);
    switch (event) {
      case WEBKIT_LOAD_STARTED:
        view->_provisional = true;
        view->_committed = false;
        view->_failed = false;
        view->_loading = true;
        view->_title.clear();
        view->_frameDocuments.clear();
        break;
      case WEBKIT_LOAD_COMMITTED:
        view->_provisional = false;
        view->_committed = true;
        break;
      case WEBKIT_LOAD_FINISHED: {
        view->_provisional = false;
        view->_loading = false;
        if (view->_failed) break;
        // The title may follow the end of the load; the listener reads it, so it is asked for
        // first and the notice waits for it.
        auto* call = new TitleCall{view->_inbox, view->location()};
        webkit_web_view_evaluate_javascript(view->_web, "document.title", -1, nullptr, nullptr, view->_cancel,
                                            onTitleForLoad, call);
        break;
      }
      default: break;
    }
  }

  static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, char* uri, GError* error, gpointer self) {
    auto* view = static_cast<EngineWebView*>(self);
    view->_failed = true;
    if (!isCancellation(error)) {
      WebLoadError failure{uri ? uri : "", error->message ? error->message : "", true};
      view->queue([view, failure] { view->report(failure); });
    }
    // No engine error page: the owner decides what happens next (it retries).
    return TRUE;
  }

  static void onResourceStarted(WebKitWebView* web, WebKitWebResource* resource, WebKitURIRequest* request,
                                gpointer self) {
    auto* view = static_cast<EngineWebView*>(self);
    if (resource == webkit_web_view_get_main_resource(web)) return;
    const std::string url = webkit_uri_request_get_uri(request);
    bool frameDocument = view->_frameDocuments.erase(url) > 0;
    if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request)) {
      const char* destination = soup_message_headers_get_one(headers, "Sec-Fetch-Dest");
      frameDocument = frameDocument ||
                      (destination && (g_str_equal(destination, "iframe") || g_str_equal(destination, "frame")));
    }
    if (!frameDocument) return;
    // The main page's load does not cover its frames' documents: their failures come from here.
    auto* watch = new ResourceWatch{view->_inbox};
    g_signal_connect_data(
        resource, "failed", G_CALLBACK(onFrameDocumentFailed), watch,
        [](gpointer data, GClosure*) { delete static_cast<ResourceWatch*>(data); }, GConnectFlags(0));
  }

  static void onFrameDocumentFailed(WebKitWebResource* resource, GError* error, gpointer data) {
    auto inbox = static_cast<ResourceWatch*>(data)->inbox.lock();
    if (!inbox || isCancellation(error)) return;
    const char* uri = webkit_web_resource_get_uri(resource);
    WebLoadError failure{uri ? uri : "", error->message ? error->message : "", false};
    // The view owns its inbox alone: while the inbox is there, so is the view.
    EngineWebView* view = inbox->owner;
    inbox->notices.push_back([view, failure] { view->report(failure); });
  }

  static void onScriptDone(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<ScriptCall> call(static_cast<ScriptCall*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    std::optional<std::string> json;
    if (value) {
      if (jsc_value_is_undefined(value)) {
        json = "null";
      } else if (char* text = jsc_value_to_json(value, 0)) {
        json = text;
        g_free(text);
      }
      g_object_unref(value);
    }
    if (error) g_error_free(error);
    auto inbox = call->inbox.lock();
    if (!inbox) return;
    inbox->notices.push_back([done = std::move(call->done), json] {
      if (done) done(json);
    });
  }

  static void onTitleForLoad(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<TitleCall> call(static_cast<TitleCall*>(data));
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
    std::string title;
    if (value && jsc_value_is_string(value)) {
      char* text = jsc_value_to_string(value);
      title = text;
      g_free(text);
    }
    if (value) g_object_unref(value);
    auto inbox = call->inbox.lock();
    if (!inbox) return;
    EngineWebView* view = inbox->owner;
    view->_title = title;
    inbox->notices.push_back([view, url = std::move(call->url)] {
      if (view->_onLoad) view->_onLoad(url);
    });
  }

  static gboolean onPress(GtkWidget*, GdkEventButton*, gpointer self) {
    auto* view = static_cast<EngineWebView*>(self);
#ifdef GDK_WINDOWING_X11
    // No window manager gives the keyboard to a child window: the page takes it itself. The game
    // window keeps the application's focus (its own child has the keys).
    if (view->_host->windowed) XSetInputFocus(view->_host->display, view->xid(), RevertToParent, CurrentTime);
#endif
    gtk_widget_grab_focus(GTK_WIDGET(view->_web));
    return FALSE;
  }

  std::shared_ptr<WebKitEngineViews::Host> _host;
  std::shared_ptr<Inbox> _inbox = std::make_shared<Inbox>();
  WebKitUserContentManager* _content = nullptr;
  ::WebKitWebView* _web = nullptr;
  GtkWidget* _window = nullptr;
  GCancellable* _cancel = nullptr;
  Rect _viewport;
  bool _visible = true;
  NavigationRule _rule;
  ErrorListener _onError;
  LoadListener _onLoad;
  std::optional<std::string> _lastHTML;
  std::string _lastURL;
  std::string _requested;  // the address asked for, until the engine asks about it
  bool _loading = false;
  bool _provisional = false;
  bool _committed = false;
  bool _failed = false;
  std::deque<std::string> _frameGestures;
  std::set<std::string> _frameDocuments;  // frames' documents allowed, not yet started
  Image _lastSnapshot;
  std::string _title;  // the page's, as it was when its load ended
};

bool WebKitEngineViews::canDrawOffscreen() { return gdk_display_get_default() != nullptr; }

bool WebKitEngineViews::canShowIn(SDL_Window* window) {
#ifdef GDK_WINDOWING_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  GdkDisplay* display = gdk_display_get_default();
  return window && display && GDK_IS_X11_DISPLAY(display) && SDL_GetWindowWMInfo(window, &info) &&
         info.subsystem == SDL_SYSWM_X11;
#else
  (void)window;
  return false;
#endif
}

WebKitEngineViews::WebKitEngineViews(SDL_Window* window) : _host(std::make_shared<Host>()) {
#ifdef GDK_WINDOWING_X11
  if (window && canShowIn(window)) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_GetWindowWMInfo(window, &info);
    _host->window = window;
    _host->windowed = true;
    _host->display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    _host->gameWindow = info.info.x11.window;
    SDL_AddEventWatch(&Host::watch, _host.get());
  }
#endif
  _host->measure();
}

WebKitEngineViews::~WebKitEngineViews() {
  for (auto& weak : _views) {
    if (auto view = weak.lock()) view->destroy();
  }
  if (_host->windowed) SDL_DelEventWatch(&Host::watch, _host.get());
  // The engine answers cancelled scripts on GTK's next turns; until then they hold their views.
  for (int i = 0; i < 200 && gtk_events_pending(); ++i) gtk_main_iteration_do(FALSE);
}

WebViewPtr WebKitEngineViews::create(const Rect& stagePixels) {
  auto view = std::make_shared<EngineWebView>(_host, stagePixels);
  std::erase_if(_views, [](const auto& weak) { return weak.expired(); });
  _views.push_back(view);
  return view;
}

void WebKitEngineViews::poll() {
  // Bounded, so a busy engine does not hold up a frame for long.
  pumpGtkEvents();

  std::vector<std::shared_ptr<EngineWebView>> alive;
  for (const auto& weak : _views) {
    if (auto view = weak.lock()) alive.push_back(std::move(view));
  }
  if (_host->windowed) {
    // A child window moves with the game window by itself; its size has to be followed.
    if (_host->measure()) {
      for (auto& view : alive) view->place();
    }
#ifdef GDK_WINDOWING_X11
    if (_host->gameClicked.exchange(false) && ownsFocus()) {
      XSetInputFocus(_host->display, _host->gameWindow, RevertToParent, CurrentTime);
    }
#endif
  }
  for (auto& view : alive) view->poll();
}

void WebKitEngineViews::setStageOrigin(Point outputPixels) {
  if (_host->stageOrigin == outputPixels) return;
  _host->stageOrigin = outputPixels;
  for (const auto& weak : _views) {
    if (auto view = weak.lock()) view->place();
  }
}

void WebKitEngineViews::composeOnto(Image& frame) {
  for (const auto& weak : _views) {
    auto view = weak.lock();
    if (!view || !view->visible()) continue;
    const Image picture = view->snapshot();
    if (picture.empty()) continue;
    const Rect at = view->viewport();
    const int left = toPixels(at.x + _host->stageOrigin.x), top = toPixels(at.y + _host->stageOrigin.y);
    for (int y = std::max(0, -top); y < picture.height && top + y < frame.height; ++y) {
      for (int x = std::max(0, -left); x < picture.width && left + x < frame.width; ++x) {
        const std::uint8_t* src = picture.at(x, y);
        std::uint8_t* dst = frame.at(left + x, top + y);
        const unsigned a = src[3];
        for (int c = 0; c < 3; ++c) dst[c] = static_cast<std::uint8_t>((src[c] * a + dst[c] * (255 - a) + 127) / 255);
        dst[3] = static_cast<std::uint8_t>(a + (dst[3] * (255 - a) + 127) / 255);
      }
    }
  }
}

bool WebKitEngineViews::ownsFocus() const {
#ifdef GDK_WINDOWING_X11
  if (!_host->windowed) return false;
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(_host->display, &focus, &revert);
  for (const auto& weak : _views) {
    auto view = weak.lock();
    if (view && focus != 0 && view->xid() == focus) return true;
  }
#endif
  return false;
}

void WebKitEngineViews::typeKeys(WebView& view, const std::vector<unsigned>& keyvals) {
  if (auto* ours = dynamic_cast<EngineWebView*>(&view)) ours->typeKeys(keyvals);
}

unsigned long WebKitEngineViews::nativeWindowOf(const WebView& view) {
  const auto* ours = dynamic_cast<const EngineWebView*>(&view);
  return ours ? ours->xid() : 0;
}

}  // namespace platform::native
