/*
 * Answers the game's HTTP requests from the content folder, stores what the game sends, and can
 * spoil answers on purpose. installRoutes() registers the handlers of a RouteSet; a request goes
 * through run(), which looks up a fault, calls the route for a plain Answer and hands that to
 * send(), which logs it and fills the response. The faults that close, cut or stream write their
 * own log line and bypass send(). Answers of 400 or more also pass httplib's error handler, and
 * the thread-local answeredByRoute tells it to leave them alone.
 */
#include "Routes.h"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "ContentFolder.h"
#include "FaultModes.h"
#include "HouseAds.h"
#include "ReceivedStore.h"
#include "Report.h"
#include "RequestLog.h"
#include "WebText.h"

namespace maker_server {
namespace {

constexpr const char* JSON = "application/json; charset=utf-8";
constexpr const char* HTML = "text/html; charset=utf-8";
constexpr const char* TEXT = "text/plain; charset=utf-8";
constexpr const char* PNG = "image/png";

// Written into the campaign document where a picture's address must name this server.
constexpr std::string_view SERVER_PLACEHOLDER = "{SERVER}";
// Where the feedback form page takes the hidden fields of the query it was opened with.
constexpr std::string_view HIDDEN_FIELDS_PLACEHOLDER = "<!-- hidden fields -->";

// What a route answers before any fault mode changes it.
struct Answer {
  // A status of 204 makes send() drop the body and content type.
  int status = 200;
  std::string body;
  std::string contentType = TEXT;
  std::string note;  // for the log line: why the answer is not the ordinary one
};

using Route = std::function<Answer(const httplib::Request&)>;

Answer text(int status, std::string body, std::string note = "") {
  // The newline is part of the body, so it is counted in the logged bytes.
  return Answer{status, std::move(body) + "\n", TEXT, std::move(note)};
}

// The note reaches only the log; the client reads "not found" whatever the reason.
Answer notFound(std::string note = "") { return text(404, "not found", std::move(note)); }

// The name a URL puts into a content path, or none (with the reason for the log line) when it
// is not a plain name with the expected extension.
std::optional<std::string> safeName(const std::string& part, std::string_view extension, std::string& note) {
  std::string stem = part;
  if (!extension.empty()) {
    // The name must be longer than the extension, so ".png" alone is refused. "logo.png" with
    // ".png" leaves "logo"; an empty extension leaves the part whole.
    if (stem.size() <= extension.size() ||
        stem.compare(stem.size() - extension.size(), extension.size(), extension) != 0) {
      note = "refused name \"" + part + "\"";
      return std::nullopt;
    }
    stem.resize(stem.size() - extension.size());
  }
  if (!ContentFolder::isSafeName(stem)) {
    note = "refused name \"" + part + "\"";
    return std::nullopt;
  }
  return stem;
}

void replaceAll(std::string& text, std::string_view from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains `from` is not
  // replaced again. `from` must not be empty, or the loop would not end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// Bytes that are none of what the routes serve: not JSON, not HTML, not a picture.
std::string garbageBytes(size_t size) {
  // The length is given because the text starts with a zero byte, at which a plain C string would
  // end.
  std::string bytes = std::string("\x00\xff", 2) + "not-what-you-asked-for ";
  // The start value is fixed, so the same size gives the same bytes in every run. It must not be
  // 0, from which these shifts and XORs never get away.
  std::uint32_t state = 0x9E3779B9u;
  while (bytes.size() < size) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    bytes += static_cast<char>(state & 0xFF);
  }
  return bytes;
}

// Shuts the connection a request came on, so that it ends without an answer. httplib does not
// hand out its sockets; the one whose two ends match the request's is found among our own.
bool shutDownConnection(const httplib::Request& req) {
  DIR* folder = opendir("/proc/self/fd");
  if (!folder) return false;
  bool found = false;
  while (dirent* entry = readdir(folder)) {
    // "." and ".." become 0 and are skipped together with the standard streams. The descriptor of
    // the folder listing itself is left out too.
    const int fd = std::atoi(entry->d_name);
    if (fd <= 2 || fd == dirfd(folder)) continue;
    sockaddr_storage local{};
    sockaddr_storage peer{};
    socklen_t localSize = sizeof local;
    socklen_t peerSize = sizeof peer;
    // Fails for descriptors that are no sockets; getpeername then sorts out sockets without a
    // peer, such as the listening one.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
    // Ports are stored in network byte order and must be converted before they are compared with
    // the request's. Other address families give 0.
    auto port = [](const sockaddr_storage& address) {
      if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
      if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
      return std::uint16_t{0};
    };
    // shutdown ends the traffic both ways but leaves the descriptor open, because httplib still
    // holds it and closes it itself.
    if (port(local) == req.local_port && port(peer) == req.remote_port) {
      ::shutdown(fd, SHUT_RDWR);
      found = true;
      break;
    }
  }
  closedir(folder);
  return found;
}

// Set while a route's own answer of 400 or more travels on to httplib's error handler, which
// is called for it on the same thread and must neither print a second line nor replace it.
thread_local bool answeredByRoute = false;

// The address the client reached us by, for links back to this server in an answer: its Host
// header when that is a plain host[:port], else the address we listen on.
std::string addressSeenBy(const httplib::Request& req, const std::string& fallback) {
  const std::string host = req.get_header_value("Host");
  if (host.empty() || host.size() > 255) return fallback;
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == ':' || c == '[' || c == ']';
    if (!ok) return fallback;
  }
  return "http://" + host;
}

// The steady clock does not jump when the system time is changed, so the result is never negative.
long long millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// Holds the server and the context by reference and is captured as `this` by the handlers, so all
// three must live as long as requests are served.
class RouteSet {
 public:
  RouteSet(httplib::Server& server, RouteContext& context) : _server(server), _context(context) {}

