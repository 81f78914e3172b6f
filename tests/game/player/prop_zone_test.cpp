// A prop zone: shown while the player's sensor is inside, and on leaving only the props knocked
// loose go back under the zone's holder, to their places, unrotated and kinematic.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/player/visible_invisible_object_script.h"

namespace {

using engine::Vector3;

// Builds a zone whose hidden holder has two kinematic props and one untagged child, plus two
// colliders outside it. The tests call the trigger methods directly, so nothing has to move into
// the zone.
class PropZone : public ::testing::Test {
 protected:
  void SetUp() override {
    zone_go = world.CreateGameObject("Zone");
    zone_go->transform().set_position({10, 0, 10});
    holder = world.CreateGameObject("Props", &zone_go->transform());
    holder->SetActive(false);
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* p =
          world.CreateGameObject(i ? "Standing" : "Knocked", &holder->transform());
      p->set_tag("props");
      // The resting places, local to the holder, are (0, 0.5, 1) for props[0] and (2, 0.5, 1) for
      // props[1].
      p->transform().set_localPosition({static_cast<float>(i) * 2.0f, 0.5f, 1.0f});
      p->AddComponent<engine::BoxCollider>();
      p->AddComponent<engine::Rigidbody>()->isKinematic = true;
      props.push_back(p);
    }
    // A child of another tag is not one of the zone's props.
    world.CreateGameObject("Sign", &holder->transform());
    zone = zone_go->AddComponent<visible_invisible_object_script>();
    // Set before the first step, because the zone looks for its props under this object when it
    // starts.
    zone->dynamic_objects = holder;
    visitor_go = world.CreateGameObject("PropSensor");
    visitor_go->set_tag("dynamic_obj_player");
    visitor = visitor_go->AddComponent<engine::SphereCollider>();
    stranger = world.CreateGameObject("Stranger")->AddComponent<engine::SphereCollider>();
    // Runs the zone's start-up, which records the props; leaving the zone relies on that record.
    world.Step(1.0f / 60.0f);
  }

  engine::World world;
  engine::GameObject* zone_go = nullptr;
  engine::GameObject* holder = nullptr;
  engine::GameObject* visitor_go = nullptr;
  engine::Collider* visitor = nullptr;
  engine::Collider* stranger = nullptr;
  std::vector<engine::GameObject*> props;
  visible_invisible_object_script* zone = nullptr;
};

TEST_F(PropZone, RecordsItsPropsAtStartUp) {
  // Two and not three, because the sign has no props tag. The three lists share an index, so entry
  // 1 is the standing prop in each.
  ASSERT_EQ(zone->all_child.size(), 2u);
  EXPECT_EQ(zone->all_child[0].get(), props[0]);
  EXPECT_TRUE(zone->all_child_tansform[1] == Vector3(2, 0.5f, 1));
  EXPECT_EQ(zone->all_childs_rigid[1].get(), props[1]->GetComponent<engine::Rigidbody>());
}

TEST_F(PropZone, OnlyThePlayersSensorShowsAndHidesIt) {
  zone->OnTriggerEnter(*stranger);
  EXPECT_FALSE(holder->activeSelf());
  zone->OnTriggerEnter(*visitor);
  EXPECT_TRUE(holder->activeSelf());
  zone->OnTriggerExit(*stranger);
  EXPECT_TRUE(holder->activeSelf());
  zone->OnTriggerExit(*visitor);
  EXPECT_FALSE(holder->activeSelf());
}

TEST_F(PropZone, LeavingPutsBackOnlyTheKnockedProps) {
  zone->OnTriggerEnter(*visitor);
  world.Step(1.0f / 60.0f);
  // Knocked: out of the holder, dynamic, tumbled away.
  engine::GameObject* knocked = props[0];
  knocked->transform().SetParent(nullptr, true);
  knocked->GetComponent<engine::Rigidbody>()->isKinematic = false;
  knocked->transform().SetPositionAndRotation({40, 0.3f, -5}, engine::Quaternion::Euler(80, 20, 0));
  // Still standing (kinematic), though moved by hand: left where it is.
  engine::GameObject* standing = props[1];
  standing->transform().set_localPosition({3, 0.5f, 3});
  world.Step(1.0f / 60.0f);

  // The kinematic flag alone decides. The knocked prop is dynamic, so it returns from (40, 0.3,
  // -5) to its recorded place, while the moved one is still kinematic and stays at (3, 0.5, 3).
  zone->OnTriggerExit(*visitor);
  EXPECT_EQ(knocked->transform().parent(), &holder->transform());
  EXPECT_TRUE(knocked->transform().localPosition() == Vector3(0, 0.5f, 1));
  EXPECT_TRUE(knocked->transform().localRotation() == engine::Quaternion::identity());
  EXPECT_TRUE(knocked->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_TRUE(standing->transform().localPosition() == Vector3(3, 0.5f, 3));
  EXPECT_FALSE(holder->activeSelf());
  // Back under the hidden holder, the prop is hidden with it.
  EXPECT_FALSE(knocked->activeInHierarchy());
}

TEST_F(PropZone, APropDestroyedMeanwhileIsSkipped) {
  zone->OnTriggerEnter(*visitor);
  // Made dynamic first, so that it would count as knocked if the zone still tried to restore it.
  props[0]->GetComponent<engine::Rigidbody>()->isKinematic = false;
  world.Destroy(props[0]);
  world.Step(1.0f / 60.0f);
  zone->OnTriggerExit(*visitor);
  EXPECT_FALSE(holder->activeSelf());
  // The standing prop and the sign remain; the destroyed one is not brought back.
  EXPECT_EQ(holder->transform().childCount(), 2);
}

}  // namespace
