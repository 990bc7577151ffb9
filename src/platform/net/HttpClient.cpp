/*
 * Runs GET requests side by side on one curl multi handle. get() files a Transfer under a fresh id
 * in _transfers, whether it started or was refused; poll() lets curl work, collects the ids that
 * are done and passes them to deliver(), which builds the response and calls the handler. The map
 * owns the waiting requests: one that has left it through deliver() or cancel() is not found
 * again, so its id in a running poll() is skipped. Both ways out end in discard(), which detaches
 * the handle before it is freed.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <exception>
#include <vector>

#include "platform/core/Log.h"

namespace platform::net {
namespace {

constexpr const char* COMPONENT = "HttpClient";

void initCurlOnce() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!ready) log::error(COMPONENT, "libcurl could not be initialised");
}

bool startsWithIgnoringCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

bool isHttpUrl(const std::string& url) {
  return startsWithIgnoringCase(url, "http://") || startsWithIgnoringCase(url, "https://");
}

CURLM* multiOf(void* handle) { return static_cast<CURLM*>(handle); }

// The id travels through curl as the handle's private value, so a message about a handle that
// has since gone is recognised by a failed look-up rather than a dangling pointer.
void* asPrivate(RequestId id) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)); }
RequestId fromPrivate(char* value) { return static_cast<RequestId>(reinterpret_cast<std::uintptr_t>(value)); }

long clampedMilliseconds(std::chrono::milliseconds value) {
  // curl reads 0 as "no limit"; a request without a time-out could hang for ever.
  return static_cast<long>(std::max<std::chrono::milliseconds::rep>(1, value.count()));
}

}  // namespace

// Curl keeps raw pointers into this object (errorText, the header list, the object itself as write
// data), so it must not move while its handle lives; the unique_ptr in the map keeps the address
// fixed.
struct HttpClient::Transfer {
  RequestId id = 0;
  std::string url;
  ResponseHandler onDone;
  std::size_t maxBodyBytes = 0;
  bool logFailures = true;
  std::string body;
  bool bodyTooLarge = false;
  // Set when the request was refused before it started; delivered by the next poll().
  std::string rejection;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};

  // The handle goes first because curl does not copy the header list it was given. Freeing a null
  // list is allowed.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  // Without a Content-Length curl does not enforce CURLOPT_MAXFILESIZE, so the cap lives here.
  static size_t onBody(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    // Subtracting instead of adding avoids overflow, and the difference cannot wrap since the body
    // never grows past the cap. With a cap of 10 and 8 bytes held, 2 more fit and 3 abort the
    // transfer.
    if (bytes > transfer.maxBodyBytes - transfer.body.size()) {
      transfer.bodyTooLarge = true;
      return 0;  // anything short of `bytes` aborts the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
  }
};

HttpClient::HttpClient() = default;

void* HttpClient::transferSet() {
  // _setUp marks the attempt, not its success: after a failure the set stays null and later
  // requests are refused without another try.
  if (!_multi && !_setUp) {
    _setUp = true;
    initCurlOnce();
    _multi = curl_multi_init();
    if (!_multi) log::error(COMPONENT, "could not create the transfer set");
  }
  return _multi;
}

HttpClient::~HttpClient() {
  while (!_transfers.empty()) cancel(_transfers.begin()->first);
  if (_multi) curl_multi_cleanup(multiOf(_multi));
}

RequestId HttpClient::get(const std::string& url, const RequestOptions& options, ResponseHandler onDone) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = _nextId++;
  transfer->url = url;
  transfer->onDone = std::move(onDone);
  transfer->maxBodyBytes = options.maxBodyBytes;
  transfer->logFailures = options.logFailures;
  if (!isHttpUrl(url)) {
    transfer->rejection = "unsupported scheme";
  } else if (!transferSet()) {
    transfer->rejection = "HTTP client unavailable";
  } else {
    transfer->rejection = start(*transfer, options);
  }
  const RequestId id = transfer->id;
  _transfers.emplace(id, std::move(transfer));
  return id;
}

// Returns an empty string on success, else the text that get() stores as the rejection. An early
// return may leave a handle in `transfer`; its destructor frees it.
std::string HttpClient::start(Transfer& transfer, const RequestOptions& options) {
  CURL* easy = curl_easy_init();
  if (!easy) return "could not create the request";
  transfer.easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, asPrivate(transfer.id));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Redirects come from outside; without this limit curl would follow one to ftp and others.
  if (curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK ||
      curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") != CURLE_OK) {
    return "could not limit the request to http and https";
  }
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, options.followRedirects ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, RequestOptions::MAX_REDIRECTS);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, clampedMilliseconds(options.timeout));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, clampedMilliseconds(options.connectTimeout));
  // Refuses an announced oversized body before it arrives; 0 would mean "no limit".
  if (options.maxBodyBytes > 0) {
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  }
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  if (!options.userAgent.empty()) {
    curl_easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str());
  }
  for (const auto& header : options.headers) {
    // On failure curl returns null and leaves the old list as it was, so transfer.headers is
    // overwritten only with a good result and the destructor can still free it.
    curl_slist* extended = curl_slist_append(transfer.headers, header.c_str());
    if (!extended) return "could not create the request";
    transfer.headers = extended;
  }
  if (transfer.headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
  if (curl_multi_add_handle(multiOf(_multi), easy) != CURLM_OK) {
    // Nulled so that neither discard() nor the destructor touches the freed handle.
    curl_easy_cleanup(easy);
    transfer.easy = nullptr;
    return "could not start the request";
  }
  return {};
}

// Gathers first and delivers afterwards: handlers may add and remove entries of _transfers, which
// must not happen while it is being walked, and detaching a handle invalidates curl's message
// about it.
void HttpClient::poll() {
  struct Finished {
    RequestId id;
    CURLcode result;
  };
  std::vector<Finished> finished;
  // Refused requests first: they were asked for before anything now finishing completed.
  for (const auto& [id, transfer] : _transfers) {
    // CURLE_OK is only a filler here; deliver() looks at the rejection before the result.
    if (!transfer->rejection.empty()) finished.push_back({id, CURLE_OK});
  }
  if (_multi) {
    int running = 0;
    curl_multi_perform(multiOf(_multi), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multiOf(_multi), &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      char* value = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &value);
      finished.push_back({fromPrivate(value), message->data.result});
    }
  }
  // One at a time by id: a callback may have cancelled a request that finished in this round.
  for (const auto& done : finished) deliver(done.id, done.result);
}

void HttpClient::deliver(RequestId id, int curlResult) {
  const auto found = _transfers.find(id);
  if (found == _transfers.end()) return;
  // Taken out of the map before the handler runs, so busy() and pendingCount() no longer count it
  // and a cancel() of this id from inside the handler does nothing.
  std::unique_ptr<Transfer> transfer = std::move(found->second);
  _transfers.erase(found);

  HttpResponse response;
  if (!transfer->rejection.empty()) {
    response.error = transfer->rejection;
  } else {
    response = responseOf(*transfer, curlResult);
  }
  if (!response.ok && transfer->logFailures)
    log::warn(COMPONENT, "GET " + transfer->url + " failed: " + response.error);
  // The handler is moved out so that the curl handle can be released before it runs; `response`
  // holds its own copies of the texts.
  ResponseHandler onDone = std::move(transfer->onDone);
  discard(std::move(transfer));
  if (!onDone) return;
  try {
    onDone(response);
  } catch (const std::exception& e) {
    // Other answers of this round are still to be delivered; one faulty handler must not lose them.
    log::error(COMPONENT, std::string("a response handler failed: ") + e.what());
  } catch (...) {
    log::error(COMPONENT, "a response handler failed");
  }
}

// The status is read even for a failed transfer: a 200 answer whose body breaks the cap gives ok
// false, status 200 and an empty body.
HttpResponse HttpClient::responseOf(Transfer& transfer, int curlResult) const {
  HttpResponse response;
  CURL* easy = transfer.easy;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
  const char* text = nullptr;
  if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &text) == CURLE_OK && text) {
    response.contentType = text;
  }
  text = nullptr;
  if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &text) == CURLE_OK && text) {
    response.effectiveUrl = text;
  }

  const auto result = static_cast<CURLcode>(curlResult);
  if (result == CURLE_OK) {
    // An answer outside 200-299 keeps its body: a 404 arrives with the error "HTTP 404" and
    // whatever page the server sent.
    response.ok = response.status >= 200 && response.status <= 299;
    if (!response.ok) response.error = "HTTP " + std::to_string(response.status);
    response.body = std::move(transfer.body);
    return response;
  }
  // The flag is needed because an abort from onBody() reaches this point as a general write error.
  if (transfer.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    response.error = "body larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
  } else if (result == CURLE_OPERATION_TIMEDOUT) {
    response.error = "timed out";
  } else if (result == CURLE_UNSUPPORTED_PROTOCOL) {
    response.error = "unsupported scheme";
  } else {
    long osError = 0;
    curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osError);
    if (result == CURLE_COULDNT_CONNECT && osError == ECONNREFUSED) {
      response.error = "connection refused";
    } else if (transfer.errorText[0] != '\0') {
      response.error = transfer.errorText;
    } else {
      response.error = curl_easy_strerror(result);
    }
  }
  return response;
}

void HttpClient::cancel(RequestId id) {
  const auto found = _transfers.find(id);
  if (found == _transfers.end()) return;
  std::unique_ptr<Transfer> transfer = std::move(found->second);
  _transfers.erase(found);
  discard(std::move(transfer));
}

// Curl wants a handle out of the multi handle before it is cleaned up; the cleanup follows when
// `transfer` is destroyed on return.
void HttpClient::discard(std::unique_ptr<Transfer> transfer) {
  if (transfer->easy && _multi) curl_multi_remove_handle(multiOf(_multi), transfer->easy);
}

bool HttpClient::hasRejected() const {
  return std::any_of(_transfers.begin(), _transfers.end(),
                     [](const auto& entry) { return !entry.second->rejection.empty(); });
}

void HttpClient::waitForActivity(int maxMilliseconds) {
  // A refused request is ready at once; curl knows nothing of it.
  if (maxMilliseconds <= 0 || hasRejected() || !transferSet()) return;
  // curl_multi_poll() sleeps for the given time even when there is no transfer, so an idle loop
  // does not spin either.
  curl_multi_poll(multiOf(_multi), nullptr, 0, maxMilliseconds, nullptr);
}

}  // namespace platform::net