  // The (.*) patterns also match slashes and empty text; contentFile() has the captured part
  // checked by safeName() before it becomes a path.
  void install() {
    get("/site/mobile/configuration/v2", [this](const auto& req) { return configuration(req); });
    get("/site/crosspromotion/getCampaign", [this](const auto& req) { return campaign(req); });
    get(R"(/site/crosspromotion/images/(.*))",
        [this](const auto& req) { return contentFile(req.matches[1], ".png", "campaign/", ".png", PNG); });
    get(R"(/site/share/(.*))",
        [this](const auto& req) { return contentFile(req.matches[1], "", "share/", ".html", HTML); });
    get(R"(/img/icons/apps/(.*))",
        [this](const auto& req) { return contentFile(req.matches[1], ".png", "icons/", ".png", PNG); });
    get(
        "/site/mobile/ads/creative", [this](const auto& req) { return creative(req); }, "creative");
    get(R"(/site/mobile/ads/images/(.*))",
        [this](const auto& req) { return contentFile(req.matches[1], ".png", "ads/", ".png", PNG); }, "adimage");
    get("/mobile/feedback/send.do", [this](const auto& req) { return feedback(req); });
    // The same method serves GET and POST and tells them apart by req.method.
    post("/mobile/feedback/send.do", [this](const auto& req) { return feedback(req); });
    get("/collect", [this](const auto& req) { return collect(req); });
    get("/report", [this](const auto&) { return report(); });
    // Without `control` the path is not registered and is answered with 404 like any unknown one.
    if (_context.control) {
      // The control route is never itself subject to a fault.
      _server.Get("/__control/fault", [this](const httplib::Request& req, httplib::Response& res) {
        const auto start = std::chrono::steady_clock::now();
        send(req, res, control(req), start);
      });
    }
    // Requests no route took (unknown paths, refused bodies, unreadable requests), and the
    // route answers of 400 or more passing through.
    _server.set_error_handler(
        httplib::Server::HandlerWithResponse([this](const httplib::Request& req, httplib::Response& res) {
          // The flag is cleared here, because the thread goes on to serve other requests.
          // Unhandled leaves the route's answer as it is.
          if (answeredByRoute) {
            answeredByRoute = false;
            return httplib::Server::HandlerResponse::Unhandled;
          }
          std::string body = res.status == 413 ? "request body too large" : res.status == 404 ? "not found" : "refused";
          body += "\n";
          res.set_content(body, TEXT);
          // A request that could not be read may have no method, hence "?". No start time is known
          // here, so 0 ms is logged.
          _context.log.request(req.method.empty() ? "?" : req.method, req.target, res.status, body.size(), 0, "");
          return httplib::Server::HandlerResponse::Handled;
        }));
  }

