#pragma once
// Runs the program, or any part of its scene, headless: the SDL dummy video driver and a
// software renderer drawing into memory, the dummy audio driver, and a wall clock that moves
// only when the test says so. Positions are in design coordinates (640 x 960 scaled to the stage).

#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Image.h"
#include "platform/native/headless/ScriptedAlertDialog.h"

namespace platform::testing {

class TestHost {
 public:
  static constexpr double DESIGN_WIDTH = 640;

  // A window of this many logical pixels, drawn at `scale` output pixels each, where the
  // portrait stage takes its place as in the program's window.
  struct Window {
    int width = 540;
    int height = 960;
    double scale = 1;
  };

  // The stage is exactly this size, whatever its shape.
  explicit TestHost(int stageWidth = 640, int stageHeight = 960);
  explicit TestHost(Window window);
  ~TestHost();

  app::Application& app() { return *_app; }
  scene::Stage& stage() { return _app->stage(); }
  ManualClock& wallClock() { return _wallClock; }
  // Stage units per design unit.
  double designScale() const;

  // Touches at design coordinates, one frame between the phases. They go through the
  // application as the window's do, so an open alert drops them.
  void touchDown(double x, double y, int id = 0);
  void touchMove(double x, double y, int id = 0);
  void touchUp(double x, double y, int id = 0);
  void tap(double x, double y);
  void drag(double fromX, double fromY, double toX, double toY, int steps = 8);
  // Two fingers moving apart (or together) around a centre.
  void pinch(double centerX, double centerY, double startDistance, double endDistance, int steps = 8);
  // Through the application, as the window's keys go. True when the program handled it.
  bool pressKey(app::Key key, app::KeyModifiers modifiers = {});

  // A mouse click at a point of the window (logical pixels), as the system delivers it.
  void clickWindow(double x, double y);
  // The window takes a new size (logical pixels), as a resize by the player does.
  void resizeWindow(int width, int height);

  void sendToBackground();
  void bringToForeground();

  // Moves both clocks forward by `seconds` in frames of 1/60 s (the frame clock only moves
  // while the application is active, as in the real loop).
  void advance(double seconds);
  // One turn of the loop without moving any clock.
  void pump();
  // Each turn first waits for work being done on another thread (pictures being decoded) to
  // hand in its result, so tests see the same turns however fast the machine is.

  // A frame is drawn when a test asks for one (frame(), saveFrame()), from the scene as it is
  // then: software drawing is most of a screen test's time, and nobody looks at the frames in
  // between. A test of when the loop draws turns this on: then the last turn of every advance()
  // and every pump() draws when something changed, as the real loop does.
  void setDrawsEveryTurn(bool on) { _drawsEveryTurn = on; }

  Image frame();
  bool saveFrame(const std::string& path);

  // Alerts the program shows headless wait here until the test answers them.
  native::ScriptedAlertDialog& alerts() { return _alerts; }
  // Answers the oldest open alert with the button `index`; false when none is open.
  bool answerAlert(int index);

 private:
  void start(const app::AppConfig& config);
  Point toStage(double x, double y) const;
  ManualClock _wallClock;
  native::ScriptedAlertDialog _alerts;
  std::unique_ptr<app::Application> _app;
  bool _drawsEveryTurn = false;
};

}  // namespace platform::testing
