/*
 * Drives one JSON state machine frame by frame and checks which state layer 0 ends up in. Tests
 * set parameters or call Play and CrossFade between frames; these requests are acted on in the
 * next world.Frames call, so a check made before stepping still sees the old state. Frame counts
 * sit a frame or two either side of each time limit, at 1/60 s a frame, so rounding can't decide a
 * result.
 */
#include "anim_fixture.h"

namespace engine::test {
namespace {

// Health defaults to 100 so that neither of the Dead conditions holds at the start. No transition
// leads to Patrol, so a test has to enter it with Play. Transitions without a duration switch at
// once, while Aim to Idle and Flinch to Idle blend.
constexpr const char* kFighter = R"({
  "parameters": [
    {"name": "Armed", "type": "bool"},
    {"name": "Speed", "type": "float"},
    {"name": "Health", "type": "int", "default": 100},
    {"name": "Attack", "type": "trigger"},
    {"name": "Hurt", "type": "trigger"}
  ],
  "layers": [{"name": "Base", "default": "Idle", "states": [
    {"name": "Idle", "length": 1, "loop": true, "transitions": [
      {"to": "Aim", "conditions": [{"parameter": "Armed", "mode": "true"}]},
      {"to": "Run", "conditions": [{"parameter": "Speed", "mode": "greater", "value": 0.5}]},
      {"to": "Dead", "conditions": [{"parameter": "Health", "mode": "less", "value": 1}]},
      {"to": "Punch", "conditions": [{"parameter": "Attack"}]}]},
    {"name": "Aim", "length": 1, "loop": true, "transitions": [
      {"to": "Idle", "conditions": [{"parameter": "Armed", "mode": "false"}], "duration": 0.25}]},
    {"name": "Run", "length": 1, "loop": true, "transitions": [
      {"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less", "value": 0.5}]}]},
    {"name": "Punch", "length": 0.5, "transitions": [{"to": "Idle", "exit_time": 1.0}]},
    {"name": "Dead", "length": 1},
    {"name": "Flinch", "length": 0.5, "transitions": [{"to": "Idle", "exit_time": 0.8, "duration": 0.1}]},
    {"name": "Patrol", "length": 1, "loop": true, "transitions": [
      {"to": "Idle", "exit_time": 0.5, "conditions": [{"parameter": "Armed", "mode": "true"}]}]}
  ],
  "any_state": [{"to": "Flinch", "conditions": [{"parameter": "Hurt"}]},
                {"to": "Dead", "conditions": [{"parameter": "Health", "mode": "equals", "value": -1}]}]
  }]})";

class TransitionTest : public AnimTest {
 protected:
  void SetUp() override { a = Make(Controller("Fighter", kFighter)); }
  // During a blend this still names the source state; the target is read through
  // GetNextAnimatorStateInfo.
  std::string State() { return std::string(a->GetCurrentAnimatorStateInfo(0).name()); }
  Animator* a = nullptr;
};

TEST_F(TransitionTest, ConditionsOfEachParameterType) {
  struct Case {
    const char* name;
    // A lambda without captures converts to this plain function pointer, which keeps the table a
    // simple aggregate.
    void (*set)(Animator&);
    const char* want;
  } cases[] = {
      {"bool true", [](Animator& x) { x.SetBool("Armed", true); }, "Aim"},
      {"float greater", [](Animator& x) { x.SetFloat("Speed", 0.8f); }, "Run"},
      {"float not greater", [](Animator& x) { x.SetFloat("Speed", 0.5f); }, "Idle"},
      {"int less", [](Animator& x) { x.SetInteger("Health", 0); }, "Dead"},
      {"int equals from any state", [](Animator& x) { x.SetInteger("Health", -1); }, "Dead"},
      {"trigger", [](Animator& x) { x.SetTrigger("Attack"); }, "Punch"},
  };
  for (const auto& k : cases) {
    // Puts the parameters back to their defaults as well as the state. Otherwise Speed at 0.8 from
    // one case would carry Idle straight to Run in the next.
    a->Rebind();
    world.Frames(1);
    ASSERT_EQ(State(), "Idle") << k.name;
    k.set(*a);
    world.Frames(1);
    EXPECT_EQ(State(), k.want) << k.name;
  }
}

TEST_F(TransitionTest, ATriggerStaysSetUntilATransitionConsumesIt) {
  a->SetBool("Armed", true);
  world.Frames(1);
  ASSERT_EQ(State(), "Aim");
  a->SetTrigger("Attack");  // no transition out of Aim tests it
  world.Frames(30);
  EXPECT_TRUE(a->GetBool("Attack"));
  a->SetBool("Armed", false);
  // The blend out of Aim takes about 15 of these frames. Punch then starts and needs 30 frames to
  // finish, so it is still the current state when the frames run out.
  world.Frames(30);  // back to Idle, whose Punch transition consumes the trigger
  EXPECT_EQ(State(), "Punch");
  EXPECT_FALSE(a->GetBool("Attack"));
}

