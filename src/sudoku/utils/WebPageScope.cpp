#include "sudoku/utils/WebPageScope.h"

#include "platform/native/LinkPolicy.h"
#include "platform/net/AddressText.h"

namespace sudoku::utils {

using platform::native::WebView;

WebView::Verdict WebPageScope::verdictFor(const platform::native::WebNavigation& navigation) const {
  const std::string& url = navigation.url;
  // The document given as text, and an empty frame, are the page's own.
  if (url == "about:blank" || url == "about:srcdoc") return WebView::Verdict::Allow;
  if (!platform::net::climbsUp(url)) {
    if (!filePrefix.empty() && url.compare(0, filePrefix.size(), filePrefix) == 0) return WebView::Verdict::Allow;
    if (!origin.empty() && platform::net::originOf(url) == origin) return WebView::Verdict::Allow;
  }
  // Only what the player chose leaves the page, and only for a browser or a mail program.
  if (navigation.byUser || navigation.newWindow) {
    const auto scheme = platform::native::linkScheme(url);
    const bool outsideKind = scheme && (*scheme == "http" || *scheme == "https" || *scheme == "mailto");
    if (outsideKind && platform::native::isOpenableLink(url)) return WebView::Verdict::OpenOutside;
  }
  return WebView::Verdict::Refuse;
}

}  // namespace sudoku::utils
