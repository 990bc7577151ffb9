// The desktop command line, one argument per NUL-separated piece of the input. Whatever the
// arguments, parsing must either refuse them with a reason or give options in range that the
// same options, written out again, reproduce.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "app/CommandLine.h"
#include "platform/core/Log.h"

namespace {

using app::CommandLine;

// A NUL ends an argument even when it is empty, but the bytes after the last NUL count only if
// there are some: "a", NUL, NUL, "b" gives "a", "" and "b", while "a", NUL gives just "a".
std::vector<std::string> argumentsOf(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  if (!current.empty()) args.push_back(current);
  return args;
}

// The text and window options are written even when empty or at their defaults, so the parser has
// to accept every value it can itself produce. The seed and look appear only when set, and the
// three switches only when on.
std::vector<std::string> written(const CommandLine& options) {
  std::vector<std::string> args = {
      "--lang",        options.language,
      "--device",      options.device,
      "--window",      std::to_string(options.windowWidth) + "x" + std::to_string(options.windowHeight),
      "--data-dir",    options.dataDir,
      "--server",      options.server,
      "--screenshots", options.screenshotDir,
      "--log-level",   options.logLevel};
  if (options.seed) args.insert(args.end(), {"--seed", std::to_string(*options.seed)});
  if (options.look) args.insert(args.end(), {"--look", platform::lookName(*options.look)});
  if (options.headless) args.push_back("--headless");
  if (options.demo) args.push_back("--demo");
  if (options.help) args.push_back("--help");
  return args;
}

// The tuple holds references, so both option objects must outlive the comparison. A new option has
// to be added here and in the writer above, or its loss in the round trip goes unnoticed.
auto fields(const CommandLine& o) {
  return std::tie(o.language, o.device, o.windowWidth, o.windowHeight, o.dataDir, o.server, o.seed, o.headless, o.demo,
                  o.screenshotDir, o.logLevel, o.help, o.look);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::log::setLevel(platform::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CommandLine options;
  std::string error;
  if (!CommandLine::parse(argumentsOf(data, size), options, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!error.empty()) std::abort();
  // Both limits are allowed values: 64 and 8192 pass, 63 and 8193 abort.
  if (options.windowWidth < 64 || options.windowWidth > 8192 || options.windowHeight < 64 ||
      options.windowHeight > 8192) {
    std::abort();
  }
  platform::log::Level level;
  (void)platform::log::parseLevel(options.logLevel, level);

  CommandLine again;
  // Parsing goes into fresh options, so a value lost in writing shows up as a default that differs
  // from the first result. The fields are compared only if the second parse succeeds.
  if (!CommandLine::parse(written(options), again, error) || fields(again) != fields(options)) std::abort();
  return 0;
}
