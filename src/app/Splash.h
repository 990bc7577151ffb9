#pragma once
// The splash picture that covers the screen from the first frame until the loading screen.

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

  // Kept where the start-up can remove it without holding the Splash.
  static std::shared_ptr<platform::scene::Image> splashImage;

 private:
  // Scaled to the stage's height and centred, again whenever the stage changes size.
  static void place(platform::scene::Stage& stage);
};

}  // namespace app
