#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Image.h"
#include "platform/core/ImageCheck.h"
#include "support/PictureBytes.h"
#include "support/TempFolder.h"

using namespace platform;
using namespace test_support;

namespace {

std::vector<std::uint8_t> toBytes(const std::string& text) { return {text.begin(), text.end()}; }

struct Outcome {
  bool ok = false;
  Image image;
  std::string error;
};

Outcome decode(const std::string& bytes) {
  Outcome outcome;
  outcome.ok = decodeImage(toBytes(bytes), outcome.image, outcome.error);
  return outcome;
}

// Filtered rows of a grey picture of one bit a pixel, every pixel black.
std::string blackRows(std::uint32_t width, std::uint32_t height) {
  return std::string(static_cast<std::size_t>(height) * (1 + (width + 7) / 8), '\0');
}

// The rows of the same picture interlaced: seven smaller pictures, each with its own rows.
std::string blackInterlacedRows(std::uint32_t width, std::uint32_t height) {
  static constexpr std::uint32_t X0[] = {0, 4, 0, 2, 0, 1, 0}, Y0[] = {0, 0, 4, 0, 2, 0, 1};
  static constexpr std::uint32_t DX[] = {8, 8, 4, 4, 2, 2, 1}, DY[] = {8, 8, 8, 4, 4, 2, 2};
  std::string rows;
  for (int pass = 0; pass < 7; ++pass) {
    const std::uint32_t w = width > X0[pass] ? (width - X0[pass] + DX[pass] - 1) / DX[pass] : 0;
    const std::uint32_t h = height > Y0[pass] ? (height - Y0[pass] + DY[pass] - 1) / DY[pass] : 0;
    if (w > 0) rows += blackRows(w, h);
  }
  return rows;
}

// A JPEG whose real frame lies where a walk that takes "FF 00" for a segment would skip it; behind
// that "segment" a small frame. The decoder drops "FF 00" and the two bytes after it as stray data.
std::string jpegWithAFrameBehindAStuffedZero(const std::string& jpeg) {
  const std::string rest = jpeg.substr(2);
  return std::string("\xFF\xD8\xFF\x00", 4) + bigEndian16(static_cast<std::uint32_t>(rest.size() + 2)) + rest +
         jpegSegment(0xC0, std::string{8, 0, 16, 0, 16, 1, 1, 0x11, 0}) + "\xFF\xD9";
}

// A small JPEG made by the image library, with a different colour in every pixel.
std::string realJpeg() {
  Image image(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      auto* px = image.at(x, y);
      px[0] = static_cast<std::uint8_t>(16 * x);
      px[1] = static_cast<std::uint8_t>(16 * y);
      px[2] = 128;
      px[3] = 255;
    }
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), 16, 16, 32, 16 * 4, SDL_PIXELFORMAT_RGBA32);
  const TempFolder folder("jpeg");
  const std::string path = (folder / "real.jpg").string();
  const bool saved = surface && IMG_SaveJPG(surface, path.c_str(), 90) == 0;
  SDL_FreeSurface(surface);
  return saved ? TempFolder::readFile(path) : std::string();
}

// `jpeg` with the size in its frame header replaced.
std::string withFrameSize(std::string jpeg, std::uint16_t width, std::uint16_t height) {
  for (std::size_t at = 2; at + 9 <= jpeg.size(); ++at) {
    if (static_cast<unsigned char>(jpeg[at]) == 0xFF && static_cast<unsigned char>(jpeg[at + 1]) == 0xC0) {
      jpeg.replace(at + 5, 4, bigEndian16(height) + bigEndian16(width));
      return jpeg;
    }
  }
  return {};
}

