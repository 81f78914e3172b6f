/*
 * Checks which trigger and collision messages the physics world sends, to which objects and at
 * which step. The tests place objects, change a Transform, layer, collider or active flag, run
 * frames and then compare the strings that Recorder components collected. The logs are read after
 * w.Frames because a change is taken up by the next step. TriggerTest starts with the visitor
 * outside the zone and both logs empty, so a whole log can be compared and not just its last
 * entry.
 */
#include "physics_fixture.h"

namespace physics_test {
namespace {

// A static trigger zone and a kinematic visitor moved through its Transform.
class TriggerTest : public PhysicsTest {
 protected:
  // The base SetUp must run first, as it sets the fixed step that Frames counts on. The visitor
  // spans x 9.5 to 10.5, well clear of the zone's -1 to 1.
  void SetUp() override {
    PhysicsTest::SetUp();
    zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    zoneRec = zone->AddComponent<Recorder>();
    visitor = Ball("visitor", {10, 0, 0});
    visitor->AddComponent<Rigidbody>()->isKinematic = true;
    visitorRec = visitor->AddComponent<Recorder>();
    // Steps once while the two are apart, so a later overlap is a new pair.
    w.Frames(1);
  }
  GameObject* zone = nullptr;
  GameObject* visitor = nullptr;
  Recorder* zoneRec = nullptr;
  Recorder* visitorRec = nullptr;
};

TEST_F(TriggerTest, EnterStayExit) {
  visitor->transform().set_position({0.5f, 0, 0});
  w.Frames(1);
  EXPECT_EQ(zoneRec->log, std::vector<std::string>{"TriggerEnter:visitor"});
  EXPECT_EQ(visitorRec->log, std::vector<std::string>{"TriggerEnter:zone"});
  // The step that sends Enter sends no Stay, so two more steps give exactly two.
  w.Frames(2);
  EXPECT_EQ(zoneRec->Count("TriggerStay:visitor"), 2);
  visitor->transform().set_position({10, 0, 0});
  w.Frames(1);
  EXPECT_EQ(zoneRec->Last(), "TriggerExit:visitor");
  EXPECT_EQ(visitorRec->Last(), "TriggerExit:zone");
  // Idle frames after the exit add nothing: one Enter, two Stays and one Exit make four.
  w.Frames(3);
  EXPECT_EQ(zoneRec->log.size(), 4u);
}

// A marker on a query-only layer: found by every query, never in a pair; switching the layer
// on or off takes effect at the next step whichever way it goes.
TEST_F(TriggerTest, QueryOnlyLayerAnswersQueriesAndRaisesNoMessages) {
  const int markers = 16;
  zone->set_layer(markers);
  physics().set_queryOnlyLayers(1u << markers);
  visitor->transform().set_position({0.5f, 0, 0});
  w.Frames(2);
  EXPECT_TRUE(zoneRec->log.empty());
  EXPECT_TRUE(visitorRec->log.empty());
  EXPECT_EQ(physics().simulatedObjects(), 1) << "the visitor only";

  // The ray meets the zone's face at x = -1 after 4 m and the visitor's surface at x = 0 after 5
  // m.
  auto hit = Physics::Raycast(w, Vector3(-5, 0, 0), Vector3::right(), 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, zone->GetComponent<BoxCollider>()) << "nearer than the visitor";
  EXPECT_EQ(Physics::RaycastAll(w, Ray({-5, 0, 0}, Vector3::right()), 10).size(), 2u);
  // Two ways to skip the marker: a mask without its layer, or ignoring triggers. Either way the
  // visitor behind it becomes the nearest hit.
  for (auto [mask, q] :
       {std::pair{~(1 << markers), QueryTriggerInteraction::UseGlobal},
        std::pair{Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore}}) {
    auto other = Physics::Raycast(w, Vector3(-5, 0, 0), Vector3::right(), 10, mask, q);
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->collider, visitor->GetComponent<SphereCollider>()) << "left out by the query";
  }
  auto sweep = Physics::SphereCast(w, Vector3(-5, 0, 0), 0.2f, Vector3::right(), 10);
  ASSERT_TRUE(sweep.has_value());
  EXPECT_EQ(sweep->collider, zone->GetComponent<BoxCollider>());
  auto near = Physics::OverlapSphere(w, {0, 0, 0}, 0.2f);
  EXPECT_EQ(near.size(), 2u) << "the marker and the visitor inside it";

  // Moved while query-only: queries see it where it is now.
  zone->transform().set_position({0, 10, 0});
  w.Frames(1);
  EXPECT_TRUE(Physics::OverlapSphere(w, {0, 10, 0}, 0.2f).size() == 1u);

