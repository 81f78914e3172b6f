// People: start-up and pooling, walking the loops, despawning, the alarm, the fight and the
// flight, the pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "game/population/people_fixture.h"
#include "support/stepped_world.h"

namespace people_test {
namespace {

using engine::Vector3;

// Searches the enum's name table. An unknown name marks the test as failed but still returns a
// kind, because a function that returns a value cannot use gtest's ASSERT macros.
AI_Types KindNamed(std::string_view name) {
  for (const auto& [value, n] : engine::EnumNames<AI_Types>::items)
    if (name == n) return value;
  ADD_FAILURE() << "no kind " << name;
  return AI_Types::Civilian_AI;
}

// A loop of 6 m sides whose nodes are N0 to N3 in this order. The second square is the same one
// moved 20 m east, so walkers on the two loops do not meet.
const std::vector<std::pair<float, float>> kSquare = {{0, 10}, {6, 10}, {6, 16}, {0, 16}};
const std::vector<std::pair<float, float>> kSquare2 = {{20, 10}, {26, 10}, {26, 16}, {20, 16}};

// Forward walkers count nodes up and backward ones count down, both wrapping round. From node 0 of
// four the first frame therefore gives 1 to A and 3 to B, and one node later both head for 2 from
// opposite sides.
TEST_F(Street, PlacedWalkersAlternateDirectionsAndWalkTheirLoopThatWay) {
  Load(PathJson("Loop", kSquare) + "," + PathJson("Loop2", kSquare2) + "," +
       PersonJson(PersonDef("A")) + "," + PersonJson(PersonDef("B").At(3, 0)));
  ASSERT_FALSE(Obj("A")->activeSelf()) << "a pooled person waits switched off";
  // Placement takes the person from the pool, and the static counter in AI_Manager picks its
  // direction: the first goes forward, the second backward. The order of these two calls therefore
  // matters.
  EnemySubscribe& a = Place("A", {0, 0, 10}, "Loop", 0);
  EnemySubscribe& b = Place("B", {20, 0, 10}, "Loop2", 0);
  EXPECT_EQ(a.ai_behaviour_wandering, AI_Behaviour_Wander::Wandering_forward);
  EXPECT_EQ(b.ai_behaviour_wandering, AI_Behaviour_Wander::Wandering_backward);
  EXPECT_EQ(AI_Manager::count, 0) << "the counter wraps after the second placement";

  w.Frames(1);
  EXPECT_EQ(a.currentnode, 1);
  EXPECT_EQ(b.currentnode, 3);
  ASSERT_TRUE(a.target);
  EXPECT_EQ(a.target->gameObject().name(), "N1");
  w.Seconds(12);
  // Heading for the node after next in their own directions, and nearer it than they started.
  EXPECT_EQ(a.currentnode, 2);
  EXPECT_EQ(b.currentnode, 2);
  // A has gone east along the first side, so its x has grown. B has gone north along the last
  // side, so its z has grown while its x stays near 20.
  EXPECT_GT(a.transform().position().x, 3.0f);
  EXPECT_LT(b.transform().position().x, 23.0f);
  EXPECT_GT(b.transform().position().z, 13.0f);
}

// The mesh lies up to a voxel above a kerb, where a short ground probe misses: the body the agent
// holds there must not gather a fall, or it grows until the body drops through the floor.
TEST_F(Street, AWalkerHeldOnTheMeshAboveAKerbGathersNoFall) {
  // The kerb's top is at 0.075 + 0.075 = 0.15, and it covers x -7 to 13 and z 3 to 23, so the
  // whole loop lies on it and a body below 0.1 has sunk into it.
  Load(R"({"name": "Kerb", "position": [3, 0.075, 13], "components": [
            {"type": "BoxCollider", "size": [20, 0.15, 20]}, {"type": "NavMeshStatic"}]},)" +
       PathJson("Loop", kSquare) + "," +
       PersonJson(PersonDef("A").Extra(R"(, "TP_character_ai": {"m_GroundCheckDistance": 0.1})")));
  EnemySubscribe& a = Place("A", {0, 0.15f, 10}, "Loop", 0);
  auto* body = a.GetComponent<engine::Rigidbody>();
  // `slowest` keeps the most negative vertical speed. `lowest` starts at 1, above the height of a
  // walker on the kerb, so the first frame replaces it.
  float slowest = 0.0f, lowest = 1.0f, walked = 0.0f;
  engine::Vector3 last = a.transform().position();
  // At 60 frames a second this is 20 seconds of walking. Speed and height are sampled after every
  // frame, because a fall that came and went would not show at the end.
  for (int i = 0; i < 60 * 20; ++i) {
    w.Frames(1);
    const engine::Vector3 at = a.transform().position();
    slowest = std::min(slowest, body->velocity().y);
    lowest = std::min(lowest, at.y);
    walked += engine::Vector3::Distance(at, last);
    last = at;
  }
  // A free fall passes 1 m/s after about a tenth of a second, so a speed that builds up is caught
  // early, while small settling movements are let through.
  EXPECT_GT(slowest, -1.0f);
  EXPECT_GT(lowest, 0.1f) << "still on the kerb";
  EXPECT_GT(walked, 8.0f) << "and walking its loop";
}

