// An atlas marks its fully opaque regions when it loads, while the picture's pixels are there:
// those draw without blending and, covering the stage, hide what lies under them.

#include <gtest/gtest.h>

#include <string>

#include "platform/assets/TextureAtlas.h"
#include "platform/core/Image.h"
#include "platform/scene/Texture.h"

using platform::scene::Texture;

TEST(OpaqueRegions, AnAtlasMarksTheRegionsWithoutATransparentPixel) {
  platform::Image page(12, 4);
  for (int i = 0; i < 12 * 4; ++i) page.pixels[static_cast<size_t>(i) * 4 + 3] = 255;
  page.at(5, 2)[3] = 254;  // one pixel in the second region lets a little through
  page.at(10, 3)[3] = 0;   // and one in the third is clear
  auto texture = Texture::fromImage(std::move(page));
  const std::string xml =
      "<TextureAtlas imagePath='p.png'>"
      "<SubTexture name='full' x='0' y='0' width='4' height='4'/>"
      "<SubTexture name='nearly' x='4' y='0' width='4' height='4'/>"
      "<SubTexture name='clear' x='8' y='0' width='4' height='4'/>"
      "<SubTexture name='beside' x='6' y='0' width='2' height='2'/>"
      "</TextureAtlas>";
  std::string error;
  const auto atlas = platform::assets::TextureAtlas::parse(xml, texture, error);
  ASSERT_TRUE(atlas) << error;
  EXPECT_TRUE(atlas->getTexture("full")->opaque());
  EXPECT_FALSE(atlas->getTexture("nearly")->opaque());
  EXPECT_FALSE(atlas->getTexture("clear")->opaque());
  EXPECT_TRUE(atlas->getTexture("beside")->opaque()) << "the transparent pixel lies outside this region";
  EXPECT_FALSE(texture->opaque()) << "a picture made by hand is not marked";
}
