#include "platform/native/desktop/DisplayScale.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayScale, TheXResourcesDpiGivesTheScaleInQuarterSteps) {
  struct Case {
    const char* resources;
    double scale;
  };
  const Case cases[] = {
      {nullptr, 1},
      {"", 1},
      {"Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 2},
      {"Xft.dpi: 120\n", 1.25},
      {"Xft.dpi:\t96", 1},
      {"Xft.dpi:\t72\n", 1},    // a small display is never drawn smaller
      {"Xft.dpi:\t1000\n", 4},  // nor a wrong one beyond all screens
      {"Xft.dpi:\tlarge\n", 1},
      {"Xft.dpi:\t-192\n", 1},
      {"Xft.dpiX:\t192\nXcursor.size: 48\n", 1},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(platform::native::scaleOfXResources(c.resources), c.scale) << (c.resources ? c.resources : "null");
  }
}

}  // namespace
