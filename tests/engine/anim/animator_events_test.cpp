/*
 * Checks when animation events fire and who receives them. A test builds a controller from inline
 * JSON, lets time pass through world frames or by calling Advance on the animator, and then counts
 * what the receivers recorded. Expected counts follow from the time passed, the state's length and
 * the event's place in the loop. The last tests cover an event that finds no receiver and
 * receivers that change their animator while it is firing.
 */
#include <cmath>

#include "anim_fixture.h"

namespace engine::test {
namespace {

// The event at time 0 is listed last on purpose: the test without a receiver expects it to be
// reported first, which holds only if events go by time and not by their order in the file.
constexpr const char* kLoop = R"({
  "layers": [{"name": "Base", "states": [
    {"name": "Walk", "length": 1.0, "loop": true,
     "events": [{"time": 0.25, "op": "Tick"}, {"time": 0.75, "op": "Tock"}, {"time": 0.0, "op": "Footstep"}]}
  ]}]})";

TEST_F(AnimTest, EventsFireOncePerLoopAtTheirTimes) {
  Animator* a = Make(Controller("Loop", kLoop));
  world.Frames(180);  // three seconds: three loops
  EXPECT_EQ(recorder->Count("Tick"), 3);
  EXPECT_EQ(recorder->Count("Tock"), 3);
  // Time 0 plays on entering and at each loop's start (1 and 2; 3 is still ahead by rounding).
  EXPECT_GE(recorder->Count("Footstep"), 3);
  EXPECT_LE(recorder->Count("Footstep"), 4);
  for (const auto& c : recorder->calls) {
    // Only the place within the loop matters: a Tick at 2.26 counts as 0.26. The clip lasts 1 s,
    // so one frame is 1/60 of it, and a Tick must be stamped between 0.25 and about 0.267. The
    // small tolerance absorbs rounding.
    float frac = c.time - std::floor(c.time);
    float want = c.op == "Tick" ? 0.25f : c.op == "Tock" ? 0.75f : 0.0f;
    EXPECT_GE(frac + 1e-4f, want) << c.op << " at " << c.time;
    EXPECT_LT(frac - want, 1.0f / 60 + 1e-4f) << c.op << " at " << c.time;
  }
  // The normalised time keeps growing past 1 while the state loops.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 3.0f, 1e-3f);
}

// However the same span of time is cut into frames, every event passed fires exactly once.
TEST_F(AnimTest, LongFramesNeverSkipEvents) {
  AnimatorController* c = Controller("Short", R"({
    "layers": [{"name": "Base", "states": [
      {"name": "Flap", "length": 0.1, "loop": true,
       "events": [{"time": 0.5, "op": "Tick"}, {"time": 0.9, "op": "Tock"}]}]}]})");
  struct Case {
    const char* name;
    float dt;
    int frames;
  } cases[] = {{"sixtieth", 1.0f / 60, 120}, {"quarter", 0.25f, 8}, {"one big frame", 2.0f, 1}};
  for (const auto& k : cases) {
    // Make points the fixture's recorder at the new object's one, so the counts start from zero in
    // each row. Advance moves this animator alone; those of earlier rows stand still because no
    // world frame runs.
    Animator* a = Make(c, k.name);
    for (int i = 0; i < k.frames; ++i) a->Advance(k.dt);
    // 2 s of a 0.1 s loop: twenty loops, each passing 0.5 and 0.9 once.
    EXPECT_EQ(recorder->Count("Tick"), 20) << k.name;
    EXPECT_EQ(recorder->Count("Tock"), 20) << k.name;
  }
}

TEST_F(AnimTest, EngineFramesAtTheLongestStepKeepEveryEvent) {
  Make(Controller("Short2", R"({
    "layers": [{"name": "Base", "states": [
      {"name": "Flap", "length": 0.1, "loop": true, "events": [{"time": 0.5, "op": "Tick"}]}]}]})"));
  // Three frames of a third of a second make 1 s, ten loops of 0.1 s. The event sits at mid-loop,
  // so rounding at the end of the span cannot add or lose one.
  world.Frames(3, 1.0f / 3);  // each frame steps over more than three loops
  EXPECT_EQ(recorder->Count("Tick"), 10);
}

