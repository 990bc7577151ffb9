#pragma once
// Where one of the game's pages may go. The rules pages stay within their own files and the
// feedback page's frame within the maker's server; a link the player follows out of that goes to
// the system's browser when it is a web or mail address, and anything else is refused.

#include <string>

#include "platform/native/WebView.h"

namespace sudoku::utils {

struct WebPageScope {
  // "file:///…/webviews/": addresses under it are the pages' own files. Empty: none.
  std::string filePrefix;
  // "http://host:port": addresses of this origin are the page's own. Empty: none.
  std::string origin;

  platform::native::WebView::Verdict verdictFor(const platform::native::WebNavigation& navigation) const;
};

}  // namespace sudoku::utils
