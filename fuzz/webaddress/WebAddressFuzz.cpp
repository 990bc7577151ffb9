// Addresses a page asks to go to are the page's text: the scope's verdict must hold for any of
// them, and nothing outside the pages' folder or the server may be let in.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/net/AddressText.h"
#include "sudoku/utils/WebPageScope.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the navigation's kind, the rest is the address.
  const std::uint8_t kind = data[0];
  const std::string url(reinterpret_cast<const char*>(data + 1), size - 1);
  platform::native::WebNavigation navigation{url, (kind & 1) != 0, (kind & 2) != 0, (kind & 4) != 0};

  sudoku::utils::WebPageScope files{"file:///data/webviews/", ""};
  sudoku::utils::WebPageScope server{"", "http://127.0.0.1:8080"};
  using Verdict = platform::native::WebView::Verdict;
  if (files.verdictFor(navigation) == Verdict::Allow && url != "about:blank" && url != "about:srcdoc") {
    if (url.rfind("file:///data/webviews/", 0) != 0 || platform::net::climbsUp(url)) std::abort();
  }
  if (server.verdictFor(navigation) == Verdict::Allow && url != "about:blank" && url != "about:srcdoc") {
    if (platform::net::originOf(url) != "http://127.0.0.1:8080") std::abort();
  }
  (void)platform::net::fileAddress(url);
  return 0;
}
