#pragma once
// This process's private memory, as the kernel counts it: Private_Clean + Private_Dirty of
// /proc/self/smaps_rollup, in bytes (0 where the file cannot be read).

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace bench {

inline std::uint64_t privateMemoryBytes() {
  std::ifstream in("/proc/self/smaps_rollup");
  std::uint64_t total = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("Private_Clean:", 0) != 0 && line.rfind("Private_Dirty:", 0) != 0) continue;
    std::istringstream fields(line.substr(line.find(':') + 1));
    std::uint64_t kilobytes = 0;
    fields >> kilobytes;
    total += kilobytes * 1024;
  }
  return total;
}

}  // namespace bench
