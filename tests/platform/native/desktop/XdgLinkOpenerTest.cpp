#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/native/LinkPolicy.h"
#include "platform/native/desktop/XdgLinkOpener.h"
#include "platform/testing/LogCapture.h"

using namespace platform::native;

namespace {

// Polls until the opener reports, as the main loop would; none after five seconds.
std::optional<bool> openAndWait(LinkOpener& opener, const std::string& url) {
  std::optional<bool> result;
  opener.open(url, [&](bool ok) { result = ok; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!result && std::chrono::steady_clock::now() < deadline) {
    opener.poll();
    if (!result) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return result;
}

struct LinkCase {
  const char* url;
  bool opened;
  const char* refusalLine;  // for refused links
};

const LinkCase kLinkCases[] = {
    {"javascript:alert(1)", false, "[LinkOpener] refused to open 'javascript' link"},
    {"file:///etc/passwd", false, "[LinkOpener] refused to open 'file' link"},
    {"data:text/html,<script>x</script>", false, "[LinkOpener] refused to open 'data' link"},
    {"https://example.com/\n--help", false, "[LinkOpener] refused to open 'https' link"},
    {"https://example.com/\x7f", false, "[LinkOpener] refused to open 'https' link"},
    {"httpx://example.com", false, "[LinkOpener] refused to open 'httpx' link"},
    {"--help", false, "[LinkOpener] refused to open '' link"},
    {"", false, "[LinkOpener] refused to open '' link"},
    {"HTTP://EXAMPLE.COM/", true, nullptr},
    {"https://play.google.com/store/apps/details?id=com.oakrim.sudoku", true, nullptr},
    {"market://details?id=com.oakrim.sudoku", true, nullptr},
    {"MailTo:support@example.com?subject=Sudoku", true, nullptr},
    {"sms:?body=Play%20Sudoku", true, nullptr},
};

}  // namespace

TEST(XdgLinkOpener, OpensOnlyTheSchemesTheGameNeeds) {
  platform::testing::LogCapture log{platform::log::level()};
  XdgLinkOpener opener("/bin/true");
  for (const auto& c : kLinkCases) {
    SCOPED_TRACE(c.url);
    log.clear();
    EXPECT_EQ(openAndWait(opener, c.url), c.opened);
    if (c.refusalLine) {
      EXPECT_EQ(log.lines(), std::vector<std::string>{c.refusalLine});
    } else {
      EXPECT_TRUE(log.lines().empty());
    }
  }
  EXPECT_EQ(opener.running(), 0u);
}

TEST(XdgLinkOpener, ReportsTheProgramsExitCode) {
  platform::testing::LogCapture log{platform::log::level()};
  XdgLinkOpener failing("/bin/false");
  EXPECT_EQ(openAndWait(failing, "https://example.com/"), false);
  EXPECT_TRUE(log.contains("[LinkOpener] '/bin/false' could not open the link (exit code 1)"));

  XdgLinkOpener missing("/nonexistent/xdg-open");
  EXPECT_EQ(openAndWait(missing, "https://example.com/"), false);
  EXPECT_TRUE(log.contains("[LinkOpener] cannot start '/nonexistent/xdg-open'"));
}

TEST(XdgLinkOpener, TheUrlReachesTheProgramAsOneUntouchedArgument) {
  const std::string url = "https://example.com/a b;echo $(id)&x='1'|`uname`";
  const auto script = std::filesystem::path(SUDOKU_TEST_OUTPUT_DIR) / "expect-one-argument.sh";
  {
    std::ofstream out(script);
    out << "#!/bin/sh\n[ \"$#\" -eq 1 ] && [ \"$1\" = \"$EXPECTED_URL\" ]\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  ::setenv("EXPECTED_URL", url.c_str(), 1);
  XdgLinkOpener opener(script.string());
  EXPECT_EQ(openAndWait(opener, url), true);
  EXPECT_EQ(openAndWait(opener, "https://example.com/other"), false);
  ::unsetenv("EXPECTED_URL");
}

TEST(XdgLinkOpener, ResultsArriveFromPollNeverFromOpen) {
  XdgLinkOpener opener("/bin/true");
  int results = 0;
  opener.open("javascript:alert(1)", [&](bool) { ++results; });
  EXPECT_EQ(results, 0);
  opener.poll();
  EXPECT_EQ(results, 1);
}
