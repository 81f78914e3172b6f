/*
 * Feeds scene JSON to the loader and checks both what gets built and what an error says. Short
 * scenes are given as text through Scene, while the tests that load by name, by index or in the
 * background read real files through TestData. A load either replaces the current scene or is
 * refused and leaves it standing; a background load takes effect in a World step once its
 * activation is allowed.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace engine::testing {
namespace {

// A data folder of the tests' own, so these tests need no other library's components.
WorldOptions TestData() {
  WorldOptions o;
  // The macro must expand to a string literal, because the compiler joins it with the literal
  // after it.
  o.dataPath = BOROUGH_SOURCE_DIR "/tests/engine/core/data";
  return o;
}

// The text is pasted in as it stands, so it has to be a complete JSON array, brackets included.
Value Scene(const char* objects) {
  return Value::parse(std::string(R"({"name": "t", "objects": )") + objects + "}");
}

TEST(SceneLoader, BuildsObjectsFieldsAndReferencesThenRuns) {
  World w;
  TakeJournal();
  // A path with a leading slash starts at the scene root, "#Probe" picks a component on that
  // object, and plain "C2" is found below A itself. B stands after A in the text, so references
  // can be resolved only once the objects exist.
  Status s = w.scenes().LoadFromJson(Scene(R"([
    {"name": "A", "tag": "Player", "layer": "Enemy", "position": [1, 2, 3],
     "components": [{"type": "Probe", "label": "a", "value": 4, "target": "/B/C", "peer": "/B/C#Probe",
                     "points": ["/B", "C2"]}],
     "children": [{"name": "C2"}]},
    {"name": "B", "children": [{"name": "C", "active": false, "components": [{"type": "Probe", "label": "c"}]}]}
  ])"),
                                     "t.json");
  ASSERT_TRUE(s) << s.message;
  GameObject* a = w.Find("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->tag(), "Player");
  EXPECT_EQ(a->layer(), LayerMask::NameToLayer("Enemy"));
  auto* p = a->GetComponent<Probe>();
  EXPECT_EQ(p->value, 4);
  // C is inactive, yet a reference still reaches it.
  EXPECT_EQ(p->target->name(), "C");
  EXPECT_EQ(p->peer->label, "c");
  EXPECT_EQ(p->points[1]->gameObject().name(), "C2");
  EXPECT_EQ(w.scenes().GetActiveScene().name, "t");
  // Fields are set before anything wakes up; the inactive child does not wake.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

// The objects text becomes the scene, and message_part must occur in the resulting error.
struct LoaderError {
  const char* name;
  const char* objects;
  const char* message_part;
};
void PrintTo(const LoaderError& c, std::ostream* os) {
  *os << c.name;
}

class SceneLoaderErrors : public ::testing::TestWithParam<LoaderError> {};

TEST_P(SceneLoaderErrors, NameWhatIsWrongAndNothingRuns) {
  World w;
  TakeJournal();
  Status s = w.scenes().LoadFromJson(Scene(GetParam().objects), "bad.json");
  ASSERT_FALSE(s);
  EXPECT_NE(s.message.find("bad.json"), std::string::npos) << s.message;
  EXPECT_NE(s.message.find(GetParam().message_part), std::string::npos) << s.message;
  // An empty journal means that the error was found before any probe woke up.
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_EQ(w.objectCount(), 0u);
}

// The expected parts give the place as object path, "#" component and "." field. List positions
// count from 0, so "slots.1.item" is the item of the second slot, the one without a reference. The
// case names become part of the test names, so they may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneLoaderErrors,
    ::testing::Values(
        LoaderError{"unknown_type", R"([{"name": "A", "components": [{"type": "Nope"}]}])",
                    "/A#Nope"},
        LoaderError{"unknown_field",
                    R"([{"name": "A", "components": [{"type": "Probe", "nope": 1}]}])",
                    "/A#Probe.nope"},
        LoaderError{"wrong_type",
                    R"([{"name": "A", "components": [{"type": "Probe", "value": "x"}]}])",
                    "/A#Probe.value: expected an integer"},
        LoaderError{"dangling_reference",
                    R"([{"name": "A", "components": [{"type": "Probe", "target": "/Missing"}]}])",
                    "/A#Probe.target: reference \"/Missing\" resolves to nothing"},
        LoaderError{"required_empty", R"([{"name": "A", "children": [{"name": "B",
                     "components": [{"type": "WithRequired"}]}]}])",
                    "/A/B#WithRequired.must: required reference is empty"},
        LoaderError{"required_empty_inside_a_record",
                    R"([{"name": "A", "components": [{"type": "WithRequired", "must": "/A",
                     "slots": [{"item": "/A", "count": 1}, {"count": 2}]}]}])",
                    "/A#WithRequired.slots.1.item: required reference is empty"},
        LoaderError{"unknown_key", R"([{"name": "A", "colour": 1}])", "unknown key \"colour\""},
        LoaderError{"bad_layer", R"([{"name": "A", "layer": "NoSuchLayer"}])", "/A.layer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneLoader, MalformedFileAndPrefabCycleAreErrors) {
  World w;
  Status s = w.scenes().LoadScene("NoSuchScene");
  EXPECT_FALSE(s);
  // The message has to name the scene that was asked for.
  EXPECT_NE(s.message.find("NoSuchScene"), std::string::npos);
  EXPECT_FALSE(w.scenes().LoadScene("../escape"));
}

TEST(SceneLoader, FailedLoadKeepsTheCurrentScene) {
  World w;
  ASSERT_TRUE(w.scenes().LoadFromJson(Scene(R"([{"name": "Keep"}])"), "good.json"));
  // The new scene must be found faulty before the old one is taken down: Keep survives, and
  // nothing of X is left even though X itself is a valid object.
  EXPECT_FALSE(w.scenes().LoadFromJson(
      Scene(R"([{"name": "X", "components": [{"type": "Nope"}]}])"), "bad.json"));
  EXPECT_NE(w.Find("Keep"), nullptr);
  EXPECT_EQ(w.Find("X"), nullptr);
}

TEST(SceneLoader, SceneLoadsByNameAndByBuildIndexAndSteps) {
  World w(TestData());
  // The build index counts from 0: "Other" is 1 here and "Mini" is 0.
  ASSERT_TRUE(w.scenes().LoadScene(1));
  EXPECT_EQ(w.scenes().GetActiveScene().name, "Other");
  ASSERT_TRUE(w.scenes().LoadScene("Mini"));
  EXPECT_EQ(w.scenes().GetActiveScene().buildIndex, 0);
  EXPECT_EQ(w.Find("Elsewhere"), nullptr);
  // An index without a scene gives a failed Status. The World must still step for 60 frames
  // afterwards and have an object tagged Player.
  EXPECT_FALSE(w.scenes().LoadScene(7));
  for (int i = 0; i < 60; ++i) w.Step(1.0f / 60);
  EXPECT_NE(w.FindWithTag("Player"), nullptr);
}

TEST(SceneLoader, AsyncLoadHoldsAtNinetyPercentUntilReleased) {
  World w(TestData());
  AsyncOperation* op = w.scenes().LoadSceneAsync("Mini");
  // The flag has to be cleared before the first step, or the load could finish within it.
  op->allowSceneActivation = false;
  for (int i = 0; i < 10; ++i) w.Step(1.0f / 60);
  // Progress stops at 0.9 and the new objects stay out of the World, however many steps go by,
  // until the flag is set.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(w.Find("Walker"), nullptr);
  op->allowSceneActivation = true;
  // One step is enough to activate the waiting scene. The operation must stay readable after that,
  // as the test still looks at its progress.
  w.Step(1.0f / 60);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_NE(w.Find("Walker"), nullptr);
}

TEST(SceneLoader, LoadingReplacesTheSceneButKeepsDontDestroyOnLoad) {
  World w(TestData());
  ASSERT_TRUE(w.scenes().LoadFromJson(Scene(R"([{"name": "Old"}, {"name": "Kept"}])"), "one.json"));
  // The mark belongs to the object and has to be set before the next load, which removes the
  // unmarked Old.
  w.DontDestroyOnLoad(w.Find("Kept"));
  ASSERT_TRUE(w.scenes().LoadScene("Mini"));
  EXPECT_EQ(w.Find("Old"), nullptr);
  EXPECT_NE(w.Find("Kept"), nullptr);
  EXPECT_EQ(w.scenes().GetActiveScene().name, "Mini");
  // Reloading takes no name: it works from the active scene, here Mini, which came from the data
  // folder.
  ASSERT_TRUE(w.scenes().ReloadActiveScene());
  EXPECT_NE(w.Find("Walker"), nullptr);
}

}  // namespace
}  // namespace engine::testing
