#pragma once
// The server's command line.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace maker_server {

struct Options {
  std::string host = "127.0.0.1";
  int port = 0;  // 0: a free port chosen by the system
  std::filesystem::path content;
  std::filesystem::path database;
  std::vector<std::string> faults;  // "ROUTE=MODE"
  bool control = false;
  bool report = false;
  bool help = false;
};

struct ParsedCommandLine {
  std::optional<Options> options;  // none when the line was refused
  std::string error;
};

// `defaultContent` is the content folder used without --content; the database defaults to a
// file in the per-user data folder.
ParsedCommandLine parseCommandLine(int argc, char** argv, const std::filesystem::path& defaultContent);
std::string usage();

// $XDG_DATA_HOME/sudoku-maker-server/received.sqlite, else under ~/.local/share.
std::filesystem::path defaultDatabase();

}  // namespace maker_server
