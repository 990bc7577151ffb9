// The pencil marks file beside the record: its text form read back as written, every damaged
// form refused with a reason (and loaded as no marks with a log line), and a replacement that
// fails half-way leaving the old file whole.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/io/PrivateStorage.h"
#include "platform/testing/LogCapture.h"
#include "sudoku/utils/PencilMarksFile.h"
#include "support/TempFolder.h"

namespace {

using sudoku::model::PencilMarks;
using sudoku::utils::PencilMarksFile;

// Binary mode keeps line feeds and NUL bytes as they are. A file that cannot be opened gives an
// empty string rather than an error.
std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Marks in the corners and the middle of a 9 x 9 board, and all sixteen in one 16 x 16 cell.
PencilMarksFile::Content sample() {
  PencilMarksFile::Content content;
  content.p3x3.present = true;
  content.p3x3.fingerprint = PencilMarksFile::fingerprintOf("1,2,3/4,5,6");
  // Bit n - 1 stands for the number n, so 1 is the lowest bit and 0b10101, with bits 0, 2 and 4
  // set, means 1, 3 and 5. Cells not set here stay without marks.
  content.p3x3.grid[0][0] = PencilMarks::Marks(0b1);          // 1
  content.p3x3.grid[8][8] = PencilMarks::Marks(0b100000000);  // 9
  content.p3x3.grid[4][5] = PencilMarks::Marks(0b10101);      // 1, 3, 5
  content.p4x4.present = true;
  // All 64 bits set: the text form needs its full sixteen digits, and a signed or narrower type on
  // the way would show.
  content.p4x4.fingerprint = 0xffffffffffffffffULL;
  content.p4x4.grid[15][0] = PencilMarks::Marks(0xffff);
  return content;
}

// Compares grids and fingerprints even where a mode is not present, so two contents without marks
// are equal only if these match as well.
bool sameContent(const PencilMarksFile::Content& a, const PencilMarksFile::Content& b) {
  for (const int mode : {3, 4}) {
    // The result of of() is dereferenced without a check, so the loop must stay with the modes
    // that have an entry, 3 and 4.
    const auto& x = *a.of(mode);
    const auto& y = *b.of(mode);
    if (x.present != y.present || x.fingerprint != y.fingerprint || x.grid != y.grid) return false;
  }
  return true;
}

// A line of mode 3 whose cells are all `cell`.
std::string lineOf(const std::string& cell, int rows = 16, int columns = 16) {
  // Mode, fingerprint and cells are separated by single spaces. lineOf("0", 2, 3) gives "3
  // 0123456789abcdef 0,0,0/0,0,0", without a line feed, which callers add themselves.
  std::string line = "3 0123456789abcdef ";
  for (int i = 0; i < rows; ++i) {
    if (i > 0) line += '/';
    for (int j = 0; j < columns; ++j) line += (j > 0 ? "," : "") + cell;
  }
  return line;
}

TEST(PencilMarksFileText, ReadsBackWhatItWritesWithTheHeaderFirstAndOneLinePerModeWithMarks) {
  const PencilMarksFile::Content content = sample();
  const std::string text = PencilMarksFile::encode(content);
  EXPECT_EQ(text.substr(0, text.find('\n')), PencilMarksFile::HEADER);
  char fingerprint[17];
  // Sixteen lower-case digits padded with zeros, plus the closing NUL, fill the 17 characters
  // exactly.
  std::snprintf(fingerprint, sizeof fingerprint, "%016llx",
                static_cast<unsigned long long>(PencilMarksFile::fingerprintOf("1,2,3/4,5,6")));
  // The cells start with 1 for the mark in the corner and 0 for the empty cell beside it. The
  // leading line feed makes sure that the mode opens a line.
  EXPECT_NE(text.find("\n3 " + std::string(fingerprint) + " 1,0,"), std::string::npos) << text;
  EXPECT_NE(text.find("\n4 ffffffffffffffff "), std::string::npos);
  std::string error;
  const auto back = PencilMarksFile::decode(text, error);
  ASSERT_TRUE(back) << error;
  EXPECT_TRUE(sameContent(*back, content));

  // A mode without marks has no line, and none comes back.
  PencilMarksFile::Content only9x9 = content;
  only9x9.p4x4 = {};
  const auto again = PencilMarksFile::decode(PencilMarksFile::encode(only9x9), error);
  ASSERT_TRUE(again) << error;
  EXPECT_TRUE(again->p3x3.present);
  EXPECT_FALSE(again->p4x4.present);
  // Without marks the file is still a valid one: the header and its line feed.
  EXPECT_EQ(PencilMarksFile::encode(PencilMarksFile::Content{}), std::string(PencilMarksFile::HEADER) + "\n");
}

TEST(PencilMarksFileText, TheFingerprintTellsSolutionTextsApart) {
  // The same text must give the same value each time, since the fingerprint is stored and compared
  // later. Swapping two numbers must change it, so the order counts and not just which digits
  // occur.
  EXPECT_EQ(PencilMarksFile::fingerprintOf("1,2/3,4"), PencilMarksFile::fingerprintOf("1,2/3,4"));
  EXPECT_NE(PencilMarksFile::fingerprintOf("1,2/3,4"), PencilMarksFile::fingerprintOf("1,2/4,3"));
  EXPECT_NE(PencilMarksFile::fingerprintOf(""), PencilMarksFile::fingerprintOf("0"));
}

TEST(PencilMarksFileText, RefusesEveryDamagedFormWithItsReason) {
  const std::string header = std::string(PencilMarksFile::HEADER) + "\n";
  // A valid line once a line feed is added. Most rows below spoil one thing in it, so that the
  // reason found belongs to that one fault.
  const std::string good = lineOf("0");
  struct Row {
    const char* what;
    std::string text;
    const char* reason;  // a part of the error
  };
  // good.substr(1) drops the mode digit so that another can go in front, and the part after the
  // last space is the cells alone. A space inside a cell splits the line into too many parts, so
  // it is reported as a malformed line and not as a bad number. The NUL row passes a length of 2,
  // as the string would otherwise end before the NUL.
  const Row rows[] = {
      {"empty", "", "cut short"},
      {"no final line feed", header + good, "cut short"},
      {"another file", "hello\n", "no pencil marks header"},
      {"a later version", "sudoku-pencil-marks 2\n", "version"},
      {"a header with a carriage return", "sudoku-pencil-marks 1\r\n", "version"},
      {"a blank line", header + "\n", "line 2"},
      {"a mode that is none", header + "5" + good.substr(1) + "\n", "no mode"},
      {"mode 0", header + "0" + good.substr(1) + "\n", "no mode"},
      {"a mode twice", header + good + "\n" + good + "\n", "twice"},
      {"a short fingerprint", header + "3 0123 " + good.substr(good.rfind(' ') + 1) + "\n", "fingerprint"},
      {"an upper-case fingerprint", header + "3 0123456789ABCDEF " + good.substr(good.rfind(' ') + 1) + "\n",
       "fingerprint"},
      {"no rows", header + "3 0123456789abcdef\n", "expected a mode"},
      {"two spaces", header + "3  0123456789abcdef " + good.substr(good.rfind(' ') + 1) + "\n", "expected a mode"},
      {"15 rows", header + lineOf("0", 15) + "\n", "15 rows"},
      {"17 rows", header + lineOf("0", 17) + "\n", "17 rows"},
      {"a short row", header + lineOf("0", 16, 15) + "\n", "15 cells"},
      {"an empty cell", header + lineOf("") + "\n", "not a hexadecimal number"},
      {"a cell beyond 16 bits", header + lineOf("10000") + "\n", "not a hexadecimal number"},
      {"a negative cell", header + lineOf("-1") + "\n", "not a hexadecimal number"},
      {"a cell with a sign", header + lineOf("+1") + "\n", "not a hexadecimal number"},
      {"a cell with a space", header + lineOf(" 1") + "\n", "expected a mode"},
      {"a NUL in a cell", header + lineOf(std::string("1\0", 2)) + "\n", "not a hexadecimal number"},
      {"too large", header + std::string(PencilMarksFile::MAX_FILE_BYTES, 'x') + "\n", "larger than"},
  };
  for (const auto& row : rows) {
    std::string error;
    EXPECT_FALSE(PencilMarksFile::decode(row.text, error)) << row.what;
    // Checking the reason as well as the refusal keeps a row from passing because of some other
    // fault.
    EXPECT_NE(error.find(row.reason), std::string::npos) << row.what << ": " << error;
  }
  // The largest cell value and the widest digits are fine.
  std::string error;
  const auto full = PencilMarksFile::decode(header + lineOf("ffff") + "\n", error);
  ASSERT_TRUE(full) << error;
  // The last cell of the 16 x 16 text is kept for mode 3 too, although a 9 x 9 board uses only
  // indexes 0 to 8.
  EXPECT_EQ(full->p3x3.grid[15][15], PencilMarks::Marks(0xffff));
  EXPECT_EQ(full->p3x3.fingerprint, 0x0123456789abcdefULL);
}

class PencilMarksFileOnDisk : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse: the storage needs the folder's path
  // and the file needs the storage, so the folder has to come first and go last.
  test_support::TempFolder folder{"pencil-marks-file"};
  platform::io::PrivateStorage storage{folder.path()};
  PencilMarksFile file{storage};
  platform::testing::LogCapture log;
  std::filesystem::path path() const { return folder.path() / PencilMarksFile::FILE_NAME; }
};

