/*
 * Steps a world by a constant real time and checks how game time, fixed updates, coroutines and
 * delayed calls follow from it. Most tests vary timeScale, which separates what runs on scaled
 * time from what runs on real time or on frames. Behaviours defined here count their calls or
 * append to a log, and the tests compare those after a number of frames just short of or just past
 * a limit.
 */
#include <gtest/gtest.h>

#include "probe.h"
#include "support/frame_step.h"
#include "support/stepped_world.h"

namespace engine::testing {
namespace {

using support::kDt;

class FixedCounter : public Behaviour {
  BOROUGH_TYPE(FixedCounter, Behaviour)
 public:
  int fixed = 0;
  float fixed_dt = 0;
  void FixedUpdate() override {
    ++fixed;
    // Inside a fixed update deltaTime is the fixed step, 0.02, and not the frame's own delta; the
    // table test relies on this.
    fixed_dt = world().time.deltaTime;
  }
};
BOROUGH_REGISTER(FixedCounter);

struct FixedCase {
  float time_scale;
  int frames;
  int expected_fixed;
};

class FixedSteps : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedSteps, FollowScaledTime) {
  World w;
  w.time.timeScale = GetParam().time_scale;
  auto* c = w.CreateGameObject("c")->AddComponent<FixedCounter>();
  for (int i = 0; i < GetParam().frames; ++i) w.Step(kDt);
  EXPECT_EQ(c->fixed, GetParam().expected_fixed);
  // At scale 0 no fixed update runs, so fixed_dt was never written.
  if (c->fixed) {
    EXPECT_FLOAT_EQ(c->fixed_dt, 0.02f);
  }
}

// 60 frames of 1/60 s: 1 s of game time at scale 1 is 50 steps of 0.02; at 0.1, 0.1 s is 5.
INSTANTIATE_TEST_SUITE_P(Table, FixedSteps,
                         ::testing::Values(FixedCase{1.0f, 60, 50}, FixedCase{0.1f, 60, 5},
                                           FixedCase{0.0f, 60, 0}));

TEST(FixedSteps, SlowMotionStepKeepsOneStepPerFrameAndAHalf) {
  World w;
  w.time.timeScale = 0.1f;
  // Scaling the step along with time keeps the count: 60 frames give 0.1 s of game time, and 0.1 /
  // 0.002 is 50 steps, as at full speed.
  w.time.fixedDeltaTime = 0.02f * 0.1f;
  auto* c = w.CreateGameObject("c")->AddComponent<FixedCounter>();
  for (int i = 0; i < 60; ++i) w.Step(kDt);
  EXPECT_EQ(c->fixed, 50);
}

TEST(FrameTime, DeltaAndTimeFollowTheScale) {
  World w;
  w.time.timeScale = 0.5f;
  w.Step(kDt);
  EXPECT_FLOAT_EQ(w.time.deltaTime, kDt * 0.5f);
  EXPECT_FLOAT_EQ(w.time.unscaledDeltaTime, kDt);
  w.time.timeScale = 0.0f;
  w.Step(kDt);
  EXPECT_EQ(w.time.deltaTime, 0.0f);
  // The second step, at scale 0, adds nothing to game time but still counts towards unscaled time
  // and frameCount.
  EXPECT_NEAR(w.time.time, kDt * 0.5, 1e-9);
  EXPECT_NEAR(w.time.unscaledTime, 2 * kDt, 1e-9);
  EXPECT_EQ(w.time.frameCount, 2);
}

class Sequencer : public Behaviour {
  BOROUGH_TYPE(Sequencer, Behaviour)
 public:
  std::vector<std::string> log;
  Routine GameWait() {
    log.push_back("begin");
    co_await Wait(0.5f);
    log.push_back("after game wait");
  }
  Routine FrameWait() {
    co_await NextFrame();
    log.push_back("frame 1");
    co_await NextFrame();
    log.push_back("frame 2");
  }
  Routine RealWait() {
    co_await WaitRealtime(0.5f);
    log.push_back("after real wait");
  }
  Routine Outer() {
    log.push_back("outer");
    co_await Inner();
    log.push_back("outer done");
  }
  Routine Inner() {
    log.push_back("inner");
    co_await Wait(0.1f);
    log.push_back("inner done");
  }
  void Tick() { log.push_back("tick"); }
  static void Describe(TypeInfo<Sequencer>& t) {
    // Makes these two callable by name. StartCoroutine, Invoke and InvokeRepeating look up such
    // strings when given a name.
    t.op("GameWait", &Sequencer::GameWait).op("Tick", &Sequencer::Tick);
  }
};
BOROUGH_REGISTER(Sequencer);

struct SequenceFixture : ::testing::Test {
  support::SteppedWorld w;
  // Initialised from w, so w has to be declared before it.
  Sequencer* s = w.CreateGameObject("s")->AddComponent<Sequencer>();
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(s->log.begin(), s->log.end(), entry));
  }
};

