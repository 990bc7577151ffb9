// The software renderer's shortcuts: tinted and scaled copies made once, opaque regions of an
// atlas marked when it loads, and pictures hidden under one that covers the stage left out.
// Each is held against the same scene drawn plainly.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/DerivedTextures.h"
#include "platform/scene/Image.h"
#include "platform/scene/RenderSupport.h"
#include "platform/scene/Stage.h"

using platform::Rect;
using namespace platform::scene;

namespace {

constexpr int kW = 96, kH = 80;

// Colours and alpha that change over the picture, so a copy cut or shifted by a pixel shows.
std::shared_ptr<Texture> gradient(int w, int h, std::uint8_t alpha = 200) {
  platform::Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      auto* p = image.at(x, y);
      p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, w - 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, h - 1));
      p[2] = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
      p[3] = static_cast<std::uint8_t>(alpha == 255 ? 255 : (x + y) % 2 ? alpha : 255);
    }
  }
  return Texture::fromImage(std::move(image));
}

std::shared_ptr<Texture> solid(int w, int h, std::uint32_t rgb, std::uint8_t alpha = 255) {
  platform::Image image(w, h);
  for (int i = 0; i < w * h; ++i) {
    auto* p = &image.pixels[static_cast<size_t>(i) * 4];
    p[0] = static_cast<std::uint8_t>(rgb >> 16), p[1] = static_cast<std::uint8_t>(rgb >> 8);
    p[2] = static_cast<std::uint8_t>(rgb), p[3] = alpha;
  }
  auto texture = Texture::fromImage(std::move(image));
  texture->setOpaque(texture->pixelsOpaque());
  return texture;
}

int largestDifference(const platform::Image& a, const platform::Image& b) {
  int worst = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    if (i % 4 == 3) continue;
    worst = std::max(worst, std::abs(a.pixels[i] - b.pixels[i]));
  }
  return worst;
}

// A software renderer on a surface of its own, as the headless program draws.
class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    support = std::make_unique<RenderSupport>(renderer);
    stage = std::make_shared<Stage>(kW, kH, 0x203040);
  }
  void TearDown() override {
    RenderSupport::setPlainDrawing(false);
    stage.reset();
    support.reset();
    Texture::forgetRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  platform::Image draw(bool plain) {
    RenderSupport::setPlainDrawing(plain);
    stage->renderFrame(*support);
    platform::Image frame(kW, kH);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame.pixels.data(), kW * 4);
    return frame;
  }

  // Plainly, then twice with the shortcuts (a scaled copy waits for its second sight).
  int differenceFromPlain() {
    const platform::Image plain = draw(true);
    draw(false);
    return largestDifference(plain, draw(false));
  }

  std::shared_ptr<Image> add(std::shared_ptr<Texture> texture, double x = 0, double y = 0) {
    auto image = std::make_shared<Image>(std::move(texture));
    image->setPosition(x, y);
    stage->addChild(image);
    return image;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<RenderSupport> support;
  std::shared_ptr<Stage> stage;
};

TEST_F(Drawing, TheSoftwareRendererDrawsFromCopies) { EXPECT_TRUE(support->makesCopies()); }

TEST_F(Drawing, ATintedCopyLooksLikeTheTintedDrawWithinOneLevel) {
  add(solid(kW, kH, 0x8090A0));  // something to draw onto
  std::vector<std::shared_ptr<Image>> shown;
  for (std::uint32_t tint : {0xFFFFFEu, 0x80C0FFu, 0x102030u}) {
    SCOPED_TRACE(tint);
    auto image = add(gradient(40, 30, 255), 7, 9);
    image->setColor(tint);
    shown.push_back(image);
    const auto before = DerivedTextures::instance().count();
    EXPECT_LE(differenceFromPlain(), 1);
    EXPECT_EQ(DerivedTextures::instance().count(), before + 1) << "the tinted picture was drawn from a copy";
  }
}