TEST_F(PencilMarksFileOnDisk, NoFileIsNoMarksWithoutAComplaint) {
  const auto content = file.load();
  EXPECT_FALSE(content.p3x3.present);
  EXPECT_FALSE(content.p4x4.present);
  EXPECT_FALSE(log.contains("[PencilMarks]"));
}

TEST_F(PencilMarksFileOnDisk, ASavedFileLoadsBackAndADamagedOneIsNoMarksWithALogLine) {
  std::string error;
  ASSERT_TRUE(file.save(sample(), error)) << error;
  EXPECT_TRUE(sameContent(file.load(), sample()));

  std::string text = readAll(path());
  // The cut falls among the cells, so the text no longer ends with a line feed, which is the
  // reason expected in the log.
  text.resize(text.size() / 2);  // cut off in the middle of a line
  // The temporary stream is closed at the end of the statement, so the text is on disk before
  // load() reads it.
  std::ofstream(path(), std::ios::binary | std::ios::trunc) << text;
  const auto content = file.load();
  EXPECT_FALSE(content.p3x3.present);
  EXPECT_FALSE(content.p4x4.present);
  EXPECT_TRUE(
      log.has("[PencilMarks] pencil-marks.txt is damaged (cut short: it does not end with a line feed); no "
              "pencil marks"));

  // A folder where the file should be cannot be read: no marks either, said so.
  std::filesystem::remove(path());
  // The file is removed first because a folder cannot be created under a name that is in use.
  std::filesystem::create_directory(path());
  EXPECT_FALSE(file.load().p3x3.present);
  EXPECT_TRUE(log.contains("[PencilMarks] pencil-marks.txt cannot be read ("));
}

