/*
 * Turns a TextFormat into the renderer's TextStyle: alignment names become enum values, and an
 * empty locale is replaced by the language LocaleManager reports at the time of the call.
 */
#include "mobile/locale/TextFormat.h"

#include "mobile/locale/LocaleManager.h"

namespace mobile::locale {
namespace {

platform::text::TextAlign lineAlignOf(const std::string& textAlign) {
  if (textAlign == "center") return platform::text::TextAlign::Center;
  if (textAlign == "right" || textAlign == "end") return platform::text::TextAlign::Right;
  // "left", "start" and unknown names all end here.
  return platform::text::TextAlign::Left;
}

}  // namespace

platform::text::TextStyle textStyleOf(const TextFormat& format) {
  platform::text::TextStyle style;
  style.family = format.fontFamily;
  style.size = format.fontSize;
  // Drops the bits above the lowest 24: 0xFF102030 becomes 0x102030.
  style.color = format.color & 0xFFFFFF;
  style.align = lineAlignOf(format.textAlign);
  style.language = format.locale.empty() ? LocaleManager::getLanguage() : format.locale;
  style.bold = format.bold;
  return style;
}

}  // namespace mobile::locale