 private:
  // `faultName`: the name a fault can be set on for every path of the route, besides its path.
  void get(const std::string& pattern, Route route, std::string faultName = "") {
    // Route and fault name are captured by value, since the parameters are gone when the handler
    // runs.
    _server.Get(pattern, [this, route, faultName](const httplib::Request& req, httplib::Response& res) {
      run(route, req, res, faultName);
    });
  }
  void post(const std::string& pattern, Route route) {
    _server.Post(pattern, [this, route](const httplib::Request& req, httplib::Response& res) { run(route, req, res); });
  }

  // The route with its fault mode, if it has one.
  void run(const Route& route, const httplib::Request& req, httplib::Response& res, const std::string& faultName = "") {
    // Taken before the fault is applied, so the logged time includes a delay.
    const auto start = std::chrono::steady_clock::now();
    const std::optional<FaultMode> fault = _context.faults.find(req.path, faultName);
    if (!fault) {
      send(req, res, route(req), start);
      return;
    }
    const std::string note = "fault " + fault->text();
    using Kind = FaultMode::Kind;
    switch (fault->kind) {
      case Kind::DELAY: {
        // The value is in milliseconds, and only this request's thread sleeps. The route runs
        // after the wait, so a submission is stored only then.
        std::this_thread::sleep_for(std::chrono::milliseconds(fault->value));
        Answer answer = route(req);
        // Keeps both reasons in the log line: the fault first, then the route's own note.
        answer.note = answer.note.empty() ? note : note + ", " + answer.note;
        send(req, res, std::move(answer), start);
        return;
      }
      case Kind::STATUS:
        // The route is not called, so nothing is stored for a request answered this way. The same
        // holds for CLOSE.
        send(req, res, text(fault->value, "fault mode: status " + std::to_string(fault->value), note), start);
        return;
      case Kind::CLOSE: {
        // The line goes out first: once the client sees the connection end, it is there.
        _context.log.request(req.method, req.target, 0, 0, millisecondsSince(start), note);
        if (!shutDownConnection(req)) _context.log.diagnostic("close: the request's connection was not found");
        // A status below 400 keeps the error handler out, which would print a second line for this
        // request.
        res.status = 200;
        return;
      }
      case Kind::GARBAGE: {
        Answer answer = route(req);
        // The size follows the real answer within limits: 0 bytes become 256, 10000 stay 10000,
        // and 1 MiB becomes 65536. The route has run, so its effects stay, but the status is 200
        // whatever it answered.
        const std::string bytes = garbageBytes(std::clamp<size_t>(answer.body.size(), 256, 64 * 1024));
        send(req, res, Answer{200, bytes, answer.contentType, note}, start);
        return;
      }
      case Kind::CUT: {
        Answer answer = route(req);
        // httplib calls the provider after this method has returned, so the body is shared with
        // the lambda instead of being a local.
        auto body = std::make_shared<std::string>(std::move(answer.body));
        // A body of 101 bytes is announced with its full length, but only 50 are sent.
        const size_t half = body->size() / 2;
        _context.log.request(req.method, req.target, answer.status, half, millisecondsSince(start),
                             note + ", " + std::to_string(body->size()) + " announced");
        res.status = answer.status;
        // This path does not go through send(), so it has to set the flag itself for answers of
        // 400 or more.
        answeredByRoute = answer.status >= 400;
        res.set_content_provider(body->size(), answer.contentType,
                                 [body, half](size_t offset, size_t length, httplib::DataSink& sink) {
                                   if (offset >= half) return false;  // ends the connection mid-body
                                   // httplib may ask for more than the half that is to be sent, so
                                   // the length is capped at what is left of it.
                                   return sink.write(body->data() + offset, std::min(length, half - offset));
                                 });
        return;
      }
      case Kind::HUGE: {
        Answer answer = route(req);
        // The value counts MiB: 3 gives 3145728 bytes, sent as 48 blocks of 64 KiB. The log line
        // is written beforehand, so it shows the planned size and not what the client took.
        const size_t total = static_cast<size_t>(fault->value) << 20;
        _context.log.request(req.method, req.target, 200, total, millisecondsSince(start), note + ", streamed");
        res.status = 200;
        // One block is sent again and again, so memory use does not grow with the size asked for.
        auto block = std::make_shared<std::string>(64 * 1024, ' ');
        for (size_t i = 0; i < block->size(); ++i) (*block)[i] = "huge-body-"[i % 10];
        res.set_chunked_content_provider(answer.contentType, [block, total](size_t offset, httplib::DataSink& sink) {
          // The chunked form announces no total length, so the end has to be signalled with
          // done().
          if (offset >= total) {
            sink.done();
            return true;
          }
          return sink.write(block->data(), std::min(block->size(), total - offset));
        });
        return;
      }
    }
  }