// A state whose time runs past 2^53 within a few frames (a huge speed, a tiny length) still
// ends every frame, with a bounded number of events each.
TEST_F(AnimTest, AStateTooFastToCountStillEndsItsFrame) {
  struct Case {
    const char* name;
    // Put into the state's JSON as it stands, so it must be a valid list of members without a
    // comma at the end.
    const char* state;
  } cases[] = {
      {"huge speed", R"("length": 1, "speed": 1e30)"},
      {"tiny length", R"("length": 1e-30)"},
  };
  for (const auto& k : cases) {
    AnimatorController* c = Controller(std::string("Fast") + k.name, R"({
      "layers": [{"name": "Base", "states": [{"name": "Spin", "loop": true, )" +
                                                                         std::string(k.state) + R"(,
        "events": [{"time": 0.5, "op": "Tick"}]}]}]})");
    Make(c, k.name);
    recorder->calls.clear();
    world.Frames(5);
    EXPECT_GT(recorder->Count("Tick"), 0) << k.name;
    // Allows at most 10000 events a frame over the five frames; without such a limit a single
    // frame could go on practically for ever.
    EXPECT_LE(recorder->Count("Tick"), 5 * 10000) << k.name;
  }
}

TEST_F(AnimTest, AStateThatDoesNotLoopFiresItsEventsOnce) {
  Animator* a = Make(Controller("Once", R"({
    "layers": [{"name": "Base", "states": [
      {"name": "Die", "length": 0.5, "events": [{"time": 0.5, "op": "Tick"}, {"time": 1.0, "op": "Tock"}]}]}]})"));
  // Two seconds of a 0.5 s state bring the normalised time to about 4. It keeps growing after the
  // end, yet each event fires once, including the one exactly at the end.
  world.Frames(120);
  EXPECT_EQ(recorder->Count("Tick"), 1);
  EXPECT_EQ(recorder->Count("Tock"), 1);
  EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 3.9f);
}

TEST_F(AnimTest, EventArgumentsReachTheOperation) {
  Make(Controller("Args", R"({
    "layers": [{"name": "Base", "states": [
      {"name": "Punch", "length": 1, "loop": true, "events": [{"time": 0.1, "op": "Hit", "arg": 7}]}]}]})"));
  world.Frames(10);
  ASSERT_EQ(recorder->calls.size(), 1u);
  EXPECT_EQ(recorder->calls[0].arg, 7);
}

TEST_F(AnimTest, EventsReachEveryComponentWithTheOperation) {
  Animator* a = Make(Controller("Loop", kLoop));
  auto* second = a->gameObject().AddComponent<EventRecorder>();
  // Twenty frames are a third of a second, which passes 0.25 once and stops short of 0.75.
  world.Frames(20);
  EXPECT_EQ(recorder->Count("Tick"), 1);
  EXPECT_EQ(second->Count("Tick"), 1);
}

TEST_F(AnimTest, DisabledOrPausedAnimatorsStandStill) {
  Animator* a = Make(Controller("Loop", kLoop));
  a->set_enabled(false);
  world.Frames(60);
  // While disabled, not even the event at time 0 comes, so entering the state does not count
  // either.
  EXPECT_TRUE(recorder->calls.empty());
  a->set_enabled(true);
  a->speed = 0.0f;
  world.Frames(60);
  // Only Tick is counted from here on, since an enabled animator may play the event at time 0 even
  // at speed 0.
  EXPECT_EQ(recorder->Count("Tick"), 0);
  a->speed = 1.0f;
  a->fireEvents = false;
  world.Frames(60);
  EXPECT_EQ(recorder->Count("Tick"), 0);
  // Turning events off silences them but does not stop the clock: a second at full speed still
  // takes the state to about 1.
  EXPECT_GT(a->normalizedTime(), 0.9f);
}

