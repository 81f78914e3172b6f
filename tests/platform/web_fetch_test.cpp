/*
 * Runs WebFetch against a loopback server, local files and bad addresses, and checks the status,
 * text and error of each outcome. Get starts a fetch and returns a shared request; the result and
 * any callback arrive when the test thread calls Poll, which Await does in a loop. Routes decides
 * what the server answers, including a stalled body, oversized bodies and a redirect to a file.
 * The fixture's server outlives the WebFetch made in a test body.
 */
#include "platform/web_fetch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "support/loopback_server.h"
#include "temp_folder.h"

using namespace platform;

namespace {

// The fetch's routes on a loopback server.
void Routes(support::LoopbackServer& s, int c, const std::string& path) {
  if (path == "/quiz.xml") {
    s.Reply(c, "<quiz/>");
  } else if (path == "/slow") {
    // Announces 100 bytes, sends 3 and holds the connection for up to 3 s, so the 0.5 s time-out
    // of the outcomes test strikes in mid-body.
    s.Send(c, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nabc");
    s.Stall(3000);
  } else if (path == "/big") {
    // 2 MiB is 2097152 bytes, against a limit of 1048576, and Reply announces it in
    // Content-Length.
    s.Reply(c, std::string(2u << 20, 'x'));
  } else if (path == "/big-unannounced") {
    // 40 chunks of 65536 make 2621440 bytes with no length announced, so the limit has to be
    // applied to what arrives.
    s.SendChunked(c, 64 * 1024, 40, 'y');
  } else if (path == "/to-file") {
    // A file address is fetched when asked for directly, but a web reply must not lead the fetch
    // to one.
    s.Send(c,
           "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n"
           "Connection: close\r\n\r\n");
  } else {
    s.NotFound(c);
  }
}

FetchResult Await(WebFetch& fetch, const std::shared_ptr<const FetchRequest>& req) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The deadline keeps a lost result from hanging the test; once it passes, the result is taken
  // from a request that is not done.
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
  support::LoopbackServer server{Routes};
};

TEST_F(WebFetchTest, OutcomesKeepCurlsTextAndCanBeToldApart) {
  platform_test::WriteBytes(dir / "questions.xml", "<questions/>");
  FetchOptions options;
  options.timeoutSeconds = 0.5;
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
  // Time enough for a quick local reply to finish in the background; neither it nor the refused
  // address may show as done before Poll.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(req->done()) << "finished work waits for Poll";
  EXPECT_FALSE(refused->done());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(fetch.InFlight(), 2u);
  Await(fetch, req);
  // Await stops as soon as `req` is done, so one more Poll gives the refused request its turn as
  // well.
  fetch.Poll();
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(refused->done());
}

TEST_F(WebFetchTest, DestroyingTheFetcherAbandonsASlowFetchPromptly) {
  const auto start = std::chrono::steady_clock::now();
  bool called = false;
  {
    // The short wait lets the fetch get going, and leaving the block destroys the fetcher. Staying
    // under 2 s shows that the destructor waits neither for the 3 s stall nor for the 10 s
    // time-out.
    WebFetch fetch;  // 10 s time-out
    auto req = fetch.Get(server.Url("/slow"), [&](const FetchResult&) { called = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_FALSE(called);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
