#pragma once
// One HTTP request as the caller sees it: what to send (options), what came back (response), and the handle
// routines wait on. The client that runs it lives in HttpClient.h.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/AsyncOperation.h"

namespace engine {

struct HttpHeader {
  std::string name;
  std::string value;
};
using HttpHeaders = std::vector<HttpHeader>;
using HttpFields = std::vector<std::pair<std::string, std::string>>;  // form fields, sent in this order

// Per-request settings; the defaults suit a small API call. Set fields by assignment: g++ 12 warns on
// designated initializers that leave members out.
struct HttpOptions {
  std::chrono::milliseconds connectTimeout{10'000};  // to open the connection
  std::chrono::milliseconds timeout{30'000};         // the whole exchange; zero or less means the default
  HttpHeaders headers;                               // extra request headers
  int maxRedirects = 5;                              // redirects followed; more is a transport failure
  // The largest answer body taken: a larger Content-Length is refused before the body, and a body that grows
  // past it (no or a false length) is stopped there. Room for a whole save; 0 means no limit.
  uint64_t maxBodyBytes = 32 * 1024 * 1024;
  bool secretPath = false;  // the path carries a secret (a webhook's token): log lines name only the host
};

// What the server answered, or why no answer arrived.
struct HttpResponse {
  long status = 0;             // HTTP status of the last answer; 0 when none arrived
  std::string body;            // empty for HEAD and downloads
  HttpHeaders headers;         // of the last answer (after redirects), in the order received
  std::string transportError;  // empty when the exchange completed; else why it did not
  bool timedOut = false;       // the connect or total time-out ran out
  bool cancelled = false;      // cancelled by the caller or by the client's shutdown

  bool transportFailed() const { return !transportError.empty(); }
  bool httpError() const { return !transportFailed() && status >= 400; }          // an answer, but an error one
  bool ok() const { return !transportFailed() && status >= 200 && status < 300; }  // a 2xx answer
  std::optional<std::string> header(std::string_view name) const;  // first header of that name, any case
};

// Progress of a download, as bytes so far and the total when the server announced one.
using HttpProgressCallback = std::function<void(uint64_t received, std::optional<uint64_t> total)>;
using HttpSpeedCallback = std::function<void(double bytesPerSecond)>;  // average since the transfer began
struct HttpDownloadCallbacks {
  HttpProgressCallback onProgress;
  HttpSpeedCallback onSpeed;
};

// The handle of a request: done once its completion was delivered on the main thread. succeeded() means an
// answer below 400 arrived (a 2xx for downloads); else error() says why not ("HTTP 404", a transport error).
class HttpRequest : public AsyncOperation {
 public:
  HttpRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}
  const std::string& method() const { return method_; }
  const std::string& url() const { return url_; }
  const HttpResponse& response() const { return response_; }  // filled once isDone()

 private:
  friend class HttpClient;
  uint64_t seq_ = 0;  // the client's number for it, in the order requests were made
  std::string method_;
  std::string url_;
  HttpResponse response_;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;
using HttpCallback = std::function<void(const HttpRequest&)>;  // runs on the main thread when it is done

std::string HttpFormEncode(const HttpFields& fields);  // "a=1&b=x%20y": every byte but A-Z a-z 0-9 - . _ ~ escaped

// One file of a multipart form.
struct HttpFile {
  std::string field;        // the form field's name
  std::string fileName;     // the name the receiver is told
  std::string contentType;  // "image/png"
  std::string data;         // the bytes
};
// A multipart/form-data body: the text fields, then the files, each part opened by the boundary line.
// Quotes, backslashes and line breaks in names become '_' so no name can end its header early.
std::string HttpMultipartEncode(const HttpFields& fields, const std::vector<HttpFile>& files,
                                const std::string& boundary);

}  // namespace engine