TEST(ImageDecode, MostCompressiblePicturesStillLoad) {
  // Black rows squeeze as far as deflate goes, about 1030 to 1, just below the limit.
  struct Case {
    const char* name;
    bool interlaced;
    std::string rows;
  };
  for (const Case& c :
       {Case{"plain", false, blackRows(2048, 2048)}, Case{"interlaced", true, blackInterlacedRows(2048, 2048)}}) {
    const Outcome outcome = decode(pngFile(2048, 2048, 1, 0, c.interlaced, c.rows));
    ASSERT_TRUE(outcome.ok) << c.name << ": " << outcome.error;
    EXPECT_EQ(outcome.image.width, 2048) << c.name;
    EXPECT_EQ(outcome.image.height, 2048) << c.name;
    EXPECT_EQ(outcome.image.at(2047, 2047)[3], 255) << c.name;
  }
}

TEST(ImageDecode, ProgressiveJpegWithAFewScansLoads) {
  const Outcome outcome = decode(progressiveJpeg(24, 16, 9));
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_EQ(outcome.image.width, 24);
  EXPECT_EQ(outcome.image.height, 16);
}

struct Refused {
  const char* name;
  std::string bytes;
  std::string error;  // the error text starts with it
};
void PrintTo(const Refused& refused, std::ostream* out) { *out << refused.name; }

class RefusedPictureTest : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedPictureTest, IsRefusedWithItsReason) {
  const Outcome outcome = decode(GetParam().bytes);
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(outcome.image.empty());
  EXPECT_EQ(outcome.error.substr(0, GetParam().error.size()), GetParam().error) << outcome.error;
}

// A grey 16 x 16 picture whose rows are all there.
const std::string SMALL_ROWS = zlibStream(std::string(16 * 17, '\0'));

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPictureTest,
    ::testing::Values(
        // The decoder is handed stale bytes past the end of the file and skips the 2 GB such a chunk
        // claims, over and over for a text chunk: seconds to forever for a file of 50 bytes.
        Refused{"ChunkPastTheEndBeforeTheRows",
                pngStart(16, 16, 8, 0) + pngChunk("teSt", "abc", 0x7FFFFFFF).substr(0, 11),
                "truncated PNG picture: its teSt chunk runs past the end of the file"},
        Refused{"ImageDataPastTheEnd", pngStart(16, 16, 8, 0) + pngChunk("IDAT", SMALL_ROWS, 0x7FFFFFFF),
                "truncated PNG picture: its IDAT chunk runs past the end of the file"},
        Refused{"EndsBeforeTheRows", pngStart(16, 16, 8, 0) + pngChunk("gAMA", bigEndian32(45455)),
                "truncated PNG picture: it ends before its image data"},
        Refused{"NoImageData", pngStart(16, 16, 8, 0) + pngChunk("IEND", ""), "PNG picture without image data"},
        // 64 MB of rows from a few dozen bytes: the decoder fills the picture before it finds out.
        Refused{"RowsFromTooLittleData", pngFile(4096, 4096, 8, 6, false, std::string(1000, '\0')),
                "PNG picture with too little image data: "},
        Refused{"UnknownColourType", pngFile(16, 16, 8, 5, false, std::string(16 * 17, '\0')),
                "broken PNG picture: colour type 5 with depth 8"},
        Refused{"SidesWhoseProductOverflows", pngStart(0xFFFFFFFF, 0xFFFFFFFF),
                "picture too large: 4294967295 x 4294967295"},
        // The rest of a truncated JPEG is decoded as grey, to the full size of its frame.
        Refused{"JpegFrameFarLargerThanItsData", withFrameSize(realJpeg(), 4096, 2048),
                "JPEG picture with too little data: "},
        Refused{"JpegFrameBehindAStuffedZero", jpegWithAFrameBehindAStuffedZero(withFrameSize(realJpeg(), 4096, 2048)),
                "JPEG picture with too little data: "},
        Refused{"JpegWithTooManyScans", progressiveJpeg(16, 16, MAX_JPEG_SCANS),
                "JPEG picture with more than 100 scans"},
        Refused{"PngCutInItsSize", pngStart(16, 16).substr(0, 21), "not a PNG or JPEG picture"},
        Refused{"JpegSegmentPastTheEnd", std::string("\xFF\xD8\xFF\xE0\x01\x00\x01\x02", 8) + std::string(200, '\x01'),
                "not a PNG or JPEG picture"},
        // Another format behind a JPEG start: the frame header says 257 x 257, then an SVG follows.
        Refused{"SvgBehindAJpegFrame",
                std::string("\xFF\xD8\xFF\xC0\x01\x01\x08\x01\x01\x01\x01", 11) +
                    "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='20'><rect width='300' "
                    "height='20'/></svg>",
                "broken JPEG picture ("}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ImageDecode, LoadPngTakesOnlyPng) {
  const TempFolder folder("pictures");
  TempFolder::writeFile(folder / "photo.png", realJpeg());
  TempFolder::writeFile(folder / "tiny.png", pngFile(16, 16, 8, 0, false, std::string(16 * 17, '\0')));
  TempFolder::writeFile(folder / "cut.png", pngStart(16, 16, 8, 0) + pngChunk("IDAT", SMALL_ROWS, 0x7FFFFFFF));
  Image image;
  std::string error;
  EXPECT_TRUE(loadPng((folder / "tiny.png").string(), image, error)) << error;
  EXPECT_EQ(image.width, 16);
  EXPECT_FALSE(loadPng((folder / "photo.png").string(), image, error));
  EXPECT_EQ(error, "not a PNG picture");
  EXPECT_FALSE(loadPng((folder / "cut.png").string(), image, error));
  EXPECT_EQ(error, "truncated PNG picture: its IDAT chunk runs past the end of the file");
}

}  // namespace

