#pragma once
// For the tests of the desktop's helper programs: small shell programs of a test's own that stand
// in for xdg-open, xdg-mime or xdg-email, and the main loop's polling until a result comes.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace child_programs {

// An executable shell script with `body` in the test output folder; its path.
inline std::string script(const std::string& name, const std::string& body) {
  const auto path = std::filesystem::path(SUDOKU_TEST_OUTPUT_DIR) / name;
  {
    std::ofstream out(path);
    out << "#!/bin/sh\n" << body << "\n";
  }
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path.string();
}

// Calls `poll` as the main loop would until `result` is known, for five seconds at most.
template <class Poll>
std::optional<bool> pollUntilKnown(const std::optional<bool>& result, Poll poll) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!result && std::chrono::steady_clock::now() < deadline) {
    poll();
    if (!result) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return result;
}

}  // namespace child_programs
