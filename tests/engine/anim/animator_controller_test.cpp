/*
 * Checks the three ways a controller gets loaded: from JSON given inline, by name from the test
 * data folder, and through the Animator component of a scene. Failures are judged by their text,
 * which has to name the file or the item at fault. The tests that load by name depend on the
 * Walker and Broken files in the folder set by the fixture's options.
 */
#include "anim_fixture.h"

namespace engine::test {
namespace {

// Every row is well-formed JSON with one mistake in its meaning, so it is AddController that has
// to refuse it, not the parser. The same name and file are passed for each row, and each must give
// a null controller and a failed status.
TEST_F(AnimTest, BadControllersFailNamingTheFileAndTheItem) {
  struct Case {
    const char* name;
    const char* json;
    // Matched as a part of the message, so the wording around it may change without breaking the
    // row.
    const char* item;  // expected in the error, after the file name
  } cases[] = {
      {"unknown parameter in a condition",
       R"({"layers": [{"name": "B", "states": [{"name": "A", "transitions": [
          {"to": "A", "conditions": [{"parameter": "Ghost"}]}]}]}]})",
       "state \"A\" transition 0 condition 0: unknown parameter \"Ghost\""},
      {"transition to a missing state",
       R"({"layers": [{"name": "B", "states": [{"name": "A", "transitions": [{"to": "Z", "exit_time": 1}]}]}]})",
       "state \"A\" transition 0: leads to the missing state \"Z\""},
      {"any-state transition to a missing state",
       R"({"parameters": [{"name": "T", "type": "trigger"}],
           "layers": [{"name": "B", "states": [{"name": "A"}], "any_state": [{"to": "Q", "conditions": [{"parameter": "T"}]}]}]})",
       "any-state transition 0: leads to the missing state \"Q\""},
      {"unknown hook",
       R"({"layers": [{"name": "B", "states": [{"name": "A", "hooks": ["NoSuchHook"]}]}]})",
       "state \"A\": unknown state hook \"NoSuchHook\""},
      {"unknown key", R"({"layers": [{"name": "B", "states": [{"name": "A", "lenght": 2}]}]})",
       "state \"A\": unknown key \"lenght\""},
      {"mode that does not fit", R"({"parameters": [{"name": "F", "type": "float"}],
          "layers": [{"name": "B", "states": [{"name": "A", "transitions": [
          {"to": "A", "conditions": [{"parameter": "F", "mode": "true"}]}]}]}]})",
       "mode \"true\" does not apply to parameter \"F\""},
      {"transition that can never fire",
       R"({"layers": [{"name": "B", "states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})",
       "needs conditions or an exit time"},
      {"event time outside 0..1",
       R"({"layers": [{"name": "B", "states": [{"name": "A", "events": [{"time": 1.5, "op": "Tick"}]}]}]})",
       "event \"Tick\": \"time\" must be within 0..1"},
      {"speed parameter of the wrong type",
       R"({"parameters": [{"name": "On", "type": "bool"}], "layers": [{"name": "B", "states": [
          {"name": "A", "speed_parameter": "On"}]}]})",
       "parameter \"On\" must be a float"},
      {"duplicate state",
       R"({"layers": [{"name": "B", "states": [{"name": "A"}, {"name": "A"}]}]})",
       "state \"A\": defined twice"},
      {"no layers", R"({"parameters": []})", "\"layers\" must be a non-empty array"},
      {"zero length", R"({"layers": [{"name": "B", "states": [{"name": "A", "length": 0}]}]})",
       "\"length\" must be above 0"},
  };
  for (const auto& k : cases) {
    Status st;
    AnimatorController* c =
        service().AddController(Value::parse(k.json), "Bad", "data/animators/Bad.json", st);
    EXPECT_EQ(c, nullptr) << k.name;
    EXPECT_FALSE(st.ok()) << k.name;
    // Searching backwards from position 0 can match only at the very start, so this holds only
    // when the message begins with the file name.
    EXPECT_EQ(st.message.rfind("data/animators/Bad.json: ", 0), 0u) << k.name << ": " << st.message;
    EXPECT_NE(st.message.find(k.item), std::string::npos) << k.name << ": " << st.message;
  }
}