namespace {

// The picture the image library makes of `bytes`, converted to RGBA as it would be: the reference.
Image libraryDecoding(const std::string& bytes) {
  Image image;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (rgba) {
    image = Image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
      std::memcpy(image.at(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                  static_cast<size_t>(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  return image;
}

// Rows of a 5 x 3 picture of `bytesPerPixel`, filter byte 0, every byte different.
std::string varied(int bytesPerPixel) {
  std::string rows;
  for (int y = 0; y < 3; ++y) {
    rows += '\0';
    for (int i = 0; i < 5 * bytesPerPixel; ++i) rows += static_cast<char>((y * 53 + i * 29 + 7) & 0xFF);
  }
  return rows;
}

}  // namespace

TEST(ImageDecode, EveryKindOfPngGivesThePixelsTheImageLibraryGives) {
  // Palette indices 0..3 a pixel, with a palette of four colours, two of them see-through.
  std::string indices;
  for (int y = 0; y < 3; ++y) {
    indices += '\0';
    for (int x = 0; x < 5; ++x) indices += static_cast<char>((x + y) % 4);
  }
  const std::string palette(
      "\xFF\x00\x00"
      "\x00\xFF\x00"
      "\x00\x00\xFF"
      "\x80\x80\x80",
      12);
  const std::string paletted = pngStart(5, 3, 8, 3) + pngChunk("PLTE", palette) +
                               pngChunk("tRNS", std::string("\x00\x80", 2)) + pngChunk("IDAT", zlibStream(indices)) +
                               pngChunk("IEND", "");
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"grey", pngFile(5, 3, 8, 0, false, varied(1))},   {"grey with alpha", pngFile(5, 3, 8, 4, false, varied(2))},
      {"colour", pngFile(5, 3, 8, 2, false, varied(3))}, {"colour with alpha", pngFile(5, 3, 8, 6, false, varied(4))},
      {"palette with transparency", paletted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome ours = decode(c.bytes);
    ASSERT_TRUE(ours.ok) << ours.error;
    const Image reference = libraryDecoding(c.bytes);
    ASSERT_EQ(ours.image.width, 5);
    ASSERT_EQ(ours.image.height, 3);
    ASSERT_EQ(reference.width, 5);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) {
        const auto* a = ours.image.at(x, y);
        const auto* b = reference.at(x, y);
        // A see-through pixel's colour is nobody's concern; its alpha is.
        const int channels = b[3] == 0 ? 0 : 3;
        for (int ch = 0; ch < channels; ++ch) EXPECT_EQ(a[ch], b[ch]) << x << "," << y << " channel " << ch;
        EXPECT_EQ(a[3], b[3]) << x << "," << y;
      }
    }
  }
}
