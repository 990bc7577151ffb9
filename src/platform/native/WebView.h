#pragma once
// A native web view over the game: a page the system's web engine draws in a rectangle of the
// screen, above the scene. The game places it in stage pixels; the backend follows the window.
// Every notice (a finished load, an error, a navigation to decide) arrives on the event thread,
// from WebViews::poll(), never from inside a call of the game's.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/core/Image.h"

namespace platform::native {

// A place a page asks to go to: a link, a form sent, a script's location change, a frame's own
// document, a new window.
struct WebNavigation {
  std::string url;
  bool mainFrame = true;   // false: a frame inside the page loads its document
  bool byUser = false;     // a link clicked or a form sent by the player
  bool newWindow = false;  // target="_blank" or window.open
};

// A document that did not load: the main page's, or a frame's own (which the main page's
// success does not cover).
struct WebLoadError {
  std::string url;
  std::string message;
  bool mainFrame = true;
};

class WebView {
 public:
  enum class Verdict {
    Allow,        // the view goes there
    Refuse,       // nothing happens (logged by the rule's owner)
    OpenOutside,  // the view stays; the owner opens the address elsewhere (the system's browser)
  };
  // Asked before every navigation, the first load of loadURL included. No rule: everything allowed.
  using NavigationRule = std::function<Verdict(const WebNavigation&)>;
  using ErrorListener = std::function<void(const WebLoadError&)>;
  // The main page finished loading (successfully); its address.
  using LoadListener = std::function<void(const std::string& url)>;
  // A script's result as JSON text; nullopt when the script failed or the engine cannot run it.
  using ScriptResult = std::function<void(std::optional<std::string> json)>;

  virtual ~WebView() = default;

  virtual void loadURL(const std::string& url) = 0;
  // An HTML document given as text, with no base address (about:blank).
  virtual void loadHTML(const std::string& html) = 0;
  // Loads again what was last asked: the address, or the document from its text.
  virtual void reload() = 0;

  // Where it shows, in stage pixels.
  virtual void setViewport(const Rect& stagePixels) = 0;
  virtual Rect viewport() const = 0;
  // Hidden, the page stays loaded with its state (scroll position, what was typed).
  virtual void setVisible(bool visible) = 0;
  virtual bool visible() const = 0;

  virtual void setNavigationRule(NavigationRule rule) = 0;
  virtual void setErrorListener(ErrorListener listener) = 0;
  virtual void setLoadListener(LoadListener listener) = 0;

  // The main page's address now ("about:blank" for a document given as text) and its title.
  virtual std::string location() const = 0;
  virtual std::string title() const = 0;
  virtual bool isLoading() const = 0;
  // Runs `script` in the main page; the result arrives on a later turn.
  virtual void evaluate(const std::string& script, ScriptResult done) = 0;
  // What the page shows now, at the viewport's size in stage pixels; empty when the backend
  // draws nothing (the recording one) or nothing has been drawn yet.
  virtual Image snapshot() = 0;
};

using WebViewPtr = std::shared_ptr<WebView>;

// Makes the run's web views and drives them from the main loop.
class WebViews {
 public:
  virtual ~WebViews() = default;
  // A new view, visible, at `stagePixels`, with nothing loaded.
  virtual WebViewPtr create(const Rect& stagePixels) = 0;
  // True when pages are really loaded and drawn (a web engine), false for the recording backend.
  virtual bool rendersPages() const = 0;
  // The engine's pending work and the views' notices. Called by the main loop on every turn.
  virtual void poll() = 0;
  // Draws every visible view's snapshot over `frame` (a capture of the window's output, where
  // the stage starts at the stage origin), so that a screenshot shows what the player sees.
  virtual void composeOnto(Image& frame) = 0;
  // Where the stage's top left corner is in the window's output pixels (the portrait stage sits
  // centred in a wider window); views are placed in stage pixels from there.
  virtual void setStageOrigin(Point outputPixels) = 0;
};

}  // namespace platform::native