TEST_F(TransitionTest, ExitTimeOfAStateThatDoesNotLoop) {
  a->SetTrigger("Attack");
  world.Frames(1);
  ASSERT_EQ(State(), "Punch");
  world.Frames(29);  // 29/60 s into a 0.5 s clip: not done yet
  EXPECT_EQ(State(), "Punch");
  // 31/60 s is now past the 0.5 s clip, so exit time 1.0 is reached and Idle follows without a
  // blend.
  world.Frames(2);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(TransitionTest, ExitTimeOfALoopHoldsTheTransitionUntilThatTime) {
  a->Play("Patrol");
  world.Frames(1);
  ASSERT_EQ(State(), "Patrol");
  world.Frames(10);  // normalised time ~0.18: before the exit time
  a->SetBool("Armed", true);
  world.Frames(17);  // ~0.47
  EXPECT_EQ(State(), "Patrol");
  world.Frames(3);  // past 0.5
  // Only leaving is checked: Armed is still true, so Idle may already have passed control on to
  // Aim.
  EXPECT_NE(State(), "Patrol");
  // Later in a loop than its exit time, a transition goes as soon as its conditions hold.
  a->SetBool("Armed", false);
  // Starts in the third loop. After two frames the time is about 2.73, whose fraction is past 0.5,
  // so the transition must not wait for 3.5.
  a->Play("Patrol", 0, 2.7f);
  world.Frames(2);
  ASSERT_EQ(State(), "Patrol");
  a->SetBool("Armed", true);
  world.Frames(1);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(TransitionTest, ATimedTransitionBlendsThenLeavesItsSource) {
  a->SetBool("Armed", true);
  world.Frames(1);
  a->SetBool("Armed", false);
  // This frame starts the 0.25 s blend. Aim stays current and Idle is the next state until the
  // blend ends.
  world.Frames(1);
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_EQ(State(), "Aim");
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Base.Idle"));
  world.Frames(16);  // past 0.25 s
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_EQ(State(), "Idle");
  EXPECT_FALSE(a->GetNextAnimatorStateInfo(0).valid());
}

TEST_F(TransitionTest, AnyStateTransitionsInterruptButDoNotRestartThemselves) {
  a->SetBool("Armed", true);
  world.Frames(1);
  a->SetTrigger("Hurt");
  world.Frames(1);
  EXPECT_EQ(State(), "Flinch");
  world.Frames(24);  // exit time 0.8 of 0.5 s, then a 0.1 s blend
  EXPECT_EQ(State(), "Flinch");
  // The 0.4 s to the exit time and the 0.1 s blend make 30 frames, and 32 have now run. That
  // leaves room for Idle to be reached and then left for Aim.
  world.Frames(8);
  EXPECT_EQ(State(), "Aim");  // Armed still holds
}

TEST_F(TransitionTest, PlayTakesEffectAtTheNextUpdate) {
  world.Frames(1);
  a->Play("Dead");
  EXPECT_EQ(State(), "Idle");
  world.Frames(1);
  EXPECT_EQ(State(), "Dead");
  // The frame that carries out Play also advances the new state, hence one frame and not zero.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f / 60, 1e-4f);
  // Playing the state already playing goes on; with a time it starts there.
  a->Play("Dead");
  world.Frames(1);
  EXPECT_NEAR(a->normalizedTime(), 2.0f / 60, 1e-4f);
  a->Play("Dead", 0, 0.5f);
  world.Frames(1);
  EXPECT_NEAR(a->normalizedTime(), 0.5f + 1.0f / 60, 1e-4f);
  // An unknown state: a warning, and nothing changes.
  a->Play("Nowhere");
  world.Frames(1);
  EXPECT_EQ(State(), "Dead");
  EXPECT_TRUE(Log::CapturedContains("\"Nowhere\" could not be found"));
}

TEST_F(TransitionTest, CrossFadeBlendsOverTheGivenTime) {
  world.Frames(1);
  a->CrossFadeInFixedTime("Dead", 0.5f);
  world.Frames(1);
  EXPECT_TRUE(a->IsInTransition(0));
  world.Frames(28);
  EXPECT_TRUE(a->IsInTransition(0));
  world.Frames(3);
  EXPECT_EQ(State(), "Dead");
  EXPECT_FALSE(a->IsInTransition(0));
  // The fraction is of the current state's length, giving 0.25 s or 15 frames. Measured against
  // Punch's 0.5 s it would be over after 8 frames, and the check at 14 would fail.
  a->CrossFade("Punch", 0.25f);  // a quarter of Dead's one second
  world.Frames(14);
  EXPECT_TRUE(a->IsInTransition(0));
  world.Frames(2);
  EXPECT_EQ(State(), "Punch");
}

}  // namespace
}  // namespace engine::test
