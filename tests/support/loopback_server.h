#pragma once
// An HTTP server on 127.0.0.1 for tests: a free port, one thread per connection, the routes given
// by the test. It accepts at most `max_connections` connections and stops with its owner.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace support {

class LoopbackServer {
 public:
  // Answers one request: `path` is the request's path; write the reply with Send or Reply.
  using Route =
      std::function<void(LoopbackServer& server, int connection, const std::string& path)>;

  explicit LoopbackServer(Route route, int max_connections = 1 << 20)
      : route_(std::move(route)), max_connections_(max_connections) {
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
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int served() const { return served_; }
  bool stopping() const { return stop_; }

  void Send(int c, const std::string& s) { ::send(c, s.data(), s.size(), MSG_NOSIGNAL); }
  // A whole 200 reply with its length.
  void Reply(int c, const std::string& body) {
    Send(c, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\nConnection: close\r\n\r\n" + body);
  }
  void NotFound(int c) {
    Send(c, "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
  }
  // A chunked 200 reply of `chunks` chunks of `size` copies of `fill`, with no length announced.
  void SendChunked(int c, size_t size, int chunks, char fill) {
    Send(c, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
    const std::string chunk(size, fill);
    char head[32];
    std::snprintf(head, sizeof head, "%zx\r\n", chunk.size());
    for (int i = 0; i < chunks && !stop_; ++i) Send(c, head + chunk + "\r\n");
    Send(c, "0\r\n\r\n");
  }
  // Holds the connection open for up to `ms` milliseconds, less if the server stops.
  void Stall(int ms) {
    for (int i = 0; i < ms / 10 && !stop_; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

 private:
  void AcceptLoop() {
    while (!stop_ && served_ < max_connections_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      ++served_;
      handlers_.emplace_back([this, c] { Serve(c); });
    }
  }
  void Serve(int c) {
    std::string req;
    char buf[1024];
    while (req.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      req.append(buf, static_cast<size_t>(n));
    }
    const std::string path = req.size() > 4 ? req.substr(4, req.find(' ', 4) - 4) : "";
    route_(*this, c, path);
    ::shutdown(c, SHUT_RDWR);
    ::close(c);
  }

  Route route_;
  int max_connections_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> served_{0};
  std::thread accept_;
  std::vector<std::thread> handlers_;  // touched by the accept thread only, until joined
};

}  // namespace support