// Blending a copy goes through the renderer's quicker blend of untinted pictures, which rounds
// a level differently from the blend of tinted ones.
TEST_F(Drawing, ATintedHalfTransparentPictureLooksLikeTheTintedDrawWithinTwoLevels) {
  add(solid(kW, kH, 0x406080));
  auto image = add(gradient(32, 32), 3, 4);
  image->setColor(0xC0FFE0);
  EXPECT_LE(differenceFromPlain(), 2);
  image->setAlpha(0.6);
  EXPECT_LE(differenceFromPlain(), 2);
}

TEST_F(Drawing, AStretchedPictureLooksLikeTheStretchedDraw) {
  add(solid(kW, kH, 0x305070));
  auto image = add(gradient(24, 20), 5.5, 3.25);
  image->setColor(0xFFFFFE);
  image->setScaleX(2.4);
  image->setScaleY(1.7);
  EXPECT_LE(differenceFromPlain(), 2);
  EXPECT_GT(DerivedTextures::instance().bytes(), static_cast<std::size_t>(0));
}

TEST_F(Drawing, ASizeSeenOnceDrawsWithoutACopy) {
  auto image = add(gradient(24, 20), 2, 2);
  const auto before = DerivedTextures::instance().count();
  for (int step = 0; step < 5; ++step) {
    image->setScale(1.1 + 0.2 * step);  // an animation: a new size on every frame
    draw(false);
  }
  EXPECT_EQ(DerivedTextures::instance().count(), before);
  draw(false);  // the size stays: now it has its copy
  EXPECT_EQ(DerivedTextures::instance().count(), before + 1);
}

TEST_F(Drawing, ANewPictureInPlaceOfAnOldOneIsNotDrawnFromTheOldCopy) {
  auto image = add(solid(20, 20, 0xFF0000), 10, 10);
  image->setColor(0xFFFFFE);
  draw(false);
  // Another picture of the same size, likely at the same address once the first is gone.
  image->setTexture(nullptr);
  image->setTexture(solid(20, 20, 0x00FF00));
  const platform::Image frame = draw(false);
  const auto* p = frame.at(15, 15);
  EXPECT_LE(p[0], 2);
  EXPECT_GE(p[1], 250);
}

TEST_F(Drawing, CopiesGoWithTheRendererAndWithALossOfTargets) {
  auto image = add(gradient(16, 16), 1, 1);
  image->setColor(0x80FF80);
  draw(false);
  ASSERT_GT(DerivedTextures::instance().count(), 0u);
  Texture::forgetRenderer(renderer);
  EXPECT_EQ(DerivedTextures::instance().count(), 0u);
  EXPECT_EQ(DerivedTextures::instance().bytes(), 0u);

  // The application hands a lost device or lost targets to the textures, as SDL reports them.
  for (auto lose : {&Texture::renderTargetsReset, &Texture::renderDeviceReset}) {
    draw(false);
    ASSERT_GT(DerivedTextures::instance().count(), 0u);
    lose(renderer);
    EXPECT_EQ(DerivedTextures::instance().count(), 0u);
    EXPECT_EQ(DerivedTextures::instance().bytes(), 0u);
    EXPECT_LE(differenceFromPlain(), 1);
  }
}

TEST_F(Drawing, AnOpaquePictureDrawnWithoutBlendingLooksTheSame) {
  add(gradient(kW, kH, 120));
  add(gradient(30, 30, 255), 10, 10)->texture()->setOpaque(true);
  EXPECT_EQ(differenceFromPlain(), 0);
}

// What hides the stage and what does not.
struct CoverCase {
  const char* name;
  bool hides;
  std::uint8_t alpha = 255;  // of the picture's pixels
  double objectAlpha = 1;
  double width = kW, height = kH, x = 0, y = 0;
  double rotation = 0;
};

