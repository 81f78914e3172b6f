/*
 * Runs GET transfers on one worker thread and delivers their results on the thread that calls
 * Poll. Get builds a Job and queues it in incoming_; WorkerLoop adds it to the curl multi handle,
 * drives it, has Classify turn curl's code into a status and text, and moves it to finished_. Poll
 * empties finished_, copies the result into the caller's handle and runs the callback. A refused
 * address skips the worker and goes straight to finished_. The mutex guards both queues and the
 * stop flag.
 */
#include "platform/web_fetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace platform {

// Passed along by unique_ptr from queue to queue, so its address stays the same while curl holds
// raw pointers to it and to errbuf.
struct WebFetch::Job {
  std::shared_ptr<FetchRequest> request;
  Callback done;
  FetchResult result;
  CURL* easy = nullptr;
  size_t maxBytes = 0;
  bool tooLarge = false;
  char errbuf[CURL_ERROR_SIZE] = {};

  ~Job() {
    if (easy) curl_easy_cleanup(easy);
  }
};

namespace {

// curl's global setup is shared by the process, so several WebFetch objects must run it once
// between them.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string SchemeOf(const std::string& url) {
  const size_t colon = url.find("://");
  if (colon == std::string::npos || colon == 0) return {};
  std::string s = url.substr(0, colon);
  for (char& c : s) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return s;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<WebFetch::Job*>(user);
  const size_t n = size * count;
  // The cap is inclusive: with maxBytes 10 and 8 bytes held, 2 more fit and 3 more stop the
  // transfer. The flag lets Classify tell this from other write errors.
  if (job->result.text.size() + n > job->maxBytes) {
    job->tooLarge = true;
    return 0;  // curl stops the transfer with a write error
  }
  job->result.text.append(data, n);
  return n;
}

// Needs the easy handle still alive, since the HTTP code is read from it.
void Classify(WebFetch::Job& job, CURLcode rc) {
  FetchResult& r = job.result;
  curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &r.httpCode);
  if (rc == CURLE_OK) {
    r.status = FetchStatus::Ok;
    return;
  }
  const std::string curl_text = job.errbuf[0] ? job.errbuf : curl_easy_strerror(rc);
  // Part of a body may have arrived before the failure; it must not reach the caller as text.
  r.text.clear();
  switch (rc) {
    case CURLE_HTTP_RETURNED_ERROR:
      r.status = FetchStatus::HttpError;
      r.error = "HTTP " + std::to_string(r.httpCode) + ": " + curl_text;
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      r.status = FetchStatus::HostNotFound;
      r.error = "Host Not Found: " + curl_text;
      break;
    case CURLE_OPERATION_TIMEDOUT:
      r.status = FetchStatus::TimedOut;
      r.error = "Failed: " + curl_text;
      break;
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
      if (job.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        r.status = FetchStatus::TooLarge;
        r.error = "Failed: response larger than " + std::to_string(job.maxBytes) + " bytes (" +
                  curl_text + ")";
        break;
      }
      [[fallthrough]];
    default:
      r.status = FetchStatus::Failed;
      r.error = "Failed: " + curl_text;
  }
}

}  // namespace

const char* FetchStatusName(FetchStatus status) {
  switch (status) {
    case FetchStatus::Pending:
      return "pending";
    case FetchStatus::Ok:
      return "ok";
    case FetchStatus::HttpError:
      return "http error";
    case FetchStatus::HostNotFound:
      return "host not found";
    case FetchStatus::TimedOut:
      return "timed out";
    case FetchStatus::TooLarge:
      return "too large";
    case FetchStatus::Refused:
      return "refused";
    case FetchStatus::Failed:
      return "failed";
  }
  return "?";
}

WebFetch::WebFetch(FetchOptions options) : options_(std::move(options)) {
  GlobalInit();
  for (const std::string& s : options_.allowedSchemes) {
    // The default schemes give "http,https,file" here and "http,https" for redirects.
    protocols_ += (protocols_.empty() ? "" : ",") + s;
    if (s != "file") redir_protocols_ += (redir_protocols_.empty() ? "" : ",") + s;
  }
  multi_ = curl_multi_init();
  // Started last, because WorkerLoop uses multi_ straight away.
  worker_ = std::thread([this] { WorkerLoop(); });
}

