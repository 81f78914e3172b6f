// The recording format's round trip and refusals, and a recorded city run replayed: it matches,
// and a changed rule makes it stop at the first checkpoint after the change.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/recording.h"
#include "app/replay.h"
#include "app/run.h"
#include "platform/temp_folder.h"

namespace {

using app::Recording;

Recording Sample() {
  Recording r;
  r.header.borough_version = "1.2.3";
  r.header.scene = "Game Play";
  r.header.seed = 42;
  r.header.ads_fill = "no-fill";
  r.header.ads_outcome = "closed";
  r.header.online = false;
  r.header.store = {{"Gems", platform::ValueType::Int, "-7"},
                    {"odd key=%", platform::ValueType::Float, "0.1"},
                    {"name", platform::ValueType::String, "two words"},
                    {"empty", platform::ValueType::String, ""}};
  app::InputState a;
  a.axes = {{"Horizontal", 0.5f}, {"Mouse X", -0.70078534f}, {"Custom Axis", 1e-7f}};
  a.buttons = {{"Run", true}, {"Jump", false}};
  a.keys = {{"c", true}};
  a.move_joystick = true;
  app::InputState b = a;
  b.axes.erase("Horizontal");
  b.axes.erase("Custom Axis");
  b.buttons.erase("Jump");
  b.keys["c"] = false;
  b.action_joystick = true;
  r.frames.push_back({0, std::nullopt, {}, a});
  r.frames.push_back({60,
                      0x0123456789abcdefull,
                      {{"click", "/HUD/Market Button", 0, 0.0f},
                       {"down", "/HUD/a=b", 2, 0.0f},
                       {"drag", "/HUD/Speed,Slider", 0, -0.25f},
                       {"up", "/HUD/a=b", 2, 0.0f}},
                      b});
  r.frames.push_back({120, 0xffffffffffffffffull, {}, std::nullopt});
  r.length = 125;
  return r;
}

TEST(RecordingFormat, RoundTrip) {
  const Recording r = Sample();
  const std::string text = app::FormatRecording(r);
  app::RecordingParse p = app::ParseRecording(text);
  ASSERT_TRUE(p.recording) << p.error << "\n" << text;
  EXPECT_EQ(*p.recording, r) << text;
  EXPECT_EQ(app::FormatRecording(*p.recording), text);
}

TEST(RecordingFormat, RefusesOtherVersionsAndDamage) {
  const std::string good = app::FormatRecording(Sample());
  app::RecordingParse other = app::ParseRecording("borough-recording 2\nwhatever follows\n");
  EXPECT_FALSE(other.recording);
  EXPECT_TRUE(other.other_format);
  EXPECT_NE(other.error.find("format version 2"), std::string::npos) << other.error;

  auto replace = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    std::string text;
    const char* error;
  };
  const Case bad[] = {
      {"", "empty"},
      {"some other file\n", "not a Borough recording"},
      {good.substr(0, good.find("end ")), "cut short"},
      {replace("begin\n", ""), "unknown header line"},
      {replace("seed 42", "seed -1"), "bad seed"},
      {replace("store int Gems -7", "store int Gems x"), "does not fit its type"},
      {replace("#0123456789abcdef", "#0123"), "bad hash"},
      {replace("#0123456789abcdef", "q1"), "unknown token"},
      {replace("\n60 ", "\n0 "), "two lines for one frame"},
      {replace("end 125", "end 5"), "bad end line"},
      {good + "1 x0\n", "after the end line"},
  };
  for (const Case& c : bad) {
    app::RecordingParse p = app::ParseRecording(c.text);
    EXPECT_FALSE(p.recording) << c.text;
    EXPECT_FALSE(p.other_format) << c.text;
    EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error << " / want " << c.error;
  }
}

// Runs `fn` in a child process and returns its exit status: object ids count up through the
// process, so a run and its replay each start from the same count in a process of their own.
template <class F>
int InChild(F fn) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) _exit(fn());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A 20 s autopilot run in the city, recorded once for the replays below.
class RecordedRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new platform_test::TempFolder();
    app::RunOptions o;
    o.scene = "GamePlay";
    o.seconds = 20;
    o.seed = 1;
    o.data_dir = folder_->path() + "/data";
    o.record_file = file();
    ASSERT_EQ(InChild([&] {
                std::ostringstream out, err;
                return app::RunGame(o, out, err);
              }),
              0);
  }
  static void TearDownTestSuite() { delete folder_; }
  static std::string file() { return folder_->path() + "/run.rec"; }
  static int Replay(std::string& out, double until = -1) {
    const std::string text = folder_->path() + "/replay.txt";
    const int rc = InChild([&] {
      std::ofstream o(text);
      return app::ReplayGame({file(), "", until}, o, o);
    });
    std::ifstream in(text);
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return rc;
  }
  static inline platform_test::TempFolder* folder_ = nullptr;
};

TEST_F(RecordedRun, ReplaysWithEveryHashMatching) {
  std::string out;
  EXPECT_EQ(Replay(out), 0) << out;
  EXPECT_NE(out.find("20 hashes matched"), std::string::npos) << out;
  EXPECT_EQ(Replay(out, 5.0), 0) << out;
  EXPECT_NE(out.find("replayed 300 frames"), std::string::npos) << out;
}

TEST_F(RecordedRun, AChangedRuleStopsAtTheFirstCheckpointAfterIt) {
  app::replay_test_nudge_from = 130;
  std::string out;
  const int rc = Replay(out);
  app::replay_test_nudge_from = -1;
  EXPECT_EQ(rc, 1) << out;
  EXPECT_NE(out.find("diverged at frame 180 (game time 3.0000 s)"), std::string::npos) << out;
  EXPECT_NE(out.find("frame 120 matched"), std::string::npos) << out;
}

TEST_F(RecordedRun, RefusesAnotherFormatVersionWithExit2) {
  std::ifstream in(file());
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  s.replace(0, s.find('\n'), "borough-recording 9");
  const std::string other = folder_->path() + "/other.rec";
  std::ofstream(other) << s;
  std::ostringstream o, e;
  EXPECT_EQ(app::ReplayGame({other, "", -1}, o, e), 2);
  EXPECT_NE(e.str().find("format version 9"), std::string::npos) << e.str();
}

}  // namespace
