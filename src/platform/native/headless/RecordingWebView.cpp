/*
 * Mimics a web engine with a list of loads, whose last entry is the current page, and a queue of
 * notices. Loads change the state at once, while listeners and script callbacks wait for poll(). A
 * load stays in progress until finishLoad() or a main-frame failLoad() ends it.
 */
#include "platform/native/headless/RecordingWebView.h"

#include <utility>

namespace platform::native {

void RecordingWebView::loadURL(const std::string& url) {
  // An engine asks the rule before the first load of an address too.
  if (_rule && _rule({url, true, false, false}) != Verdict::Allow) return;
  start({false, url});
}

void RecordingWebView::loadHTML(const std::string& html) { start({true, html}); }

void RecordingWebView::reload() {
  if (_loads.empty()) return;
  // start() takes its argument by value, so the entry is copied before push_back can reallocate
  // the vector holding it.
  start(_loads.back());
}

void RecordingWebView::start(Load load) {
  _loads.push_back(std::move(load));
  _loading = true;
}

std::string RecordingWebView::location() const {
  if (_loads.empty()) return "";
  return _loads.back().html ? "about:blank" : _loads.back().text;
}

void RecordingWebView::evaluate(const std::string&, ScriptResult done) {
  _notices.push_back([done = std::move(done)] {
    if (done) done(std::nullopt);
  });
}

void RecordingWebView::failLoad(const std::string& message, bool mainFrame) {
  if (mainFrame) _loading = false;
  WebLoadError error{location(), message, mainFrame};
  _notices.push_back([this, error] {
    if (_onError) _onError(error);
  });
}

void RecordingWebView::finishLoad(const std::string& title) {
  _loading = false;
  _title = title;
  // Taken now, so a load started before the next poll does not change the address reported.
  const std::string url = location();
  _notices.push_back([this, url] {
    if (_onLoad) _onLoad(url);
  });
}

WebView::Verdict RecordingWebView::navigate(const WebNavigation& navigation) {
  const Verdict verdict = _rule ? _rule(navigation) : Verdict::Allow;
  if (verdict == Verdict::Allow && navigation.mainFrame && !navigation.newWindow) start({false, navigation.url});
  return verdict;
}

void RecordingWebView::poll() {
  // Notices raised while these run wait for the next poll, as an engine's would.
  std::deque<std::function<void()>> notices;
  notices.swap(_notices);
  for (auto& notice : notices) notice();
}

WebViewPtr RecordingWebViews::create(const Rect& stagePixels) {
  auto view = std::make_shared<RecordingWebView>();
  view->setViewport(stagePixels);
  _views.push_back(view);
  return view;
}

void RecordingWebViews::poll() {
  // views() returns owning pointers, so a view released by a callback lives until the loop ends;
  // views made meanwhile wait for the next poll.
  for (const auto& view : views()) view->poll();
}

std::vector<std::shared_ptr<RecordingWebView>> RecordingWebViews::views() const {
  std::vector<std::shared_ptr<RecordingWebView>> alive;
  // Expired entries are skipped, not erased, because createdCount() is the size of _views.
  for (const auto& weak : _views) {
    if (auto view = weak.lock()) alive.push_back(std::move(view));
  }
  return alive;
}

}  // namespace platform::native