TEST_F(AnimTest, LayersOfWeightZeroFireNoEvents) {
  Animator* a = Make(Controller("Layers", R"({
    "layers": [
      {"name": "Base", "states": [{"name": "Idle", "length": 1, "loop": true}]},
      {"name": "Upper", "weight": 0, "states": [
        {"name": "Wave", "length": 1, "loop": true, "events": [{"time": 0.5, "op": "Tick"}]}]}]})"));
  world.Frames(60);
  EXPECT_EQ(recorder->Count("Tick"), 0);
  // The next 60 frames cover one whole loop, so 0.5 is passed exactly once wherever the layer's
  // time stood when its weight was raised.
  a->SetLayerWeight(a->GetLayerIndex("Upper"), 1.0f);
  world.Frames(60);
  EXPECT_EQ(recorder->Count("Tick"), 1);
  EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 1.0f);
}

TEST_F(AnimTest, AnEventWithoutReceiverStopsTheAnimatorWithAnError) {
  // Built by hand because Make would add a recorder, and this object must have nothing that
  // answers the events.
  GameObject* go = world.CreateGameObject("Mute");
  Animator* a = go->AddComponent<Animator>();
  a->set_controller(Controller("Loop", kLoop));
  world.Frames(30);
  EXPECT_NE(a->status().find("Loop.json"), std::string::npos) << a->status();
  EXPECT_NE(a->status().find("event \"Footstep\""), std::string::npos)
      << a->status();  // the earliest
  EXPECT_NE(a->status().find("/Mute"), std::string::npos) << a->status();
  EXPECT_TRUE(Log::CapturedContains("event \"Footstep\""));
  // The animator stops at the failed event, so its time stays at 0 although 30 frames have run.
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
}

// A receiver may disable its own animator or replace its controller from inside an event.
class Disabler : public Behaviour {
  BOROUGH_TYPE(Disabler, Behaviour)
 public:
  Ref<AnimatorController> swap_to;
  int ticks = 0;
  void Tick() {
    ++ticks;
    auto* a = GetComponent<Animator>();
    // With a controller to swap to it replaces the running one; without one it disables the
    // animator. The two halves of the test below use one path each.
    if (swap_to)
      a->set_controller(swap_to);
    else
      a->set_enabled(false);
  }
  // Tick is the one operation offered, so the controllers used with this class may hold no other
  // event, or the animator would stop for want of a receiver.
  static void Describe(TypeInfo<Disabler>& t) { t.op("Tick", &Disabler::Tick); }
};
BOROUGH_REGISTER(Disabler);

// The change arrives while the animator is still working through the events of one step. The
// events left over from the old controller must be dropped, and the animator must not go on using
// a controller it no longer has.
TEST_F(AnimTest, ReceiversMayChangeTheirAnimatorMidEvent) {
  AnimatorController* plain =
      Controller("Plain", R"({"layers": [{"name": "B", "states": [{"name": "S"}]}]})");
  AnimatorController* ticking = Controller("Ticking", R"({
    "layers": [{"name": "B", "states": [
      {"name": "S", "length": 0.1, "loop": true, "events": [{"time": 0.5, "op": "Tick"}]}]}]})");
  GameObject* go = world.CreateGameObject("Swapper");
  auto* d = go->AddComponent<Disabler>();
  d->swap_to = plain;
  auto* a = go->AddComponent<Animator>();
  a->set_controller(ticking);
  a->Advance(1.0f);  // would fire ten times, but the first swaps the controller
  EXPECT_EQ(d->ticks, 1);
  EXPECT_EQ(a->controller().get(), plain);
  // The new controller has no events, so a further tick could only come from the old one.
  world.Frames(5);
  EXPECT_EQ(d->ticks, 1);

  GameObject* go2 = world.CreateGameObject("Stopper");
  auto* d2 = go2->AddComponent<Disabler>();
  auto* a2 = go2->AddComponent<Animator>();
  a2->set_controller(ticking);
  // A second holds ten loops, so a count of 1 shows that disabling took effect at the first tick.
  world.Frames(60);
  EXPECT_EQ(d2->ticks, 1);
  EXPECT_FALSE(a2->enabled());
}

}  // namespace
}  // namespace engine::test
