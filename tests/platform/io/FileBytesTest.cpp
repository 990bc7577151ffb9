/*
 * Checks reading whole files with a size limit, and how failures are told apart. Each failure has
 * a kind for the caller to act on and a message with the quoted path and the reason. The tests put
 * files, links, pipes and folders into a temporary folder, and use entries under /proc for cases
 * an ordinary file cannot produce.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "platform/io/FileBytes.h"
#include "platform/io/Folder.h"
#include "platform/io/TempFolder.h"

namespace fs = std::filesystem;
using namespace platform::io;
using Kind = ReadFailure::Kind;

namespace {

class FileBytesTest : public fixtures::TempFolderTest {};

// --- what stands at the path ----------------------------------------------------------------

struct Unreadable {
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture anything and get the
  // folder as their argument.
  void (*make)(const fs::path& folder);  // makes `folder/x` (or leaves it out)
  Kind kind;
  const char* message;  // part of the message after the quoted path
};
// GoogleTest finds this by its name and prints the row's label instead of its raw bytes.
void PrintTo(const Unreadable& row, std::ostream* out) { *out << row.what; }

// The fixture already derives from a test class, so the parameter comes in through the interface
// alone.
class FileBytesUnreadable : public FileBytesTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(FileBytesUnreadable, TellsWhyWithTheOsReason) {
  GetParam().make(folder());
  const fs::path path = folder() / "x";

  ReadFailure failure;
  EXPECT_FALSE(readFileBytes(path, 1024, failure));
  EXPECT_EQ(failure.kind, GetParam().kind);
  EXPECT_NE(failure.message.find("'" + path.string() + "'"), std::string::npos) << failure.message;
  EXPECT_NE(failure.message.find(GetParam().message), std::string::npos) << failure.message;

  // The plain forms give the same message.
  std::string error;
  EXPECT_FALSE(readFileText(path, error));
  EXPECT_EQ(error, failure.message);
  // The folder is asked for the bare name "x", yet its message has to carry the full path, as the
  // direct calls do.
  EXPECT_FALSE(Folder(folder()).readBytes("x", error));
  EXPECT_EQ(error, failure.message);
}

// A dangling link counts as missing because its target is what gets opened. A link loop is a
// system error instead: something stands at the path but cannot be resolved.
INSTANTIATE_TEST_SUITE_P(
    Paths, FileBytesUnreadable,
    ::testing::Values(Unreadable{"Nothing", [](const fs::path&) {}, Kind::Missing, ": No such file or directory"},
                      Unreadable{"DanglingLink", [](const fs::path& f) { fs::create_symlink(f / "gone", f / "x"); },
                                 Kind::Missing, ": No such file or directory"},
                      Unreadable{"AFolder", [](const fs::path& f) { fs::create_directory(f / "x"); }, Kind::NotAFile,
                                 "is a folder, not a file"},
                      // Opening a pipe for reading would wait for a writer; it must return at once instead.
                      Unreadable{"APipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo((f / "x").c_str(), 0600), 0); },
                                 Kind::NotAFile, "is not a regular file"},
                      Unreadable{"ALinkLoop", [](const fs::path& f) { fs::create_symlink("x", f / "x"); }, Kind::System,
                                 "cannot open"},
                      // Opening succeeds, reading at offset 0 fails: nothing is mapped there.
                      Unreadable{"AReadError", [](const fs::path& f) { fs::create_symlink("/proc/self/mem", f / "x"); },
                                 Kind::System, "cannot read"}),
    [](const auto& row) { return std::string(row.param.what); });

TEST_F(FileBytesTest, OsReasonsAreSpelledOut) {
  // The relative target is resolved inside the folder, so the link points to itself.
  fs::create_symlink("x", folder() / "x");
  fs::create_symlink("/proc/self/mem", folder() / "y");
  std::string loop;
  std::string io;
  EXPECT_FALSE(readFileBytes(folder() / "x", loop));
  EXPECT_FALSE(readFileBytes(folder() / "y", io));
  EXPECT_NE(loop.find(": Too many levels of symbolic links"), std::string::npos) << loop;
  EXPECT_NE(io.find(": Input/output error"), std::string::npos) << io;
}

TEST_F(FileBytesTest, AFileUnderAFileIsMissing) {
  writeFile(folder() / "plain", "x");
  ReadFailure failure;
  // The system reports a different error for a path that runs through a plain file, but to a
  // caller the file is just as absent.
  EXPECT_FALSE(readFileBytes(folder() / "plain" / "inside", 10, failure));
  EXPECT_EQ(failure.kind, Kind::Missing);
  EXPECT_NE(failure.message.find(": Not a directory"), std::string::npos) << failure.message;
}

// --- sizes ----------------------------------------------------------------------------------

TEST_F(FileBytesTest, AFileUpToTheLimitIsReadWholeAndALargerOneNotAtAll) {
  std::string content(5000, '\0');
  // The cast keeps the low byte of i * 7. As 7 and 256 share no factor, the 5000 bytes run through
  // all 256 values, zero and line ends included, so a reader that treated the content as text
  // would be caught.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  writeFile(folder() / "f", content);
  const std::vector<std::uint8_t> expected(content.begin(), content.end());

  // The limit is inclusive: 5000 bytes pass with a limit of exactly 5000 and fail below with 4999.
  for (const std::size_t limit : {std::size_t{5000}, std::size_t{5001}, NO_SIZE_LIMIT}) {
    SCOPED_TRACE(limit);
    ReadFailure failure;
    EXPECT_EQ(readFileBytes(folder() / "f", limit, failure), expected) << failure.message;
    std::string error;
    EXPECT_EQ(readFileText(folder() / "f", error, limit), content) << error;
  }

  ReadFailure failure;
  EXPECT_FALSE(readFileBytes(folder() / "f", 4999, failure));
  EXPECT_EQ(failure.kind, Kind::TooLarge);
  EXPECT_EQ(failure.message, "'" + (folder() / "f").string() + "' is too large: 5000 bytes");
}

TEST_F(FileBytesTest, AHugeFileIsRefusedFromItsSize) {
  // Sparse: its size says 1 GiB, and reading it would need as much memory.
  writeFile(folder() / "huge", "");
  fs::resize_file(folder() / "huge", std::uintmax_t{1} << 30);
  ReadFailure failure;
  // The limit is 16 MiB against a size of 1 GiB, and the message gives the full size, known
  // without reading the content.
  EXPECT_FALSE(readFileBytes(folder() / "huge", 16 << 20, failure));
  EXPECT_EQ(failure.kind, Kind::TooLarge);
  EXPECT_NE(failure.message.find("is too large: 1073741824 bytes"), std::string::npos) << failure.message;
}

TEST_F(FileBytesTest, AFileLongerThanItsReportedSizeIsReadOnAndStillCapped) {
  // System files report a size of 0 and have content all the same.
  const fs::path status = "/proc/self/status";
  ReadFailure failure;
  const auto bytes = readFileBytes(status, NO_SIZE_LIMIT, failure);
  ASSERT_TRUE(bytes) << failure.message;
  const std::string text(bytes->begin(), bytes->end());
  // Searching backwards from position 0 can match only there, so this tests for a prefix.
  EXPECT_EQ(text.rfind("Name:", 0), 0u) << text;
  EXPECT_NE(text.find("\nPid:"), std::string::npos);

  EXPECT_FALSE(readFileBytes(status, 10, failure));
  EXPECT_EQ(failure.kind, Kind::TooLarge);
  // With a reported size of 0 the real length is unknown when reading stops, so the message can
  // only say that the limit was passed.
  EXPECT_NE(failure.message.find("is too large: more than 10 bytes"), std::string::npos) << failure.message;
}

TEST_F(FileBytesTest, AnEmptyFileIsReadAsEmpty) {
  writeFile(folder() / "empty", "");
  ReadFailure failure;
  // Zero bytes do not exceed a limit of 0. The result must hold an empty vector, which is
  // different from the empty result of a failure.
  const auto bytes = readFileBytes(folder() / "empty", 0, failure);
  ASSERT_TRUE(bytes) << failure.message;
  EXPECT_TRUE(bytes->empty());
}

}  // namespace