// A loop half on a kerb and half on the road: the agent holds the body on the mesh, which lies
// up to a voxel above the road beside the kerb. The person counts as grounded all the way
// round, on the road, on the kerb and back, with the city's ground check.
TEST_F(Street, AWalkerStaysGroundedFromKerbToRoadAndBack) {
  // The kerb covers x -4 to 3 and the loop runs from x 0 to 6, so each round crosses the kerb's
  // edge twice, once stepping down and once stepping up.
  Load(R"({"name": "Kerb", "position": [-0.5, 0.075, 13], "components": [
            {"type": "BoxCollider", "size": [7, 0.15, 14]}, {"type": "NavMeshStatic"}]},)" +
       PathJson("Loop", kSquare) + "," +
       PersonJson(PersonDef("A").Extra(R"(, "TP_character_ai": {"m_GroundCheckDistance": 0.3})")));
  EnemySubscribe& a = Place("A", {0, 0.15f, 10}, "Loop", 0);
  // A second to settle after placement, so that the start is not counted as time in the air.
  w.Seconds(1);
  int airborne = 0, frames = 0, on_road = 0;
  float walked = 0.0f;
  engine::Vector3 last = a.transform().position();
  for (int i = 0; i < 60 * 20; ++i, ++frames) {
    w.Frames(1);
    const engine::Vector3 at = a.transform().position();
    airborne += !a.m_IsGrounded;
    // The kerb ends at x 3; the extra 0.2 m counts the person as on the road only when it is past
    // the edge.
    on_road += at.x > 3.2f;
    walked += engine::Vector3::Distance(at, last);
    last = at;
  }
  EXPECT_GT(walked, 8.0f) << "walking its loop";
  // More than a second's worth of frames on the road. Without this check a walker that never left
  // the kerb would pass the grounded check below.
  EXPECT_GT(on_road, 60) << "and onto the road";
  // A few frames in the air are allowed at the steps: 1200 / 50 = 24, or two in a hundred.
  EXPECT_LE(airborne, frames / 50) << "airborne in " << airborne << " of " << frames << " frames";
  EXPECT_TRUE(a.m_IsGrounded);
}

// The node after 0 in a list of one is 0 again, so the index must wrap rather than run past the
// end. The person stays by its node, with a target and switched on.
TEST_F(Street, APathOfOneNodeIsALoopOfOne) {
  Load(PathJson("Lone", {{5, 5}}) + "," + PersonJson(PersonDef("A")));
  EnemySubscribe& a = Place("A", {5, 0, 5}, "Lone", 0);
  w.Seconds(3);
  EXPECT_EQ(a.currentnode, 0);
  ASSERT_TRUE(a.target);
  EXPECT_EQ(a.target->gameObject().name(), "N0");
  EXPECT_LT(Vector3::Distance(a.transform().position(), {5, 0, 5}), 1.0f);
  EXPECT_TRUE(a.gameObject().activeSelf());
}

// Three bad starts: index 9 on a path of four nodes, no path at all, and a path object without a
// Path_maker. The first must come back into 0 to 3; the other two leave the person active with no
// target.
TEST_F(Street, AStaleNodeIndexOrAMissingPathNeverBreaksTheWalk) {
  Load(PathJson("Loop", kSquare) + "," + PersonJson(PersonDef("A")) + "," +
       PersonJson(PersonDef("B")) + "," + PersonJson(PersonDef("C")));
  EnemySubscribe& a = Place("A", {0, 0, 10}, "Loop", 9);
  EnemySubscribe& b = Place("B", {-10, 0, 0});
  EnemySubscribe& c = Place("C", {-10, 0, 5}, "Foe", 0);
  EXPECT_TRUE(engine::Log::CapturedContains("path_ref /Foe has no Path_maker"));
  w.Seconds(1);
  EXPECT_GE(a.currentnode, 0);
  EXPECT_LT(a.currentnode, 4);
  for (EnemySubscribe* e : {&b, &c}) {
    EXPECT_TRUE(e->gameObject().activeSelf());
    EXPECT_FALSE(e->target);
  }
}

// Both statics are filled in by the time Load returns, with no reference set by hand.
TEST_F(Street, ThePopulationManagerFindsThePlayersTwoBodiesByTag) {
  Load(R"({"name": "Manager", "components": [{"type": "AI_Manager"}]},
          {"name": "Hero", "tag": "Player"}, {"name": "Ball", "tag": "player_football"})");
  EXPECT_EQ(AI_Manager::Player.get(), Obj("Hero"));
  EXPECT_EQ(AI_Manager::Player_football.get(), Obj("Ball"));
}

// The same seed gives the same city: every draw comes from the World's generator.
TEST(People, TemperamentsRepeatWithTheSeed) {
  // Builds a fresh world from the seed and returns the drawn values as text, so two runs can be
  // compared with one string check. Sharing a world would let the first run move the generator on
  // for the second.
  auto draw = [](uint32_t seed) {
    engine::WorldOptions o;
    o.seed = seed;
    support::SteppedWorld w(o);
    engine::Status s;
    w.Service<engine::AnimationService>().AddController(engine::Value::parse(kController),
                                                        "TestPerson", "test", s);
    std::string objects;
    for (int i = 0; i < 12; ++i) {
      PersonDef p("P" + std::to_string(i));
      // Every second person is a gangster, so the sequence mixes draws of different kinds. The two
      // guns below give the gun draw a real choice.
      if (i % 2) p.Kind("Gangster_AI", "Enemy_Gangster");
      p.Extra(R"(, "ai_shooting": [{"gun_bullets": 1, "small_gun": true},
                                  {"gun_bullets": 2, "small_gun": true}])");
      objects += (i ? "," : "") + Street::PersonJson(p);
    }
    EXPECT_TRUE(w.scenes()
                    .LoadFromJson(
                        engine::Value::parse(R"({"name": "s", "objects": [)" + objects + "]}"), "s")
                    .ok());
    w.Frames(1);
    std::string out;
    for (int i = 0; i < 12; ++i) {
      // The people wait switched off, so the lookup must also find inactive objects.
      const auto& e = *w.FindAnyNamed("P" + std::to_string(i))->GetComponent<EnemySubscribe>();
      out += std::to_string(e.run_away) + std::to_string(e.can_fight) +
             std::to_string(e.can_shoot_short_guns) + std::to_string(e.decide_gun_ai) +
             std::to_string(static_cast<int>(e.default_stoppingdistance)) + " ";
    }
    return out;
  };
  EXPECT_EQ(draw(7), draw(7));
  // Nothing forces two seeds to differ; this holds because twelve people with several draws each
  // are very unlikely to agree. If the order of draws changes and this fails, another pair of
  // seeds may be all it needs.
  EXPECT_NE(draw(7), draw(8));
}

