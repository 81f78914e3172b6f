/*
 * Loads scenes that use prefab files and checks overrides, references, copies made at run time and
 * the errors for broken input. A test writes its files into a temporary data folder, builds a
 * World on it through Options, loads a scene and then reads the objects or the message of the
 * returned Status. Several tests also check that a refused load leaves an object count of zero.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "probe.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// A data folder of its own, with the prefab files a test writes.
struct PrefabFixture : ::testing::Test {
  // The process id and the test name keep parallel runs and different tests out of each other's
  // folder.
  fs::path dir =
      fs::temp_directory_path() / ("borough-prefab-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { fs::create_directories(dir / "prefabs"); }
  void TearDown() override { fs::remove_all(dir); }
  // The name is given without ".json", as a scene's "prefab" key gives it. SetUp must have made
  // the folder first, since an output stream creates no folders.
  void Write(const std::string& name, const std::string& json) {
    std::ofstream(dir / "prefabs" / (name + ".json")) << json;
  }
  WorldOptions Options() {
    WorldOptions o;
    o.dataPath = dir.string();
    return o;
  }
};

TEST_F(PrefabFixture, InstanceWithOverridesAndInnerReferences) {
  Write(
      "Guard",
      R"({"name": "Guard", "tag": "Enemy", "components": [{"type": "Probe", "value": 1, "target": "Hand"}],
                     "children": [{"name": "Hand", "components": [{"type": "Probe", "value": 2}]}]})");
  World w(Options());
  // An override key reads as path, "#", component type, "." and field. The empty path in
  // "#Probe.value" means the root of the instance, so 1 becomes 10 there, while
  // "Hand#Probe.target" reaches the child. "/Boss" starts at the scene root and so leads out of
  // the prefab.
  Status s = w.scenes().LoadFromJson(Value::parse(R"({"name": "s", "objects": [
      {"name": "Boss", "position": [3, 0, 0]},
      {"prefab": "Guard", "name": "G1", "position": [1, 0, 0],
       "overrides": {"#Probe.value": 10, "Hand#Probe.target": "/Boss"}}]})"),
                                     "s.json");
  ASSERT_TRUE(s) << s.message;
  GameObject* g = w.Find("G1");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->tag(), "Enemy");
  EXPECT_EQ(g->GetComponent<Probe>()->value, 10);
  // This target was not overridden, so it is still the prefab's own "Hand", resolved inside this
  // instance.
  EXPECT_EQ(g->GetComponent<Probe>()->target->name(), "Hand");
  EXPECT_EQ(g->transform().Find("Hand")->gameObject().GetComponent<Probe>()->target->name(),
            "Boss");
  EXPECT_FLOAT_EQ(g->transform().position().x, 1);
}

TEST_F(PrefabFixture, PrefabCycleIsAnErrorNamingTheChain) {
  Write("A", R"({"name": "A", "children": [{"prefab": "B"}]})");
  Write("B", R"({"name": "B", "children": [{"prefab": "A"}]})");
  World w(Options());
  Status s = w.scenes().LoadFromJson(Value::parse(R"({"name": "s", "objects": [{"prefab": "A"}]})"),
                                     "s.json");
  ASSERT_FALSE(s);
  EXPECT_NE(s.message.find("cycle"), std::string::npos) << s.message;
  // The chain starts at the prefab the scene asked for and ends with the name that closes the
  // loop.
  EXPECT_NE(s.message.find("A -> B -> A"), std::string::npos) << s.message;
  EXPECT_EQ(w.objectCount(), 0u);
}

TEST_F(PrefabFixture, TemplateReferenceInstantiatesAtRunTime) {
  Write("Coin", R"({"name": "Coin", "components": [{"type": "Probe", "value": 5}]})");
  World w(Options());
  ASSERT_TRUE(w.scenes().LoadFromJson(
      Value::parse(
          R"({"name": "s", "objects": [{"name": "Spawner", "components": [{"type": "Probe", "target": "prefab:Coin"}]}]})"),
      "s.json"));
  Probe* spawner = w.Find("Spawner")->GetComponent<Probe>();
  // The "prefab:" prefix makes the reference lead to the template of that file instead of an
  // object in the scene.
  ASSERT_TRUE(spawner->target);
  EXPECT_FALSE(spawner->target->activeInHierarchy());  // a template never runs
  // The Coin template has a Probe as well, so finding the spawner's shows that searches pass over
  // templates.
  EXPECT_EQ(w.FindObjectOfType<Probe>(true), spawner);
  GameObject* coin = w.Instantiate(*spawner->target, Vector3{0, 1, 0}, Quaternion::identity());
  EXPECT_EQ(coin->name(), "Coin");
  EXPECT_TRUE(coin->activeInHierarchy());
  EXPECT_EQ(coin->GetComponent<Probe>()->value, 5);
  Status missing = w.scenes().LoadFromJson(
      Value::parse(
          R"({"name": "s2", "objects": [{"name": "X", "components": [{"type": "Probe", "target": "prefab:Nope"}]}]})"),
      "s2.json");
  EXPECT_FALSE(missing);
  // An unresolved prefab is reported at the field that asked for it: object path, component and
  // field.
  EXPECT_NE(missing.message.find("/X#Probe.target"), std::string::npos) << missing.message;
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// Broken scene and prefab files, written by hand or by a fuzzer: each is refused with an error
// that says where, and nothing of the scene runs or stays.
TEST_F(PrefabFixture, BrokenFilesAreRefusedWithWhereAndWhy) {
  // SetUp makes the prefabs folder alone, so this test adds the other two.
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "outside");
  auto scene = [&](const std::string& name, const std::string& text) {
    std::ofstream(dir / "scenes" / (name + ".json")) << text;
  };
  Write("Torn", "{\"name\": \"Torn\",\n \"components\": [\n  {\"type\": }\n]}");
  // The file exists and is valid JSON, so the refusal must come from checking the name and not
  // from a failed read.
  std::ofstream(dir / "outside" / "Secret.json") << R"({"name": "Secret"})";
  std::string deep;
  // The opening and closing parts match in number, so the text is valid JSON and can be refused
  // for its depth alone.
  for (int i = 0; i < 10'000; ++i) deep += R"({"name": "L", "children": [)";
  deep += R"({"name": "Bottom"})";
  for (int i = 0; i < 10'000; ++i) deep += "]}";
  // Each string in parts must occur somewhere in the message. The settings cases cover three ways
  // to fail: 9E99999 exceeds the largest double, about 1.8e308; 1e-30 is a proper number, but a
  // frame of 1/60 s would need some 1.7e28 fixed steps; and "fast" is no number.
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> parts;
  } cases[] = {
      {"malformed scene",
       "{\"name\": \"s\",\n \"objects\": [\n  {\"name\": \"A\",}\n]}",
       {"Bad.json", "malformed JSON at line 3, column"}},
      {"malformed prefab",
       R"({"name": "s", "objects": [{"prefab": "Torn"}]})",
       {"Torn.json", "malformed JSON at line 3, column"}},
      {"prefab outside the prefabs",
       R"({"name": "s", "objects": [{"prefab": "../outside/Secret"}]})",
       {"\"../outside/Secret\" is not a valid name"}},
      {"objects nested 10,000 deep",
       R"({"name": "s", "objects": [)" + deep + "]}",
       {"nested deeper than"}},
      {"a number too large for a double",
       R"({"name": "s", "objects": [], "settings": {"fixedDeltaTime": 9E99999}})",
       {"Bad.json", "malformed JSON: number overflow"}},
      {"a fixed step too short",
       R"({"name": "s", "settings": {"fixedDeltaTime": 1e-30},
         "objects": [{"name": "A", "components": [{"type": "Probe"}]}]})",
       {"settings.fixedDeltaTime"}},
      {"a fixed step of the wrong type",
       R"({"name": "s", "settings": {"fixedDeltaTime": "fast"},
         "objects": []})",
       {"settings.fixedDeltaTime: expected a number"}},
  };
  for (const auto& k : cases) {
    // A new World for each case keeps settings and objects of one case out of the next. The file
    // Bad.json is overwritten every time.
    World w(Options());
    TakeJournal();
    scene("Bad", k.text);
    Status s = w.scenes().LoadScene("Bad");
    ASSERT_FALSE(s) << k.name;
    for (const auto& part : k.parts)
      EXPECT_NE(s.message.find(part), std::string::npos) << k.name << ": " << s.message;
    // The limit shows that a message does not quote the file, which for the nested case is several
    // hundred thousand characters long.
    EXPECT_LT(s.message.size(), 400u) << k.name;
    EXPECT_EQ(w.objectCount(), 0u) << k.name;
    EXPECT_TRUE(TakeJournal().empty()) << k.name;
    // A refused scene must not have applied its settings, so the default is still in place.
    EXPECT_FLOAT_EQ(w.time.fixedDeltaTime, 0.02f) << k.name;
  }
}

// A value built in code can nest deeper than any file may: the builder refuses such a tree, and
// an error names a bad value by its kind and first characters, never by the whole of it.
TEST_F(PrefabFixture, DeepValuesBuiltInCodeAreRefusedAndNeverPrintedWhole) {
  Value tree = {{"name", "Bottom"}};
  Value layer = Value::array();
  // Two values grow side by side: tree gains an object with one child per round, and layer one
  // more pair of brackets.
  for (int i = 0; i < 100'000; ++i) {
    Value up = {{"name", "L"}, {"children", Value::array()}};
    // Moving keeps a round's cost constant. Copying the tree built so far would make the work grow
    // with the square of the depth.
    up["children"].push_back(std::move(tree));
    tree = std::move(up);
    Value wrap = Value::array();
    wrap.push_back(std::move(layer));
    layer = std::move(wrap);
  }
  World w(Options());
  Value doc = {{"name", "s"}, {"objects", Value::array()}};
  doc["objects"].push_back(std::move(tree));
  Status s = w.scenes().LoadFromJson(doc, "deep.json");
  ASSERT_FALSE(s);
  // The printed message is cut as well, so a failure here cannot flood the output.
  EXPECT_NE(s.message.find("nested deeper than"), std::string::npos) << s.message.substr(0, 200);
  EXPECT_EQ(w.objectCount(), 0u);

  Value odd_object = {{"name", "A"}};
  odd_object["layer"] = std::move(layer);
  Value odd = {{"name", "s"}, {"objects", Value::array()}};
  odd["objects"].push_back(std::move(odd_object));
  // The same World is used again, so a refused load must leave it able to take another.
  s = w.scenes().LoadFromJson(odd, "odd.json");
  ASSERT_FALSE(s);
  // The message shows the kind and the first brackets of a value that nests 100,001 arrays.
  EXPECT_NE(s.message.find("/A.layer: unknown layer an array [[["), std::string::npos)
      << s.message.substr(0, 200);
  EXPECT_LT(s.message.size(), 200u);
}

}  // namespace
}  // namespace engine::testing
