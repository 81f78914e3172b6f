// What the inspector lists for an object, read through the reflection registry.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/inspector.h"
#include "engine/ui/ui.h"

namespace engine::render {
namespace {

// Returns the first match as a pointer into the inspection, so it must not be used once that
// inspection is assigned anew. Null means that no such component or field is listed.
const InspectedField* FieldOf(const Inspection& in, const std::string& type,
                              const std::string& field) {
  for (const auto& c : in.components)
    if (c.type == type)
      for (const auto& f : c.fields)
        if (f.name == field) return &f;
  return nullptr;
}

TEST(Inspector, ListsPathTagLayerActivityAndEveryComponentsFieldsWithTheirAddresses) {
  World world;
  GameObject* root = world.CreateGameObject("Town");
  GameObject* go = world.CreateGameObject("Shed", &root->transform());
  go->set_tag("Player");
  go->set_layer(4);
  auto* box = go->AddComponent<BoxCollider>();
  // 0.3 has no exact binary form; printed in full, the float would read 0.300000012 or so.
  box->size = {2, 3, 0.3f};
  box->isTrigger = true;
  auto* text = go->AddComponent<engine::Text>();
  text->text = std::string(300, 'x');
  text->set_enabled(false);

  Inspection in = Inspect(*go, 40);
  EXPECT_EQ(in.path, "/Town/Shed");
  EXPECT_EQ(in.tag, "Player");
  EXPECT_EQ(in.layer, 4);
  EXPECT_EQ(in.layerName, "Water");
  EXPECT_TRUE(in.activeSelf && in.activeInHierarchy);
  // The Transform comes with the object, and the two added components follow in the order they
  // were added. The assertion stops the test before an index could go out of range.
  ASSERT_EQ(in.components.size(), 3u);
  EXPECT_EQ(in.components[0].type, "Transform");
  EXPECT_EQ(in.components[1].type, "BoxCollider");
  EXPECT_EQ(in.components[2].type, "Text");
  EXPECT_FALSE(in.components[2].enabled);

  const InspectedField* size = FieldOf(in, "BoxCollider", "size");
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->value, "[2.0,3.0,0.3]") << "floats show without their binary noise";
  EXPECT_EQ(size->address, "/Town/Shed#BoxCollider.size");
  const InspectedField* trigger = FieldOf(in, "BoxCollider", "isTrigger");
  ASSERT_NE(trigger, nullptr) << "a base type's fields are listed too";
  EXPECT_EQ(trigger->value, "true");
  const InspectedField* long_text = FieldOf(in, "Text", "text");
  ASSERT_NE(long_text, nullptr);
  // The 300 characters shrink to the first 40 plus a mark of 3 bytes.
  EXPECT_EQ(long_text->value.size(), 43u) << "cut at 40 characters and marked";

  // Live: a changed value reads changed, a switched-off parent shows.
  box->size = {5, 5, 5};
  // Only the parent is switched off, so the object keeps its own flag and loses just its activity
  // in the hierarchy.
  root->SetActive(false);
  in = Inspect(*go, 40);
  // The new inspection has replaced the old one's fields, so the pointers taken above are dead and
  // the field is looked up again.
  EXPECT_EQ(FieldOf(in, "BoxCollider", "size")->value, "[5.0,5.0,5.0]");
  EXPECT_TRUE(in.activeSelf);
  EXPECT_FALSE(in.activeInHierarchy);
  const auto lines = InspectionLines(in);
  // The four lines read below must exist before they are indexed.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "/Town/Shed");
  EXPECT_EQ(lines[1], "tag Player, layer 4 (Water)");
  EXPECT_EQ(lines[2], "inactive (a parent is off)");
  EXPECT_EQ(lines[3], "Transform");
}

}  // namespace
}  // namespace engine::render
