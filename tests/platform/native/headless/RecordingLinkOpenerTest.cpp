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

TEST(RecordingLinkOpener, WithoutAStoreProgramRecordsTheStoresWebPage) {
  RecordingLinkOpener opener;
  EXPECT_TRUE(opener.hasHandler("sms"));
  opener.setHandledSchemes({"mailto"});
  EXPECT_FALSE(opener.hasHandler("sms"));
  EXPECT_TRUE(opener.hasHandler("https"));
  opener.open("market://details?id=a", {});
  opener.open("sms:?body=x", {});
  EXPECT_EQ(opener.opened(),
            (std::vector<std::string>{"https://play.google.com/store/apps/details?id=a", "sms:?body=x"}));
}