// Every person but a mission's waits switched off until it is placed; temperaments are drawn
// once, before the first frame.
TEST_F(Street, StartUpDrawsTheTemperamentOfEachKind) {
  // The two guns differ in each figure checked below, so a value copied from the wrong entry shows
  // up. One is small and one is big, which makes the choice within each size certain.
  const std::string gun = R"(, "ai_shooting": [
      {"Gun_object": "Pistol", "gun_bullets": 7, "gun_damage": 3, "max_reload": 2, "small_gun": true},
      {"Gun_object": "Rifle", "gun_bullets": 30, "gun_damage": 5, "max_reload": 1, "big_gun": true}])";
  const std::string guns =
      R"({"name": "Pistol", "active": false}, {"name": "Rifle", "active": false})";
  struct Kind {
    const char* kind;
    const char* tag;
  } kinds[] = {{"Civilian_AI", "Enemy_Civilian"}, {"Police_AI", "Enemy_Police"},
               {"Army_AI", "Enemy_Army"},         {"Gangster_AI", "Enemy_Gangster"},
               {"Thugs_AI", "Enemy_Gangster"},    {"Sit_in_car", "Enemy_Police"},
               {"Sit_in_car", "Enemy_Army"},      {"Sit_in_car", "Enemy_Civilian"}};
  // The sets at the end must match exactly, so each temperament of a kind has to turn up among its
  // people. Too small a number here could miss one by chance.
  constexpr int kEach = 8;
  std::string objects;
  for (int k = 0; k < 8; ++k)
    for (int i = 0; i < kEach; ++i) {
      if (!objects.empty()) objects += ",";
      // One kind to a column, 12 m apart, and its people 10 m apart, so nobody starts inside
      // another. The name holds kind and number, for example "3_5".
      objects += PersonJson(PersonDef(std::to_string(k) + "_" + std::to_string(i))
                                .Kind(kinds[k].kind, kinds[k].tag)
                                .At(-50.0f + 12.0f * k, -40.0f + 10.0f * i)
                                .Extra(gun)
                                .Children(guns));
    }
  Load(objects);

  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(std::string(kinds[k].kind) + " " + kinds[k].tag);
    // Collects the different combinations of flags seen within one kind. An empty string stands
    // for a person with no flag raised, as the seated civilian has.
    std::set<std::string> seen;
    for (int i = 0; i < kEach; ++i) {
      const EnemySubscribe& e = Es(std::to_string(k) + "_" + std::to_string(i));
      std::string flags = std::string(e.run_away ? "run " : "") + (e.can_fight ? "fight " : "") +
                          (e.can_shoot_short_guns ? "short " : "") +
                          (e.can_shoot_big_guns ? "big " : "");
      seen.insert(flags);
      EXPECT_TRUE(e.start_method_has_passed);
      EXPECT_GE(e.default_stoppingdistance, 4.0f);
      EXPECT_LE(e.default_stoppingdistance, 9.0f);
      // Equal to its own floor, so the drawn distance is a whole number from 4 to 9.
      EXPECT_EQ(e.default_stoppingdistance, std::floor(e.default_stoppingdistance));
      EXPECT_EQ(e.melee_combos_name, "Melee_Combo1");
      EXPECT_EQ(e.small_guns_for_random_selection.size(), 1u);
      EXPECT_EQ(e.Big_guns_for_random_selection.size(), 1u);
      const bool seated = std::string(kinds[k].kind) == "Sit_in_car";
      EXPECT_EQ(e.gameObject().activeSelf(), seated) << "only seated drivers stay out";
      if (seated) {
        EXPECT_EQ(e.ai_behaviour_action, AI_Behaviour_Actions::Sit_Car);
        // A seated driver has its body, capsule and agent switched off so that none of them acts
        // on a person who is moved by the car.
        EXPECT_TRUE(e.m_Rigidbody->isKinematic);
        EXPECT_FALSE(e.m_Capsule->enabled());
        EXPECT_FALSE(e.agent->enabled());
        EXPECT_TRUE(e.m_Animator->GetBool("Sit_Idle_In_Car"));
      } else {
        EXPECT_EQ(e.ai_behaviour_action, AI_Behaviour_Actions::Wander);
      }
      if (k != 0 && k != 7) {  // everyone but civilians draws a gun
        // Police, gangsters and seated police draw the small gun; soldiers, thugs and seated
        // soldiers the big one. The gun is drawn whatever the temperament, so a gangster or thug
        // who only brawls has one selected too.
        const bool small = k == 1 || k == 3 || k == 5;
        EXPECT_EQ(e.which_gun_animation_will_run, small ? "Pistol" : "Rifle");
        EXPECT_EQ(e.selected_local_bullets, small ? 7 : 30);
        EXPECT_EQ(e.selected_local_bullets_remain_default, small ? 7 : 30);
        EXPECT_EQ(e.selected_max_reload, small ? 2 : 1);
        EXPECT_EQ(e.selected_gun_damage, small ? 3 : 5);
        // An ASSERT because the next line reads through the pointer.
        ASSERT_TRUE(e.Gun_to_be_active_while_shooting_AI);
        EXPECT_EQ(e.Gun_to_be_active_while_shooting_AI->name(), small ? "Pistol" : "Rifle");
      } else {
        EXPECT_FALSE(e.Gun_to_be_active_while_shooting_AI);
      }
    }
    // Listed in the order of `kinds`. Comparing whole sets fails on a combination that should not
    // occur as well as on one that is absent.
    const std::set<std::string> expected[] = {
        {"run ", "fight "},           {"short "}, {"big "}, {"fight ", "short "},
        {"fight ", "short ", "big "}, {"short "}, {"big "}, {""}};
    EXPECT_EQ(seen, expected[k]);
  }
}

