#pragma once
// The pencil marks of the unfinished game of each mode, kept in a small text file of their own
// beside the player record, so the record itself stays as it is.
//
// Text form, lines ending in a line feed:
//   sudoku-pencil-marks 1
//   <mode> <fingerprint> <rows>
// one line for each mode (3 or 4) that has marks, at most one each. The fingerprint (16 hex
// digits) is fingerprintOf the saved game's solution text in the record, so marks never land on
// another game than their own. The rows are 16, joined by "/"; a row is 16 cells joined by ",";
// a cell is its marks as a hexadecimal number of at most 4 digits (bit k - 1 for number k).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/PrivateStorage.h"
#include "sudoku/model/PencilMarks.h"

namespace sudoku::utils {

class PencilMarksFile {
 public:
  static constexpr std::string_view FILE_NAME = "pencil-marks.txt";
  static constexpr std::string_view HEADER = "sudoku-pencil-marks 1";
  // Two full lines take under 12 KB; anything far larger is not ours.
  static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;

  struct ModeMarks {
    bool present = false;
    std::uint64_t fingerprint = 0;
    model::PencilMarks::Grid grid{};
  };
  struct Content {
    ModeMarks p3x3, p4x4;
    // The entry of mode 3 or 4; null otherwise.
    ModeMarks* of(int mode);
    const ModeMarks* of(int mode) const;
  };

  // FNV-1a (64 bits) of a saved game's solution text.
  static std::uint64_t fingerprintOf(std::string_view solutionText);

  static std::string encode(const Content& content);
  // The content of a text in the form above; none, with the reason in `error`, for anything
  // else.
  static std::optional<Content> decode(std::string_view text, std::string& error);

  // `storage` must outlive the file.
  explicit PencilMarksFile(platform::io::PrivateStorage& storage) : _storage(storage) {}

  // The content on disk; empty when there is no file, and empty with a log line when the file
  // cannot be read or is damaged.
  Content load() const;
  // Replaces the file atomically (new file, then rename): on failure the old file stays whole.
  // A failure is logged and told in `error`.
  bool save(const Content& content, std::string& error);

 private:
  platform::io::PrivateStorage& _storage;
};

}  // namespace sudoku::utils