TEST_F(PencilMarksFileOnDisk, AReplacementThatFailsHalfWayLeavesTheOldFileWhole) {
  PencilMarksFile::Content old;
  old.p3x3.present = true;
  old.p3x3.grid[1][2] = PencilMarks::Marks(0b110);
  std::string error;
  ASSERT_TRUE(file.save(old, error)) << error;
  const std::string before = readAll(path());

  // Writes beyond a few hundred bytes fail (even for root): the new text is far longer.
  PencilMarksFile::Content bigger = sample();
  // Makes sure that the limit of 300 bytes set below is really hit. With a shorter text the save
  // would succeed and the test would prove nothing.
  ASSERT_GT(PencilMarksFile::encode(bigger).size(), 1000u);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error that save() can report, so this has to come before the limit is set.
  auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  small.rlim_cur = 300;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is stored and the limit and the handler are put back before anything is checked, so
  // that a failing check cannot leave the limit on for the rest of the test program.
  const bool saved2 = file.save(bigger, error);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(saved2);
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(log.contains("[PencilMarks] cannot save pencil-marks.txt: "));
  EXPECT_EQ(readAll(path()), before);
  EXPECT_TRUE(sameContent(file.load(), old));
  // Nothing half-written is left beside it.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) files += entry.is_regular_file();
  // Only the old file counts. A temporary file left by the failed save would make it 2.
  EXPECT_EQ(files, 1);
}

}  // namespace