// Loading by name returns the same pointer the second time, so users of one name share one
// controller. The name it reports carries the "controller:" prefix, the form in which scenes refer
// to it.
TEST_F(AnimTest, ControllersLoadFromTheDataFolderOnce) {
  std::string error;
  AnimatorController* c = service().Controller("Walker", error);
  ASSERT_NE(c, nullptr) << error;
  EXPECT_EQ(c->name(), "controller:Walker");
  EXPECT_EQ(service().Controller("Walker", error), c);
  // The motion tests rely on these states by name: Grounded and Shooting.
  EXPECT_EQ(c->layers()[0].states.size(), 2u);

  struct Case {
    const char* name;
    const char* want;
  } bad[] = {{"Broken",
              "Broken.json: layer \"Base\" state \"Idle\" transition 0: leads to the missing state "
              "\"Sprint\""},
             {"Absent", "Absent.json: cannot be read"},
             {"../escape", "is not a valid name"}};
  for (const auto& k : bad) {
    // Cleared for each row, so that a message left by the row before cannot satisfy the search.
    error.clear();
    EXPECT_EQ(service().Controller(k.name, error), nullptr) << k.name;
    EXPECT_NE(error.find(k.want), std::string::npos) << k.name << ": " << error;
  }
}

// The avatar maps bone names to transforms by their path below the object that holds the Animator:
// "Hips/Spine" is the child Spine of the child Hips of Player.
constexpr const char* kScene = R"({"name": "Rig", "objects": [
  {"name": "Player", "components": [
     {"type": "EventRecorder"},
     {"type": "Animator", "controller": "controller:Walker", "applyRootMotion": true,
      "avatar": [{"bone": "Hips", "transform": "Hips"}, {"bone": "Spine", "transform": "Hips/Spine"},
                 {"bone": "Head", "transform": "Hips/Spine/Head"}]}],
   "children": [{"name": "Hips", "children": [{"name": "Spine", "children": [{"name": "Head"}]}]}]}]})";

TEST_F(AnimTest, ScenesNameControllersAndMapBones) {
  Status st = world.scenes().LoadFromJson(Value::parse(kScene), "Rig");
  ASSERT_TRUE(st.ok()) << st.message;
  GameObject* player = world.Find("Player");
  Animator* a = player->GetComponent<Animator>();
  ASSERT_NE(a->controller().get(), nullptr);
  EXPECT_TRUE(a->isHuman());
  Transform* spine = a->GetBoneTransform(HumanBodyBones::Spine);
  ASSERT_NE(spine, nullptr);
  EXPECT_EQ(spine->gameObject().name(), "Spine");
  EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Head)->gameObject().name(), "Head");
  // A bone that the avatar does not map gives null, so callers have to check before using the
  // result.
  EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::LeftFoot), nullptr);

  // A copy plays on its own, from the controller's defaults.
  a->SetTrigger("Shoot");
  // The copy is made while "Shoot" is still set on the source, as no frame has run to use the
  // trigger up. The copy shares the controller but must not take over the parameter's current
  // value.
  GameObject* copy = world.Instantiate(*player);
  Animator* b = copy->GetComponent<Animator>();
  EXPECT_EQ(b->controller().get(), a->controller().get());
  EXPECT_FALSE(b->GetBool("Shoot"));
  EXPECT_EQ(b->GetBoneTransform(HumanBodyBones::Spine)->gameObject().name(), "Spine");
  // The bone has the same name but is another transform: the copy's map leads into its own
  // children, not back to the source's skeleton.
  EXPECT_NE(b->GetBoneTransform(HumanBodyBones::Spine), spine);
}

// A component that cannot be set up must fail the whole scene load, and its own error must still
// be readable in the scene's status.
TEST_F(AnimTest, ScenesRejectBadControllersAndBones) {
  struct Case {
    const char* name;
    const char* component;
    const char* want;
  } cases[] = {
      {"broken controller", R"({"type": "Animator", "controller": "controller:Broken"})",
       "missing state \"Sprint\""},
      {"unknown bone", R"({"type": "Animator", "avatar": [{"bone": "Tail", "transform": "."}]})",
       "Tail"},
  };
  for (const auto& k : cases) {
    // Wraps the component's JSON in the smallest scene around it: one object, X, holding only that
    // component.
    std::string doc = std::string(R"({"name": "S", "objects": [{"name": "X", "components": [)") +
                      k.component + "]}]}";
    Status st = world.scenes().LoadFromJson(Value::parse(doc), "S");
    EXPECT_FALSE(st.ok()) << k.name;
    EXPECT_NE(st.message.find(k.want), std::string::npos) << k.name << ": " << st.message;
  }
}

}  // namespace
}  // namespace engine::test
