/*
 * Checks where a program's user data folder and executable folder are found. The tests compare the
 * returned strings, trailing slash included, and also look on disk, since the user data folder
 * must exist once the call returns. Environment changes live in scoped objects, so each lookup has
 * to run while its overrides are still in scope.
 */
#include "platform/io/SystemFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/io/TempFolder.h"

namespace fs = std::filesystem;
using platform::io::fixtures::TempFolderTest;

namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : _name(name) {
    // Copied into a string before the variable is changed, because the pointer from getenv may not
    // survive a setenv or unsetenv. An unset variable leaves _old empty, which the destructor
    // turns back into unset rather than an empty value.
    if (const char* old = std::getenv(name)) _old = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (_old) {
      ::setenv(_name, _old->c_str(), 1);
    } else {
      ::unsetenv(_name);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept and the destructor uses it again, so the name must outlive the
  // object; the tests pass string literals.
  const char* _name;
  std::optional<std::string> _old;
};

class SystemFolders : public TempFolderTest {};

TEST_F(SystemFolders, UserDataLiesUnderTheXdgDataFolderOrElseTheHomesAndIsCreated) {
  const fs::path xdg = folder() / "xdg", home = folder() / "home";
  fs::create_directories(xdg);
  fs::create_directories(home);
  ScopedEnv homeEnv("HOME", home.string());
  {
    ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.string());
    const std::string found = platform::io::userDataDirectory("Maker", "Game");
    EXPECT_EQ(found, (xdg / "Maker" / "Game").string() + "/");
    EXPECT_TRUE(fs::is_directory(found));
  }
  {
    // HOME still points into the test folder here, so the fallback path is created there and not
    // in the real home.
    ScopedEnv xdgEnv("XDG_DATA_HOME", std::nullopt);
    const std::string found = platform::io::userDataDirectory("Maker", "Game");
    EXPECT_EQ(found, (home / ".local" / "share" / "Maker" / "Game").string() + "/");
    EXPECT_TRUE(fs::is_directory(found));
  }
}

TEST_F(SystemFolders, TheExecutableDirectoryHoldsTheRunningBinary) {
  const fs::path binary = fs::canonical("/proc/self/exe");
  const std::string found = platform::io::executableDirectory();
  EXPECT_EQ(found, binary.parent_path().string() + "/");
  EXPECT_TRUE(fs::exists(fs::path(found) / binary.filename()));
}

}  // namespace
