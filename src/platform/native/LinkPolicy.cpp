/*
 * Decides by scheme which links may be opened and rewrites store links as web pages. linkScheme()
 * does the parsing for the other checks and lowers the case, so they compare against lower-case
 * names only. These functions keep no state and work on the text alone, without decoding percent
 * escapes.
 */
#include "platform/native/LinkPolicy.h"

#include <array>

namespace platform::native {
namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool isControl(char c) {
  // Where char is signed, bytes from 0x80 up are negative and would pass for control characters;
  // the cast lets UTF-8 text through.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

constexpr std::string_view kStoreSite = "https://play.google.com/store/";

constexpr std::array<std::string_view, 5> kOpenableSchemes = {"http", "https", "market", "mailto", "sms"};

}  // namespace

std::optional<std::string> linkScheme(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !isAsciiLetter(url[0])) return std::nullopt;
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '+' && c != '-' && c != '.') {
      return std::nullopt;
    }
    scheme += lowerAscii(c);
  }
  return scheme;
}

bool isOpenableLink(std::string_view url) {
  for (char c : url) {
    if (isControl(c)) return false;
  }
  const auto scheme = linkScheme(url);
  if (!scheme) return false;
  for (auto allowed : kOpenableSchemes) {
    if (*scheme == allowed) return true;
  }
  return false;
}

bool isWebLink(std::string_view url) {
  const auto scheme = linkScheme(url);
  // isOpenableLink() adds the control character test, which linkScheme() makes only for the part
  // before the colon.
  return scheme && (*scheme == "http" || *scheme == "https") && isOpenableLink(url);
}

std::optional<std::string> storeWebPage(std::string_view url) {
  if (linkScheme(url) != "market" || !isOpenableLink(url)) return std::nullopt;
  const std::string_view rest = url.substr(url.find(':') + 1);
  struct Page {
    std::string_view link, page;
  };
  for (const Page& known : {Page{"//details?", "apps/details?"}, Page{"//search?", "search?"}}) {
    if (rest.starts_with(known.link)) {
      return std::string(kStoreSite) + std::string(known.page) + std::string(rest.substr(known.link.size()));
    }
  }
  return std::nullopt;
}

std::string linkToOpen(const std::string& url, bool storeLinksHandled) {
  if (storeLinksHandled) return url;
  return storeWebPage(url).value_or(url);
}

}  // namespace platform::native
