#pragma once
// A native ad side for tests: it records every call in order, hands out identifiers per kind
// (0, 1, 2 … in creation order, as the real one does) and lets the test raise status notices.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/native/NativeExtension.h"

namespace test_support {

struct NativeCall {
  std::string function;
  std::vector<nlohmann::json> args;
};

class RecordingAdNative final : public platform::native::NativeExtension {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.mobile.ane.SmartAds";

  struct Record {
    std::vector<NativeCall> calls;
    std::map<std::string, int> nextId;  // by create function
    platform::native::ExtensionContext* context = nullptr;
    // Functions that throw inside the native side, as a broken one would.
    std::vector<std::string> failing;

    std::vector<std::string> functions() const {
      std::vector<std::string> names;
      for (const auto& call : calls) names.push_back(call.function);
      return names;
    }
    std::vector<NativeCall> callsOf(const std::string& function) const {
      std::vector<NativeCall> found;
      for (const auto& call : calls) {
        if (call.function == function) found.push_back(call);
      }
      return found;
    }
    // Queued like a real notice; it arrives at the next poll of the registry.
    void notify(const std::string& code, const std::string& level) const {
      if (context) context->dispatchStatus(code, level);
    }
    void clear() { calls.clear(); }
  };

  explicit RecordingAdNative(std::shared_ptr<Record> record) : _record(std::move(record)) {}

  std::optional<nlohmann::json> handle(const std::string& function, const std::vector<nlohmann::json>& args,
                                       platform::native::ExtensionContext& context) override {
    _record->context = &context;
    _record->calls.push_back({function, args});
    for (const auto& name : _record->failing) {
      if (name == function) throw std::runtime_error(function + " failed");
    }
    if (function.rfind("create", 0) == 0) return _record->nextId[function]++;
    return nlohmann::json();
  }

 private:
  std::shared_ptr<Record> _record;
};

// Registers a fresh recording side under the ad extension's id and returns what it records.
inline std::shared_ptr<RecordingAdNative::Record> registerRecordingAdNative() {
  auto record = std::make_shared<RecordingAdNative::Record>();
  platform::native::ExtensionRegistry::add(RecordingAdNative::EXTENSION_ID, [record](const std::string&) {
    return std::make_unique<RecordingAdNative>(record);
  });
  return record;
}

}  // namespace test_support