class Covers : public Drawing, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(Covers, OnlyAnOpaqueUnrotatedPictureAtFullAlphaOverTheWholeStageHidesWhatIsUnder) {
  const CoverCase& c = GetParam();
  auto backdrop = add(gradient(kW, kH, 255));
  backdrop->texture()->setOpaque(true);
  auto under = add(solid(20, 20, 0xFF0000), 30, 30);
  auto group = std::make_shared<Sprite>();
  stage->addChild(group);
  auto early = std::make_shared<Image>(solid(10, 10, 0x00FF00));
  group->addChild(early);
  auto cover = std::make_shared<Image>(solid(10, 10, 0x3366CC, c.alpha));
  cover->setWidth(c.width);
  cover->setHeight(c.height);
  cover->setPosition(c.x, c.y);
  cover->setRotation(c.rotation);
  cover->setAlpha(c.objectAlpha);
  group->addChild(cover);
  auto later = add(solid(12, 12, 0xFFFF00), 50, 40);
  auto after = std::make_shared<Image>(solid(6, 6, 0xFF00FF));
  after->setPosition(5, 60);
  group->addChild(after);

  // The backdrop covers the stage too, with nothing before it.
  EXPECT_EQ(stage->coverOfFrame(renderer), c.hides ? static_cast<DisplayObject*>(cover.get()) : backdrop.get());
  const platform::Image plain = draw(true);
  const int plainCalls = support->drawCalls();
  const platform::Image quick = draw(false);
  EXPECT_LE(largestDifference(plain, quick), 1) << "what shows is drawn the same";
  EXPECT_EQ(plainCalls, 6);
  // Under a cover only the cover and what follows it are drawn: cover, after, later.
  EXPECT_EQ(support->drawCalls(), c.hides ? 3 : plainCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Covers,
    ::testing::Values(CoverCase{"opaque_over_the_stage", true},
                      CoverCase{"larger_than_the_stage", true, 255, 1, kW + 20, kH + 20, -10, -10},
                      CoverCase{"half_transparent_pixels", false, 128},
                      CoverCase{"one_pixel_short", false, 255, 1, kW - 1, kH},
                      CoverCase{"moved_off_by_a_pixel", false, 255, 1, kW, kH, 0, 1},
                      CoverCase{"rotated", false, 255, 1, kW * 2, kH * 2, -kW / 2.0, -kH / 2.0, 0.05},
                      CoverCase{"alpha_below_one", false, 255, 0.99}),
    [](const ::testing::TestParamInfo<CoverCase>& param) { return std::string(param.param.name); });

TEST_F(Drawing, ACoverInsideAClipThatCutsTheStageHidesNothing) {
  add(solid(kW, kH, 0x00FF00));
  auto clipped = std::make_shared<Sprite>();
  clipped->setClipRect(Rect{0, 0, kW / 2.0, kH});
  clipped->addChild(std::make_shared<Image>(solid(kW, kH, 0x0000FF)));
  stage->addChild(clipped);
  auto under = std::static_pointer_cast<Image>(stage->childAt(0));
  EXPECT_EQ(stage->coverOfFrame(renderer), under.get()) << "the picture under the clip is where drawing starts";
  const platform::Image frame = draw(false);
  EXPECT_GE(frame.at(kW - 5, 5)[1], 250) << "the picture beside the clip still shows";
  EXPECT_GE(frame.at(5, 5)[2], 250);
}

TEST_F(Drawing, TheLastOfTwoCoversIsWhereDrawingStarts) {
  add(solid(kW, kH, 0x00FF00));
  auto second = add(solid(kW, kH, 0x0000FF));
  auto hidden = add(solid(kW, kH, 0xFF0000));
  hidden->setVisible(false);  // an invisible picture hides nothing
  EXPECT_EQ(stage->coverOfFrame(renderer), second.get());
  const platform::Image frame = draw(false);
  EXPECT_EQ(support->drawCalls(), 1);
  EXPECT_GE(frame.at(40, 40)[2], 250);
}

}  // namespace
