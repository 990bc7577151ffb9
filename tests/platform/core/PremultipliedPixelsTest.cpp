/*
 * Checks the conversion of premultiplied ARGB words into straight RGBA bytes. Single pixels test
 * the division by alpha and the channel order; a small padded picture tests the row stride and
 * pixel positions.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "platform/core/PremultipliedPixels.h"

using namespace platform;

namespace {

struct PixelCase {
  const char* name;
  // One word with alpha in the top byte, then red, green and blue, each colour already scaled by
  // alpha.
  std::uint32_t premultipliedArgb;
  std::array<std::uint8_t, 4> straightRgba;
};

class PremultipliedToStraight : public testing::TestWithParam<PixelCase> {};

TEST_P(PremultipliedToStraight, DividesColourByAlpha) {
  const PixelCase& c = GetParam();
  std::uint8_t word[4];
  // Copying the word keeps the machine's own byte order, so the test does not assume one.
  std::memcpy(word, &c.premultipliedArgb, 4);
  const Image image = straightRgbaFromPremultipliedArgb(word, 4, 1, 1);
  const std::uint8_t* px = image.at(0, 0);
  EXPECT_EQ((std::array<std::uint8_t, 4>{px[0], px[1], px[2], px[3]}), c.straightRgba);
}

// For HalfCovered, red is 64 * 255 / 128 = 127.5, which rounds to 128, and green is 32 * 255 / 128
// = 63.75, which rounds to 64. Transparent has alpha 0 and must not lead to a division by it.
INSTANTIATE_TEST_SUITE_P(Cases, PremultipliedToStraight,
                         testing::Values(PixelCase{"Opaque", 0xFF102030, {0x10, 0x20, 0x30, 0xFF}},
                                         PixelCase{"HalfCovered", 0x80402000, {128, 64, 0, 128}},
                                         PixelCase{"FaintWhite", 0x01010101, {255, 255, 255, 1}},
                                         PixelCase{"Transparent", 0x00000000, {0, 0, 0, 0}},
                                         PixelCase{"RoundsToNearest", 0x03010201, {85, 170, 85, 3}}),
                         [](const testing::TestParamInfo<PixelCase>& param) { return param.param.name; });

TEST(PremultipliedPixels, HonoursRowStrideAndKeepsPositions) {
  // Two rows of two pixels, each row padded to 12 bytes as Cairo may do.
  const std::uint32_t rows[2][3] = {{0xFF0000FF, 0x00000000, 0xDEADBEEF}, {0x00000000, 0xFFFF0000, 0xDEADBEEF}};
  std::vector<std::uint8_t> bytes(sizeof rows);
  std::memcpy(bytes.data(), rows, sizeof rows);
  const Image image = straightRgbaFromPremultipliedArgb(bytes.data(), 12, 2, 2);
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.height, 2);
  // The third word of a row is padding and must not show up here. The coloured pixels sit at
  // opposite corners, so a wrong stride or swapped positions would change the result.
  const std::vector<std::uint8_t> expected = {0, 0, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 255};
  EXPECT_EQ(image.pixels, expected);
}

}  // namespace
