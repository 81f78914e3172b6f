/*
 * Checks that a component described to the type registry is updated once for each World step and
 * can be called by name, and that the engine library's own types are registered as well.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace engine {
namespace {

class Counter : public Behaviour {
  BOROUGH_TYPE(Counter, Behaviour)
 public:
  int updates = 0;
  int32_t health = 5;
  Ref<GameObject> other;
  void Update() override { ++updates; }
  void Hurt(int32_t d) { health -= d; }
  static void Describe(TypeInfo<Counter>& t) {
    t.field("health", &Counter::health).field("other", &Counter::other).op("Hurt", &Counter::Hurt);
  }
};
BOROUGH_REGISTER(Counter);

TEST(Smoke, UpdateRuns) {
  World w;
  GameObject* go = w.CreateGameObject("A");
  Counter* c = go->AddComponent<Counter>();
  w.Step(1.0f / 60);
  w.Step(1.0f / 60);
  EXPECT_EQ(c->updates, 2);
  // Finds Hurt by the name given to op() in Describe; 5 - 2 leaves 3.
  go->SendMessage("Hurt", 2);
  EXPECT_EQ(c->health, 3);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {
TEST(Smoke, LibraryTypesAreRegistered) { EXPECT_NE(Registry::Get().Find("Transform"), nullptr); }
}  // namespace
}  // namespace engine
