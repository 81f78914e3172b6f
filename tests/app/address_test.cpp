/*
 * Tests the textual addresses that name scene objects, components, fields and static or time
 * values. The parse tests check how a text splits into root, object, component and members, and
 * which texts are refused. The resolver tests load a small scene, then read and write through
 * addresses and look for the failing part in the error text. The last test covers member lookup on
 * plain values.
 */
#include <gtest/gtest.h>

#include "app/address.h"
#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"

namespace {

using app::Address;
using app::Resolver;
using engine::Value;

TEST(AddressParse, Shapes) {
  // The expected split of one text. For a static address the object holds type and field together,
  // so "static:A.b.x" gives "A.b" with the member "x"; for time it holds the field's name.
  struct Case {
    const char* text;
    Address::Root root;
    const char* object;
    const char* component;
    std::vector<std::string> members;
  };
  const Case cases[] = {
      {"/Root/Child", Address::Root::Path, "/Root/Child", "", {}},
      {"/Main Camera#Camera.fieldOfView",
       Address::Root::Path,
       "/Main Camera",
       "Camera",
       {"fieldOfView"}},
      {"/Root/Child.activeSelf", Address::Root::Path, "/Root/Child", "", {"activeSelf"}},
      {"tag:Player#Player_Tps_Controller.guns.0.gun_prize",
       Address::Root::Tag,
       "Player",
       "Player_Tps_Controller",
       {"guns", "0", "gun_prize"}},
      {"name:Panel.activeSelf", Address::Root::Name, "Panel", "", {"activeSelf"}},
      {"static:Pause_functionality.pause",
       Address::Root::Static,
       "Pause_functionality.pause",
       "",
       {}},
      {"static:A.b.x", Address::Root::Static, "A.b", "", {"x"}},
      {"time.timeScale", Address::Root::Time, "timeScale", "", {}},
      {"/A#Transform.position.x", Address::Root::Path, "/A", "Transform", {"position", "x"}},
  };
  for (const auto& c : cases) {
    Address a;
    // Comparing the message with "" rather than calling ok() prints the parser's own text when a
    // case fails.
    EXPECT_EQ(Address::Parse(c.text, a).message, "") << c.text;
    EXPECT_EQ(a.root, c.root) << c.text;
    EXPECT_EQ(a.object, c.object) << c.text;
    EXPECT_EQ(a.component, c.component) << c.text;
    EXPECT_EQ(a.members, c.members) << c.text;
  }
}

// Covers a missing root, empty names, an empty component, an empty step between or after dots, a
// static without a field and an unknown time field.
TEST(AddressParse, Errors) {
  for (const char* bad : {"Root/Child", "", "/", "/A#", "/A#T..x", "/A.", "static:NoDot",
                          "time.bogus", "tag:", "//A"}) {
    Address a;
    EXPECT_FALSE(Address::Parse(bad, a).ok()) << bad;
  }
}

// The scene is Root at (1, 2, 3), tagged Player, with a Child offset by (0, 1, 0) and an inactive
// Off. The expected numbers below follow from it.
class ResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Value doc = Value::parse(R"({"name": "T", "objects": [
      {"name": "Root", "tag": "Player", "position": [1, 2, 3],
       "children": [{"name": "Child", "position": [0, 1, 0]},
                    {"name": "Off", "active": false}]}]})");
    ASSERT_TRUE(world.scenes().LoadFromJson(doc, "test"));
  }
  engine::World world;
  // Declared after world, which it is built from.
  Resolver r{world};
  // Records a failure and returns a null value when the address does not resolve, so the test can
  // carry on.
  Value Read(const std::string& a) {
    std::string error;
    auto v = r.Read(a, error);
    EXPECT_TRUE(v) << a << ": " << error;
    return v ? *v : Value();
  }
  std::string Error(const std::string& a) {
    std::string error;
    EXPECT_FALSE(r.Read(a, error)) << a;
    return error;
  }
};