// The person has a path and starts on its first node, yet it must neither move nor advance its
// node. That shows it is the mission mark that holds it, not the lack of somewhere to go.
TEST_F(Street, AMissionEnemyStaysOutAtStartUpAndStandsStillInWander) {
  Load(PathJson("Loop", kSquare) + "," +
       PersonJson(PersonDef("M").Mission().At(0, 10).Extra(R"(, "path_ref": "/Loop")")));
  EnemySubscribe& m = Es("M");
  ASSERT_TRUE(m.gameObject().activeSelf());
  EXPECT_EQ(m.ai_behaviour_action, AI_Behaviour_Actions::Wander);
  const Vector3 at = m.transform().position();
  w.Seconds(3);
  EXPECT_LT(Vector3::Distance(m.transform().position(), at), 0.05f);
  EXPECT_EQ(m.currentnode, 0);
}

// Camera at the origin, base radius 10: each person is set down at a distance in its own
// direction and given one frame.
TEST_F(Street, EachBehaviourDespawnsAtItsOwnDistanceFromTheCamera) {
  // The distances sit 1 m either side of each limit. With a base radius of 10 a forward walker
  // goes beyond 40, a fighter beyond 30, and a backward walker or a runner beyond 10. Mission
  // people at 55 are past all of these and stay.
  struct Case {
    const char* name;
    AI_Behaviour_Actions action;
    AI_Behaviour_Wander way;
    bool mission;
    float distance;
    bool stays;
  } cases[] = {
      {"forward walker inside", AI_Behaviour_Actions::Wander,
       AI_Behaviour_Wander::Wandering_forward, false, 39, true},
      {"forward walker outside", AI_Behaviour_Actions::Wander,
       AI_Behaviour_Wander::Wandering_forward, false, 41, false},
      {"backward walker inside", AI_Behaviour_Actions::Wander,
       AI_Behaviour_Wander::Wandering_backward, false, 9, true},
      {"backward walker outside", AI_Behaviour_Actions::Wander,
       AI_Behaviour_Wander::Wandering_backward, false, 11, false},
      {"fighter inside", AI_Behaviour_Actions::Melee_Fight_and_shooting,
       AI_Behaviour_Wander::Wandering_forward, false, 29, true},
      {"fighter outside", AI_Behaviour_Actions::Melee_Fight_and_shooting,
       AI_Behaviour_Wander::Wandering_forward, false, 31, false},
      {"runner inside", AI_Behaviour_Actions::Fear_and_run, AI_Behaviour_Wander::Wandering_forward,
       false, 9, true},
      {"runner outside", AI_Behaviour_Actions::Fear_and_run, AI_Behaviour_Wander::Wandering_forward,
       false, 11, false},
      {"mission walker far out", AI_Behaviour_Actions::Wander,
       AI_Behaviour_Wander::Wandering_backward, true, 55, true},
      {"mission fighter far out", AI_Behaviour_Actions::Melee_Fight_and_shooting,
       AI_Behaviour_Wander::Wandering_forward, true, 55, true},
      {"mission runner far out", AI_Behaviour_Actions::Fear_and_run,
       AI_Behaviour_Wander::Wandering_forward, true, 55, true},
  };
  const int n = static_cast<int>(std::size(cases));
  std::string objects = PathJson("Far", {{0, -58}});
  std::vector<Vector3> spots;
  for (int i = 0; i < n; ++i) {
    // Eleven people spread evenly over the circle, about 33 degrees apart, so those at similar
    // distances do not crowd each other.
    const float a = engine::Mathf::PI * 2.0f * static_cast<float>(i) / static_cast<float>(n);
    spots.push_back(Vector3(std::cos(a), 0, std::sin(a)) * cases[i].distance);
    PersonDef p("P" + std::to_string(i));
    if (cases[i].mission) p.Mission();
    p.At(spots.back().x, spots.back().z);
    objects += "," + PersonJson(p);
  }
  Load(objects);
  // The static base radius that the limits are multiples of: four times for a forward walker,
  // three times for a fighter.
  EnemySubscribe::radius_to_destroy_human = 10;
  for (int i = 0; i < n; ++i) {
    // Mission people are already out after loading. The rest must be placed, which also starts
    // them as walkers, so the action and direction wanted are written afterwards.
    EnemySubscribe& e = cases[i].mission ? Es("P" + std::to_string(i))
                                         : Place("P" + std::to_string(i), spots[i], "Far", 0);
    e.ai_behaviour_action = cases[i].action;
    e.ai_behaviour_wandering = cases[i].way;
    // Fighters chase someone beside them.
    e.target = &e.transform();
  }
  w.Frames(2);
  for (int i = 0; i < n; ++i) {
    const EnemySubscribe& e = Es("P" + std::to_string(i));
    EXPECT_EQ(e.gameObject().activeSelf(), cases[i].stays) << cases[i].name;
    // Despawning must drop the target as well, or a person would come back from the pool still
    // tied to its old one.
    if (!cases[i].stays) {
      EXPECT_FALSE(e.target) << cases[i].name;
    }
  }
}

