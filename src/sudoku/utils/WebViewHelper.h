#pragma once
// Makes, shows and hides the native web views of the game's pages (the rules, the feedback
// form). A view that reports a load error loads again a second later, for as long as errors
// come. The rules pages are read from a copy in private storage, made on the first run of an
// installation; a later version's pages do not replace it.
//
// The run's services are given once at start-up (setServices); without them init() makes nothing.

#include <string>

#include "platform/core/Geometry.h"
#include "platform/native/WebView.h"

namespace platform {
namespace anim {
class Juggler;
}
namespace io {
class AppDirectory;
class PrivateStorage;
}  // namespace io
namespace native {
class LinkOpener;
}
}  // namespace platform

namespace sudoku::utils {

class WebViewHelper {
 public:
  // The pages folder, in the application directory and in private storage alike.
  static constexpr const char* PAGES_FOLDER = "webviews";
  static constexpr double RELOAD_DELAY_SECONDS = 1.0;

  struct Services {
    platform::native::WebViews& webViews;
    platform::io::PrivateStorage& storage;
    const platform::io::AppDirectory& appDirectory;
    platform::anim::Juggler& juggler;     // the reloads' delays
    platform::native::LinkOpener& links;  // links the player follows out of a page
    std::string server;                   // the maker's server: the only origin a composed page's frames load from
  };

  WebViewHelper() = delete;

  // Null forgets the services.
  static void setServices(const Services* services);

  // A new web view over the stage at `bounds` (stage pixels), visible. `htmlString`: `url` is a
  // document, loaded as text. Else `isLocalFile`: `url` names a file of the pages folder, loaded
  // from the storage copy (made first when there is none). Else `url` is an address. Null
  // without services.
  static platform::native::WebViewPtr init(const std::string& url, bool isLocalFile, bool htmlString,
                                           const platform::Rect& bounds);
  // Off the stage; the page stays loaded with its state.
  static void hide(const platform::native::WebViewPtr& webView);
  static void show(const platform::native::WebViewPtr& webView);

  // The address a local file of the pages folder loads from (the storage copy, or the
  // application's own folder when no copy could be made); empty without services.
  static std::string localPageAddress(const std::string& file);
};

}  // namespace sudoku::utils
