#pragma once
// A real HTTP server on 127.0.0.1 at a free port, answering on its own thread for the length of
// one test: plain texts, errors, slow and oversized answers, redirects and
// files put there by the test.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace nettest {

class LocalServer {
 public:
  // How long the slow route keeps the client waiting, far beyond the short test time-outs.
  static constexpr std::chrono::seconds SLOW_ANSWER{5};

  LocalServer() {
    addRoutes();
    _port = _server.bind_to_any_port("127.0.0.1");
    // The socket is listening already, so requests queue until the thread accepts them.
    if (_port > 0) {
      _thread = std::thread([this] { _server.listen_after_bind(); });
      // stop() is a no-op until the accept loop runs, so a quick teardown would hang the join.
      for (int waited = 0; !_server.is_running() && waited < 5000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }

  ~LocalServer() {
    {
      std::lock_guard lock(_mutex);
      _stopping = true;
    }
    _wake.notify_all();
    _server.stop();
    if (_thread.joinable()) _thread.join();
  }

  // Serves `bytes` at "/files/" + name from now on.
  void putFile(const std::string& name, std::string bytes, std::string contentType) {
    std::lock_guard lock(_mutex);
    _files[name] = {std::move(bytes), std::move(contentType)};
  }

  int port() const { return _port; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

 private:
  static size_t sizeParameter(const httplib::Request& request) {
    return request.has_param("n") ? std::stoul(request.get_param_value("n")) : 0;
  }

  void addRoutes() {
    _server.Get("/text", [](const httplib::Request& request, httplib::Response& response) {
      const std::string id = request.has_param("id") ? request.get_param_value("id") : "";
      response.set_content("hello sudoku" + id, "text/plain");
    });
    _server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content("no such page", "text/plain");
    });
    _server.Get("/headers", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.get_header_value("User-Agent") + "|" + request.get_header_value("X-Game"),
                           "text/plain");
    });
    _server.Get("/secret-missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    _server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
      std::unique_lock lock(_mutex);
      _wake.wait_for(lock, SLOW_ANSWER, [this] { return _stopping; });
      response.set_content("late", "text/plain");
    });
    _server.Get("/sized", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(std::string(sizeParameter(request), 'x'), "application/octet-stream");
    });
    // Streamed in chunks, so the client learns the length only by counting.
    _server.Get("/chunked", [](const httplib::Request& request, httplib::Response& response) {
      const size_t total = sizeParameter(request);
      response.set_chunked_content_provider("application/octet-stream",
                                            [total](size_t offset, httplib::DataSink& sink) {
                                              const std::string piece(std::min<size_t>(16 * 1024, total - offset), 'y');
                                              if (!piece.empty() && !sink.write(piece.data(), piece.size()))
                                                return false;
                                              if (offset + piece.size() >= total) sink.done();
                                              return true;
                                            });
    });
    _server.Get("/redirect",
                [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/text"); });
    _server.Get("/redirect-loop",
                [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/redirect-loop"); });
    _server.Get("/redirect-file", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("file:///etc/passwd");
    });
    _server.Get(R"(/files/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(_mutex);
      const auto found = _files.find(request.matches[1]);
      if (found == _files.end()) {
        response.status = 404;
        return;
      }
      response.set_content(found->second.bytes, found->second.contentType);
    });
  }

  struct File {
    std::string bytes;
    std::string contentType;
  };

  httplib::Server _server;
  int _port = -1;
  std::thread _thread;
  std::mutex _mutex;
  std::condition_variable _wake;
  bool _stopping = false;
  std::map<std::string, File> _files;
};

}  // namespace nettest
