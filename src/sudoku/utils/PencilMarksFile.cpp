/*
 * Turns the pencil marks of modes 3 and 4 into line-based text and back, and keeps that text in
 * private storage. After a header line comes one line for each mode that is present, holding the
 * mode, a fingerprint and 16 rows of 16 hexadecimal cells. Decoding is all or nothing: one bad
 * line rejects the whole text, and load then logs the reason and returns empty content. The
 * fingerprint is computed from a solution's text and is handed back by decode without being
 * compared to a board.
 */
#include "sudoku/utils/PencilMarksFile.h"

#include <array>
#include <cstdio>
#include <vector>

#include "platform/core/Log.h"

namespace sudoku::utils {

namespace {

constexpr std::string_view kLog = "PencilMarks";
constexpr int kSide = model::PencilMarks::SIDE;
constexpr std::size_t kFingerprintDigits = 16;
// Four hexadecimal digits reach at most ffff, so a parsed cell never carries more than 16 bits.
constexpr std::size_t kMaxCellDigits = 4;

// Keeps empty parts, so the number of parts is one more than the number of separators: "a,,b"
// gives "a", "" and "b", and empty text gives one empty part. The result therefore has at least
// one element. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Uppercase letters are refused, which matches the lowercase digits hex writes.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Lowercase hexadecimal digits only, 1 to `maxDigits` of them.
std::optional<std::uint64_t> parseHex(std::string_view text, std::size_t maxDigits) {
  // The length limit also prevents overflow: 16 digits of 4 bits each just fill the 64-bit value.
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    const int digit = hexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  return value;
}

std::string hex(std::uint64_t value, int width) {
  // Room for the 16 digits of a full 64-bit value and the terminating null. The width is only a
  // minimum: with width 1, zero becomes "0" and 255 becomes "ff".
  std::array<char, 17> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%0*llx", width, static_cast<unsigned long long>(value));
  return buffer.data();
}

bool decodeLine(std::string_view line, int lineNumber, PencilMarksFile::Content& content, std::string& error) {
  const std::string where = "line " + std::to_string(lineNumber) + ": ";
  const auto fields = split(line, ' ');
  if (fields.size() != 3) {
    error = where + "expected a mode, a fingerprint and the rows";
    return false;
  }
  // Stays 0 for other text, for which Content::of returns null. The field is compared as text, so
  // "03" is refused as well.
  int mode = 0;
  if (fields[0] == "3") mode = 3;
  if (fields[0] == "4") mode = 4;
  PencilMarksFile::ModeMarks* marks = content.of(mode);
  if (!marks) {
    error = where + "no mode \"" + std::string(fields[0].substr(0, 8)) + "\"";
    return false;
  }
  if (marks->present) {
    error = where + "mode " + std::to_string(mode) + " appears twice";
    return false;
  }
  // parseHex accepts shorter numbers, so the exact length is checked first; encode pads the
  // fingerprint with zeros to 16 digits.
  const auto fingerprint = fields[1].size() == kFingerprintDigits ? parseHex(fields[1], kFingerprintDigits)
                                                                  : std::nullopt;
  if (!fingerprint) {
    error = where + "the fingerprint is not 16 hexadecimal digits";
    return false;
  }
  const auto rows = split(fields[2], '/');
  if (rows.size() != static_cast<std::size_t>(kSide)) {
    error = where + std::to_string(rows.size()) + " rows instead of 16";
    return false;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto cells = split(rows[i], ',');
    if (cells.size() != static_cast<std::size_t>(kSide)) {
      error = where + "row " + std::to_string(i) + " has " + std::to_string(cells.size()) + " cells instead of 16";
      return false;
    }
    for (std::size_t j = 0; j < cells.size(); ++j) {
      const auto value = parseHex(cells[j], kMaxCellDigits);
      if (!value) {
        error = where + "cell (" + std::to_string(i) + ", " + std::to_string(j) + ") is not a hexadecimal number";
        return false;
      }
      // Cells go straight into `content` before the rest of the line has been checked. A failure
      // further on leaves the grid half filled, so the caller must discard the content when this
      // returns false.
      marks->grid[i][j] = model::PencilMarks::Marks(static_cast<unsigned long long>(*value));
    }
  }
  // Set only after the whole line has parsed; a second line for the same mode is recognized by
  // this flag.
  marks->present = true;
  marks->fingerprint = *fingerprint;
  return true;
}

}  // namespace

PencilMarksFile::ModeMarks* PencilMarksFile::Content::of(int mode) {
  if (mode == 3) return &p3x3;
  if (mode == 4) return &p4x4;
  return nullptr;
}

const PencilMarksFile::ModeMarks* PencilMarksFile::Content::of(int mode) const {
  // Keeps the mapping from mode to marks in one place. The cast changes nothing in the object, and
  // the return type makes the result const again.
  return const_cast<Content*>(this)->of(mode);
}

std::uint64_t PencilMarksFile::fingerprintOf(std::string_view solutionText) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : solutionText) {
    // Going through unsigned char gives the same hash whether plain char is signed or not. The
    // multiplication wraps modulo 2^64, which is well defined for unsigned values. Changing a
    // constant or the order of the two steps would make fingerprints already in files differ from
    // newly computed ones.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string PencilMarksFile::encode(const Content& content) {
  std::string text(HEADER);
  text += '\n';
  for (const int mode : {3, 4}) {
    // Both modes of the loop are known to Content::of, so the pointer is not null. With neither
    // present, the text is just the header line, which decode accepts as empty content.
    const ModeMarks& marks = *content.of(mode);
    if (!marks.present) continue;
    text += std::to_string(mode) + ' ' + hex(marks.fingerprint, static_cast<int>(kFingerprintDigits)) + ' ';
    for (int i = 0; i < kSide; ++i) {
      if (i > 0) text += '/';
      for (int j = 0; j < kSide; ++j) {
        if (j > 0) text += ',';
        text += hex(marks.grid[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)].to_ulong(), 1);
      }
    }
    text += '\n';
  }
  return text;
}

