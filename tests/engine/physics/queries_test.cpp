/*
 * Checks raycasts, sphere casts and overlap queries: what they hit, in which order, and how masks,
 * trigger settings and recent changes affect them. QueryTest lays out a fixed row of targets along
 * the x axis, and its tests shoot the shared ray or their own through it. The other tests build
 * their own scenes and compare query results before and after a change. Whether w.Frames runs
 * between a change and the query matters: some tests leave it out on purpose to show that the
 * change is visible at once.
 */
#include <functional>
#include "physics_fixture.h"

namespace physics_test {
namespace {

// A row of targets along +x: a trigger at 2, an "Enemy"-layer box at 4, a compound car at 8.
class QueryTest : public PhysicsTest {
 protected:
  // Along the ray the zone spans x 1.5 to 2.5, the enemy 3.5 to 4.5 and the door 7 to 8. The roof
  // spans y 1.5 to 2.5, above the ray. The car is kinematic, so gravity does not move it out of
  // the row.
  void SetUp() override {
    PhysicsTest::SetUp();
    zone = Box("zone", {2, 0, 0});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    enemy = Box("enemy", {4, 0, 0});
    enemy->set_layer(kEnemy);
    car = w.CreateGameObject("car");
    car->transform().set_position({8, 0, 0});
    carBody = car->AddComponent<Rigidbody>();
    carBody->isKinematic = true;
    Box("roof", {8, 2, 0}, {1, 1, 1}, &car->transform());
    door = Box("door", {0, 0, 0}, {1, 1, 1}, &car->transform());
    // Replaces the world position given to Box: 0.5 behind the car's origin at 8 puts the door's
    // centre at x = 7.5.
    door->transform().set_localPosition({-0.5f, 0, 0});
    w.Frames(1);
  }
  static constexpr int kEnemy = 9;
  GameObject *zone = nullptr, *enemy = nullptr, *car = nullptr, *door = nullptr;
  Rigidbody* carBody = nullptr;
  Ray ray{{0, 0, 0}, {1, 0, 0}};
};

TEST_F(QueryTest, RaycastHitsTheNearestAndTriggersByDefault) {
  auto hit = Physics::Raycast(w, ray);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "zone");
  // The near face of a unit box centred at x = 2 is at 1.5, and its normal points back along the
  // ray.
  EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
  EXPECT_NEAR(hit->point.x, 1.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1, 1e-3f);
  // The zone has no Rigidbody, so the hit reports none and gives the zone's own Transform.
  EXPECT_EQ(hit->rigidbody, nullptr);
  EXPECT_EQ(hit->transform, &zone->transform());
}

TEST_F(QueryTest, TriggersCanBeIgnoredPerQueryOrGlobally) {
  auto hit = Physics::Raycast(w, ray, 100, Physics::kDefaultRaycastLayers,
                              QueryTriggerInteraction::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "enemy");
  // The global switch decides for queries that name no trigger mode. An explicit Collide still
  // finds the zone.
  Physics::set_queriesHitTriggers(w, false);
  EXPECT_EQ(Physics::Raycast(w, ray)->collider->gameObject().name(), "enemy");
  EXPECT_EQ(Physics::Raycast(w, ray, 100, ~0, QueryTriggerInteraction::Collide)
                ->collider->gameObject()
                .name(),
            "zone");
}

TEST_F(QueryTest, LayerMasksAndDistanceLimit) {
  auto only_enemy = Physics::Raycast(w, ray, 100, 1 << kEnemy);
  ASSERT_TRUE(only_enemy);
  EXPECT_EQ(only_enemy->collider->gameObject().name(), "enemy");
  // Leaving out the enemy by mask and the zone as a trigger lets the ray through to the door.
  auto not_enemy = Physics::Raycast(w, ray, 100, ~(1 << kEnemy), QueryTriggerInteraction::Ignore);
  ASSERT_TRUE(not_enemy);
  EXPECT_EQ(not_enemy->collider->gameObject().name(), "door");
  // One metre ends short of the first face at 1.5, and the opposite direction has no targets.
  EXPECT_FALSE(Physics::Raycast(w, ray, 1.0f));
  EXPECT_FALSE(Physics::Raycast(w, Ray({0, 0, 0}, {-1, 0, 0})));
}

TEST_F(QueryTest, CompoundBodiesReportTheColliderHitAndTheBody) {
  auto door_hit = Physics::Raycast(w, Ray({7.5f, 0, -5}, {0, 0, 1}));
  ASSERT_TRUE(door_hit);
  EXPECT_EQ(door_hit->collider, door->GetComponent<BoxCollider>());
  EXPECT_EQ(door_hit->rigidbody, carBody);
  // The collider is the door's, but for a collider on a body the hit's transform is the body's.
  EXPECT_EQ(door_hit->transform, &car->transform());
  auto roof_hit = Physics::Raycast(w, Ray({8, 10, 0}, {0, -1, 0}));
  ASSERT_TRUE(roof_hit);
  EXPECT_EQ(roof_hit->collider->gameObject().name(), "roof");
  EXPECT_EQ(roof_hit->collider->attachedRigidbody(), carBody);
  // The roof is centred at y = 2 and is 1 high, so a ray from above meets it at 2.5.
  EXPECT_NEAR(roof_hit->point.y, 2.5f, 1e-3f);
}

TEST_F(QueryTest, RaycastAllIsSortedByDistance) {
  auto hits = Physics::RaycastAll(w, ray, 100);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.collider->gameObject().name());
  // The hits lie at 1.5, 3.5 and 7. The roof is missing because the ray passes beneath it.
  EXPECT_EQ(names, (std::vector<std::string>{"zone", "enemy", "door"}));
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
}

