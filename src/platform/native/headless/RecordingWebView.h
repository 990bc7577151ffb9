#pragma once
// The web views of runs without a web engine and of tests that need none: they remember what
// they were asked to load and where they stand, and raise the notices a test asks for, on the
// next poll as an engine's arrive.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/native/WebView.h"

namespace platform::native {

class RecordingWebView final : public WebView {
 public:
  struct Load {
    bool html = false;  // a document given as text, not an address
    std::string text;   // the address or the document
  };

  void loadURL(const std::string& url) override;
  void loadHTML(const std::string& html) override;
  void reload() override;
  void setViewport(const Rect& stagePixels) override { _viewport = stagePixels; }
  Rect viewport() const override { return _viewport; }
  void setVisible(bool visible) override { _visible = visible; }
  bool visible() const override { return _visible; }
  void setNavigationRule(NavigationRule rule) override { _rule = std::move(rule); }
  void setErrorListener(ErrorListener listener) override { _onError = std::move(listener); }
  void setLoadListener(LoadListener listener) override { _onLoad = std::move(listener); }
  std::string location() const override;
  std::string title() const override { return _title; }
  bool isLoading() const override { return _loading; }
  // No page runs here: every script fails, on the next poll.
  void evaluate(const std::string& script, ScriptResult done) override;
  Image snapshot() override { return {}; }

  // Every load asked so far, reloads included, oldest first.
  const std::vector<Load>& loads() const { return _loads; }
  // The current load ends in an error (or, with `mainFrame` false, a frame's own document does).
  void failLoad(const std::string& message, bool mainFrame = true);
  // The current load ends well, with `title`.
  void finishLoad(const std::string& title = "");
  // What the view's rule says of a page going to `navigation`; Allow without a rule. An allowed
  // main-frame navigation becomes the current load.
  Verdict navigate(const WebNavigation& navigation);

  // Delivers the notices raised so far. Called through RecordingWebViews::poll().
  void poll();

 private:
  void start(Load load);

  std::vector<Load> _loads;
  std::deque<std::function<void()>> _notices;
  NavigationRule _rule;
  ErrorListener _onError;
  LoadListener _onLoad;
  Rect _viewport;
  bool _visible = true;
  bool _loading = false;
  std::string _title;
};

class RecordingWebViews final : public WebViews {
 public:
  WebViewPtr create(const Rect& stagePixels) override;
  bool rendersPages() const override { return false; }
  void poll() override;
  void composeOnto(Image&) override {}
  void setStageOrigin(Point outputPixels) override { _stageOrigin = outputPixels; }
  Point stageOrigin() const { return _stageOrigin; }

  // The views made so far that still exist, oldest first.
  std::vector<std::shared_ptr<RecordingWebView>> views() const;
  // How many were made in all.
  int createdCount() const { return static_cast<int>(_views.size()); }

 private:
  std::vector<std::weak_ptr<RecordingWebView>> _views;
  Point _stageOrigin;
};

}  // namespace platform::native
