/*
 * Creates web views that may only move within their own pages and that reload themselves after a
 * failed load. setServices must come first, as the storage, juggler, link opener and view factory
 * are reached through the global g_services. init then makes a view, attaches the error listener,
 * works out the scope for the kind of content, attaches the navigation rule and only then loads.
 * Rules pages are read from a copy in private storage, or from the application folder when copying
 * fails.
 */
#include "sudoku/utils/WebViewHelper.h"

#include <memory>
#include <optional>

#include "platform/anim/Juggler.h"
#include "platform/core/Log.h"
#include "platform/io/AppDirectory.h"
#include "platform/io/PrivateStorage.h"
#include "platform/native/LinkOpener.h"
#include "platform/net/AddressText.h"
#include "sudoku/utils/WebPageScope.h"

namespace sudoku::utils {

namespace log = platform::log;
using platform::native::WebView;
using platform::native::WebViewPtr;

namespace {

constexpr const char* kLog = "WebViewHelper";
constexpr std::size_t kLoggedAddressLength = 200;

std::optional<WebViewHelper::Services> g_services;

// Addresses come from pages: one line, of bounded length.
std::string forLog(const std::string& url) {
  std::string out;
  for (const char c : url.substr(0, kLoggedAddressLength)) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there,
    // count as below 0x20 and turn into a question mark.
    out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
  }
  if (url.size() > kLoggedAddressLength) out += "…";
  return out;
}

// The folder the rules pages load from: the storage copy, made when there is none yet. When no
// copy can be made (a full disk, a run that may not write) the application's own folder serves,
// so the player can still read them.
std::filesystem::path pagesFolder(const WebViewHelper::Services& services) {
  std::string error;
  // A copy already there is used as it stands; copying is tried only when the folder is absent.
  if (!services.storage.isDirectory(WebViewHelper::PAGES_FOLDER) &&
      !services.storage.copyDirectoryFrom(services.appDirectory, WebViewHelper::PAGES_FOLDER,
                                          WebViewHelper::PAGES_FOLDER, false, error)) {
    log::error(kLog, std::string("cannot copy the pages to private storage (") + error +
                         "); they are read from the application directory");
    return services.appDirectory.root() / WebViewHelper::PAGES_FOLDER;
  }
  return services.storage.root() / WebViewHelper::PAGES_FOLDER;
}

std::string folderAddress(const std::filesystem::path& folder) {
  std::string address = platform::net::fileAddress(std::filesystem::absolute(folder).lexically_normal().string());
  // The address also serves as the allowed prefix. Without the final slash, a prefix ending in
  // "pages" would let through a sibling folder named "pages-old".
  if (address.back() != '/') address += '/';
  return address;
}

// A second after each error the page loads again; one reload waits at a time, so an error of the
// page and one of its frame in the same load bring one reload, not two.
void reloadAfterErrors(const WebViewPtr& view, platform::anim::Juggler& juggler) {
  // Shared by the listener and the delayed call, so both see the same flag.
  auto pending = std::make_shared<bool>(false);
  // The view holds the listener, so a strong pointer inside it would keep the view alive for good.
  // The juggler is held by reference and must outlive the view.
  std::weak_ptr<WebView> weak = view;
  view->setErrorListener([weak, pending, &juggler](const platform::native::WebLoadError& error) {
    log::warn(kLog, std::string(error.mainFrame ? "the page" : "a frame of the page") + " did not load (" +
                        forLog(error.url) + ": " + error.message + "); loading it again in 1 s");
    // Tested after the log line, so each error is logged but only the first one schedules a
    // reload.
    if (*pending) return;
    *pending = true;
    // The flag is cleared before the reload, so an error in the new load can schedule the next
    // try. A page that keeps failing is retried for as long as the view lives.
    juggler.delayCall(WebViewHelper::RELOAD_DELAY_SECONDS, [weak, pending] {
      *pending = false;
      if (auto alive = weak.lock()) alive->reload();
    });
  });
}

// The rule takes its own copy of the scope but only a reference to `links`, which must outlive the
// view.
void keepWithin(const WebViewPtr& view, WebPageScope scope, platform::native::LinkOpener& links) {
  view->setNavigationRule([scope = std::move(scope), &links](const platform::native::WebNavigation& navigation) {
    const WebView::Verdict verdict = scope.verdictFor(navigation);
    if (verdict == WebView::Verdict::OpenOutside) {
      log::info(kLog, "opening " + forLog(navigation.url) + " in the system's browser");
      // The callback gets its own text of the address, since it may run after `navigation` is
      // gone.
      links.open(navigation.url, [url = forLog(navigation.url)](bool ok) {
        if (!ok) log::warn(kLog, "the system could not open " + url);
      });
    } else if (verdict == WebView::Verdict::Refuse) {
      log::warn(kLog, "refused to go to " + forLog(navigation.url));
    }
    return verdict;
  });
}

}  // namespace

// Keeps a copy of the struct, so the caller's own may go away. Null clears it, after which init
// returns null and localPageAddress "".
void WebViewHelper::setServices(const Services* services) {
  if (services) {
    g_services.emplace(*services);
  } else {
    g_services.reset();
  }
}

std::string WebViewHelper::localPageAddress(const std::string& file) {
  if (!g_services) return "";
  return folderAddress(pagesFolder(*g_services)) + file;
}

// With `htmlString` set, `url` is the page's HTML text itself and `isLocalFile` is not looked at.
// The result is null without services or when no view could be created.
WebViewPtr WebViewHelper::init(const std::string& url, bool isLocalFile, bool htmlString,
                               const platform::Rect& bounds) {
  if (!g_services) {
    log::error(kLog, "no web views in this run");
    return nullptr;
  }
  auto& services = *g_services;
  WebViewPtr view = services.webViews.create(bounds);
  if (!view) return nullptr;
  // The listener and the navigation rule are attached before the load starts, so they already
  // cover the first page.
  reloadAfterErrors(view, services.juggler);
  WebPageScope scope;
  if (htmlString) {
    // HTML given as text has no address to take an origin from, so the server's origin is the one
    // allowed.
    scope.origin = platform::net::originOf(services.server);
    keepWithin(view, scope, services.links);
    view->loadHTML(url);
  } else if (isLocalFile) {
    // One string gives both the prefix and the start of the loaded address, so the page is sure to
    // lie within its own scope.
    const std::string folder = folderAddress(pagesFolder(services));
    scope.filePrefix = folder;
    keepWithin(view, scope, services.links);
    view->loadURL(folder + url);
  } else {
    scope.origin = platform::net::originOf(url);
    keepWithin(view, scope, services.links);
    view->loadURL(url);
  }
  return view;
}

// A null view, which init may have returned, is ignored here and in show.
void WebViewHelper::hide(const WebViewPtr& webView) {
  if (webView) webView->setVisible(false);
}

void WebViewHelper::show(const WebViewPtr& webView) {
  if (webView) webView->setVisible(true);
}

}  // namespace sudoku::utils
