/*
 * Gets the data and binary folders from SDL and the settings folder from the environment; each is
 * empty on failure.
 */
#include "platform/io/SystemFolders.h"

#include <SDL.h>

#include <cstdlib>

namespace platform::io {
namespace {

// SDL hands out its paths as strings the caller frees.
std::string takeSdlPath(char* path) {
  // Building a std::string from null is undefined, so null becomes empty.
  if (!path) return {};
  std::string result(path);
  SDL_free(path);
  return result;
}

}  // namespace

std::string userDataDirectory(const std::string& organization, const std::string& application) {
  return takeSdlPath(SDL_GetPrefPath(organization.c_str(), application.c_str()));
}

std::filesystem::path userConfigFolder() {
  // A relative value such as "cfg" is skipped; HOME=/home/u then gives /home/u/.config.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') return config;
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".config";
  return {};
}

std::string executableDirectory() { return takeSdlPath(SDL_GetBasePath()); }

}  // namespace platform::io