// The fighters stand close to the camera and have a target, so distance cannot be the reason that
// A goes away.
TEST_F(Street, AFighterGivesUpWhenThePlayerIsBeingRevived) {
  Load(PersonJson(PersonDef("A")) + "," + PersonJson(PersonDef("M").Mission().At(3, 3)));
  EnemySubscribe& a = Place("A", {3, 0, 0});
  EnemySubscribe& m = Es("M");
  for (EnemySubscribe* e : {&a, &m}) {
    e->ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
    e->target = &Obj("Foe")->transform();
  }
  Player_Tps_Controller::retrieve_now = true;
  w.Frames(1);
  // The flag is static, so it is lowered before the checks and cannot carry over into another
  // test, even if one of them fails.
  Player_Tps_Controller::retrieve_now = false;
  EXPECT_FALSE(a.gameObject().activeSelf());
  EXPECT_TRUE(m.gameObject().activeSelf()) << "a mission's fighter stays";
}

// ----- the alarm -----

TEST_F(Street, TheStruckPersonReactsByKindAndTemperament) {
  // Each row gives the temperament and the expected answer. A runner flees without a target, and a
  // fighter or small-gun carrier turns on the one who struck. A policeman with no fighter named
  // turns on the player. Thugs and seated people do not react in this step.
  struct Case {
    const char* kind;
    bool run, fight, short_gun, big_gun;
    bool no_fighter;
    AI_Behaviour_Actions after;
    const char* target;  // "" none, "Foe", "Player"
  } cases[] = {
      {"Civilian_AI", true, false, false, false, false, AI_Behaviour_Actions::Fear_and_run, ""},
      {"Civilian_AI", false, true, false, false, false,
       AI_Behaviour_Actions::Melee_Fight_and_shooting, "Foe"},
      {"Gangster_AI", false, true, false, false, false,
       AI_Behaviour_Actions::Melee_Fight_and_shooting, "Foe"},
      {"Gangster_AI", false, false, true, false, false,
       AI_Behaviour_Actions::Melee_Fight_and_shooting, "Foe"},
      {"Police_AI", false, false, true, false, false,
       AI_Behaviour_Actions::Melee_Fight_and_shooting, "Foe"},
      {"Police_AI", false, false, true, false, true, AI_Behaviour_Actions::Melee_Fight_and_shooting,
       "Player"},
      // A soldier carries a big gun, which this step does not look at.
      {"Army_AI", false, false, false, true, false, AI_Behaviour_Actions::Wander, ""},
      {"Thugs_AI", false, true, false, false, false, AI_Behaviour_Actions::Wander, ""},
      {"Thugs_AI", false, false, true, false, false, AI_Behaviour_Actions::Wander, ""},
      {"Sit_in_car", false, false, true, false, false, AI_Behaviour_Actions::Wander, ""},
  };
  std::string objects = R"({"name": "Player", "tag": "Player", "position": [0, 0, -5]})";
  const int n = static_cast<int>(std::size(cases));
  // The people stand 8 m apart, more than the alarm radius of 5 used below, so no row reaches its
  // neighbour.
  for (int i = 0; i < n; ++i)
    objects +=
        "," + PersonJson(PersonDef("P" + std::to_string(i)).Mission().At(-40, 8.0f * i - 40));
  Load(objects);
  AI_Manager::Player = Obj("Player");
  for (int i = 0; i < n; ++i) {
    const Case& c = cases[i];
    EnemySubscribe& e = Es("P" + std::to_string(i));
    // Kind and temperament are written over after loading, so the outcome does not depend on what
    // was drawn at start-up.
    e.types_of_ai = KindNamed(c.kind);
    e.ai_behaviour_action = AI_Behaviour_Actions::Wander;
    e.run_away = c.run;
    e.can_fight = c.fight;
    e.can_shoot_short_guns = c.short_gun;
    e.can_shoot_big_guns = c.big_gun;
    // Cleared so that an empty name in the table means the call set no target, not that an old one
    // was left in place.
    e.target.reset();
    e.just_one_time = true;  // the neighbours have been told already: only the struck one moves
    e.which_action_behaviour_should_perform_next(c.no_fighter ? nullptr : Obj("Foe"), 5);
    SCOPED_TRACE(std::to_string(i) + " " + c.kind);
    EXPECT_EQ(e.ai_behaviour_action, c.after);
    EXPECT_EQ(e.target ? e.target->gameObject().name() : std::string(), c.target);
  }
}

// just_one_time is the latch behind this: the first alarm raises it, later ones then move the
// struck person alone, and switching the person off and on lowers it again.
TEST_F(Street, TheAlarmSpreadsOncePerActivation) {
  Load(R"({"name": "Foe2", "position": [0, 0, 0]})"
       "," +
       PersonJson(PersonDef("A")) + "," + PersonJson(PersonDef("B")));
  EnemySubscribe& a = Place("A", {5, 0, 5});
  EnemySubscribe& b = Place("B", {7, 0, 5});
  // Both are made fighters, since a drawn runner would flee and have no target to compare.
  for (EnemySubscribe* e : {&a, &b}) {
    e->run_away = false;
    e->can_fight = true;
  }
  // B stands 2 m from A, inside the radius of 5, and takes over the same fighter as its target.
  a.which_action_behaviour_should_perform_next(Obj("Foe"), 5);
  EXPECT_EQ(b.ai_behaviour_action, AI_Behaviour_Actions::Melee_Fight_and_shooting);
  ASSERT_TRUE(b.target);
  EXPECT_EQ(b.target->gameObject().name(), "Foe");

  // A second alarm before re-activation: the struck one turns on the new fighter, no one else.
  b.ai_behaviour_action = AI_Behaviour_Actions::Wander;
  a.which_action_behaviour_should_perform_next(Obj("Foe2"), 5);
  EXPECT_EQ(a.target->gameObject().name(), "Foe2");
  EXPECT_EQ(b.ai_behaviour_action, AI_Behaviour_Actions::Wander);
  EXPECT_EQ(b.target->gameObject().name(), "Foe");

  // Back from the pool, it spreads again.
  a.gameObject().SetActive(false);
  // Placing A again returns it to wandering with the latch lowered. B was not touched in between,
  // so its change must come from this new alarm.
  Place("A", {5, 0, 5});
  a.which_action_behaviour_should_perform_next(Obj("Foe2"), 5);
  EXPECT_EQ(b.ai_behaviour_action, AI_Behaviour_Actions::Melee_Fight_and_shooting);
  EXPECT_EQ(b.target->gameObject().name(), "Foe2");
}