  void send(const httplib::Request& req, httplib::Response& res, Answer answer,
            std::chrono::steady_clock::time_point start) {
    // The line is printed before httplib writes the answer, so a client that has its answer can
    // already find the line.
    _context.log.request(req.method, req.target, answer.status, answer.body.size(), millisecondsSince(start),
                         answer.note);
    res.status = answer.status;
    // HTTP allows no body with 204.
    if (answer.status == 204) {
      res.body.clear();
    } else {
      res.set_content(answer.body, answer.contentType);
    }
    // Set for each answer, also to false, so that nothing is left over from an earlier request on
    // the thread.
    answeredByRoute = answer.status >= 400;
  }

  std::optional<std::string> document(const std::string& name) const { return _context.content.read(name); }

  Answer configuration(const httplib::Request& req) {
    // The fields are parsed from the target as sent, with the same parser that reads form bodies.
    const Fields query = parseFormFields(queryOf(req.target));
    if (fieldValue(query, "applicationName").empty()) return text(400, "applicationName is missing");
    auto body = document("configuration.json");
    if (!body) return notFound("no configuration.json in the content folder");
    return Answer{200, std::move(*body), JSON, ""};
  }

  Answer campaign(const httplib::Request& req) {
    const Fields query = parseFormFields(queryOf(req.target));
    if (fieldValue(query, "applicationName").empty()) return text(400, "applicationName is missing");
    auto body = document("campaign.json");
    if (!body) return notFound("no campaign.json in the content folder");
    // The document can name its pictures without knowing where the server runs; each placeholder
    // becomes the base URL.
    replaceAll(*body, SERVER_PLACEHOLDER, _context.baseUrl);
    return Answer{200, std::move(*body), JSON, ""};
  }

  // A file named by the URL, below one folder of ours: "<folder><name><suffix>".
  Answer contentFile(const std::string& part, std::string_view extension, const std::string& folder,
                     const std::string& suffix, const char* type) {
    std::string note;
    const auto name = safeName(part, extension, note);
    // The client gets the same 404 as for a missing file; the reason appears only in the log.
    if (!name) {
      _context.log.diagnostic("refused a name outside the content folder: \"" + part + "\"");
      return notFound(note);
    }
    // For the icons, "chess.png" is cut to "chess" and read as "icons/chess.png"; for the share
    // pages, "chess" is read as "share/chess.html".
    auto body = document(folder + *name + suffix);
    if (!body) return notFound();
    return Answer{200, std::move(*body), type, ""};
  }

