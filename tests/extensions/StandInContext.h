#pragma once
// A real extension context around a stand-in, with the notices it raised collected in order.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/native/ExtensionContext.h"
#include "platform/native/LinkOpener.h"

namespace stand_in {

struct Notice {
  std::string code;
  std::string level;
  bool operator==(const Notice&) const = default;
};

class StandInContext {
 public:
  StandInContext(const std::string& id, std::unique_ptr<platform::native::NativeExtension> native)
      : context(id, "", std::move(native)) {
    context.addStatusListener([this](const std::string& code, const std::string& level) {
      notices.push_back({code, level});
    });
  }

  platform::native::ExtensionContext context;
  std::vector<Notice> notices;
};

// A link opener whose program fails every link, as xdg-open without a browser does.
class FailingLinkOpener final : public platform::native::LinkOpener {
 public:
  void open(const std::string& url, Result onResult) override {
    opened.push_back(url);
    _pending.push_back(std::move(onResult));
  }
  bool hasHandler(std::string_view) override { return true; }
  void poll() override {
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& result : pending) result(false);
  }
  std::vector<std::string> opened;

 private:
  std::vector<Result> _pending;
};

}  // namespace stand_in
