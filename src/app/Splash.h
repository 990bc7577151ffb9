#pragma once
// The splash picture that covers the screen from the first frame until the loading screen.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/io/AppDirectory.h"
#include "platform/scene/Image.h"
#include "platform/scene/Stage.h"

namespace app {

class Splash {
 public:
  // Scaled so its height is the screen's, centred horizontally, at the top, above everything.
  Splash(platform::scene::Stage& stage, const platform::io::AppDirectory& applicationDirectory);

  // Starts decoding the picture of `applicationDirectory` on a thread of its own, so that it is
  // ready when the splash is made: the program's entry calls it before it opens the window.
  // A read-ahead serves the next splash only; one of another folder reads its own picture.
  static void readAhead(const std::filesystem::path& applicationDirectory);
  // Whether a picture read ahead for `applicationDirectory` waits for the next splash.
  static bool hasReadAhead(const std::filesystem::path& applicationDirectory);

  // Kept where the start-up can remove it without holding the Splash.
  static std::shared_ptr<platform::scene::Image> splashImage;

 private:
  // Scaled to the stage's height and centred, again whenever the stage changes size.
  static void place(platform::scene::Stage& stage);
};

}  // namespace app
