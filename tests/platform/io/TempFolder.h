#pragma once
// A fresh folder per test under the build's test output, removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace platform::io::fixtures {

class TempFolderTest : public ::testing::Test {
 protected:
  const std::filesystem::path& folder() const { return _folder.path(); }

  static void writeFile(const std::filesystem::path& path, const std::string& content) {
    test_support::TempFolder::writeFile(path, content);
  }
  static std::string readFile(const std::filesystem::path& path) { return test_support::TempFolder::readFile(path); }

 private:
  test_support::TempFolder _folder{"io"};
};

}  // namespace platform::io::fixtures
