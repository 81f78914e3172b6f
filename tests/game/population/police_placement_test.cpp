// The police response: officers and soldiers placed from the police pool on sidewalk nodes out of
// the camera's view, one per wait however many placing sequences run, sent after the player with
// a fresh gun; and the police cars the car scans make from three stars.
#include <gtest/gtest.h>

#include <string>

#include "game/population/people_fixture.h"
#include "game/traffic/main_car_ai_script.h"

namespace people_test {
namespace {

using engine::Vector3;
using Level = five_star_police;

// The camera at the origin looks north. Two sidewalk nodes: one 20 m ahead, in view, made first,
// and one 20 m behind, out of view. The police pool holds two officers and a soldier.
class Police : public Street {
 protected:
  void TearDown() override {
    Player_Tps_Controller::robot_ball = false;
    Street::TearDown();
  }

  static std::string Node(const std::string& name, float z) {
    return R"({"name": ")" + name + R"(", "layer": "PathNodes", "position": [0, 0, )" +
           std::to_string(z) + R"(], "components": [
        {"type": "BoxCollider", "size": [1, 0.1, 1], "isTrigger": true}]})";
  }

  void Build(int police_human = 3, const std::string& extra = "") {
    const std::string gun = R"(, "distance_to_shoot": 30, "ai_shooting": [{"Gun_object": "Gun",
        "gun_bullets": 9, "gun_damage": 4, "small_gun": true, "big_gun": true, "max_reload": 1}])";
    std::string objects =
        Node("Ahead", 20) + "," + Node("Behind", -20) + "," +
        R"({"name": "Player", "tag": "Player", "layer": "Player", "position": [0, 0, 3]},
        {"name": "Ball", "tag": "player_football", "layer": "Player", "position": [0, 0.5, 3]},
        {"name": "CopCar", "tag": "Five_Star", "active": false, "components": [
          {"type": "main_car_ai_script", "enabled": false}]},
        {"name": "Manager", "components": [{"type": "AI_Manager",
          "radius_for_creating_ai_humans": 50, "mask_for_humanai_path": 65536,
          "radius_avoid_near_human": 1, "mask_for_near_human": 768,
          "Police_human": )" +
        std::to_string(police_human) + R"(,
          "police_humans_ai": ["/Officer", "/Officer", "/Soldier"],
          "police_cars_ai": ["/CopCar"]}]},)" +
        PersonJson(PersonDef("Officer")
                       .Kind("Police_AI", "Enemy_Police")
                       .At(40, 40)
                       .Extra(gun)
                       .Children(R"({"name": "Gun", "active": false})")) +
        "," +
        PersonJson(PersonDef("Soldier")
                       .Kind("Army_AI", "Enemy_Army")
                       .At(40, 40)
                       .Extra(gun)
                       .Children(R"({"name": "Gun", "active": false})"));
    if (!extra.empty()) objects += "," + extra;
    Load(objects);
    m = Obj("Manager")->GetComponent<AI_Manager>();
    ASSERT_EQ(m->all_ai_police_characters_spawned.size(), 3u);
  }

  engine::GameObject& Pooled(int i) { return *m->all_ai_police_characters_spawned[i]; }
  int Active() const { return AI_Manager::ActiveCount(m->all_ai_police_characters_spawned); }

  AI_Manager* m = nullptr;
};

TEST_F(Police, AnOfficerIsPlacedOutOfViewAndSentAfterThePlayerWithAFreshGun) {
  Build();
  EXPECT_EQ(Active(), 0);
  EnemySubscribe& officer = *Pooled(0).GetComponent<EnemySubscribe>();
  officer.selected_local_bullets = 0;
  m->star_change_first();
  ASSERT_TRUE(Pooled(0).activeSelf());
  EXPECT_EQ(Active(), 1);
  EXPECT_NEAR(Pooled(0).transform().position().z, -20.0f, 1e-4f) << "the node behind the camera";
  EXPECT_EQ(officer.ai_behaviour_action, AI_Behaviour_Actions::Melee_Fight_and_shooting);
  EXPECT_EQ(officer.target.get(), &Obj("Player")->transform());
  EXPECT_TRUE(officer.can_shoot_short_guns);
  EXPECT_EQ(officer.selected_local_bullets, 9) << "a full magazine";
  EXPECT_TRUE(AI_Manager::once_police_ai);
}

