/*
 * Fetches pictures through downloadImage from a real local HTTP server and checks what its
 * callback receives. A test first puts bytes on the server, or leaves them out, then the fixture
 * requests the path and pumps the client until the callback has filled an Outcome. Complete
 * pictures must come back with their size, and a PNG with every pixel byte as well. Refusals are
 * driven by bare headers built by hand, so sizes far over the limit need no large files.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/core/Image.h"
#include "platform/net/ImageDownload.h"
#include "platform/net/LocalServer.h"
#include "platform/net/PumpUntil.h"

using namespace platform;
using namespace platform::net;
using nettest::LocalServer;
using nettest::pumpUntil;

namespace {

struct Outcome {
  bool ok = false;
  Image image;
  std::string error;
};

// Binary mode keeps line-end translation from altering the picture. A file that cannot be opened
// gives an empty string, not an error.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string outputPath(const std::string& name) {
  std::filesystem::create_directories(SUDOKU_TEST_OUTPUT_DIR);
  return std::string(SUDOKU_TEST_OUTPUT_DIR) + "/" + name;
}

// A small picture with a different colour in every pixel, so a shifted row would show.
Image pattern() {
  Image image(5, 3);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      auto* px = image.at(x, y);
      // The factors keep every channel within a byte over 5 x 3 pixels: red and green end at 160,
      // and alpha falls from 255 to 135 without reaching zero.
      px[0] = static_cast<std::uint8_t>(40 * x);
      px[1] = static_cast<std::uint8_t>(80 * y);
      px[2] = 200;
      px[3] = static_cast<std::uint8_t>(255 - 30 * x);
    }
  }
  return image;
}

// A PNG signature and header chunk announcing a picture of the given size, and nothing more.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
  // The length is given because the literal holds zero bytes, at which a plain C string would end:
  // 8 bytes of signature, 4 of chunk length, 4 of chunk type.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (std::uint32_t value : {width, height}) {
    // PNG stores numbers with the highest byte first, so 4097 becomes 00 00 10 01.
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift);
  }
  bytes += std::string("\x08\x06\0\0\0", 5);  // 8 bits, RGBA, the usual methods
  bytes += std::string(4, '\0');              // checksum, never reached
  return bytes;
}

// A JPEG start and a baseline frame header announcing the given size.
std::string jpegHeader(std::uint16_t width, std::uint16_t height) {
  std::string bytes("\xFF\xD8\xFF\xE0\x00\x04JF\xFF\xC0\x00\x11\x08", 13);
  // A JPEG frame header holds the height before the width, the reverse of PNG. Both are two bytes,
  // high byte first: 65000 is FD E8.
  for (std::uint16_t value : {height, width}) {
    bytes += static_cast<char>(value >> 8);
    bytes += static_cast<char>(value & 0xFF);
  }
  // Filler that completes the 17 bytes the frame header announces: 2 of length, 1 of precision, 4
  // of size and these 10.
  bytes += std::string(10, '\x01');
  return bytes;
}

class ImageDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_GT(server.port(), 0) << "the local server could not bind"; }

  // Returns an empty optional when the callback has not run within ten seconds, so tests assert
  // that there is an outcome before they look into it.
  std::optional<Outcome> download(const std::string& path) {
    std::optional<Outcome> outcome;
    downloadImage(client, server.url(path), {}, [&](bool ok, Image image, std::string error) {
      outcome = Outcome{ok, std::move(image), std::move(error)};
    });
    // The callback writes to the local outcome, so the client has to be pumped here, before the
    // function returns.
    pumpUntil(
        client, [&] { return outcome.has_value(); }, 10);
    return outcome;
  }

  // Members are destroyed in reverse order, so the client goes first, while the server is still
  // running.
  LocalServer server;
  HttpClient client;
};

TEST_F(ImageDownloadTest, PngArrivesPixelForPixel) {
  const Image original = pattern();
  const std::string path = outputPath("net-pattern.png");
  std::string error;
  ASSERT_TRUE(savePng(original, path, error)) << error;
  server.putFile("pattern.png", fileBytes(path), "image/png");

  const auto outcome = download("/files/pattern.png");
  ASSERT_TRUE(outcome);
  ASSERT_TRUE(outcome->ok) << outcome->error;
  EXPECT_EQ(outcome->error, "");
  EXPECT_EQ(outcome->image.width, original.width);
  EXPECT_EQ(outcome->image.height, original.height);
  EXPECT_EQ(outcome->image.pixels, original.pixels);
}

// JPEG is lossy, so only the size is compared, not the pixels.
TEST_F(ImageDownloadTest, JpegIsDecodedToo) {
  const Image original = pattern();
  // The surface borrows the pixels without copying them, so the original must outlive it. A row is
  // 5 * 4 = 20 bytes.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(original.pixels.data()),
                                                            original.width, original.height, 32, original.width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  const std::string path = outputPath("net-pattern.jpg");
  const bool saved = IMG_SaveJPG(surface, path.c_str(), 90) == 0;
  // Freed before the assertion, which would leave the test early on a failed save.
  SDL_FreeSurface(surface);
  ASSERT_TRUE(saved) << IMG_GetError();
  server.putFile("pattern.jpg", fileBytes(path), "image/jpeg");

  const auto outcome = download("/files/pattern.jpg");
  ASSERT_TRUE(outcome);
  ASSERT_TRUE(outcome->ok) << outcome->error;
  EXPECT_EQ(outcome->image.width, original.width);
  EXPECT_EQ(outcome->image.height, original.height);
}

struct BrokenPicture {
  const char* name;
  std::string bytes;
  std::string error;  // the error text starts with it
};
// GoogleTest finds this by argument lookup and shows the case name in place of the raw bytes.
void PrintTo(const BrokenPicture& picture, std::ostream* out) { *out << picture.name; }

class BrokenPictureTest : public ImageDownloadTest, public ::testing::WithParamInterface<BrokenPicture> {};

TEST_P(BrokenPictureTest, FailsWithoutAPicture) {
  // Every case is announced as image/png, the JPEG ones too, so the expected errors have to follow
  // from the bytes.
  server.putFile("picture", GetParam().bytes, "image/png");
  const auto outcome = download("/files/picture");
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(outcome->ok);
  EXPECT_TRUE(outcome->image.empty());
  // Only the beginning is compared, which leaves the wording after "truncated PNG picture: " open.
  // A shorter error text fails the comparison.
  EXPECT_EQ(outcome->error.substr(0, GetParam().error.size()), GetParam().error) << outcome->error;
}

// 4097 x 4096 is one column over the limit. The sides of 4294967295 would multiply to 1 in 32 bits
// and so look tiny to a careless check.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPictureTest,
    ::testing::Values(BrokenPicture{"Text", "this is not a picture", "not a PNG or JPEG picture"},
                      BrokenPicture{"Empty", "", "not a PNG or JPEG picture"},
                      BrokenPicture{"Gif", "GIF89a\x01\x00\x01\x00", "not a PNG or JPEG picture"},
                      BrokenPicture{"PngHeaderOnly", pngHeader(4, 4), "truncated PNG picture: "},
                      BrokenPicture{"PngWithoutPixels", pngHeader(0, 7), "picture without pixels"},
                      BrokenPicture{"HugePng", pngHeader(100000, 100000), "picture too large: 100000 x 100000"},
                      BrokenPicture{"JustOverTheLimit", pngHeader(4097, 4096), "picture too large: 4097 x 4096"},
                      BrokenPicture{"SidesWhoseProductOverflows", pngHeader(0xFFFFFFFF, 0xFFFFFFFF),
                                    "picture too large: 4294967295 x 4294967295"},
                      BrokenPicture{"HugeJpeg", jpegHeader(65000, 65000), "picture too large: 65000 x 65000"},
                      BrokenPicture{"JpegWithoutFrame", std::string("\xFF\xD8\xFF\xD9", 4),
                                    "not a PNG or JPEG picture"}),
    [](const auto& test) { return std::string(test.param.name); });

// Nothing is put on the server, so its file route answers 404, and that error must arrive
// unchanged.
TEST_F(ImageDownloadTest, TransferErrorIsPassedOn) {
  const auto outcome = download("/files/absent.png");
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(outcome->ok);
  EXPECT_EQ(outcome->error, "HTTP 404");
}

TEST_F(ImageDownloadTest, PictureAtTheSizeLimitIsStillAccepted) {
  // Only the header is read before the limit is applied; a real picture of 4096 x 4096 would be
  // large, so a header at the limit must at least get past the size check to the next one.
  server.putFile("picture", pngHeader(4096, 4096), "image/png");
  const auto outcome = download("/files/picture");
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->error, "truncated PNG picture: it ends before its image data");
}

}  // namespace
