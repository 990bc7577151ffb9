/*
 * Turns the argument list into an Options value or a refusal with its reason. The defaults go in
 * first, then one pass from left to right overwrites them, so a repeated option keeps its last
 * value while each --fault adds to a list. The first bad argument ends the pass and the options
 * read so far are dropped. The help text and the parser share defaultDatabase(), so the path shown
 * is the path used.
 */
#include "CommandLine.h"

#include <charconv>
#include <cstdlib>

#include "FaultModes.h"

namespace maker_server {

std::string usage() {
  return "usage: maker-server [--host ADDRESS] [--port N] [--content DIR] [--db FILE]\n"
         "                    [--fault ROUTE=MODE]... [--control]\n"
         "       maker-server --report [--db FILE]\n"
         "  --host ADDRESS      address to listen on (default 127.0.0.1)\n"
         "  --port N            port to listen on; 0 picks a free one (default 0)\n"
         "  --content DIR       the folder of the served documents (default: the source tree's)\n"
         "  --db FILE           SQLite file of what was received (default: " +
         defaultDatabase().string() +
         ")\n"
         "  --fault ROUTE=MODE  make a route misbehave from the start; ROUTE is a path without\n"
         "                      query, or creative (the house-ad route) or adimage (every\n"
         "                      house-ad picture); MODE is delay:MS, status:CODE, cut,\n"
         "                      garbage, huge[:MIB] or close\n"
         "  --control           enable /__control/fault?route=ROUTE&mode=MODE (mode none clears,\n"
         "                      clear=all clears every route)\n"
         "  --report            print what was received and exit\n"
         "  --help              show this text\n"
         "The first line printed is \"maker-server: listening on http://HOST:PORT\", then one\n"
         "line per request.\n";
}

std::filesystem::path defaultDatabase() {
  std::filesystem::path base;
  // Only an absolute XDG_DATA_HOME counts; an empty or relative one falls through to HOME, and
  // without that to the temporary directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return base / "sudoku-maker-server" / "received.sqlite";
}

ParsedCommandLine parseCommandLine(int argc, char** argv, const std::filesystem::path& defaultContent) {
  Options options;
  options.content = defaultContent;
  options.database = defaultDatabase();
  auto refuse = [](std::string why) { return ParsedCommandLine{std::nullopt, std::move(why)}; };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the argument after the option and moves i past it, so that the loop does not read the
    // value as an option too. False means the line ended first.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so an unknown option later in the line still refuses the
      // whole line.
      options.help = true;
    } else if (arg == "--control") {
      options.control = true;
    } else if (arg == "--report") {
      options.report = true;
    } else if (arg == "--host") {
      if (!value(options.host) || options.host.empty()) return refuse("--host needs an address");
    } else if (arg == "--port") {
      if (!value(text)) return refuse("--port needs a number");
      const char* end = text.data() + text.size();
      auto result = std::from_chars(text.data(), end, options.port);
      // from_chars stops at the first character that is no digit, hence the check against end:
      // "80x" yields 80 but is refused. "70000" fits an int and fails on the range; an empty text
      // fails with an error code.
      if (result.ec != std::errc() || result.ptr != end || options.port < 0 || options.port > 65535) {
        return refuse("--port needs a number from 0 to 65535, not \"" + text + "\"");
      }
    } else if (arg == "--content") {
      if (!value(text) || text.empty()) return refuse("--content needs a folder");
      options.content = text;
    } else if (arg == "--db") {
      if (!value(text) || text.empty()) return refuse("--db needs a file");
      options.database = text;
    } else if (arg == "--fault") {
      if (!value(text)) return refuse("--fault needs ROUTE=MODE");
      // The probe table lives for this check only: it runs the same parser that fills a real
      // table, so a misspelt route or mode is refused here. What Options keeps is the text.
      FaultTable probe;
      if (!probe.setFromAssignment(text)) return refuse("--fault needs ROUTE=MODE, not \"" + text + "\"");
      options.faults.push_back(text);
    } else {
      return refuse("unknown option \"" + arg + "\"");
    }
  }
  return ParsedCommandLine{options, ""};
}

}  // namespace maker_server
