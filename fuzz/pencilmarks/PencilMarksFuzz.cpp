// The pencil marks file is read from private storage, where anything may have been left: any
// bytes must be refused or read into marks that are written back to the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "sudoku/utils/PencilMarksFile.h"

using sudoku::utils::PencilMarksFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::log::setLevel(platform::log::Level::Off);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto content = PencilMarksFile::decode(text, error);
  if (!content) {
    if (error.empty()) std::abort();
    return 0;
  }
  // What was read is written the way the game writes it; that text reads back the same.
  const std::string written = PencilMarksFile::encode(*content);
  const auto again = PencilMarksFile::decode(written, error);
  if (!again) std::abort();
  for (const int mode : {3, 4}) {
    const auto& a = *content->of(mode);
    const auto& b = *again->of(mode);
    if (a.present != b.present || a.fingerprint != b.fingerprint || a.grid != b.grid) std::abort();
  }
  if (PencilMarksFile::encode(*again) != written) std::abort();
  return 0;
}
