// The question document fetched from a loopback HTTP server this test starts on 127.0.0.1: it
// answers at most kMaxRequests connections and stops with the test.
#include "game/minigames/quiz/vnk_dynamic_xml.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "controller_fixture.h"
#include "game/minigames/quiz/quiz_xml.h"

namespace {

using Vennick::Types::AddressType;
using Vennick::Types::VNKDynamicXML;

constexpr int kMaxRequests = 32;
constexpr size_t kCap = 64 * 1024;

std::string Document(const std::string& question) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><data-set><record><Question>" + question +
         "</Question><Answers><Answer correct=\"true\">A</Answer><Answer>B</Answer></Answers>"
         "<Bonus>100</Bonus><Time>10</Time></record></data-set>";
}

class QuizServer {
 public:
  QuizServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    ::listen(fd_, 8);
    accept_ = std::thread([this] { AcceptLoop(); });
  }
  ~QuizServer() {
    stop_ = true;
    accept_.join();
    for (auto& t : handlers_) t.join();
    ::close(fd_);
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int served() const { return served_; }

 private:
  void AcceptLoop() {
    while (!stop_ && served_ < kMaxRequests) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      ++served_;
      handlers_.emplace_back([this, c] { Serve(c); });
    }
  }
  void Send(int c, const std::string& s) { ::send(c, s.data(), s.size(), MSG_NOSIGNAL); }
  void Reply(int c, const std::string& body) {
    Send(c, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\nConnection: close\r\n\r\n" + body);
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
    if (path == "/quiz.xml") {
      Reply(c, Document("Fetched"));
    } else if (path == "/broken.xml") {
      Reply(c, "<data-set><record>");
    } else if (path == "/slow.xml") {
      Send(c, "HTTP/1.1 200 OK\r\nContent-Length: 400\r\nConnection: close\r\n\r\n<data");
      for (int i = 0; i < 200 && !stop_; ++i)  // at most 2 s, well past the time-out
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } else if (path == "/huge.xml") {
      Send(c, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
      const std::string chunk(16 * 1024, ' ');
      char head[32];
      std::snprintf(head, sizeof head, "%zx\r\n", chunk.size());
      for (int i = 0; i < 8 && !stop_; ++i) Send(c, head + chunk + "\r\n");
      Send(c, "0\r\n\r\n");
    } else {
      Send(c, "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
    }
    ::shutdown(c, SHUT_RDWR);
    ::close(c);
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> served_{0};
  std::thread accept_;
  std::vector<std::thread> handlers_;  // touched by the accept thread only, until joined
};

class QuizFetch : public quiz_test::ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    platform::FetchOptions o;
    o.timeout_seconds = 0.5;
    o.max_bytes = kCap;
    world_.Service<platform::PlatformService>().SetWebOptions(o);
    Build();
    // A start panel holds the round back until a test starts it.
    q_->startCanvas = &Child(root_, "Start")->transform();
    engine::GameObject* panel = Child(game_, "XmlError");
    error_text_ = Label(panel, "Text");
    panel->SetActive(false);
    source_ = world_.CreateGameObject("Source")->AddComponent<VNKDynamicXML>();
    source_->xmlLoadErrorCanvas = &panel->transform();
    source_->gameController = q_;
    source_->alwaysLoadXML = true;
  }
  // Fetches, then waits for the answer (a real-time wait: the fetch runs on a worker thread).
  void Fetch(const std::string& address, AddressType type = AddressType::Online) {
    source_->xmlAddress = address;
    source_->addressType = type;
    source_->StartCoroutine(
        source_->GetXMLFromAddress(type == AddressType::Online ? "Online" : "Local"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (world_.Service<platform::PlatformService>().web().InFlight() > 0 &&
           std::chrono::steady_clock::now() < deadline) {
      world_.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    world_.Frames(1);
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> out;
    for (const auto& q : q_->questions) out.push_back(q.question);
    return out;
  }

  QuizServer server_;
  VNKDynamicXML* source_ = nullptr;
  engine::Text* error_text_ = nullptr;
};

TEST_F(QuizFetch, FailuresShowWhatWentWrongAndKeepTheListPlayed) {
  q_->questions = {quiz_test::Make("Kept", 100)};
  struct Case {
    const char* path;
    const char* panel;  // what the error panel's text ends with
  } cases[] = {
      {"/missing.xml", "Question list can't be found (404)"},
      {"/slow.xml", "Question list can't be found"},
      {"/huge.xml", "Question list can't be found"},
      {"/broken.xml", "Question list can't be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    error_text_->text = "";
    error_text_->gameObject().transform().parent()->gameObject().SetActive(false);
    const auto start = std::chrono::steady_clock::now();
    Fetch(server_.Url(c.path));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_TRUE(source_->xmlLoadErrorCanvas->gameObject().activeSelf());
    EXPECT_EQ(error_text_->text, c.panel);
    EXPECT_EQ(Listed(), std::vector<std::string>{"Kept"});
    EXPECT_TRUE(VNKDynamicXML::questionsFromAddress.empty()) << "nothing cached";
  }
  EXPECT_LE(server_.served(), kMaxRequests);
}

TEST_F(QuizFetch, AFetchedListReplacesTheOldOneAndIsReusedUnlessAskedAgain) {
  q_->questions = {quiz_test::Make("Old", 100)};
  Fetch(server_.Url("/quiz.xml"));
  EXPECT_EQ(Listed(), std::vector<std::string>{"Fetched"});
  EXPECT_EQ(source_->xmlRecords, 1);
  ASSERT_EQ(VNKDynamicXML::questionsFromAddress.size(), 1u);
  EXPECT_FALSE(source_->xmlLoadErrorCanvas->gameObject().activeSelf());

  const int served = server_.served();
  source_->alwaysLoadXML = false;
  q_->questions.clear();
  Fetch(server_.Url("/missing.xml"));  // the cached list, no request
  EXPECT_EQ(Listed(), std::vector<std::string>{"Fetched"});
  EXPECT_EQ(server_.served(), served);
}

TEST_F(QuizFetch, LocalAddressesReadFromTheDataFolder) {
  platform_test::WriteBytes(data_ / "local.xml", Document("From disk"));
  Fetch("local.xml", AddressType::Local);
  EXPECT_EQ(Listed(), std::vector<std::string>{"From disk"});
  EXPECT_EQ(source_->Url(AddressType::Local), "file://" + data_.path() + "/local.xml");
  source_->xmlAddress = "/abs/q.xml";
  EXPECT_EQ(source_->Url(AddressType::Local), "file:///abs/q.xml");
}

TEST_F(QuizFetch, ARoundStartFetchesAndWaitsOnlyItsTimeOut) {
  q_->questions = {quiz_test::Make("Old", 100)};
  source_->xmlAddress = server_.Url("/slow.xml");
  source_->xmlLoadTimeout = 0.2f;
  world_.Frames(1);
  q_->StartCoroutine(q_->StartGame());
  world_.Seconds(0.5);
  EXPECT_EQ(Shown(), "Old") << "the round goes on with the list it had";
}

}  // namespace