TEST_F(Police, SoldiersComeOnlyAtFiveStarsAndGoForTheBall) {
  Build();
  for (auto set : {&AI_Manager::star_change_first, &AI_Manager::star_change_second,
                   &AI_Manager::star_change_third, &AI_Manager::star_change_fourth}) {
    AI_Manager::once_police_ai = false;
    (m->*set)();
    w.Seconds(2);  // the last one placed walks off the node, which no longer counts as crowded
  }
  EXPECT_TRUE(Pooled(0).activeSelf());
  EXPECT_TRUE(Pooled(1).activeSelf());
  EXPECT_FALSE(Pooled(2).activeSelf()) << "below five stars only officers";

  Player_Tps_Controller::robot_ball = true;
  AI_Manager::once_police_ai = false;
  m->star_change_fifth();
  ASSERT_TRUE(Pooled(2).activeSelf());
  EnemySubscribe& soldier = *Pooled(2).GetComponent<EnemySubscribe>();
  EXPECT_EQ(soldier.target.get(), &Obj("Ball")->transform());
  EXPECT_TRUE(soldier.can_shoot_big_guns);
}

// Three sequences run side by side after three rises; the shared flag lets one of them place per
// wait, and all end once the level is back at zero.
TEST_F(Police, SideBySideSequencesPlaceOncePerWaitAndEndAtZero) {
  Build();
  m->star_change_first();
  m->star_change_first();
  m->star_change_first();
  EXPECT_EQ(Active(), 1);
  w.Seconds(5.1);
  EXPECT_EQ(Active(), 2) << "one more after the wait, not three";
  w.Seconds(10.1);
  ASSERT_EQ(AI_Manager::police_star, Level::zero_star);
  for (int i = 0; i < 2; ++i) Pooled(i).SetActive(false);
  w.Seconds(10);
  EXPECT_EQ(Active(), 0) << "no sequence places at zero";
}

TEST_F(Police, ACrowdedNodeOrAFullCountPlacesNobody) {
  Build(3, R"({"name": "Bystander", "layer": "Enemy", "position": [0, 0, -20.5],
      "components": [{"type": "SphereCollider", "radius": 0.3}]})");
  m->star_change_first();
  EXPECT_EQ(Active(), 0);
  EXPECT_FALSE(AI_Manager::create_human_or_not);
  EXPECT_TRUE(AI_Manager::once_police_ai) << "the sequence goes on and tries after its wait";
  Obj("Bystander")->SetActive(false);
  w.Seconds(5.1);
  EXPECT_EQ(Active(), 1);

  // The counter adds the active officers at every try and refuses once past the limit.
  m->Police_human = 1;
  m->traffic_police_counter = 0;
  Pooled(0).SetActive(false);
  Pooled(1).SetActive(true);
  m->Create_police_man_intelligently(&Obj("Behind")->transform());
  EXPECT_EQ(m->traffic_police_counter, 1);
  EXPECT_TRUE(Pooled(0).activeSelf());
  m->Create_police_man_intelligently(&Obj("Ahead")->transform());
  EXPECT_EQ(m->traffic_police_counter, 0) << "3 counted is past the limit of 1";
  EXPECT_FALSE(AI_Manager::create_human_or_not);
}

TEST_F(Police, PoliceCarsComeFromThreeStarsUpToTheirLimits) {
  Build();
  engine::Transform* node = &Obj("Ahead")->transform();
  m->star_change_first();
  AI_Manager::once = false;
  m->Create_police_cars_smartly(node);
  EXPECT_EQ(m->police_cars_total, 0) << "no car below three stars";
  EXPECT_TRUE(AI_Manager::once);

  m->star_change_third();
  for (int i = 0; i < 4; ++i) m->Create_police_cars_smartly(node);
  EXPECT_EQ(m->police_cars_total, 3);
  ASSERT_TRUE(m->cop_car);
  EXPECT_TRUE(m->cop_car->GetComponent<main_car_ai_script>()->police_car);
  EXPECT_EQ(m->cop_car->transform().position(), node->position());

  m->star_change_fourth();
  for (int i = 0; i < 4; ++i) m->Create_police_cars_smartly(node);
  EXPECT_EQ(m->count_police_active_cars, 5);
  // A car gone from the city makes room for the next.
  w.Destroy(m->cop_car.get());
  w.Frames(1);
  m->Create_police_cars_smartly(node);
  EXPECT_EQ(m->count_police_active_cars, 5);
  EXPECT_EQ(m->police_cars_total, 6);

  m->star_change_fifth();
  for (int i = 0; i < 3; ++i) m->Create_police_cars_smartly(node);
  EXPECT_EQ(m->count_police_active_cars, 6);
}

}  // namespace
}  // namespace people_test