  // One house ad of the asked format, the next one of that format each time.
  Answer creative(const httplib::Request& req) {
    // The parameters are checked before the document is read, and each refusal puts its reason
    // into the log line.
    const Fields query = parseFormFields(queryOf(req.target));
    const std::string unit = fieldValue(query, "unit");
    const std::string formatName = fieldValue(query, "format");
    if (unit.empty()) return text(400, "unit is missing", "unit is missing");
    if (!isValidAdUnit(unit)) return text(400, "invalid unit", "invalid unit \"" + unit + "\"");
    if (formatName.empty()) return text(400, "format is missing", "format is missing");
    const AdFormat* format = findAdFormat(formatName);
    if (!format) return text(400, "unknown format", "unknown format \"" + formatName + "\"");

    auto body = document("ads/creatives.json");
    if (!body) return notFound("no ads/creatives.json in the content folder");
    std::vector<std::string> skipped;
    std::string error;
    // Parsed for each request that gets this far, so left-out creatives are reported again each
    // time.
    const auto ads = parseHouseAds(*body, skipped, error);
    if (!ads) {
      _context.log.diagnostic(error);
      return text(500, "the house ads cannot be read", error);
    }
    for (const auto& why : skipped) _context.log.diagnostic("ads/creatives.json: " + why);

    // Comes before the choice of a creative, so a request without fill does not advance the
    // rotation.
    if (std::find(ads->unitsWithoutFill.begin(), ads->unitsWithoutFill.end(), unit) != ads->unitsWithoutFill.end()) {
      return Answer{204, "", TEXT, "no fill for unit \"" + unit + "\""};
    }
    // The pointers lead into `ads`, which must stay alive and unchanged until the answer is built.
    std::vector<const Creative*> candidates;
    for (const auto& c : ads->creatives) {
      if (c.format == format->name) candidates.push_back(&c);
    }
    if (candidates.empty()) return Answer{204, "", TEXT, "no creative of format " + formatName};

    // With three candidates the counts 0, 1, 2, 3 pick 0, 1, 2 and 0 again. The list is not empty
    // here, so the division is defined, and the remainder stays in range if the document gets
    // shorter.
    const Creative& chosen = *candidates[nextOfFormat(formatName) % candidates.size()];
    // The ordered type keeps the fields in the order they are added.
    nlohmann::ordered_json answer;
    answer["id"] = chosen.id;
    answer["format"] = chosen.format;
    // The address leads back to the image route below, by the host the client used, because our
    // own base URL may not be reachable from there.
    answer["image"] = addressSeenBy(req, _context.baseUrl) + "/site/mobile/ads/images/" + chosen.imageName + ".png";
    // Width and height come from the format table and are not measured from the picture.
    answer["width"] = format->width;
    answer["height"] = format->height;
    answer["link"] = chosen.link;
    answer["title"] = chosen.title;
    return Answer{200, answer.dump(), JSON, ""};
  }

  // How many creatives of `format` were handed out before this one.
  std::uint64_t nextOfFormat(const std::string& format) {
    // Requests run on several threads, and two of them must not get the same count. A new format
    // starts at 0; creative() passes only known format names, so the map stays small.
    std::lock_guard lock(_rotationMutex);
    return _handedOut[format]++;
  }

  Answer feedback(const httplib::Request& req) {
    const Fields query = parseFormFields(queryOf(req.target));
    // Only a GET with action=init opens the form; any other request is stored as a submission,
    // even one without fields.
    if (req.method == "GET" && fieldValue(query, "action") == "init") return feedbackForm(query);
    Fields form;
    if (req.method == "POST") {
      const std::string type = req.get_header_value("Content-Type");
      // Compared as a prefix, so that a charset after the type is accepted.
      if (type.rfind("application/x-www-form-urlencoded", 0) == 0) {
        form = parseFormFields(req.body);
      } else if (req.is_multipart_form_data()) {
        // httplib keeps the parts in a multimap, so they are stored sorted by name and not in the
        // order sent.
        for (const auto& [name, part] : req.files) form.emplace_back(name, part.content);
      } else if (!req.body.empty()) {
        return text(415, "the form is sent as application/x-www-form-urlencoded");
      }
    }
    std::string error;
    // Stored before the thank-you page is read: if the page is missing the client gets 404, but
    // the submission is kept.
    if (!_context.store.addFeedback(req.method, query, form, error)) {
      _context.log.diagnostic("could not store a feedback submission: " + error);
      return text(500, "could not store the submission");
    }
    auto page = document("feedback/thanks.html");
    if (!page) return notFound("no feedback/thanks.html in the content folder");
    return Answer{200, std::move(*page), HTML, ""};
  }

