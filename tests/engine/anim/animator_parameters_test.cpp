/*
 * Checks the parameters of an animator: defaults, damping, warnings for wrong names or types,
 * setting by message, and their effect on playing speed. Values are set through the typed setters
 * or SendMessage and read back through the getters, mostly without running a frame.
 */
#include <cmath>

#include "anim_fixture.h"

namespace engine::test {
namespace {

// Count and Jump give no default and must start at 0 and false. Idle comes first and is the state
// the animator starts in.
constexpr const char* kParams = R"({
  "parameters": [{"name": "Forward", "type": "float", "default": 0.25},
                 {"name": "Count", "type": "int"}, {"name": "Crouch", "type": "bool", "default": true},
                 {"name": "Jump", "type": "trigger"}],
  "layers": [{"name": "Base", "states": [{"name": "Idle", "loop": true}, {"name": "Other"}]}]})";

TEST_F(AnimTest, DefaultsComeFromTheController) {
  Animator* a = Make(Controller("Params", kParams));
  EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0.25f);
  EXPECT_TRUE(a->GetBool("Crouch"));
  EXPECT_EQ(a->GetInteger("Count"), 0);
  EXPECT_FALSE(a->GetBool("Jump"));
  EXPECT_EQ(a->currentState(), "Idle");
}

// Each damped call moves by (target - current) * dt / (damp + dt).
TEST_F(AnimTest, DampedSetFloatFollowsTheRule) {
  struct Case {
    const char* name;
    float damp, dt;
    int calls;
  } cases[] = {{"0.1 s at 60 Hz", 0.1f, 1.0f / 60, 10},
               {"slow", 1.0f, 0.02f, 50},
               {"no damping", 0.0f, 0.02f, 1}};
  Animator* a = Make(Controller("Params", kParams));
  for (const auto& k : cases) {
    a->SetFloat("Forward", 0.0f);
    for (int i = 0; i < k.calls; ++i) a->SetFloat("Forward", 2.0f, k.damp, k.dt);
    // Each call leaves this share of the distance to the target, so n calls leave keep to the
    // power n. For 0.1 s at 60 Hz it is about 0.857; ten calls leave 0.214 of the 2.0, giving
    // about 1.57. With no damping it is 0 and one call arrives.
    float keep = k.damp / (k.damp + k.dt);
    float want = 2.0f * (1.0f - std::pow(keep, static_cast<float>(k.calls)));
    EXPECT_NEAR(a->GetFloat("Forward"), want, 1e-4f) << k.name;
  }
  // Without an explicit step the world's frame time is used.
  world.Step(1.0f / 60);
  a->SetFloat("Forward", 0.0f);
  a->SetFloat("Forward", 1.0f, 0.1f);
  EXPECT_NEAR(a->GetFloat("Forward"), (1.0f / 60) / (0.1f + 1.0f / 60), 1e-5f);
}

TEST_F(AnimTest, UnknownParametersWarnOncePerName) {
  Animator* a = Make(Controller("Params", kParams));
  // Shares the controller with the first animator. Six calls from two animators, through two
  // different setters, must still give a single warning for the name.
  Animator* b = Make(a->controller().get(), "Other");
  for (int i = 0; i < 3; ++i) {
    a->SetBool("Missing", true);
    b->SetFloat("Missing", 1.0f);
  }
  a->SetBool("Forward", true);  // exists, but is a float
  int missing = 0, typed = 0;
  for (const auto& line : Log::Captured()) {
    missing += line.level == LogLevel::Warning &&
               line.text.find("\"Missing\" does not exist") != std::string::npos;
    typed += line.text.find("\"Forward\"") != std::string::npos;
  }
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(typed, 1);
  // The call with the wrong type is logged and leaves the default as it was.
  EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0.25f);
}

TEST_F(AnimTest, ScriptsSetParametersAndPlayByName) {
  Animator* a = Make(Controller("Params", kParams));
  GameObject& go = a->gameObject();
  go.SendMessage("SetFloat", "Forward=0.75");
  go.SendMessage("SetInteger", "Count=3");
  go.SendMessage("SetBool", "Crouch=false");
  go.SendMessage("SetTrigger", "Jump");
  go.SendMessage("Play", "Other@0.5");
  EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0.75f);
  EXPECT_EQ(a->GetInteger("Count"), 3);
  EXPECT_FALSE(a->GetBool("Crouch"));
  EXPECT_TRUE(a->GetBool("Jump"));
  world.Step(1.0f / 60);
  const FieldInfo* f = a->type().FindField("currentState");
  ASSERT_NE(f, nullptr);
  // Reads the state through the type's field table, by name, rather than through the getter.
  EXPECT_EQ(f->write(a), "Other");
  // A value that is not a number is refused with a message, and Count keeps the 3 set before.
  go.SendMessage("SetInteger", "Count=lots");
  EXPECT_TRUE(Log::CapturedContains("SetInteger wants"));
  EXPECT_EQ(a->GetInteger("Count"), 3);
}

TEST_F(AnimTest, SpeedAndUnscaledTime) {
  Animator* a = Make(Controller("Speedy", R"({
    "parameters": [{"name": "Mult", "type": "float", "default": 2}],
    "layers": [{"name": "Base", "states": [
      {"name": "Run", "length": 2, "loop": true, "speed": 1.5, "speed_parameter": "Mult"}]}]})"));
  a->speed = 0.5f;
  world.Frames(60);
  // 1 s × 0.5 (animator) × 1.5 (state) × 2 (parameter) over a 2 s clip.
  EXPECT_NEAR(a->normalizedTime(), 0.75f, 1e-3f);
  // The reported speed is the state's 1.5 times the parameter's 2; the animator's own 0.5 is not
  // part of it.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).speed, 3.0f, 1e-6f);

  // At time scale 0 the animator stands still in its default mode. In unscaled mode the same 60
  // frames add another 0.75, which gives 1.5.
  world.time.timeScale = 0.0f;
  world.Frames(60);
  EXPECT_NEAR(a->normalizedTime(), 0.75f, 1e-3f);
  a->updateMode = AnimatorUpdateMode::UnscaledTime;
  world.Frames(60);
  EXPECT_NEAR(a->normalizedTime(), 1.5f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
