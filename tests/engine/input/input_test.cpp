/*
 * Plays scripted input into a World one step at a time and checks what a component reads in
 * Update. ScriptedInput queues holds and presses, the input service combines all its sources into
 * one frame, and Reader writes down the edges and holds it sees. The joystick flags are static
 * fields shared by every World, so the tests also check when they are raised, left alone and
 * cleared.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/reflect/statics.h"
#include "support/frame_step.h"
#include "support/stepped_world.h"

namespace engine {
namespace {

using support::kDt;

// Reads input in Update, as game code does, so the test sees what a component would.
class Reader : public Behaviour {
  BOROUGH_TYPE(Reader, Behaviour)
 public:
  std::vector<std::string> log;
  // Adds one entry for each frame, empty when nothing happened, so an entry's index is its frame
  // and a late, missing or repeated edge changes the log.
  void Update() override {
    InputService& in = InputOf(world());
    std::string line;
    if (in.GetButtonDown("Jump")) line += "down ";
    if (in.GetButton("Jump")) line += "held ";
    if (in.GetButtonUp("Jump")) line += "up ";
    if (in.GetKeyDown("c")) line += "c ";
    log.push_back(line);
  }
};
BOROUGH_REGISTER(Reader);

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reader = w.CreateGameObject("Reader")->AddComponent<Reader>();
    script = &InputOf(w).AddSource<ScriptedInput>();
  }

  support::SteppedWorld w;
  Reader* reader = nullptr;
  ScriptedInput* script = nullptr;
};

TEST_F(InputTest, HoldsAndPressesShowAsHeldPressedAndReleasedFrames) {
  // Three steps of hold give three held frames. The first is also the down frame, and up comes in
  // the fourth, when the button is no longer held.
  script->HoldButton("Jump", 3 * kDt);
  w.Frames(5);
  EXPECT_EQ(reader->log, (std::vector<std::string>{"down held ", "held ", "held ", "up ", ""}));

  reader->log.clear();
  // The second argument is a delay here, not a length as in HoldButton: two steps pass, then a
  // press of one frame shows in the third entry. The key has no delay and shows in the first.
  script->PressButton("Jump", 2 * kDt);
  script->PressKey("c");
  w.Frames(4);
  EXPECT_EQ(reader->log, (std::vector<std::string>{"c ", "", "down held ", "up "}));
  EXPECT_EQ(script->pending(), 0u);
}

TEST_F(InputTest, AHoldOfOneSecondLastsSixtyFramesAndReleaseEndsAnOpenHold) {
  script->HoldAxis("Vertical", 0.5f, 1.0f);
  // Without a duration the hold stays open until Release, so it outlasts the 70 frames below.
  script->HoldKey("w");
  int frames = 0;
  // Ten frames more than the hold should last, so one that is too long fails the count as surely
  // as one that is too short.
  for (int i = 0; i < 70; ++i) {
    w.Step(kDt);
    if (InputOf(w).GetAxis("Vertical") == 0.5f) ++frames;
  }
  EXPECT_EQ(frames, 60);
  EXPECT_TRUE(InputOf(w).GetKey("w"));
  script->Release("w");
  w.Frames(1);
  EXPECT_FALSE(InputOf(w).GetKey("w"));
  EXPECT_TRUE(InputOf(w).GetKeyUp("w"));
}

TEST_F(InputTest, JoysticksFeedTheTouchAxesAndRaiseTheTwoFlags) {
  script->HoldMoveJoystick({0.25f, 1.0f}, 2 * kDt);
  // Held for one step against two for the move stick, so the second frame tells the flags apart:
  // move is still raised, action is not.
  script->HoldLookJoystick({-3.0f, 0.5f}, kDt);
  w.Frames(1);
  InputService& in = InputOf(w);
  EXPECT_EQ(in.GetAxis("Horizontal"), 0.25f);
  EXPECT_EQ(in.GetAxis("Vertical"), 1.0f);
  EXPECT_EQ(in.GetAxis("Mouse X"), -3.0f);
  EXPECT_EQ(in.GetAxisRaw("Mouse Y"), 0.5f);
  EXPECT_TRUE(Touch_joystick_optimise::move_joystick_touch);
  EXPECT_TRUE(Touch_joystick_optimise::action_joystick_touch);
  w.Frames(1);
  EXPECT_TRUE(Touch_joystick_optimise::move_joystick_touch);
  EXPECT_FALSE(Touch_joystick_optimise::action_joystick_touch);
  EXPECT_EQ(in.GetAxis("Mouse X"), 0.0f);
  w.Frames(1);
  EXPECT_FALSE(Touch_joystick_optimise::move_joystick_touch);

  // Scripts read and write the flags by name.
  const StaticField* f = Statics::Find("Touch_joystick_optimise.move_joystick_touch");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->get(), Value(false));
  ASSERT_TRUE(Statics::Find("Touch_joystick_optimise.action_joystick_touch"));
}

TEST(InputFlags, WithoutASourceCodeOwnsTheFlagsAndAFreshWorldClearsThem) {
  {
    World w;
    InputOf(w);
    Touch_joystick_optimise::move_joystick_touch = true;
    // With no source added, the step leaves a flag written by code as it is.
    w.Step(kDt);
    EXPECT_TRUE(Touch_joystick_optimise::move_joystick_touch);
    EXPECT_EQ(InputOf(w).GetAxis("Horizontal"), 0.0f);
  }
  // The static still holds true after the first World is gone; starting this one resets it.
  World fresh;
  EXPECT_FALSE(Touch_joystick_optimise::move_joystick_touch);
}

// Sources add up in the order they were added.
class Constant final : public InputSource {
 public:
  void Fill(InputFrame& f, const Time&) override {
    f.Axis("Horizontal", 0.5f);
    f.Hold("Run");
  }
};

TEST_F(InputTest, SourcesCombineAndPointerAndTouchesPassThrough) {
  auto& extra = InputOf(w).AddSource<Constant>();
  // Adds to the 0.5 from Constant to give 0.75. These values are exact in binary, so EXPECT_EQ
  // works on the floats.
  script->HoldAxis("Horizontal", 0.25f);
  script->SetMousePosition({10, 20, 0});
  script->SetTouches({{3, {1, 2}, {0, 0}, TouchPhase::Began}});
  w.Frames(1);
  InputService& in = InputOf(w);
  EXPECT_EQ(in.GetAxis("Horizontal"), 0.75f);
  EXPECT_TRUE(in.GetButton("Run"));
  EXPECT_EQ(in.mousePosition(), Vector3(10, 20, 0));
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, 3);
  // An index past the last touch gives a touch with finger id -1.
  EXPECT_EQ(in.GetTouch(5).fingerId, -1);

  InputOf(w).RemoveSource(extra);
  w.Frames(1);
  EXPECT_EQ(in.GetAxis("Horizontal"), 0.25f);
  EXPECT_TRUE(in.GetButtonUp("Run"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A finger on an on-screen button holds the input's button of its name, with or without other
// sources; two widgets of one name hold it until both let go; switching a widget off lets go.
TEST(InputTouchButton, HoldsItsButtonWhileDownAndLetsGoWhenReleasedOrSwitchedOff) {
  for (bool with_source : {true, false}) {
    SCOPED_TRACE(with_source ? "with a source" : "without a source");
    support::SteppedWorld w;
    if (with_source) InputOf(w).AddSource<ScriptedInput>();
    auto* reader = w.CreateGameObject("Reader")->AddComponent<Reader>();
    auto* a = w.CreateGameObject("A")->AddComponent<TouchButton>();
    auto* b = w.CreateGameObject("B")->AddComponent<TouchButton>();
    a->buttonName = b->buttonName = "Jump";
    a->Press();
    w.Frames(2);
    // B goes down before A lets go, so the third frame is held with no new down edge. Switching B
    // off then gives up in the fourth frame and nothing in the fifth.
    b->Press();
    a->Release();
    w.Frames(1);
    b->gameObject().SetActive(false);
    w.Frames(2);
    EXPECT_EQ(reader->log, (std::vector<std::string>{"down held ", "held ", "held ", "up ", ""}));
  }
}

}  // namespace
}  // namespace engine