std::optional<PencilMarksFile::Content> PencilMarksFile::decode(std::string_view text, std::string& error) {
  if (text.size() > MAX_FILE_BYTES) {
    error = "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
    return std::nullopt;
  }
  if (text.empty() || text.back() != '\n') {
    error = "cut short: it does not end with a line feed";
    return std::nullopt;
  }
  // The final line feed is cut off first, since split would otherwise yield an empty last line
  // that decodeLine refuses for its field count.
  auto lines = split(text.substr(0, text.size() - 1), '\n');
  if (lines.front() != HEADER) {
    error = lines.front().starts_with("sudoku-pencil-marks ") ? "a version this game does not know"
                                                              : "no pencil marks header";
    return std::nullopt;
  }
  Content content;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    if (!decodeLine(lines[n], static_cast<int>(n + 1), content, error)) return std::nullopt;
  }
  return content;
}

PencilMarksFile::Content PencilMarksFile::load() const {
  // A file that does not exist yet is an ordinary case and is not logged.
  if (!_storage.exists(FILE_NAME)) return {};
  std::string error;
  const auto text = _storage.readText(FILE_NAME, error, MAX_FILE_BYTES);
  if (!text) {
    platform::log::warn(kLog, std::string(FILE_NAME) + " cannot be read (" + error + "); no pencil marks");
    return {};
  }
  auto content = decode(*text, error);
  if (!content) {
    platform::log::warn(kLog, std::string(FILE_NAME) + " is damaged (" + error + "); no pencil marks");
    return {};
  }
  return *content;
}

bool PencilMarksFile::save(const Content& content, std::string& error) {
  // On failure the reason is both logged and left in `error` for the caller.
  if (_storage.writeAtomic(FILE_NAME, std::string_view(encode(content)), error)) return true;
  platform::log::warn(kLog, "cannot save " + std::string(FILE_NAME) + ": " + error);
  return false;
}

}  // namespace sudoku::utils
