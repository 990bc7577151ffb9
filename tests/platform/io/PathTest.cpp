/*
 * Checks that relative paths given to AppDirectory and PrivateStorage stay under their root. A
 * shared table runs the same spellings through both resolve functions, with roots the test never
 * creates. The fixture tests then place real files on both sides of a root and try to read, write,
 * remove and rename across it.
 */
#include <gtest/gtest.h>

#include "platform/io/AppDirectory.h"
#include "platform/io/PrivateStorage.h"
#include "platform/io/TempFolder.h"

namespace fs = std::filesystem;
using namespace platform::io;

namespace {

struct PathCase {
  const char* relative;
  const char* expectedInside;  // nullptr: refused
};

// An empty expectation stands for the root itself. "a/b/../../c" climbs two levels from depth two
// and lands on c; "a/./b/../../../x" climbs three from the same depth, since "." adds none, and is
// refused.
const PathCase kPathCases[] = {
    {"", ""},
    {".", ""},
    {"a/b.txt", "a/b.txt"},
    {"./webviews", "webviews"},
    {"a/../b", "b"},
    {"a/b/../../c", "c"},
    {"a//b/", "a/b"},
    {"/etc/passwd", nullptr},
    {"..", nullptr},
    {"../x", nullptr},
    {"a/../../x", nullptr},
    {"a/./b/../../../x", nullptr},
};

}  // namespace

TEST(ContainedPath, StaysInsideTheRootOrIsRefused) {
  const AppDirectory app("/srv/app");
  const PrivateStorage storage("/srv/data");
  for (const auto& c : kPathCases) {
    SCOPED_TRACE(c.relative);
    std::string error;
    const auto inApp = app.resolve(c.relative, error);
    const auto inStorage = storage.resolve(c.relative);
    if (!c.expectedInside) {
      EXPECT_FALSE(inApp);
      EXPECT_FALSE(error.empty());
      EXPECT_FALSE(inStorage);
      continue;
    }
    ASSERT_TRUE(inApp) << error;
    ASSERT_TRUE(inStorage);
    const fs::path inside = c.expectedInside;
    // Joining an empty path would give "/srv/app/", which does not compare equal to "/srv/app".
    EXPECT_EQ(*inApp, inside.empty() ? fs::path("/srv/app") : fs::path("/srv/app") / inside);
    EXPECT_EQ(*inStorage, inside.empty() ? fs::path("/srv/data") : fs::path("/srv/data") / inside);
  }
}

class EscapeTest : public fixtures::TempFolderTest {};

TEST_F(EscapeTest, ExistingFilesOutsideTheRootCannotBeReadOrWritten) {
  writeFile(folder() / "secret.txt", "outside");
  writeFile(folder() / "app" / "inside.txt", "inside");
  const AppDirectory app(folder() / "app");
  PrivateStorage storage(folder() / "app");
  std::string error;

  EXPECT_EQ(app.readText("inside.txt", error), "inside");
  // The limit is inclusive: the content has six bytes, so 6 passes and 5 fails.
  EXPECT_EQ(app.readText("inside.txt", error, 6), "inside");
  EXPECT_FALSE(app.readText("inside.txt", error, 5));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
  EXPECT_FALSE(app.readText("../secret.txt", error));
  EXPECT_FALSE(app.exists("../secret.txt"));
  EXPECT_FALSE(storage.readBytes("../secret.txt", error));
  EXPECT_FALSE(storage.writeAtomic("../secret.txt", "overwritten", error));
  EXPECT_FALSE(storage.remove("../secret.txt", error));
  // The source is valid here, so the refusal must come from checking the destination.
  EXPECT_FALSE(storage.rename("inside.txt", "../moved.txt", error));
  EXPECT_EQ(readFile(folder() / "secret.txt"), "outside");
  EXPECT_TRUE(fs::exists(folder() / "app" / "inside.txt"));
}

TEST_F(EscapeTest, MissingFilesAndFoldersReadAsErrors) {
  const AppDirectory app(folder());
  fs::create_directories(folder() / "sounds");
  std::string error;
  EXPECT_FALSE(app.readBytes("locale/xx/resources.txt", error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  EXPECT_FALSE(app.readBytes("sounds", error));
  EXPECT_NE(error.find("folder"), std::string::npos);
}