WebFetch::~WebFetch() {
  {
    std::lock_guard lock(mu_);
    stop_ = true;
  }
  // Cuts short the worker's poll so that join returns soon. The multi handle is freed after the
  // join, once the worker has detached its transfers.
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<const FetchRequest> WebFetch::Get(std::string url, Callback done) {
  auto job = std::make_unique<Job>();
  job->request = std::make_shared<FetchRequest>();
  job->done = std::move(done);
  job->result.url = url;
  job->maxBytes = options_.maxBytes;
  std::shared_ptr<const FetchRequest> handle = job->request;
  in_flight_.fetch_add(1);

  const std::string scheme = SchemeOf(url);
  const auto& allowed = options_.allowedSchemes;
  if (scheme.empty() || std::find(allowed.begin(), allowed.end(), scheme) == allowed.end()) {
    job->result.status = FetchStatus::Refused;
    job->result.error = scheme.empty() ? "Failed: not an address: " + url
                                       : "Failed: scheme \"" + scheme + "\" is not allowed";
    std::lock_guard lock(mu_);
    finished_.push_back(std::move(job));
    return handle;
  }

  CURL* e = curl_easy_init();
  job->easy = e;
  const long timeout_ms = static_cast<long>(options_.timeoutSeconds * 1000.0);
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  // Keeps curl from using signals for timeouts, which would not suit a process with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // Turns HTTP codes of 400 and above into CURLE_HTTP_RETURNED_ERROR; without it a 404 page would
  // arrive as Ok.
  curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout_ms);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeout_ms);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols_.c_str());
  if (redir_protocols_.empty()) {
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  } else {
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, redir_protocols_.c_str());
  }
  // An announced size over the cap fails before the body is read.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Borough");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, job.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job->errbuf);
  // Lets the worker get from a finished easy handle back to its Job. It has to be set before the
  // move below empties the pointer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, job.get());
  {
    std::lock_guard lock(mu_);
    incoming_.push_back(std::move(job));
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return handle;
}

void WebFetch::WorkerLoop() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::vector<std::unique_ptr<Job>> running;
  for (;;) {
    {
      std::lock_guard lock(mu_);
      if (stop_) break;
      for (auto& job : incoming_) {
        // Handles are added on the worker because a multi handle must not be used from two threads
        // at once; curl_multi_wakeup is the exception Get relies on.
        curl_multi_add_handle(multi, job->easy);
        running.push_back(std::move(job));
      }
      incoming_.clear();
    }
    int still = 0;
    curl_multi_perform(multi, &still);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Job* job = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&job));
      // Copied out first: the message is no longer valid once its handle is removed.
      const CURLcode rc = msg->data.result;
      curl_multi_remove_handle(multi, msg->easy_handle);
      Classify(*job, rc);
      auto it = std::find_if(running.begin(), running.end(),
                             [job](const auto& j) { return j.get() == job; });
      std::unique_ptr<Job> owned = std::move(*it);
      running.erase(it);
      std::lock_guard lock(mu_);
      finished_.push_back(std::move(owned));
    }
    // Sleeps until a socket is ready, Get or the destructor wakes it, or 100 ms pass.
    curl_multi_poll(multi, nullptr, 0, 100, nullptr);
  }
  // Detaches the transfers before the jobs in running are destroyed and clean up their easy
  // handles.
  for (auto& job : running) curl_multi_remove_handle(multi, job->easy);
}

void WebFetch::Poll() {
  std::vector<std::unique_ptr<Job>> done;
  {
    std::lock_guard lock(mu_);
    // Swapping the list out lets callbacks run without mu_, so a callback can call Get. If that
    // address is refused, it waits for the next Poll.
    done.swap(finished_);
  }
  for (auto& job : done) {
    if (job->easy) {
      curl_easy_cleanup(job->easy);
      job->easy = nullptr;
    }
    if (!job->result.ok())
      engine::Log::Warningf("Web fetch {}: {}", job->result.url, job->result.error);
    // Stored before the callback runs, so the caller's handle already reads as done inside it.
    job->request->result_ = job->result;
    in_flight_.fetch_sub(1);
    if (job->done) job->done(job->request->result_);
  }
}

}  // namespace platform