TEST_F(Street, ARunnerFleesFromAShotAtANeighbourWithinTheAlarmRadius) {
  // All three sounds of each sort name the same clip, so the count holds whichever one is picked.
  const std::string shouts =
      R"(, "run_sound_1": "clip:run", "run_sound_2": "clip:run", "run_sound_3": "clip:run",
         "fight_sound_1": "clip:fight", "fight_sound_2": "clip:fight", "fight_sound_3": "clip:fight")";
  Load(PersonJson(PersonDef("Struck").Kind("Gangster_AI", "Enemy_Gangster").Extra(shouts)) + "," +
       PersonJson(PersonDef("Near")) + "," + PersonJson(PersonDef("Far")));
  // With a radius of 5, Near at 3 m hears the alarm and Far at 6.5 m does not.
  EnemySubscribe& struck = Place("Struck", {10, 0, 10});
  EnemySubscribe& near = Place("Near", {13, 0, 10});
  EnemySubscribe& far = Place("Far", {10, 0, 16.5f});
  struck.can_fight = true;
  struck.can_shoot_short_guns = false;
  // Both neighbours have the same temperament, so distance is all that separates their reactions.
  for (EnemySubscribe* e : {&near, &far}) {
    e->run_away = true;
    e->can_fight = false;
  }
  struck.which_action_behaviour_should_perform_next(Obj("Foe"), 5);
  EXPECT_EQ(near.ai_behaviour_action, AI_Behaviour_Actions::Fear_and_run);
  EXPECT_EQ(far.ai_behaviour_action, AI_Behaviour_Actions::Wander);
  EXPECT_EQ(struck.ai_behaviour_action, AI_Behaviour_Actions::Melee_Fight_and_shooting);
  auto& audio = w.Service<engine::AudioService>();
  const std::string from = struck.gameObject().path();
  EXPECT_EQ(audio.PlayCount("run", from), 1) << "the neighbour's shout comes from the struck one";
  EXPECT_EQ(audio.PlayCount("fight", from), 1);

  const Vector3 start = near.transform().position();
  w.Frames(1);
  // The alarm sets the action; the point to run to is chosen on the next frame. Zero is the value
  // of a point not yet chosen.
  EXPECT_NE(near.target_pos, Vector3::zero()) << "a point to run to";
  w.Seconds(3);
  EXPECT_GT(Vector3::Distance(near.transform().position(), start), 2.0f);
  EXPECT_TRUE(near.gameObject().activeSelf());
}

// ----- the fight -----

// Ten units from the fighter, so every row is approaching.
TEST_F(Street, OnlyArmedPoliceGangstersAndSoldiersTakeUpTheirGuns) {
  // `shoots` is read from once_active. The thug rows with guns expect false, so carrying a gun is
  // not enough: the kind has to allow it too.
  struct Case {
    const char* kind;
    bool fight, short_gun, big_gun;
    bool shoots;
    const char* pose;  // animator flag raised
  } cases[] = {
      {"Thugs_AI", true, false, false, false, ""},
      {"Thugs_AI", false, true, false, false, ""},
      {"Thugs_AI", false, false, true, false, ""},
      {"Civilian_AI", true, false, false, false, ""},
      {"Gangster_AI", true, false, false, false, ""},
      {"Gangster_AI", false, true, false, true, "has_short_guns"},
      {"Police_AI", false, true, false, true, "has_short_guns"},
      {"Army_AI", false, false, true, true, "has_big_guns"},
  };
  const int n = static_cast<int>(std::size(cases));
  std::string objects = R"({"name": "Player", "tag": "Player", "position": [0, 0, 30]})";
  // Rows are 6 m apart. Each person owns a gun marked both small and big, so the temperament flags
  // written below decide the outcome, not the gun list.
  for (int i = 0; i < n; ++i)
    objects += "," + PersonJson(PersonDef("P" + std::to_string(i))
                                    .Kind(cases[i].kind, "Enemy_Gangster")
                                    .Mission()
                                    .At(-30, 6.0f * i - 20)
                                    .Extra(R"(, "ai_shooting": [{"Gun_object": "Gun",
                                            "gun_bullets": 5, "small_gun": true, "big_gun": true}])")
                                    .Children(R"({"name": "Gun", "active": false})"));
  Load(objects);
  AI_Manager::Player = Obj("Player");
  for (int i = 0; i < n; ++i) {
    EnemySubscribe& e = Es("P" + std::to_string(i));
    e.types_of_ai = KindNamed(cases[i].kind);
    e.can_fight = cases[i].fight;
    e.can_shoot_short_guns = cases[i].short_gun;
    e.can_shoot_big_guns = cases[i].big_gun;
    e.ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
    // One Foe serves all rows. It is moved level with the current fighter, 10 m to its east,
    // before the half second of frames.
    Obj("Foe")->transform().set_position({-20, 0, 6.0f * i - 20});
    e.target = &Obj("Foe")->transform();
    const Vector3 start = e.transform().position();
    w.Frames(30);
    SCOPED_TRACE(std::to_string(i) + " " + cases[i].kind);
    EXPECT_GT(Vector3::Distance(e.transform().position(), start), 0.2f) << "it closes in";
    EXPECT_EQ(e.once_active, cases[i].shoots);
    ASSERT_TRUE(e.target);
    // Those who take up a gun turn from Foe to AI_Manager::Player; those who fight by hand keep
    // the target they were given.
    EXPECT_EQ(e.target->gameObject().name(), cases[i].shoots ? "Player" : "Foe");
    // An empty pose matches neither name, so both flags must then be down.
    for (const char* flag : {"has_short_guns", "has_big_guns"})
      EXPECT_EQ(e.m_Animator->GetBool(flag), std::string(cases[i].pose) == flag) << flag;
    // Only the soldier shows the gun it carries.
    EXPECT_EQ(e.gameObject().transform().Find("Gun")->gameObject().activeSelf(),
              std::string(cases[i].kind) == "Army_AI");
    // Takes the finished person out of the fight, since it stays in the world and gets the frames
    // of the later rows.
    e.ai_behaviour_action = AI_Behaviour_Actions::Death;
  }
}

