#pragma once
// Web fetch: an asynchronous GET of an http, https or file address (libcurl on a worker
// thread). The result, its text or its error, is handed over on the main thread by Poll, which
// the frame loop calls once a frame.
//
// An error text is "<kind>: <curl's own message>", the kind being "HTTP <code>",
// "Host Not Found" or "Failed", so that a reader can tell a missing document ("404"), an
// unknown host and any other failure apart.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

enum class FetchStatus {
  Pending,
  Ok,
  HttpError,
  HostNotFound,
  TimedOut,
  TooLarge,
  Refused,
  Failed
};
const char* FetchStatusName(FetchStatus status);

struct FetchResult {
  FetchStatus status = FetchStatus::Pending;
  std::string url;
  std::string text;   // the body, when Ok
  std::string error;  // empty when Ok
  long httpCode = 0;
  bool ok() const { return status == FetchStatus::Ok; }
};

struct FetchOptions {
  double timeoutSeconds = 10.0;  // the whole transfer, connection included
  size_t maxBytes = 1u << 20;    // a longer body fails as TooLarge
  std::vector<std::string> allowedSchemes = {"http", "https", "file"};
};

// What Get hands back; done() turns true in the Poll that delivers the result.
class FetchRequest {
 public:
  bool done() const { return result_.status != FetchStatus::Pending; }
  const FetchResult& result() const { return result_; }
  const std::string& url() const { return result_.url; }

 private:
  friend class WebFetch;
  FetchResult result_;
};

class WebFetch {
 public:
  using Callback = std::function<void(const FetchResult&)>;

  explicit WebFetch(FetchOptions options = {});
  // Abandons unfinished fetches: their callbacks never run.
  ~WebFetch();
  WebFetch(const WebFetch&) = delete;
  WebFetch& operator=(const WebFetch&) = delete;

  // Never completes inside the call: even a refused address is delivered by a later Poll.
  std::shared_ptr<const FetchRequest> Get(std::string url, Callback done = {});
  // Delivers the finished fetches, in the order they finished; runs their callbacks.
  void Poll();
  // Fetches asked for and not yet delivered by Poll.
  size_t InFlight() const { return in_flight_.load(); }
  const FetchOptions& options() const { return options_; }

  struct Job;  // one transfer; defined in the source file

 private:
  void WorkerLoop();

  FetchOptions options_;
  std::string protocols_;        // the allow-list in curl's form
  std::string redir_protocols_;  // the same without file: a redirect never reads local files
  void* multi_ = nullptr;        // CURLM, kept out of this header
  std::thread worker_;
  mutable std::mutex mu_;
  bool stop_ = false;
  std::vector<std::unique_ptr<Job>> incoming_;
  std::vector<std::unique_ptr<Job>> finished_;
  std::atomic<size_t> in_flight_{0};
};

}  // namespace platform
