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
#include "engine/core/engine.h"
#include "game/player/third_person_character.h"
#include "platform/progress_store.h"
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
  r.header.files = {{"Pistol", std::string("\0\x01\xffrecord\n", 10)}, {"Empty", ""}};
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
  r.frames.push_back({0, std::nullopt, std::nullopt, {}, a});
  r.frames.push_back({60,
                      0x0123456789abcdefull,
                      std::string("\x05\x00digests", 9),
                      {{"click", "/HUD/Market Button", 0, 0.0f},
                       {"down", "/HUD/a=b", 2, 0.0f},
                       {"drag", "/HUD/Speed,Slider", 0, -0.25f},
                       {"up", "/HUD/a=b", 2, 0.0f}},
                      b});
  r.frames.push_back({120, 0xffffffffffffffffull, std::nullopt, {}, std::nullopt});
  r.frames.push_back({100000, std::nullopt, std::nullopt, {}, app::InputState{}});
  r.length = 100005;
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
  // The text format of version 1 is refused by its version line alone.
  app::RecordingParse other = app::ParseRecording("borough-recording 1\nwhatever follows\n");
  EXPECT_FALSE(other.recording);
  EXPECT_TRUE(other.other_format);
  EXPECT_NE(other.error.find("format version 1"), std::string::npos) << other.error;

  auto replace = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const size_t body = good.find("begin\n") + 6;
  struct Case {
    std::string text;
    const char* error;
  };
  const Case bad[] = {
      {"", "empty"},
      {"some other file\n", "not a Borough recording"},
      {good.substr(0, good.size() - 4), "cut short"},
      {good.substr(0, good.size() - 2), "bad end"},
      {good.substr(0, body + 3), "bad name"},
      {replace("begin\n", ""), "unknown header line"},
      {replace("seed 42", "seed -1"), "bad seed"},
      {replace("store int Gems -7", "store int Gems x"), "does not fit its type"},
      {replace("file Empty -", "file ..%2Fscenes%2FSample -"), "leave the data folder"},
      {replace("file Empty -", "file Empty 0g"), "bad record file"},
      {good.substr(0, body) + std::string("\x01q\x00\x00\x00", 5), "unknown token"},
      {good.substr(0, body) + std::string("\x01#\x01\x02\x00\x00\x00", 7), "cut hash"},
      {good.substr(0, body) + std::string("\x01j\x07\x00\x00\x00", 6), "joystick"},
      {good.substr(0, body) + std::string("\x01\x00\x01\x00\x00\x00", 6), "two records"},
      {good.substr(0, body) + std::string("\x05\x00\x00\x01", 4), "bad end"},
      {good + "x", "after the end"},
  };
  for (const Case& c : bad) {
    app::RecordingParse p = app::ParseRecording(c.text);
    EXPECT_FALSE(p.recording) << c.text;
    EXPECT_FALSE(p.other_format) << c.text;
    EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error << " / want " << c.error;
  }
}

// Every cut and every single-byte change of a recording reads as a recording or as an error,
// never past its end (the sanitizer build checks the reads).
TEST(RecordingFormat, CutAndDamagedBodiesAreRefusedOrRead) {
  const std::string good = app::FormatRecording(Sample());
  const size_t body = good.find("begin\n") + 6;
  for (size_t n = body; n < good.size(); ++n) {
    app::RecordingParse p = app::ParseRecording(good.substr(0, n));
    EXPECT_FALSE(p.recording) << n;
    EXPECT_FALSE(p.error.empty()) << n;
  }
  for (size_t i = body; i < good.size(); ++i)
    for (int bit = 0; bit < 8; ++bit) {
      std::string damaged = good;
      damaged[i] = static_cast<char>(damaged[i] ^ (1 << bit));
      app::RecordingParse p = app::ParseRecording(damaged);
      EXPECT_TRUE(p.recording || !p.error.empty()) << i << " " << bit;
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
    {
      // A returning player: the fresh install's tutorial would hold the player still early on.
      platform::ProgressStore store;
      ASSERT_TRUE(store.Open(o.data_dir).ok());
      store.SetString("Tutorial_ingame", "1");
    }
    o.record_file = file();
    o.record_detail = true;
    ASSERT_EQ(InChild([&] {
                // A returning player: the city starts with its interface, and the autopilot
                // walks from the first frames.
                platform::ProgressStore store;
                if (!store.Open(o.data_dir).ok()) return 3;
                store.SetString("SaveCutScene", "SC");
                if (!store.Save().ok()) return 3;
                store.Close();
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

// The player's steps a fifth quicker from frame 250: the replay stops at the next hash and names
// the player, the rule's field and a field that follows from it.
TEST_F(RecordedRun, AChangedRuleStopsAtTheFirstCheckpointAfterItNamingTheObject) {
  app::replay_test_change = [](engine::World& w, int64_t frame) {
    if (frame == 250)
      w.FindWithTag("Player")->GetComponent<ThirdPersonCharacter>()->m_AnimSpeedMultiplier *= 1.2f;
  };
  std::string out;
  const int rc = Replay(out);
  app::replay_test_change = nullptr;
  EXPECT_EQ(rc, 1) << out;
  EXPECT_NE(out.find("diverged at frame 300 (game time 5.0000 s)"), std::string::npos) << out;
  EXPECT_NE(out.find("frame 240 matched"), std::string::npos) << out;
  EXPECT_NE(out.find("first object that differs: /Player (id"), std::string::npos) << out;
  EXPECT_NE(out.find("ThirdPersonCharacter.m_AnimSpeedMultiplier differs (here "),
            std::string::npos)
      << out;
}

// One input changed in the file (the look joystick hard right from the first frame): the
// replay parts at the first hash.
TEST_F(RecordedRun, AChangedInputStopsAtTheFirstHash) {
  std::ifstream in(file(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  app::RecordingParse p = app::ParseRecording(text.str());
  ASSERT_TRUE(p.recording) << p.error;
  ASSERT_EQ(p.recording->frames.front().frame, 0);
  ASSERT_TRUE(p.recording->frames.front().input);
  p.recording->frames.front().input->axes["Mouse X"] = 1.0f;
  const std::string changed = folder_->path() + "/changed.rec";
  std::ofstream(changed, std::ios::binary) << app::FormatRecording(*p.recording);
  EXPECT_EQ(InChild([&] {
              std::ofstream log(folder_->path() + "/changed.txt");
              return app::ReplayGame({changed, "", -1}, log, log);
            }),
            1);
  std::ifstream result(folder_->path() + "/changed.txt");
  std::stringstream said;
  said << result.rdbuf();
  EXPECT_NE(said.str().find("diverged at frame 60 "), std::string::npos) << said.str();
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
