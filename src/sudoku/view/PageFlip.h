#pragma once
// The page turn between screens: the page picture sweeps from the right edge to beyond the left
// one while the turned screen is wiped away under it, its visible part ending three quarters of
// the way across the page.

#include <functional>
#include <memory>

#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Image.h"
#include "sudoku/view/BaseView.h"

namespace sudoku::view {

class PageFlip : public BaseView {
 public:
  // Seconds from the first step to the last.
  static constexpr double FLIP_DURATION = 0.7;
  static constexpr const char* PAGE_PICTURE = "Inicial_pageFlip";

  // Starts turning `view` at once on `juggler`: the view comes to the front of its parent and
  // the transition goes above it. `complete` runs once, when the turn ends or is cut short.
  // The caller keeps the transition; at its natural end it detaches and disposes itself.
  static std::shared_ptr<PageFlip> start(std::shared_ptr<BaseView> view, std::function<void()> complete,
                                         platform::anim::Juggler& juggler);
  ~PageFlip() override;

  // Ends the turn now: the tween stops, the clip goes and the end action runs (only the first
  // time). The transition stays attached until it is disposed.
  void completeTransaction();
  // Stops the tween and clears the view's clip; the end action does not run.
  void dispose() override;
  // The stage changed size mid-turn: the page takes the new size and goes on from the same
  // share of its way, in the time left.
  void relayout() override;

  bool completed() const { return _completed; }
  const std::shared_ptr<BaseView>& view() const { return _view; }
  const std::shared_ptr<platform::scene::Image>& page() const { return _page; }

 private:
  PageFlip(std::shared_ptr<BaseView> view, std::function<void()> complete, platform::anim::Juggler& juggler);
  void step();
  void finish();
  void stopTween();
  void startTween(double seconds);

  std::shared_ptr<BaseView> _view;
  std::shared_ptr<platform::scene::Image> _page;
  platform::anim::Juggler& _juggler;
  platform::anim::TweenPtr _tween;
  std::function<void()> _complete;
  double _width, _height, _fx, _fy;
  bool _completed = false;
  bool _disposed = false;
};

using PageFlipPtr = std::shared_ptr<PageFlip>;

}  // namespace sudoku::view