TEST_F(QueryTest, SphereCastOverlapAndCheck) {
  auto hit =
      Physics::SphereCast(w, {0, 0, 0}, 0.25f, {1, 0, 0}, 100, ~0, QueryTriggerInteraction::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "enemy");
  // The distance is how far the sphere's centre travels: the enemy's face at 3.5 less the radius
  // of 0.25.
  EXPECT_NEAR(hit->distance, 3.25f, 0.02f);

  // Roof and door are each 0.5 from this centre, one above and one below, within the radius of 1.
  // The comparison fixes the order too.
  auto near_car = Physics::OverlapSphere(w, {8, 1, 0}, 1.0f);
  std::vector<std::string> names;
  for (auto* c : near_car) names.push_back(c->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"roof", "door"}));
  EXPECT_TRUE(Physics::CheckSphere(w, {2, 0, 0}, 0.1f));
  EXPECT_FALSE(Physics::CheckSphere(w, {2, 0, 0}, 0.1f, ~0, QueryTriggerInteraction::Ignore));
  EXPECT_FALSE(Physics::CheckSphere(w, {0, 10, 0}, 1));
}

TEST_F(QueryTest, DisabledAndNewCollidersAreSeenAtOnce) {
  enemy->SetActive(false);
  // No frame has run since the enemy was switched off, nor will one run after the new box is made,
  // so both queries must notice the change themselves.
  auto hit = Physics::Raycast(w, ray, 100, ~0, QueryTriggerInteraction::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "door");
  Box("fresh", {1, 0, 0}, {0.5f, 0.5f, 0.5f});
  // The new box starts at x = 0.75, in front of the zone's 1.5.
  EXPECT_EQ(Physics::Raycast(w, ray)->collider->gameObject().name(), "fresh");
}

// A mask whose layers hold few objects is answered from those objects alone; a mask that also
// takes in a crowded layer walks the broadphase. Both must find the same colliders of the few,
// moving bodies, compounds and objects switched on since the last step included.
TEST_F(PhysicsTest, OverlapOnAFewObjectsLayerFindsWhatTheBroadphaseWalkFinds) {
  constexpr int kFew = 9, kCrowded = 13;
  // A grid of ten by ten boxes, 3 m apart, fills the crowded layer.
  for (int i = 0; i < 100; ++i)
    Box("wall" + std::to_string(i),
        {static_cast<float>(i % 10) * 3, 0, static_cast<float>(i / 10) * 3})
        ->set_layer(kCrowded);
  GameObject* ball = Ball("ball", {3, 0, 3}, 0.5f);
  ball->set_layer(kFew);
  FreeBody(ball)->set_velocity({4, 0, 0});
  GameObject* car = w.CreateGameObject("car");
  car->set_layer(kFew);
  car->transform().set_position({9, 0, 9});
  car->AddComponent<Rigidbody>()->isKinematic = true;
  Box("roof", {9, 1.5f, 9}, {2, 1, 2}, &car->transform())->set_layer(kFew);
  Box("post", {12, 0, 12}, {0.5f, 2, 0.5f})->set_layer(kFew);
  w.Frames(3);
  // Created after the last frame, so the queries must find it without a step having built it.
  Box("late", {6, 0, 6}, {0.5f, 0.5f, 0.5f})->set_layer(kFew);  // not yet stepped

  // Keeps only objects of the small layer. The wider mask also returns walls, and without them the
  // two lists can be compared name by name, order included.
  auto few = [](const std::vector<Collider*>& found) {
    std::vector<std::string> names;
    for (Collider* c : found)
      if (c->gameObject().layer() == kFew) names.push_back(c->gameObject().name());
    return names;
  };
  struct Case {
    Vector3 centre;
    float radius;
  };
  // Guards against a hollow pass: two empty lists are equal as well.
  int met = 0;
  // Some cases are meant to find none of the few. The sphere at (12, 1.9, 12) stops short of the
  // post, whose top is at y = 1: 0.9 away with a radius of 0.2. The last case, radius 40, takes in
  // all of them.
  for (const Case& c : {Case{{3.5f, 0, 3}, 1.0f}, Case{{9, 1, 9}, 0.6f}, Case{{12, 1.9f, 12}, 0.2f},
                        Case{{6, 0, 6}, 0.3f}, Case{{7.5f, 0, 7.5f}, 3.0f}, Case{{20, 0, 20}, 1},
                        Case{{0, 0, 0}, 40}}) {
    SCOPED_TRACE("at " + std::to_string(c.centre.x) + " radius " + std::to_string(c.radius));
    const auto sparse = few(Physics::OverlapSphere(w, c.centre, c.radius, 1 << kFew));
    const auto walked =
        few(Physics::OverlapSphere(w, c.centre, c.radius, (1 << kFew) | (1 << kCrowded)));
    EXPECT_EQ(sparse, walked);
    met += static_cast<int>(sparse.size());
  }
  EXPECT_GE(met, 8) << "the cases should meet the few objects";

  // Bodies destroyed or switched off leave the layer's list.
  const Vector3 at = ball->transform().position();
  // The ball's position was copied beforehand, since the pointer must not be used after this.
  w.DestroyImmediate(ball);
  // The roof is a child of the car and goes with it. No frame runs before the next queries, so the
  // lists must already be up to date.
  car->SetActive(false);
  EXPECT_EQ(few(Physics::OverlapSphere(w, at, 1.0f, 1 << kFew)), std::vector<std::string>{});
  EXPECT_EQ(few(Physics::OverlapSphere(w, {9, 1.5f, 9}, 1.0f, 1 << kFew)),
            std::vector<std::string>{});
}