// The shortest and longest pause are both 0.5 s, so the random pause has a known length and the
// blow can be timed to within a few frames.
TEST_F(Street, ABrawlerClosesInThenStrikesOnItsComboTimer) {
  Load(PersonJson(PersonDef("A").Mission().At(1.6f, 0).Extra(
      R"(, "min_time_to_melee_attack": 0.5, "max_time_to_melee_attack": 0.5)")));
  EnemySubscribe& a = Es("A");
  a.ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
  a.target = &Obj("Foe")->transform();
  int frames = 0;
  // The loop ends on the frame in which the brawler arrives, so the timer checks below start from
  // a known moment. The limit of 120 frames stops a brawler that never gets there.
  while (!a.go_near_to_target && frames < 120) {
    w.Frames(1);
    ++frames;
  }
  ASSERT_TRUE(a.go_near_to_target) << "slid in within two seconds";
  EXPECT_LE(Vector3::Distance(a.transform().position(), Obj("Foe")->transform().position()), 1.15f);
  EXPECT_TRUE(a.m_Animator->GetBool("Melee_attack"));
  EXPECT_NEAR(a.m_Capsule->radius, 0.6f, 1e-4f) << "the start-up radius plus 0.3";
  // The timer starts in the same frame as the arrival and has already lost one step: 0.5 - 1/60 is
  // about 0.483.
  EXPECT_NEAR(a.time_to_melee_attack, 0.5f - 1.0f / 60.0f, 1e-4f);
  const std::string first = a.melee_combos_name;
  // `rand` is a float from 0 to 3 whose whole part picks the combo, so 2 gives Melee_Combo3.
  EXPECT_EQ(first, "Melee_Combo" + std::to_string(static_cast<int>(a.rand) + 1));

  auto any_combo = [&] {
    for (const char* c : {"Melee_Combo1", "Melee_Combo2", "Melee_Combo3", "Melee_Combo4"})
      if (a.m_Animator->GetBool(c)) return true;
    return false;
  };
  // From 0.483 s, 27 frames leave about 0.033, still a pause. Three more bring the timer to about
  // -0.017, and the blow starts.
  w.Frames(27);
  EXPECT_FALSE(any_combo()) << "still pausing before the blow";
  w.Frames(3);
  EXPECT_TRUE(a.m_Animator->GetBool(first)) << "the pause is over";
  // The timer goes on below zero during the blow. After 87 frames it is about -0.967, and three
  // more take it to about -1.017, past the -1 at which the combo is dropped and a new pause drawn.
  w.Frames(57);
  EXPECT_TRUE(a.m_Animator->GetBool(first));
  w.Frames(3);
  EXPECT_FALSE(any_combo()) << "a second past the blow the combo is drawn afresh";
  EXPECT_GT(a.time_to_melee_attack, 0.4f);

  // Redraw every frame: the next combo is a fresh draw, so it can repeat the last.
  a.min_time_to_melee_attack = a.max_time_to_melee_attack = -1.0f;
  std::set<int> drawn;
  int repeats = 0;
  float last = a.rand;
  for (int i = 0; i < 200; ++i) {
    w.Frames(1);
    drawn.insert(static_cast<int>(a.rand));
    if (a.rand == last) ++repeats;
    last = a.rand;
  }
  // Two hundred draws are plenty to show all four combos, and a value outside 0 to 3 would also
  // break this equality.
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3}));
  EXPECT_GT(repeats, 0);
}

// ----- pause, re-activation, targets and events -----

TEST_F(Street, AfterAPauseThePartsAreBackOnTheFirstFrame) {
  // A walks and D sits in a car, so one pause shows both the person who freezes itself and the one
  // who leaves that to the car.
  Load(PathJson("Loop", kSquare) + "," + PersonJson(PersonDef("A")) + "," +
       PersonJson(PersonDef("D").Kind("Sit_in_car", "Enemy_Police").At(30, 30)));
  EnemySubscribe& a = Place("A", {0, 0, 10}, "Loop", 0);
  EnemySubscribe& d = Es("D");
  w.Frames(10);
  Pause_functionality::pause = true;
  w.Frames(1);
  EXPECT_FALSE(a.m_Animator->enabled());
  EXPECT_FALSE(a.agent->enabled());
  EXPECT_TRUE(a.m_Rigidbody->isKinematic);
  // pause_once records that the parts were switched off by the pause, so the first frame
  // afterwards knows to switch them back on and then clears it.
  EXPECT_TRUE(a.pause_once);
  EXPECT_TRUE(d.m_Animator->enabled()) << "a seated driver is the car's to freeze";
  const Vector3 held = a.transform().position();
  w.Frames(30);
  EXPECT_LT(Vector3::Distance(a.transform().position(), held), 1e-3f);

  // Also returns the static flag to its resting state for the tests that follow.
  Pause_functionality::pause = false;
  w.Frames(1);
  EXPECT_TRUE(a.m_Animator->enabled());
  EXPECT_TRUE(a.agent->enabled());
  EXPECT_FALSE(a.m_Rigidbody->isKinematic);
  EXPECT_FALSE(a.pause_once);
  w.Seconds(1);
  // Enabled parts alone would not prove recovery; the agent must have its route back and move the
  // body.
  EXPECT_GT(Vector3::Distance(a.transform().position(), held), 0.3f) << "walking again";
}

