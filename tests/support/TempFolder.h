#pragma once
// A folder of the running test's own under the build's test output: empty when made, removed
// with this object. Its name joins the test's, the process's and a count, so tests run side by
// side in parallel processes, a test that makes several, and a test program run by hand that
// runs every test in turn never share one.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace test_support {

class TempFolder {
 public:
  explicit TempFolder(const std::string& label = "folder") : _path(freshPath(label)) {
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return _path; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

  // Writes `content` to `path`, making its folders first.
  static void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  static std::filesystem::path freshPath(const std::string& label) {
    static int made = 0;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "no-test";
    // Parameterised tests have '/' in their names.
    for (char& c : name) c = c == '/' ? '_' : c;
    name += "-" + std::to_string(::getpid()) + "-" + std::to_string(++made) + "-" + label;
    return std::filesystem::path(SUDOKU_TEST_OUTPUT_DIR) / "tmp" / name;
  }

  std::filesystem::path _path;
};

}  // namespace test_support
