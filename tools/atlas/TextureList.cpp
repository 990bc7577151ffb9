/*
 * Reads a text file line by line into a list of names, stripping spaces, tabs and carriage returns
 * from both ends of each line.
 */
#include "atlas/TextureList.h"

#include <fstream>

namespace tools::atlas {
namespace {

std::string trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

}  // namespace

bool readNameList(const std::string& path, std::vector<std::string>& names, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    const std::string name = trimmed(line);
    if (name.empty() || name.front() == '#') continue;
    // Names are appended in file order, duplicates included, and whatever the vector held before
    // the call stays.
    names.push_back(name);
  }
  return true;
}

}  // namespace tools::atlas
