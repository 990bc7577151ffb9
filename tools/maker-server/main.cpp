// maker-server: a local stand-in for the maker's web server, for playing and testing the game
// against real HTTP. See tools/maker-server/content/README.md for what it serves.

#include <pthread.h>
#include <signal.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "CommandLine.h"
#include "ContentFolder.h"
#include "FaultModes.h"
#include "ReceivedStore.h"
#include "Report.h"
#include "RequestLog.h"
#include "Routes.h"

namespace {

using namespace maker_server;

int printReport(const Options& options) {
  std::error_code ec;
  if (!std::filesystem::exists(options.database, ec)) {
    std::printf("0 items received (no file %s yet)\n", options.database.c_str());
    return 0;
  }
  std::string error;
  auto store = ReceivedStore::open(options.database, false, error);
  if (!store) {
    std::fprintf(stderr, "maker-server: %s\n", error.c_str());
    return 1;
  }
  const auto items = store->all(error);
  if (!error.empty()) {
    std::fprintf(stderr, "maker-server: cannot read %s: %s\n", options.database.c_str(), error.c_str());
    return 1;
  }
  std::fputs(reportText(items).c_str(), stdout);
  return 0;
}

int serve(const Options& options) {
  RequestLog log;
  std::error_code ec;
  if (!std::filesystem::is_directory(options.content, ec)) {
    log.diagnostic("no content folder " + options.content.string());
    return 1;
  }
  std::string error;
  auto store = ReceivedStore::open(options.database, true, error);
  if (!store) {
    log.diagnostic(error);
    return 1;
  }
  FaultTable faults;
  for (const auto& assignment : options.faults) faults.setFromAssignment(assignment);
  ContentFolder content(options.content);

  // SIGTERM and SIGINT are taken by one thread of ours (below), never by a request thread.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);  // a client gone mid-answer is an ordinary event here

  httplib::Server server;
  RouteContext context{content, faults, *store, log, options.control, ""};
  auto routes = installRoutes(server, context);
  int port = options.port;
  if (port == 0) {
    port = server.bind_to_any_port(options.host);
  } else if (!server.bind_to_port(options.host, port)) {
    port = -1;
  }
  if (port <= 0) {
    log.diagnostic("cannot listen on " + options.host + ":" + std::to_string(options.port));
    return 1;
  }
  const std::string host = options.host.find(':') != std::string::npos ? "[" + options.host + "]" : options.host;
  context.baseUrl = "http://" + host + ":" + std::to_string(port);

  std::atomic<bool> listening_done{false};
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    // A stop that comes before the server runs would be lost; repeat it until it has ended.
    while (!listening_done) {
      server.stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });

  log.listening(context.baseUrl);
  server.listen_after_bind();
  listening_done = true;
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  store.reset();  // every request thread has ended: the database closes here
  log.diagnostic("stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = maker_server::parseCommandLine(argc, argv, MAKER_SERVER_CONTENT_DIR);
  if (!parsed.options) {
    std::fprintf(stderr, "maker-server: %s\n%s", parsed.error.c_str(), maker_server::usage().c_str());
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(maker_server::usage().c_str(), stdout);
    return 0;
  }
  if (parsed.options->report) return printReport(*parsed.options);
  return serve(*parsed.options);
}