  Answer feedbackForm(const Fields& query) {
    auto page = document("feedback/form.html");
    if (!page) return notFound("no feedback/form.html in the content folder");
    std::string hidden;
    for (const auto& [name, value] : query) {
      // Carried along, action=init would make a form sent by GET open the form again instead of
      // storing it.
      if (name == "action") continue;
      // Names and values come from the URL and are placed inside attributes, so both are escaped.
      hidden += "<input type=\"hidden\" name=\"" + htmlEscape(name) + "\" value=\"" + htmlEscape(value) + "\">\n";
    }
    replaceAll(*page, HIDDEN_FIELDS_PLACEHOLDER, hidden);
    return Answer{200, std::move(*page), HTML, ""};
  }

  Answer collect(const httplib::Request& req) {
    const Fields query = parseFormFields(queryOf(req.target));
    const std::string service = fieldValue(query, "service");
    const std::string hit = fieldValue(query, "hit");
    // Only these three services are accepted; a refused report is not stored.
    if (service != "web-analytics" && service != "install-tracking" && service != "usage-analytics") {
      return text(400, "unknown service", "unknown service \"" + service + "\"");
    }
    if (hit.empty()) return text(400, "hit is missing");
    std::string error;
    if (!_context.store.addReport(service, hit, query, error)) {
      _context.log.diagnostic("could not store a report: " + error);
      return text(500, "could not store the report");
    }
    return Answer{204, "", TEXT, ""};
  }

  Answer report() {
    std::string error;
    auto items = _context.store.all(error);
    // The list may be partly filled after a failure, so the error text alone decides.
    if (!error.empty()) {
      _context.log.diagnostic("could not read what was received: " + error);
      return text(500, "could not read what was received");
    }
    return Answer{200, reportHtml(items), HTML, ""};
  }

  Answer control(const httplib::Request& req) {
    const Fields query = parseFormFields(queryOf(req.target));
    // Clearing all comes first and needs no route; otherwise the route is checked before the mode.
    if (fieldValue(query, "clear") == "all") {
      _context.faults.clearAll();
      return text(200, "ok", "faults cleared");
    }
    const std::string route = fieldValue(query, "route");
    const std::string mode = fieldValue(query, "mode");
    if (!FaultTable::isRoute(route)) {
      return text(400, "route must be a path such as /collect, or creative or adimage");
    }
    // "none" removes the route's fault and is handled before parse(), which reads the modes that
    // set one.
    if (mode == "none") {
      _context.faults.clear(route);
      return text(200, "ok", route + " fault cleared");
    }
    auto fault = FaultMode::parse(mode);
    if (!fault) return text(400, "unknown mode \"" + mode + "\"");
    _context.faults.set(route, *fault);
    return text(200, "ok", route + " fault " + fault->text());
  }

  httplib::Server& _server;
  RouteContext& _context;
  std::mutex _rotationMutex;
  // Guarded by _rotationMutex. The counts live in memory, so each start of the server begins again
  // with the first creative.
  std::map<std::string, std::uint64_t> _handedOut;  // per format
};

}  // namespace

std::shared_ptr<void> installRoutes(httplib::Server& server, RouteContext& context) {
  // Larger bodies are refused by httplib with 413, which the error handler then words and logs.
  server.set_payload_max_length(MAX_BODY_BYTES);
  // A stop (SIGTERM) waits for idle kept-alive connections; keep that wait short.
  server.set_keep_alive_timeout(1);
  // The handlers hold a plain pointer to this object, so the caller must keep the result until the
  // server has stopped. As shared_ptr<void> it hides the type but still destroys the RouteSet
  // properly.
  auto routes = std::make_shared<RouteSet>(server, context);
  routes->install();
  return routes;
}

}  // namespace maker_server