// The query-only world's answers are remembered between identical searches: a marker that moves,
// goes or comes between two of them is seen at once.
TEST_F(PhysicsTest, RepeatedOverlapOnQueryOnlyLayerSeesMarkersMoveGoAndCome) {
  constexpr int kMarkers = 16;
  physics().set_queryOnlyLayers(1u << kMarkers);
  GameObject* a = Box("a", {1, 0, 0}, {0.5f, 0.5f, 0.5f});
  GameObject* b = Box("b", {-1, 0, 0}, {0.5f, 0.5f, 0.5f});
  a->set_layer(kMarkers);
  b->set_layer(kMarkers);
  w.Frames(1);
  // Repeats exactly the same search each time, which is what lets an earlier answer be reused and
  // a stale one show up.
  auto names = [&] {
    std::vector<std::string> out;
    for (Collider* c : Physics::OverlapSphere(w, {0, 0, 0}, 1.5f, 1 << kMarkers))
      out.push_back(c->gameObject().name());
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names(), (V{"a", "b"}));
  // Nothing has changed since the last call, so a remembered answer must equal the fresh one.
  EXPECT_EQ(names(), (V{"a", "b"}));
  a->transform().set_position({5, 0, 0});
  w.Frames(1);
  EXPECT_EQ(names(), (V{"b"})) << "moved away";
  b->SetActive(false);
  // Asked without a frame in between, unlike the move above; the same goes for the new box below.
  EXPECT_EQ(names(), V{}) << "switched off";
  GameObject* c = Box("c", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
  c->set_layer(kMarkers);
  EXPECT_EQ(names(), (V{"c"})) << "switched on since the last step";
}

TEST_F(QueryTest, BadShapesAndRaysAreRefused) {
  GameObject* flat = Box("flat", {1, 0, 0}, {0, 1, 1});
  w.Frames(1);
  EXPECT_TRUE(Log::CapturedContains("flat#BoxCollider: box size (0, 1, 1) must be positive"));
  // The refused box stands at x = 1, in front of the zone, but the ray passes through its place.
  EXPECT_EQ(Physics::Raycast(w, ray)->collider->gameObject().name(), "zone");
  flat->GetComponent<BoxCollider>()->size = {0.5f, 1, 1};
  w.Frames(1);
  // With a width of 0.5 the box starts at x = 0.75 and is now the nearest.
  EXPECT_EQ(Physics::Raycast(w, ray)->collider->gameObject().name(), "flat");
  // A built collider keeps its last good shape.
  flat->GetComponent<BoxCollider>()->size = {-1, 1, 1};
  w.Frames(1);
  // The field itself reads the old size again, not the refused one.
  EXPECT_FLOAT_EQ(flat->GetComponent<BoxCollider>()->size.get().x, 0.5f);
  // A start point that is not finite gives no hit and a log entry.
  EXPECT_FALSE(Physics::Raycast(w, Ray({NAN, 0, 0}, {1, 0, 0})));
  EXPECT_TRUE(Log::CapturedContains("Physics.Raycast"));
}

TEST_F(PhysicsTest, ColliderBounds) {
  GameObject* go = Box("box", {1, 2, 3}, {2, 4, 6});
  go->transform().set_localScale({2, 1, 1});
  Bounds b = go->GetComponent<BoxCollider>()->bounds();
  // Half the size times the scale: 2 / 2 * 2 = 2 along x, 4 / 2 * 1 = 2 along y. No frame has run,
  // so the bounds come from the Transform as it stands.
  EXPECT_NEAR(b.extents.x, 2, 1e-5f);
  EXPECT_NEAR(b.extents.y, 2, 1e-5f);
  go->transform().set_rotation(Quaternion::Euler(0, 90, 0));
  b = go->GetComponent<BoxCollider>()->bounds();
  // A quarter turn about y swaps the two sides: the z extent of 3 now lies along x, and the scaled
  // 2 along z.
  EXPECT_NEAR(b.extents.x, 3, 1e-4f);
  EXPECT_NEAR(b.extents.z, 2, 1e-4f);
  auto* cap = w.CreateGameObject("cap")->AddComponent<CapsuleCollider>();
  cap->direction = 2;
  b = cap->bounds();
  // Direction 2 lays the capsule along z: 1 is half its full length, caps included, and 0.5 is its
  // radius.
  EXPECT_NEAR(b.extents.z, 1, 1e-5f);
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Static colliders follow every change to what they are built from, whichever way it comes:
// the collider's own Transform, a parent's, its layer, its parameters (also set by name), and
// with objects destroyed between the change and the step.
TEST_F(PhysicsTest, StaticCollidersFollowEveryChangeAtTheNextStep) {
  GameObject* street = w.CreateGameObject("street");
  GameObject* post = Ball("post", {0, 0, 0}, 0.5f);
  post->transform().SetParent(&street->transform());
  w.Frames(1);
  // The small probe finds the post only near where it is expected, so a collider left at its old
  // place fails the test.
  auto found_at = [&](Vector3 p, int mask = Physics::kDefaultRaycastLayers) {
    return Physics::CheckSphere(w, p, 0.1f, mask);
  };
  ASSERT_TRUE(found_at({0, 0, 0}));
  auto* sphere = post->GetComponent<SphereCollider>();
  struct Step {
    const char* what;
    std::function<void()> change;
    Vector3 now_at;
    int mask = Physics::kDefaultRaycastLayers;
  };
  // The changes add up, so their order matters. The post goes to (3, 0, 0), then to (3, 0, 5) with
  // its parent. The parent's quarter turn swings the local +x offset to world -z: 5 - 3 gives (0,
  // 0, 2). The probe at z = 0.2 is 1.8 from that centre, inside the new radius of 2 but outside
  // the old 0.5.
  const Step steps[] = {
      {"its own Transform",
       [&] {
         post->transform().set_localPosition({3, 0, 0});
       },
       {3, 0, 0}},
      {"a parent",
       [&] {
         street->transform().set_position({0, 0, 5});
       },
       {3, 0, 5}},
      {"a parent's turn",
       [&] { street->transform().set_rotation(Quaternion::Euler(0, 90, 0)); },
       {0, 0, 2}},
      {"its radius", [&] { sphere->radius = 2.0f; }, {0, 0, 0.2f}},
      {"its centre, by name",
       [&] {
         detail::NullResolveStatic none;
         // Writes the field through the type's field table instead of assigning it. A failed
         // ASSERT here leaves only the lambda, not the test.
         const FieldInfo* f = sphere->type().FindField("center");
         ASSERT_NE(f, nullptr);
         ASSERT_TRUE(f->read(static_cast<Component*>(sphere), Value::parse("[0, 5, 0]"), none));
       },
       {0, 5, 2}},
      {"its layer", [&] { post->set_layer(9); }, {0, 5, 2}, 1 << 9},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    // A moved object destroyed before the step leaves nothing behind in the list of changes.
    GameObject* gone = Ball("gone", {50, 0, 0});
    // Applies the change and also builds the extra ball, so that its move below concerns a
    // collider already in the world.
    w.Frames(1);
    gone->transform().set_position({60, 0, 0});
    w.DestroyImmediate(gone);
    w.Frames(1);
    EXPECT_TRUE(found_at(s.now_at, s.mask));
    EXPECT_FALSE(found_at({60, 0, 0}));
  }
  // The post is still at this place, so only its new layer can hide it from the mask.
  EXPECT_FALSE(found_at({0, 5, 2}, ~(1 << 9))) << "no longer on the default layer";
}

}  // namespace
}  // namespace physics_test
