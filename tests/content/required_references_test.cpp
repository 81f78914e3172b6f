// The references a scene must give its components are checked once, as the scene loads: a city
// whose player lacks one of them does not load, and the error names the object, the component
// and the field, so that no component has to test its own parts while it plays.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "platform/temp_folder.h"
#include "support/world_options.h"

namespace {

engine::Value ShootingLevel() {
  std::ifstream in(std::string(BOROUGH_SOURCE_DIR) + "/data/scenes/third.json");
  return engine::Value::parse(in);
}

engine::Value* Component(engine::Value& doc, const std::string& object, const std::string& type) {
  for (engine::Value& o : doc["objects"])
    if (o["name"] == object)
      for (engine::Value& c : o["components"])
        if (c["type"] == type) return &c;
  return nullptr;
}

TEST(RequiredReferences, ASceneLeavingOneEmptyDoesNotLoadAndSaysWhich) {
  struct Case {
    const char* object;
    const char* type;
    const char* field;
  } cases[] = {
      {"Player", "Player_Tps_Controller", "m_Animator"},
      {"Player", "Player_Tps_Controller", "rb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    engine::Value doc = ShootingLevel();
    engine::Value* component = Component(doc, c.object, c.type);
    ASSERT_NE(component, nullptr);
    ASSERT_EQ(component->erase(c.field), 1u) << "the shipped scene gives the field";
    platform_test::TempFolder progress;
    engine::World world{game_test::InFolder(progress.path())};
    engine::Status s = world.scenes().LoadFromJson(doc, "third.json");
    ASSERT_FALSE(s.ok());
    const std::string where = std::string("/") + c.object + "#" + c.type + "." + c.field;
    EXPECT_NE(s.message.find("third.json"), std::string::npos) << s.message;
    EXPECT_NE(s.message.find(where + ": required reference is empty"), std::string::npos)
        << s.message;
    EXPECT_EQ(world.FindWithTag("Player"), nullptr) << "nothing of the scene stays";
  }
}

TEST(RequiredReferences, TheShippedSceneGivesThemAll) {
  platform_test::TempFolder progress;
  engine::World world{game_test::InFolder(progress.path())};
  engine::Status s = world.scenes().LoadFromJson(ShootingLevel(), "third.json");
  EXPECT_TRUE(s.ok()) << s.message;
}

}  // namespace
