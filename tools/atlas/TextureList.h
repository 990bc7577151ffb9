#pragma once
// The list of texture names the game asks the atlas for: one name a line,
// blank lines and lines starting with "#" ignored.

#include <string>
#include <vector>

namespace tools::atlas {

// False when the file cannot be read; `error` then says why.
bool readNameList(const std::string& path, std::vector<std::string>& names, std::string& error);

}  // namespace tools::atlas