TEST_F(SequenceFixture, RunsSynchronouslyToItsFirstWait) {
  s->StartCoroutine(s->GameWait());
  EXPECT_EQ(s->log, std::vector<std::string>{"begin"});
  w.Frames(29);
  EXPECT_EQ(Count("after game wait"), 0);
  w.Frames(2);
  EXPECT_EQ(Count("after game wait"), 1);
}

TEST_F(SequenceFixture, GameWaitsStopAtTimeScaleZeroFrameAndRealWaitsDoNot) {
  w.time.timeScale = 0.0f;
  s->StartCoroutine(s->GameWait());
  s->StartCoroutine(s->FrameWait());
  s->StartCoroutine(s->RealWait());
  // Two seconds of real time, four times the real wait, while the game wait makes no progress. It
  // still needs its full 0.5 s afterwards, which is why 31 more frames are run.
  w.Frames(120);
  EXPECT_EQ(Count("after game wait"), 0);
  EXPECT_EQ(Count("frame 2"), 1);
  EXPECT_EQ(Count("after real wait"), 1);
  w.time.timeScale = 1.0f;
  w.Frames(31);
  EXPECT_EQ(Count("after game wait"), 1);
}

TEST_F(SequenceFixture, DelayedCallsStopAtTimeScaleZero) {
  s->InvokeRepeating("Tick", 0.1f, 0.1f);
  EXPECT_TRUE(s->IsInvoking("Tick"));
  w.time.timeScale = 0.0f;
  w.Frames(60);
  EXPECT_EQ(Count("tick"), 0);
  w.time.timeScale = 1.0f;
  w.Frames(60);
  // Ticks are due at 0.1, 0.2 and so on up to 1.0 s. The tenth falls right at the end of the 60
  // frames, so rounding decides whether it is included.
  EXPECT_GE(Count("tick"), 9);
  EXPECT_LE(Count("tick"), 10);
  s->CancelInvoke("Tick");
  EXPECT_FALSE(s->IsInvoking("Tick"));
}

TEST_F(SequenceFixture, DeactivationStopsSequencesButNotDelayedCalls) {
  s->StartCoroutine(s->GameWait());
  s->Invoke("Tick", 0.2f);
  // Ends the coroutine for good, but the delayed call still fires on the inactive object.
  s->gameObject().SetActive(false);
  w.Frames(60);
  EXPECT_EQ(Count("after game wait"), 0);
  EXPECT_EQ(Count("tick"), 1);
  s->gameObject().SetActive(true);
  w.Frames(60);
  EXPECT_EQ(Count("after game wait"), 0);  // a stopped sequence never resumes
}

TEST_F(SequenceFixture, DisablingTheComponentStopsNothing) {
  s->StartCoroutine(s->GameWait());
  // Unlike deactivating the object, this leaves a running coroutine alone.
  s->set_enabled(false);
  w.Frames(40);
  EXPECT_EQ(Count("after game wait"), 1);
}

TEST_F(SequenceFixture, NestedSequenceRunsToItsEndBeforeTheCallerGoesOn) {
  s->StartCoroutine(s->Outer());
  // Both lines are there before any frame: awaiting Inner runs it at once, up to its own first
  // wait.
  EXPECT_EQ(s->log, (std::vector<std::string>{"outer", "inner"}));
  w.Frames(10);
  EXPECT_EQ(s->log, (std::vector<std::string>{"outer", "inner", "inner done", "outer done"}));
}

TEST_F(SequenceFixture, StartedAndStoppedByName) {
  s->StartCoroutine("GameWait");
  EXPECT_EQ(Count("begin"), 1);
  s->StopCoroutine("GameWait");
  w.Frames(60);
  EXPECT_EQ(Count("after game wait"), 0);
  Log::SetCapture(true);
  s->StartCoroutine("NoSuchSequence");
  // Even with no delay the call is left to a later frame, so frames are stepped before the log is
  // checked.
  s->Invoke("NoSuchOperation", 0.0f);
  w.Frames(2);
  EXPECT_TRUE(Log::CapturedContains("NoSuchSequence"));
  EXPECT_TRUE(Log::CapturedContains("NoSuchOperation"));
  Log::Reset();
}

TEST_F(SequenceFixture, DestructionReleasesSuspendedSequences) {
  s->StartCoroutine(s->Outer());
  // Outer waiting on Inner counts as one pending routine, not two.
  EXPECT_EQ(w.pendingRoutines(), 1u);
  w.Destroy(&s->gameObject());
  w.Frames(1);
  EXPECT_EQ(w.pendingRoutines(), 0u);
}

}  // namespace
}  // namespace engine::testing
