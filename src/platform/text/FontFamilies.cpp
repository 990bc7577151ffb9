/*
 * Builds the comma-separated family list that a text layout is given, and asks fontconfig which
 * families are absent. A request goes through familyListFor: the language may move one regional
 * CJK family ahead of its siblings, the list is joined, and the requested name goes in front where
 * it differs from the application's own. One table of regional families drives both the choice by
 * language and the test of what counts as regional. No state is kept between calls.
 */
#include "platform/text/FontFamilies.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

namespace platform::text {
namespace {

// Both ends are passed, so names of different length compare unequal instead of reading past the
// shorter one. The casts matter because tolower is undefined for negative char values.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

struct RegionalFamily {
  std::string_view family;
  bool (*servesLanguage)(std::string_view language);
};

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Expects lower case. The tag must be followed by the end or a separator, so "ja" and "ja-jp"
// match "ja" but "jav" does not.
bool hasPrimaryTag(std::string_view language, std::string_view tag) {
  return language.substr(0, tag.size()) == tag &&
         (language.size() == tag.size() || language[tag.size()] == '-' || language[tag.size()] == '_');
}

bool isJapanese(std::string_view language) { return hasPrimaryTag(language, "ja"); }
bool isKorean(std::string_view language) { return hasPrimaryTag(language, "ko"); }
// Plain "zh" counts as Simplified; Traditional variants keep the list as it is.
bool isSimplifiedChinese(std::string_view language) {
  if (!hasPrimaryTag(language, "zh")) return false;
  // The search starts behind "zh"; for plain "zh" that is the end of the string, which find
  // accepts and answers with npos.
  for (std::string_view traditional : {"hant", "tw", "hk", "mo"}) {
    if (language.find(traditional, 2) != std::string_view::npos) return false;
  }
  return true;
}

constexpr RegionalFamily REGIONAL_FAMILIES[] = {{"Noto Sans CJK JP", isJapanese},
                                                {"Noto Sans CJK KR", isKorean},
                                                {"Noto Sans CJK SC", isSimplifiedChinese}};

bool isRegionalFamily(const std::string& family) {
  for (const auto& regional : REGIONAL_FAMILIES) {
    if (equalIgnoringCase(family, regional.family)) return true;
  }
  return false;
}

// Works on its own copy of the list. With "ko-KR" the order JP, KR, SC becomes KR, JP, SC, while
// families ahead of the first regional one keep their places.
std::vector<std::string> withRegionalFamilyFirst(std::vector<std::string> families, std::string_view language) {
  const std::string lower = lowerCase(language);
  for (const auto& regional : REGIONAL_FAMILIES) {
    if (!regional.servesLanguage(lower)) continue;
    const auto preferred = std::find_if(families.begin(), families.end(),
                                        [&](const auto& f) { return equalIgnoringCase(f, regional.family); });
    const auto firstRegional = std::find_if(families.begin(), families.end(), isRegionalFamily);
    // Nothing moves when the preferred family is absent or already leads the regional ones. The
    // rotation shifts the families it passes by one place and keeps their order.
    if (preferred != families.end() && firstRegional < preferred) {
      std::rotate(firstRegional, preferred, preferred + 1);
    }
    break;
  }
  return families;
}

std::string joined(const std::vector<std::string>& families) {
  std::string list;
  for (const auto& family : families) {
    if (!list.empty()) list += ", ";
    list += family;
  }
  return list;
}

bool isInstalled(const std::string& family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  // Listing returns only fonts that match the pattern, without substituting a similar one, so an
  // absent family gives an empty set. The caller owns the set and must destroy it.
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  const bool installed = fonts && fonts->nfont > 0;
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return installed;
}

}  // namespace

std::vector<std::string> applicationFamilies() {
  return {"Noto Sans", "Noto Sans Arabic", "Noto Sans CJK JP", "Noto Sans CJK KR", "Noto Sans CJK SC"};
}

std::string familyListFor(std::string_view requested, const std::vector<std::string>& fallback,
                          std::string_view language) {
  const std::string families = joined(withRegionalFamilyFirst(fallback, language));
  if (requested.empty() || equalIgnoringCase(requested, APPLICATION_FONT_NAME)) return families;
  std::string list(requested);
  if (!families.empty()) list += ", " + families;
  return list;
}

std::vector<std::string> missingFamilies(const std::vector<std::string>& families) {
  std::vector<std::string> missing;
  for (const auto& family : families) {
    if (!isInstalled(family)) missing.push_back(family);
  }
  return missing;
}

}  // namespace platform::text
