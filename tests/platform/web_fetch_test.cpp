#include "platform/web_fetch.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "temp_folder.h"

using namespace platform;

namespace {

// A loopback HTTP server with a few fixed routes, one thread per connection.
class LoopbackServer {
 public:
  LoopbackServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    ::listen(fd_, 16);
    accept_ = std::thread([this] { AcceptLoop(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    accept_.join();
    for (auto& t : handlers_) t.join();
    ::close(fd_);
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void AcceptLoop() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int c = ::accept(fd_, nullptr, nullptr);
      if (c >= 0) handlers_.emplace_back([this, c] { Serve(c); });
    }
  }
  void Send(int c, const std::string& s) { ::send(c, s.data(), s.size(), MSG_NOSIGNAL); }
  void Serve(int c) {
    std::string req;
    char buf[1024];
    while (req.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      req.append(buf, static_cast<size_t>(n));
    }
    const std::string path = req.substr(4, req.find(' ', 4) - 4);
    if (path == "/quiz.xml") {
      Send(c, "HTTP/1.1 200 OK\r\nContent-Length: 7\r\nConnection: close\r\n\r\n<quiz/>");
    } else if (path == "/slow") {
      Send(c, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nabc");
      for (int i = 0; i < 300 && !stop_; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } else if (path == "/big") {
      const std::string body(2u << 20, 'x');
      Send(c, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                  "\r\nConnection: close\r\n\r\n");
      Send(c, body);
    } else if (path == "/big-unannounced") {
      Send(c, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
      const std::string chunk(64 * 1024, 'y');
      char head[32];
      std::snprintf(head, sizeof head, "%zx\r\n", chunk.size());
      for (int i = 0; i < 40 && !stop_; ++i) Send(c, head + chunk + "\r\n");
      Send(c, "0\r\n\r\n");
    } else if (path == "/to-file") {
      Send(c,
           "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n"
           "Connection: close\r\n\r\n");
    } else {
      Send(c, "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
    }
    ::shutdown(c, SHUT_RDWR);
    ::close(c);
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread accept_;
  std::vector<std::thread> handlers_;  // touched by the accept thread only, until joined
};

FetchResult Await(WebFetch& fetch, const std::shared_ptr<const FetchRequest>& req) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!req->done() && std::chrono::steady_clock::now() < deadline) {
    fetch.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return req->result();
}

class WebFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Reset();
    engine::Log::SetEcho(false);
  }
  void TearDown() override { engine::Log::Reset(); }
  platform_test::TempFolder dir;
  LoopbackServer server;
};

TEST_F(WebFetchTest, OutcomesKeepCurlsTextAndCanBeToldApart) {
  platform_test::WriteBytes(dir / "questions.xml", "<questions/>");
  FetchOptions options;
  options.timeout_seconds = 0.5;
  WebFetch fetch(options);
  struct Case {
    std::string url;
    FetchStatus status;
    std::string text;       // when Ok
    std::string error_has;  // the word a reader looks for; also checks curl's own text is kept
    std::string curl_has;
  } cases[] = {
      {server.Url("/quiz.xml"), FetchStatus::Ok, "<quiz/>", "", ""},
      {"file://" + dir.path() + "/questions.xml", FetchStatus::Ok, "<questions/>", "", ""},
      {server.Url("/missing"), FetchStatus::HttpError, "", "404", "returned error"},
      {"http://nonexistent.invalid/", FetchStatus::HostNotFound, "", "Host Not Found",
       "resolve host"},
      {"file://" + dir.path() + "/absent.xml", FetchStatus::Failed, "", "Failed", "absent.xml"},
      {server.Url("/slow"), FetchStatus::TimedOut, "", "Failed", "timed out"},
      {server.Url("/big"), FetchStatus::TooLarge, "", "Failed", "larger than 1048576"},
      {server.Url("/big-unannounced"), FetchStatus::TooLarge, "", "Failed", "larger than"},
      {server.Url("/to-file"), FetchStatus::Failed, "", "Failed", ""},
      {"ftp://127.0.0.1/x", FetchStatus::Refused, "", "Failed", "not allowed"},
      {"not an address", FetchStatus::Refused, "", "Failed", "not an address"},
  };
  std::vector<std::shared_ptr<const FetchRequest>> requests;
  for (const Case& c : cases) requests.push_back(fetch.Get(c.url));  // all in flight at once
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.url);
    FetchResult r = Await(fetch, requests[i]);
    EXPECT_EQ(r.status, c.status) << FetchStatusName(r.status) << ": " << r.error;
    if (c.status == FetchStatus::Ok) {
      EXPECT_EQ(r.text, c.text);
      EXPECT_TRUE(r.error.empty());
      continue;
    }
    EXPECT_TRUE(r.text.empty()) << "no partial body on failure";
    EXPECT_NE(r.error.find(c.error_has), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.curl_has), std::string::npos) << r.error;
    // A reader checks "404" first, then "Host Not Found", then "Failed". (File errors name the
    // temporary path, which may contain any digits.)
    if (c.error_has != "404" && c.url.find("file:") != 0) {
      EXPECT_EQ(r.error.find("404"), std::string::npos) << r.error;
    }
    if (c.error_has == "Failed") {
      EXPECT_EQ(r.error.find("Host Not Found"), std::string::npos) << r.error;
    }
  }
  EXPECT_EQ(fetch.InFlight(), 0u);
}

TEST_F(WebFetchTest, ResultsArriveOnlyThroughPollOnTheCallingThread) {
  WebFetch fetch;
  const auto main_thread = std::this_thread::get_id();
  int calls = 0;
  auto req = fetch.Get(server.Url("/quiz.xml"), [&](const FetchResult& r) {
    EXPECT_EQ(std::this_thread::get_id(), main_thread);
    EXPECT_EQ(r.text, "<quiz/>");
    ++calls;
  });
  auto refused = fetch.Get("gopher://x/", [&](const FetchResult&) { ++calls; });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(req->done()) << "finished work waits for Poll";
  EXPECT_FALSE(refused->done());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(fetch.InFlight(), 2u);
  Await(fetch, req);
  fetch.Poll();
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(refused->done());
}

TEST_F(WebFetchTest, DestroyingTheFetcherAbandonsASlowFetchPromptly) {
  const auto start = std::chrono::steady_clock::now();
  bool called = false;
  {
    WebFetch fetch;  // 10 s time-out
    auto req = fetch.Get(server.Url("/slow"), [&](const FetchResult&) { called = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_FALSE(called);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
