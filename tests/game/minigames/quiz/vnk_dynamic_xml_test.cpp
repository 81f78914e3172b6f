// The question document fetched from a loopback HTTP server this test starts on 127.0.0.1: it
// answers at most kMaxRequests connections and stops with the test.
#include "game/minigames/quiz/vnk_dynamic_xml.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "controller_fixture.h"
#include "game/minigames/quiz/quiz_xml.h"
#include "support/loopback_server.h"

namespace {

using Vennick::Types::AddressType;
using Vennick::Types::VNKDynamicXML;

constexpr int kMaxRequests = 32;
// The limit on a fetched body, 64 KiB. The huge route sends 16 KiB times 8, which is 128 KiB,
// twice as much.
constexpr size_t kCap = 64 * 1024;

// The text goes into the XML unescaped, so callers must pass plain words without markup
// characters.
std::string Document(const std::string& question) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><data-set><record><Question>" + question +
         "</Question><Answers><Answer correct=\"true\">A</Answer><Answer>B</Answer></Answers>"
         "<Bonus>100</Bonus><Time>10</Time></record></data-set>";
}

// The question documents' routes on a loopback server.
void Routes(support::LoopbackServer& s, int c, const std::string& path) {
  if (path == "/quiz.xml") {
    s.Reply(c, Document("Fetched"));
  } else if (path == "/broken.xml") {
    s.Reply(c, "<data-set><record>");
  } else if (path == "/slow.xml") {
    // The header promises 400 bytes but only the five of "<data" follow, so the client is left
    // waiting for the rest of the body.
    s.Send(c, "HTTP/1.1 200 OK\r\nContent-Length: 400\r\nConnection: close\r\n\r\n<data");
    s.Stall(2000);  // well past the time-out
  } else if (path == "/huge.xml") {
    s.SendChunked(c, 16 * 1024, 8, ' ');
  } else {
    s.NotFound(c);
  }
}

class QuizFetch : public quiz_test::ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    platform::FetchOptions o;
    o.timeoutSeconds = 0.5;
    o.maxBytes = kCap;
    // The limits are set before any test fetches. The half-second time-out is what makes the
    // stalled route fail quickly.
    world_.Service<platform::PlatformService>().SetWebOptions(o);
    Build();
    // A start panel holds the round back until a test starts it.
    q_->startCanvas = &Child(root_, "Start")->transform();
    engine::GameObject* panel = Child(game_, "XmlError");
    error_text_ = Label(panel, "Text");
    // The panel starts hidden, so finding it active later means that a failure showed it.
    panel->SetActive(false);
    source_ = world_.CreateGameObject("Source")->AddComponent<VNKDynamicXML>();
    source_->xmlLoadErrorCanvas = &panel->transform();
    source_->gameController = q_;
    // A list fetched earlier is held in a static and would otherwise be used again, so by default
    // each fetch here really goes to the address.
    source_->alwaysLoadXML = true;
  }
  // Fetches, then waits for the answer (a real-time wait: the fetch runs on a worker thread).
  void Fetch(const std::string& address, AddressType type = AddressType::Online) {
    source_->xmlAddress = address;
    source_->addressType = type;
    source_->StartCoroutine(
        source_->GetXMLFromAddress(type == AddressType::Online ? "Online" : "Local"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The world has to keep stepping while the worker thread is busy, and the short sleep gives
    // real time a chance to pass. The five-second deadline stops a request that never finishes
    // from hanging the test.
    while (world_.Service<platform::PlatformService>().web().InFlight() > 0 &&
           std::chrono::steady_clock::now() < deadline) {
      world_.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The request may finish after the last step in the loop, so one more frame lets the waiting
    // coroutine act on the answer.
    world_.Frames(1);
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> out;
    for (const auto& q : q_->questions) out.push_back(q.question);
    return out;
  }

  support::LoopbackServer server_{Routes, kMaxRequests};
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
    // The previous case left its message and an open panel behind; both are reset so that each
    // case has to produce its own.
    error_text_->text = "";
    error_text_->gameObject().transform().parent()->gameObject().SetActive(false);
    const auto start = std::chrono::steady_clock::now();
    Fetch(server_.Url(c.path));
    // Three seconds is less than the five that Fetch is prepared to wait, so a request that only
    // ended at that deadline would fail here.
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

  // The list is emptied and the address now points at a missing document, so "Fetched" can only
  // come back from the cached list. The unchanged request count confirms that the server was not
  // asked.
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
  // This wait is shorter than the fetch's own time-out of 0.5 s and the server's two-second stall,
  // so the round has to give up before the request has ended.
  source_->xmlLoadTimeout = 0.2f;
  world_.Frames(1);
  q_->StartCoroutine(q_->StartGame());
  world_.Seconds(0.5);
  EXPECT_EQ(Shown(), "Old") << "the round goes on with the list it had";
}

}  // namespace
