/*
 * Sets a text of multi-byte characters and a link and expects the same bytes back; SDL's clipboard
 * needs the video subsystem, which is started first.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/native/desktop/SdlClipboard.h"

using namespace platform::native;

TEST(SdlClipboard, KeepsUtf8TextsWhole) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  SdlClipboard clipboard;
  const std::string text =
      "\xe6\x95\xb0\xe7\x8b\xac \xd8\xb3\xd9\x88\xd8\xaf\xd9\x88\xd9\x83\xd9\x88 "
      "https://example.com/invite";
  ASSERT_TRUE(clipboard.setText(text));
  EXPECT_EQ(clipboard.text(), text);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
