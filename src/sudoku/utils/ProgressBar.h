#pragma once
// The start-up progress bar: a frame picture and a fill that slides in from the left.

#include <memory>
#include <string>

#include "platform/io/AppDirectory.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Image.h"

namespace sudoku::utils {

class ProgressBar : public platform::scene::Sprite {
 public:
  // The size arguments do not change the drawing: the pictures give it.
  ProgressBar(double width, double height, const platform::io::AppDirectory& applicationDirectory);

  double ratio() const { return _ratio; }
  void setRatio(double r);
  double WIDTH = 0;
  void dispose();

 private:
  double _ratio = 0;
  std::shared_ptr<platform::scene::Image> _frame, _fill;
  std::shared_ptr<platform::scene::Sprite> _band, _strip;
};

}  // namespace sudoku::utils
