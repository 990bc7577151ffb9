/*
 * Gives each test a fresh host, the English language and the suite's renderer installed as the
 * shared one, and clears these again afterwards. The renderer is lent out as a raw pointer and
 * outlives the single tests, so TearDown must withdraw it before the suite deletes it. A derived
 * fixture that overrides SetUp or TearDown has to call these versions too.
 */
#pragma once
// A headless scene with its own text renderer, shared by every rendered text of the test.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "mobile/locale/LocaleManager.h"
#include "mobile/locale/SharedTextRenderer.h"
#include "mobile/locale/TLFSprite.h"
#include "mobile/locale/TextFormat.h"
#include "platform/core/Image.h"
#include "platform/scene/Image.h"
#include "platform/testing/TestHost.h"
#include "platform/text/TextRenderer.h"

namespace textscene {

class TextSceneTest : public testing::Test {
 protected:
  // Building a font map is slow; one serves every test, as one serves the program.
  static void SetUpTestSuite() { renderer = new platform::text::TextRenderer(); }
  static void TearDownTestSuite() {
    delete renderer;
    renderer = nullptr;
  }

  void SetUp() override {
    mobile::locale::LocaleManager::reset();
    mobile::locale::LocaleManager::setLanguage("en");
    mobile::locale::initSharedTextRenderer(renderer);
    host = std::make_unique<platform::testing::TestHost>();
  }

  void TearDown() override {
    // The scene goes first, while the renderer its texts draw with is still installed.
    host.reset();
    mobile::locale::initSharedTextRenderer(nullptr);
    mobile::locale::LocaleManager::reset();
  }

  static mobile::locale::TextFormat formatOf(double size, std::uint32_t color = 0xFFFFFF) {
    mobile::locale::TextFormat format;
    format.fontSize = size;
    format.color = color;
    return format;
  }

  // A missing image gives a null texture, so a test can ask before anything is drawn.
  static std::shared_ptr<platform::scene::Texture> textureOf(const platform::scene::ImagePtr& image) {
    return image ? image->texture() : nullptr;
  }

  static int inkPixelCount(const platform::Image& image) {
    int count = 0;
    // Alpha is every fourth byte, starting at index 3; even faint edge pixels count.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) count += image.pixels[i] > 0;
    return count;
  }

  static platform::text::TextRenderer* renderer;
  std::unique_ptr<platform::testing::TestHost> host;
};

// Being inline, the definition may appear in several test sources and still be one variable.
inline platform::text::TextRenderer* TextSceneTest::renderer = nullptr;

}  // namespace textscene
