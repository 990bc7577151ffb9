#include <gtest/gtest.h>

#include "platform/native/headless/RecordingLinkOpener.h"

using namespace platform::native;

TEST(RecordingLinkOpener, RecordsLinksAndReportsThemOpened) {
  RecordingLinkOpener opener;
  std::vector<bool> results;
  opener.open("market://details?id=a", [&](bool ok) { results.push_back(ok); });
  opener.open("https://example.com/", [&](bool ok) { results.push_back(ok); });
  EXPECT_TRUE(results.empty());
  opener.poll();
  EXPECT_EQ(results, (std::vector<bool>{true, true}));
  EXPECT_EQ(opener.opened(), (std::vector<std::string>{"market://details?id=a", "https://example.com/"}));
}
