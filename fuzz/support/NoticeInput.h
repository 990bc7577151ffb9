#pragma once
// A native side's notice read from fuzz input: the code runs to the first line feed, the level
// is the rest (empty without one).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz_support {

struct Notice {
  std::string code;
  std::string level;
};

inline Notice noticeOf(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto cut = input.find('\n');
  return {std::string(input.substr(0, cut)),
          std::string(cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1))};
}

}  // namespace fuzz_support
