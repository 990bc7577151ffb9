#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Splash.h"
#include "platform/core/Image.h"
#include "platform/core/Look.h"
#include "platform/io/AppDirectory.h"
#include "platform/scene/LookSwitch.h"
#include "platform/scene/Stage.h"
#include "platform/testing/LogCapture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const char* const kPicture = "Splash_iPhone4_640x960.png";

// An opaque picture whose every pixel tells where it is and which picture it belongs to.
platform::Image pictureMarked(std::uint8_t mark) {
  platform::Image image(8, 12);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      auto* p = image.at(x, y);
      p[0] = static_cast<std::uint8_t>(x * 30);
      p[1] = static_cast<std::uint8_t>(y * 20);
      p[2] = mark;
      p[3] = 255;
    }
  }
  return image;
}

void savePicture(const fs::path& folder, const platform::Image& image) {
  std::string error;
  ASSERT_TRUE(platform::savePng(image, (folder / kPicture).string(), error)) << error;
}

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::Splash::splashImage.reset();
    savePicture(first.path(), pictureMarked(10));
    savePicture(second.path(), pictureMarked(200));
  }
  void TearDown() override { app::Splash::splashImage.reset(); }

  platform::Image shown() const {
    return app::Splash::splashImage ? app::Splash::splashImage->texture()->pixels() : platform::Image();
  }

  platform::scene::Stage stage{540, 960};
  test_support::TempFolder first{"first"}, second{"second"}, empty{"empty"};
};

TEST_F(SplashTest, APictureReadAheadIsTheOneShownAndServesOneSplashOnly) {
  app::Splash::readAhead(first.path());
  EXPECT_TRUE(app::Splash::hasReadAhead(first.path()));
  EXPECT_FALSE(app::Splash::hasReadAhead(second.path()));

  app::Splash splash(stage, platform::io::AppDirectory(first.path()));
  ASSERT_TRUE(app::Splash::splashImage);
  EXPECT_EQ(shown().pixels, pictureMarked(10).pixels);
  EXPECT_EQ(app::Splash::splashImage->parent(), &stage);
  EXPECT_FALSE(app::Splash::hasReadAhead(first.path()));

  // The next splash of that folder reads the file as it is now.
  savePicture(first.path(), pictureMarked(99));
  app::Splash again(stage, platform::io::AppDirectory(first.path()));
  EXPECT_EQ(shown().pixels, pictureMarked(99).pixels);
}

TEST_F(SplashTest, AReadAheadOfAnotherFolderIsNotShownAndIsDropped) {
  app::Splash::readAhead(first.path());
  app::Splash splash(stage, platform::io::AppDirectory(second.path()));
  EXPECT_EQ(shown().pixels, pictureMarked(200).pixels);
  EXPECT_FALSE(app::Splash::hasReadAhead(first.path()));
}

// Read ahead or not, a folder without the picture starts without a splash, and says so alike.
TEST_F(SplashTest, AMissingPictureIsToldTheSameWithOrWithoutAReadAhead) {
  std::vector<std::string> told[2];
  for (const bool ahead : {false, true}) {
    app::Splash::splashImage.reset();
    platform::testing::LogCapture logs;
    if (ahead) app::Splash::readAhead(empty.path());
    app::Splash splash(stage, platform::io::AppDirectory(empty.path()));
    EXPECT_FALSE(app::Splash::splashImage) << "read ahead: " << ahead;
    told[ahead] = logs.lines();
  }
  ASSERT_EQ(told[0].size(), 1u);
  EXPECT_EQ(told[0][0].rfind("[Splash] no splash picture (", 0), 0u) << told[0][0];
  EXPECT_EQ(told[1], told[0]);
}

}  // namespace

namespace {

// The picture is 8 x 12 here: on a 540 x 960 stage it is 640 x 960, and its middle lies on the
// stage's middle, from the first frame on and after every resize.
TEST_F(SplashTest, ThePictureIsAsHighAsTheStageAndCentredFromTheStart) {
  app::Splash splash(stage, platform::io::AppDirectory(first.path()));
  const auto& image = app::Splash::splashImage;
  ASSERT_NE(image, nullptr);
  EXPECT_DOUBLE_EQ(image->height(), 960);
  EXPECT_DOUBLE_EQ(image->width(), 640);
  EXPECT_DOUBLE_EQ(image->x(), -50);
  EXPECT_DOUBLE_EQ(image->y(), 0);
  stage.setSize(720, 1200);
  EXPECT_DOUBLE_EQ(image->height(), 1200);
  EXPECT_DOUBLE_EQ(image->x() + image->width() / 2, 360);
}

}  // namespace

namespace {

void saveDarkTwin(const fs::path& folder, const platform::Image& image) {
  std::string error;
  ASSERT_TRUE(platform::savePng(image, (folder / platform::lookFile(kPicture, platform::Look::Dark)).string(), error))
      << error;
}

// The splash is the first frame: it is drawn in the look in force, read ahead in it, and a look
// switched later shows the other picture in the same place.
TEST_F(SplashTest, InTheDarkLookTheDarkTwinIsReadAheadAndShownAndTheLightOneComesBackWithTheLightLook) {
  saveDarkTwin(first.path(), pictureMarked(77));
  platform::scene::applyLook(platform::Look::Dark, platform::ColourPalette());
  app::Splash::readAhead(first.path());
  app::Splash splash(stage, platform::io::AppDirectory(first.path()));
  EXPECT_EQ(shown().pixels, pictureMarked(77).pixels);
  platform::scene::applyLook(platform::Look::Light, platform::ColourPalette());
  EXPECT_EQ(shown().pixels, pictureMarked(10).pixels);

  // Without a twin the dark look shows the light picture, the only one there is.
  platform::scene::applyLook(platform::Look::Dark, platform::ColourPalette());
  app::Splash plain(stage, platform::io::AppDirectory(second.path()));
  EXPECT_EQ(shown().pixels, pictureMarked(200).pixels);
  platform::scene::applyLook(platform::Look::Light, platform::ColourPalette());
}

}  // namespace