TEST_F(ResolverTest, ReadsObjectsComponentsFieldsAndParts) {
  EXPECT_EQ(Read("/Root"), "/Root");
  EXPECT_EQ(Read("/Root/Child#Transform"), "/Root/Child#Transform");
  EXPECT_EQ(Read("tag:Player.name"), "Root");
  // A lookup by name finds an inactive object too.
  EXPECT_EQ(Read("name:Off.activeSelf"), false);
  // The position is in world space: Root's 2 plus Child's own 1.
  EXPECT_NEAR(Read("/Root/Child#Transform.position.y").get<double>(), 3.0, 1e-6);
  // The length of (1, 2, 3): 1 + 4 + 9 = 14 under the root.
  EXPECT_NEAR(Read("/Root#Transform.position.magnitude").get<double>(), std::sqrt(14.0), 1e-5);
  // The inactive child is counted as well.
  EXPECT_EQ(Read("/Root#Transform.childCount"), 2);
  EXPECT_EQ(Read("time.timeScale"), 1.0);
}

// Matches fragments of the messages, so the wording around them may change but the name of the
// failing part must stay.
TEST_F(ResolverTest, SaysWhichPartDidNotResolve) {
  EXPECT_NE(Error("/Nope").find("no root object \"Nope\""), std::string::npos);
  EXPECT_NE(Error("/Root/Missing").find("no child \"Missing\""), std::string::npos);
  EXPECT_NE(Error("/Root#Rigidbody").find("Rigidbody"), std::string::npos);
  EXPECT_NE(Error("/Root#Transform.nope").find("at \"nope\""), std::string::npos);
  EXPECT_NE(Error("/Root#Transform.position.q").find("no part \"q\""), std::string::npos);
  EXPECT_NE(Error("tag:Nobody").find("no active object with tag"), std::string::npos);
  EXPECT_NE(Error("static:No.such").find("no static field"), std::string::npos);
}

TEST_F(ResolverTest, WritesFieldsPartsAndProperties) {
  std::string error;
  auto t = r.Resolve("/Root#Transform.position.x", error);
  ASSERT_TRUE(t) << error;
  // Write returns an error text, empty on success.
  EXPECT_EQ(r.Write(*t, 10), "");
  EXPECT_NEAR(Read("/Root#Transform.position.x").get<double>(), 10, 1e-6);
  // Writing x must leave the other parts of the vector as they were.
  EXPECT_NEAR(Read("/Root#Transform.position.z").get<double>(), 3, 1e-6);

  t = r.Resolve("/Root/Child.activeSelf", error);
  ASSERT_TRUE(t);
  EXPECT_EQ(r.Write(*t, false), "");
  EXPECT_EQ(Read("/Root/Child.activeInHierarchy"), false);

  t = r.Resolve("time.timeScale", error);
  // A negative time scale is refused; 0.5 is accepted, and a float holds it exactly, so it can be
  // compared with equality.
  EXPECT_NE(r.Write(*t, -1), "");
  EXPECT_EQ(r.Write(*t, 0.5), "");
  EXPECT_EQ(world.time.timeScale, 0.5f);

  t = r.Resolve("/Root#Transform.forward", error);
  ASSERT_TRUE(t);
  EXPECT_NE(r.Write(*t, Value::array({0, 0, 1})), "");  // read-only
  t = r.Resolve("/Root#Transform.position.magnitude", error);
  EXPECT_NE(r.Write(*t, 3), "");  // computed
}

TEST(ValueMember, VectorsListsAndStrings) {
  Value v = Value::array({3, 4});
  EXPECT_EQ(*app::ValueMember(v, "x"), 3);
  // The 3-4-5 triangle: 9 + 16 = 25, whose root is 5.
  EXPECT_EQ(*app::ValueMember(v, "magnitude"), 5.0);
  // Two numbers have an x and a y but no z, so the lookup comes back empty, as does an index past
  // the end below.
  EXPECT_FALSE(app::ValueMember(v, "z"));
  EXPECT_EQ(*app::ValueMember(Value::array({"a", "b"}), "1"), "b");
  EXPECT_EQ(*app::ValueMember(Value::array({"a", "b"}), "length"), 2);
  EXPECT_FALSE(app::ValueMember(Value::array({"a"}), "5"));
  EXPECT_EQ(*app::ValueMember(Value("abc"), "length"), 3);
}

}  // namespace
