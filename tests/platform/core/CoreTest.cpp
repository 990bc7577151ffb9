/*
 * Exercises small parts of the core on their own: log filtering, the seeded random source,
 * matrices, and PNG files going out and back in. The log sink and level are shared by the whole
 * process, while the other tests work on local objects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Image.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

using namespace platform;

TEST(Log, WritesComponentInBracketsAndFiltersByLevel) {
  std::vector<std::string> lines;
  log::setSink([&](log::Level, const std::string& line) { lines.push_back(line); });
  log::setLevel(log::Level::Info);
  log::debug("Hidden", "not shown");
  log::info("LocaleManager", "loaded");
  log::error("GPG", "failed");
  // The sink refers to the local lines by reference, so it has to be detached before the test
  // returns.
  log::setSink({});
  EXPECT_EQ(lines, (std::vector<std::string>{"[LocaleManager] loaded", "[GPG] failed"}));
}

TEST(Random, SameSeedSameSequenceAllInUnitInterval) {
  Xoshiro256Source a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 10000; ++i) {
    const double x = a.next();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    ASSERT_EQ(x, b.next());
    differs |= x != c.next();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, BucketsAreRoughlyUniform) {
  Xoshiro256Source source(0);
  int buckets[10] = {};
  // The cast stays within 0..9 only because next() is below 1; a value of 1.0 would index past the
  // array.
  for (int i = 0; i < 100000; ++i) ++buckets[static_cast<int>(source.next() * 10)];
  // The standard deviation is about 95, so 500 allows more than five of them.
  for (int count : buckets) EXPECT_NEAR(count, 10000, 500);
}

TEST(Geometry, InverseMatrixUndoesScaleRotationAndTranslation) {
  const Matrix m{0.0, 2.0, -2.0, 0.0, 10, 20};  // rotate 90 degrees, scale 2, move
  const Point p{3, 4};
  const Point back = m.inverted().apply(m.apply(p));
  EXPECT_NEAR(back.x, 3, 1e-9);
  EXPECT_NEAR(back.y, 4, 1e-9);
  // The corners land on (10,20), (10,22), (8,20) and (8,22), and the box around them is the
  // expected rectangle.
  EXPECT_EQ(m.transformRect({0, 0, 1, 1}), (Rect{8, 20, 2, 2}));
}

TEST(ImageFile, PngRoundTripKeepsStraightAlpha) {
  Image image(3, 2);
  auto* px = image.at(2, 1);
  // Red 200 is above alpha 128, which premultiplied colour could not hold.
  px[0] = 200;
  px[1] = 100;
  px[2] = 50;
  px[3] = 128;
  const std::string path = std::string(SUDOKU_TEST_OUTPUT_DIR) + "/core-roundtrip.png";
  std::string error;
  ASSERT_TRUE(savePng(image, path, error)) << error;
  Image back;
  ASSERT_TRUE(loadPng(path, back, error)) << error;
  ASSERT_EQ(back.width, 3);
  ASSERT_EQ(back.height, 2);
  EXPECT_EQ(std::vector<std::uint8_t>(back.at(2, 1), back.at(2, 1) + 4),
            (std::vector<std::uint8_t>{200, 100, 50, 128}));
  EXPECT_EQ(back.at(0, 0)[3], 0);
}

TEST(ImageFile, BrokenBytesGiveAnErrorNotAPicture) {
  Image out;
  std::string error;
  EXPECT_FALSE(decodeImage({1, 2, 3, 4, 5}, out, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(loadPng("/nonexistent/file.png", out, error));
}
