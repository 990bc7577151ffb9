#pragma once
// Reads the text of one language file ("key = value" lines) into its key map, and finds the
// {N} parameter markers of a text. Pure functions: no files, no logging, no shared state.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mobile::locale {

using ResourceBundle = std::map<std::string, std::string>;

// One key per line, split at the first "="; the value runs to the next "=" or the end of the
// line. Key and value are trimmed of spaces, tabs, CR, LF and FF. Lines without "=" are
// skipped, a later duplicate replaces the earlier value. With `useLinebreak`, each backslash-n
// in a value becomes a line feed before trimming. A leading UTF-8 byte order mark is dropped,
// as a UTF-8 decoder does, so it never sticks to the first key.
ResourceBundle parseResourceBundle(std::string_view text, bool useLinebreak);

// The indices of the "{N}" markers of `text`, in order of appearance (repeats included).
// Only the form the substitution replaces counts: decimal digits without a leading zero
// ("{0}", "{12}"), so "{01}", "{x}" and "{}" are plain text.
std::vector<int> placeholdersOf(std::string_view text);

}  // namespace mobile::locale
