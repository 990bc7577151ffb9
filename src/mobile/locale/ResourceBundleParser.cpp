/*
 * Bundle text is cut at line feeds, and each piece with an equals sign adds one entry to a map
 * returned by value. The marker scan is independent of that: it tries every opening brace and
 * keeps the indices of the well-formed ones. Pieces travel as views into the caller's text and
 * become strings when stored, so that text need only outlive the call.
 */
#include "mobile/locale/ResourceBundleParser.h"

namespace mobile::locale {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kEscapedLineBreak = "\\n";
// More digits than any real parameter list needs; keeps the index inside an int.
constexpr std::size_t kMaxIndexDigits = 6;

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kWhiteSpace);
  return text.substr(first, last - first + 1);
}

std::string withLineBreaks(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  std::size_t from = 0;
  for (auto at = value.find(kEscapedLineBreak); at != std::string_view::npos;
       at = value.find(kEscapedLineBreak, from)) {
    out.append(value.substr(from, at - from));
    out.push_back('\n');
    from = at + kEscapedLineBreak.size();
  }
  out.append(value.substr(from));
  return out;
}

void addLine(std::string_view line, bool useLinebreak, ResourceBundle& bundle) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return;
  const std::string key(trimmed(line.substr(0, equals)));
  std::string_view rawValue = line.substr(equals + 1);
  // Without a second "=" find gives npos and substr keeps everything; "k = a=b" stores "a" under
  // "k".
  rawValue = rawValue.substr(0, rawValue.find('='));
  // trimmed may return a view into the temporary made by withLineBreaks, so the copy must be made
  // within this same expression.
  bundle[key] = useLinebreak ? std::string(trimmed(withLineBreaks(rawValue))) : std::string(trimmed(rawValue));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The index of a marker whose "{" is at text[open], or -1 when none starts there.
int markerIndexAt(std::string_view text, std::size_t open) {
  std::size_t end = open + 1;
  while (end < text.size() && isDigit(text[end])) ++end;
  const std::size_t digits = end - open - 1;
  if (digits == 0 || digits > kMaxIndexDigits || end >= text.size() || text[end] != '}') return -1;
  // "{0}" and "{10}" pass, "{05}" does not.
  if (digits > 1 && text[open + 1] == '0') return -1;
  int index = 0;
  for (std::size_t i = open + 1; i < end; ++i) index = index * 10 + (text[i] - '0');
  return index;
}

}  // namespace

ResourceBundle parseResourceBundle(std::string_view text, bool useLinebreak) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  ResourceBundle bundle;
  std::size_t from = 0;
  // The "<=" admits one empty last line after a final line feed; having no "=", it adds nothing.
  while (from <= text.size()) {
    auto end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    addLine(text.substr(from, end - from), useLinebreak, bundle);
    from = end + 1;
  }
  return bundle;
}

std::vector<int> placeholdersOf(std::string_view text) {
  std::vector<int> indices;
  // Searching resumes just past the brace, so "{{3}" still yields 3.
  for (auto open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    const int index = markerIndexAt(text, open);
    if (index >= 0) indices.push_back(index);
  }
  return indices;
}

}  // namespace mobile::locale
