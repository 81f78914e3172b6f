// Shared static fields return to the values they were registered with whenever a World starts,
// whatever the value was and whatever an earlier World left there.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/reflect/statics.h"

namespace {

struct StaticProbe {
  static inline int count = 7;
  static inline std::string label = "start";
  static inline engine::Ref<engine::GameObject> held;
};

}  // namespace

BOROUGH_STATIC(StaticProbe, count);
BOROUGH_STATIC(StaticProbe, label);
BOROUGH_STATIC(StaticProbe, held);

namespace {

TEST(Statics, AFreshWorldPutsEveryRegisteredFieldBackToItsInitialValue) {
  engine::World w;
  StaticProbe::count = 3;
  StaticProbe::label = "changed";
  StaticProbe::held = w.CreateGameObject("Held");
  ASSERT_TRUE(engine::Statics::Find("StaticProbe.held")->referenced());
  // The object still lives in the first World; the shared field lets go of it all the same.
  engine::World fresh;
  EXPECT_EQ(StaticProbe::count, 7);
  EXPECT_EQ(StaticProbe::label, "start");
  EXPECT_FALSE(StaticProbe::held);
  EXPECT_NE(w.Find("Held"), nullptr);
  // A write by name is undone too.
  ASSERT_TRUE(
      static_cast<bool>(engine::Statics::Find("StaticProbe.count")->set(engine::Value(11))));
  EXPECT_EQ(StaticProbe::count, 11);
  engine::World again;
  EXPECT_EQ(StaticProbe::count, 7);
}

}  // namespace
