// The saved boards' text form comes from the record file: any text must parse into a board
// whose cells stay in range, and a parsed board must survive its own text form.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "sudoku/model/SavedBoard.h"

using sudoku::model::SavedBoard;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::log::setLevel(platform::log::Level::Off);
  if (size < 2) return 0;
  const int mode = data[0] % 2 ? 3 : 4;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  // The three matrices are cut from the input at two '|' marks, when there are any.
  const auto a = text.find('|'), b = a == std::string_view::npos ? a : text.find('|', a + 1);
  const std::string_view numbers = text.substr(0, a);
  const std::string_view spaces = a == std::string_view::npos ? "" : text.substr(a + 1, b - a - 1);
  const std::string_view used = b == std::string_view::npos ? "" : text.substr(b + 1);

  const SavedBoard board = SavedBoard::fromData(mode, 1, 3, 10, numbers, spaces, used);
  for (const auto& row : board.numbers())
    for (int v : row)
      if (v < 0 || v > 16) std::abort();
  for (const auto& row : board.spaces())
    for (int v : row)
      if (v < 0 || v > 2) std::abort();

  const auto again = SavedBoard::parseMatrix(SavedBoard::toText(board.numbers()), 16, "numbers");
  if (again != board.numbers()) std::abort();
  return 0;
}
