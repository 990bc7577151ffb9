#pragma once

#include <string>

namespace app {

// The application directory: beside the binary when built, under share/ when installed.
std::string findAssetDirectory();

}  // namespace app