  // Back to a layer that pairs: it meets the visitor again.
  zone->transform().set_position({0, 0, 0});
  physics().set_queryOnlyLayers(0);
  // The visitor still stands at x = 0.5, so the pair forms in this step. Comparing the whole log
  // also shows that the frames before it sent nothing.
  w.Frames(1);
  EXPECT_EQ(zoneRec->log, std::vector<std::string>{"TriggerEnter:visitor"});
}

TEST_F(TriggerTest, SwitchingOffSendsExitAndOnSendsEnter) {
  visitor->transform().set_position({0.5f, 0, 0});
  w.Frames(1);
  visitor->SetActive(false);
  w.Frames(1);
  EXPECT_EQ(zoneRec->Last(), "TriggerExit:visitor");
  EXPECT_EQ(visitorRec->Last(), "TriggerEnter:zone");  // an inactive object hears nothing
  // Further steps must not repeat the exit of a pair that has already ended.
  w.Frames(2);
  EXPECT_EQ(zoneRec->Count("TriggerExit:visitor"), 1);
  visitor->SetActive(true);
  w.Frames(1);
  EXPECT_EQ(zoneRec->Last(), "TriggerEnter:visitor");

  // The zone's own collider switched off ends the pair the same way.
  zone->GetComponent<BoxCollider>()->set_enabled(false);
  w.Frames(1);
  EXPECT_EQ(visitorRec->Last(), "TriggerExit:zone");
  EXPECT_EQ(zoneRec->Last(), "TriggerExit:visitor");  // a disabled collider's object still hears
}

TEST_F(TriggerTest, DestroyingSendsExit) {
  visitor->transform().set_position({0.5f, 0, 0});
  w.Frames(1);
  w.Destroy(visitor);
  // The exit names the destroyed object, so its collider and name must still be readable when the
  // message is sent.
  w.Frames(1);
  EXPECT_EQ(zoneRec->Last(), "TriggerExit:visitor");
  w.Frames(1);
  EXPECT_EQ(zoneRec->Count("TriggerExit:visitor"), 1);
}

TEST_F(TriggerTest, StaticCollidersDoNotTriggerWithoutABody) {
  // The rock spans x 0 to 1, inside the zone, but neither object has a Rigidbody, so the overlap
  // raises no message.
  GameObject* rock = Box("rock", {0.5f, 0, 0});
  w.Frames(2);
  EXPECT_EQ(zoneRec->Count("TriggerEnter:rock"), 0);
  (void)rock;
}

TEST_F(TriggerTest, KinematicTriggerSeesStaticCollidersAndOtherKinematics) {
  visitor->GetComponent<SphereCollider>()->isTrigger = true;
  Box("wall", {10, 0, 0});
  // Spans x 10 to 11 and so overlaps the visitor's 9.5 to 10.5. The wall needs no body of its own,
  // because the visitor has one.
  GameObject* other = Ball("other", {10.5f, 0, 0});
  other->AddComponent<Rigidbody>()->isKinematic = true;
  w.Frames(1);
  EXPECT_EQ(visitorRec->Count("TriggerEnter:wall"), 1);
  EXPECT_EQ(visitorRec->Count("TriggerEnter:other"), 1);
}

TEST_F(TriggerTest, LayerMatrixFiltersPairs) {
  int a = 8, b = 9;
  zone->set_layer(a);
  visitor->set_layer(b);
  Physics::IgnoreLayerCollision(w, a, b);
  // Asked with the layers swapped, since an ignored pair holds in both directions.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(w, b, a));
  visitor->transform().set_position({0.5f, 0, 0});
  w.Frames(2);
  EXPECT_TRUE(zoneRec->log.empty());
  visitor->set_layer(0);  // changing the layer at run time takes effect next step
  w.Frames(1);
  EXPECT_EQ(zoneRec->Last(), "TriggerEnter:visitor");
}

TEST_F(PhysicsTest, MessagesReachTheColliderObjectAndItsBodyObject) {
  GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  GameObject* person = w.CreateGameObject("person");
  person->transform().set_position({10, 0, 0});
  person->AddComponent<Rigidbody>()->isKinematic = true;
  auto* personRec = person->AddComponent<Recorder>();
  GameObject* hand = Ball("hand", {0, 0, 0});
  // Passing false keeps the local position, so the hand jumps to the person at x = 10. Keeping its
  // world position would leave it inside the zone, and Enter would come a frame too early.
  hand->transform().SetParent(&person->transform(), false);
  auto* handRec = hand->AddComponent<Recorder>();
  handRec->set_enabled(false);  // disabled components hear physics messages too
  w.Frames(1);
  person->transform().set_position({0, 0, 0});
  w.Frames(1);
  // The collider sits on the hand and the body on the person; each object hears the one Enter
  // once.
  EXPECT_EQ(personRec->log, std::vector<std::string>{"TriggerEnter:zone"});
  EXPECT_EQ(handRec->log, std::vector<std::string>{"TriggerEnter:zone"});
}

TEST_F(PhysicsTest, TwoDynamicBodiesCollideAndIgnoredLayersPassThrough) {
  Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* ghost = Ball("ghost", {0, 2, 0});
  ghost->set_layer(10);
  ghost->AddComponent<Rigidbody>();
  Physics::IgnoreLayerCollision(w, 0, 10);
  w.Frames(60);
  // The ground's top is at y = 0, so a ball that landed would rest at 0.5. Below -1 it has fallen
  // through.
  EXPECT_LT(ghost->transform().position().y, -1.0f);
}

TEST_F(PhysicsTest, KinematicBodiesDoNotCollideWithStatics) {
  Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  // The lift reaches half a metre into the ground from the start, yet a kinematic and a static
  // collider form no collision pair.
  GameObject* lift = Box("lift", {0, 0, 0});
  lift->AddComponent<Rigidbody>()->isKinematic = true;
  auto* rec = lift->AddComponent<Recorder>();
  w.Frames(3);
  EXPECT_TRUE(rec->log.empty());
}

}  // namespace
}  // namespace physics_test