TEST_F(Street, ReActivationStartsAWalkOnlyWithFullHealth) {
  Load(PathJson("Loop", kSquare) + "," + PersonJson(PersonDef("A")));
  EnemySubscribe& a = Place("A", {0, 0, 10}, "Loop", 0);
  auto& health = *a.GetComponent<Generic_Health_System>();
  w.Frames(1);
  // The counter goes up when a walk is started, so setting it to 0 makes it a witness: it stays 0
  // if the person keeps running and becomes 1 when a new walk begins.
  AI_Manager::count = 0;

  // Hurt and knocked down: switched off and on again in place, it keeps running.
  health.health = 40;
  a.ai_behaviour_action = AI_Behaviour_Actions::Fear_and_run;
  a.just_one_time = true;
  // Here the component is toggled and not the object, so the pool's healing does not take place
  // and health is still 40 on the way back. The alarm latch is lowered all the same.
  a.set_enabled(false);
  a.set_enabled(true);
  EXPECT_EQ(a.ai_behaviour_action, AI_Behaviour_Actions::Fear_and_run);
  EXPECT_FALSE(a.just_one_time);
  EXPECT_EQ(AI_Manager::count, 0);

  // Hurt and then despawned: the pool hands it back healed, so it walks.
  a.gameObject().SetActive(false);
  Place("A", {0, 0, 10}, "Loop", 0);
  EXPECT_EQ(health.health, 100);
  EXPECT_EQ(a.ai_behaviour_action, AI_Behaviour_Actions::Wander);
  // The first walk since the reset, so the counter moves from 0 to 1.
  EXPECT_EQ(AI_Manager::count, 1);
  EXPECT_TRUE(a.agent->enabled());
  EXPECT_TRUE(a.m_Capsule->enabled());
  EXPECT_FALSE(a.m_Rigidbody->isKinematic);
}

// From A at (0, 5), Near is 3 m off and Farther 5 m. The tag also sets how close to come: right up
// to a Pickable, but 5 m short of a Player.
TEST_F(Street, TheClosestTargetOfATag) {
  Load(PersonJson(PersonDef("A").Mission().At(0, 5)) + "," +
       R"({"name": "Near", "tag": "Pickable", "position": [3, 0, 5]},
          {"name": "Farther", "tag": "Pickable", "position": [-5, 0, 5]},
          {"name": "Hero", "tag": "Player", "position": [0, 0, 20]})");
  EnemySubscribe& a = Es("A");
  a.FindClosestTarget("Pickable");
  EXPECT_EQ(a.target->gameObject().name(), "Near");
  EXPECT_EQ(a.agent->stoppingDistance, 0.0f);
  a.FindClosestTarget("Player");
  EXPECT_EQ(a.target->gameObject().name(), "Hero");
  EXPECT_EQ(a.agent->stoppingDistance, 5.0f);
  a.FindClosestTarget("Nobody");
  // Falling back on its own transform keeps the target from being null when no object has the tag.
  EXPECT_EQ(a.target.get(), &a.transform()) << "no one: itself";

  a.FindClosestTarget("Pickable");
  // This call checks the present target and searches again just when it has gone. Near is still
  // active the first time, so it is kept; once it is switched off the search finds Farther.
  a.pickable_disbale_message_call();
  EXPECT_EQ(a.target->gameObject().name(), "Near") << "still there: kept";
  Obj("Near")->SetActive(false);
  a.pickable_disbale_message_call();
  EXPECT_EQ(a.target->gameObject().name(), "Farther");
}

// SendMessage looks operations up by name, so a misspelt or unregistered one would not stop the
// build. The log check at the end is what catches it.
TEST_F(Street, OperationsAndAnimationEventsAnswerByName) {
  Load(PersonJson(PersonDef("A").Mission().Extra(
      R"(, "walksound_1": "clip:step1", "walksound_2": "clip:step2")")));
  engine::GameObject& a = *Obj("A");
  EnemySubscribe& e = Es("A");
  auto& audio = w.Service<engine::AudioService>();
  for (const char* op : {"walksound_withgun", "walksound_withgun2", "out_of_car", "walksound",
                         "walksound2", "pickable_disbale_message_call"})
    a.SendMessage(op);
  // One play of each step clip over all six messages, so the gun variants and the others add no
  // footsteps of their own.
  EXPECT_EQ(audio.PlayCount("step1"), 1);
  EXPECT_EQ(audio.PlayCount("step2"), 1);
  e.Sound_Method(audio.Clip("shout"));
  EXPECT_EQ(audio.PlayCount("shout"), 1);

  // Sitting down switches the capsule off and GetUp_Event brings it back, so these two messages
  // must be sent in this order.
  a.SendMessage("driver_sit_in_car_functionality");
  EXPECT_EQ(e.ai_behaviour_action, AI_Behaviour_Actions::Sit_Car);
  EXPECT_FALSE(e.m_Capsule->enabled());
  a.SendMessage("GetUp_Event");
  EXPECT_TRUE(e.m_Capsule->enabled());
  // The argument travels as an engine::Value holding a double. 3.5 has an exact binary form, so
  // the check can use plain equality after the change to float.
  a.SendMessage("Scaling_Stopping_distance", engine::Value(3.5));
  EXPECT_EQ(e.agent->stoppingDistance, 3.5f);
  e.define_statically_target(Obj("Foe"));
  ASSERT_TRUE(e.target);
  EXPECT_EQ(e.target->gameObject().name(), "Foe");
  EXPECT_FALSE(engine::Log::CapturedContains("Error")) << "every operation found";
}

}  // namespace
}  // namespace people_test
