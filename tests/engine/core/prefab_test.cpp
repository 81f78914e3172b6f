#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "probe.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// A data folder of its own, with the prefab files a test writes.
struct PrefabFixture : ::testing::Test {
  fs::path dir =
      fs::temp_directory_path() / ("borough-prefab-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { fs::create_directories(dir / "prefabs"); }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const std::string& name, const std::string& json) {
    std::ofstream(dir / "prefabs" / (name + ".json")) << json;
  }
  WorldOptions Options() {
    WorldOptions o;
    o.data_path = dir.string();
    return o;
  }
};

TEST_F(PrefabFixture, InstanceWithOverridesAndInnerReferences) {
  Write(
      "Guard",
      R"({"name": "Guard", "tag": "Enemy", "components": [{"type": "Probe", "value": 1, "target": "Hand"}],
                     "children": [{"name": "Hand", "components": [{"type": "Probe", "value": 2}]}]})");
  World w(Options());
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
  EXPECT_NE(s.message.find("A -> B -> A"), std::string::npos) << s.message;
  EXPECT_EQ(w.object_count(), 0u);
}

TEST_F(PrefabFixture, TemplateReferenceInstantiatesAtRunTime) {
  Write("Coin", R"({"name": "Coin", "components": [{"type": "Probe", "value": 5}]})");
  World w(Options());
  ASSERT_TRUE(w.scenes().LoadFromJson(
      Value::parse(
          R"({"name": "s", "objects": [{"name": "Spawner", "components": [{"type": "Probe", "target": "prefab:Coin"}]}]})"),
      "s.json"));
  Probe* spawner = w.Find("Spawner")->GetComponent<Probe>();
  ASSERT_TRUE(spawner->target);
  EXPECT_FALSE(spawner->target->activeInHierarchy());  // a template never runs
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
  EXPECT_NE(missing.message.find("/X#Probe.target"), std::string::npos) << missing.message;
}

}  // namespace
}  // namespace engine::testing
