// The traffic car: the city's car prefabs driving a lane loop shaped like the city's, braking for
// what enters their sensor, honking, despawning; the force model's rules; the driver draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/input/input.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/population/enemy_subscribe.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/traffic/path_maker.h"
#include "game/ui/pause_functionality.h"
#include "support/frame_step.h"
#include "support/stepped_world.h"
#include "support/world_options.h"

namespace {

using engine::GameObject;
using engine::Vector3;

using support::kDt;
// A block like the city's: 48 m of raised sidewalk and lots, its lanes round it clockwise.
constexpr float kBlock = 48.0f;
// Height of the block above the road. The block's box is centred at half of this, so its underside
// lies at y = 0, level with the top of the ground box.
constexpr float kCurb = 0.15f;
// Four nodes on each of four sides make 16 per ring, indices 0 to 15, with the corners at 0, 4, 8
// and 12. At 1.5 m outside the block a side is 51 m long and the nodes are 12.75 m apart.
constexpr int kNodesPerSide = 4;

// The lane ring `offset` metres outside the block, corners first, clockwise from the north-west.
std::vector<Vector3> Ring(float offset) {
  // Here +z is north and +x is east. The inner loop stops short of the next corner, because that
  // corner is the first node of the following side; including it would put two nodes on one spot.
  const float x0 = -offset, z0 = -offset, x1 = kBlock + offset, z1 = kBlock + offset;
  const Vector3 corners[] = {{x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, {x0, 0, z0}};
  std::vector<Vector3> out;
  for (int k = 0; k < 4; ++k)
    for (int s = 0; s < kNodesPerSide; ++s)
      out.push_back(
          Vector3::Lerp(corners[k], corners[(k + 1) % 4], static_cast<float>(s) / kNodesPerSide));
  return out;
}

// Shortest distance, with height ignored, from p to the closed chain of segments, the one from the
// last node back to the first included. Neighbouring nodes must differ on the ground plane, since
// the squared length of each segment is a divisor.
float FlatDistanceToLoop(const Vector3& p, const std::vector<Vector3>& nodes) {
  float best = 1e9f;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const Vector3 a = nodes[i], b = nodes[(i + 1) % nodes.size()];
    const Vector3 ab(b.x - a.x, 0, b.z - a.z), ap(p.x - a.x, 0, p.z - a.z);
    // The clamp keeps the nearest point between a and b. Without it each segment would count as an
    // endless line, and a car far past a corner could still measure as on its lane.
    const float t = std::clamp(Vector3::Dot(ap, ab) / ab.sqrMagnitude(), 0.0f, 1.0f);
    best = std::min(best, (ap - ab * t).magnitude());
  }
  return best;
}

class Road : public ::testing::Test {
 protected:
  Road() : w(game_test::GameData()) {}

  void SetUp() override {
    // Messages are kept so that a test can search them, and cleared so that it finds only those
    // logged from here on.
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    GameObject* ground = w.CreateGameObject("Ground");
    ground->transform().set_position({kBlock / 2, -0.5f, kBlock / 2});
    ground->AddComponent<engine::BoxCollider>()->size = {300, 1, 300};
    GameObject* block = w.CreateGameObject("Block");
    block->transform().set_position({kBlock / 2, kCurb / 2, kBlock / 2});
    block->AddComponent<engine::BoxCollider>()->size = {kBlock, kCurb, kBlock};
    camera = w.CreateGameObject("Camera");
    camera->set_tag("MainCamera");
    camera->transform().set_position({kBlock / 2, 20, kBlock / 2});
    camera->AddComponent<engine::Camera>();
    input = &engine::InputOf(w).AddSource<engine::ScriptedInput>();
  }
  void TearDown() override {
    // The pause flag is static and outlives the world, so it is reset here for whichever test runs
    // next.
    Pause_functionality::pause = false;
    engine::Log::SetCapture(false);
  }

  // A lane loop `offset` metres outside the block.
  GameObject* Lane(float offset) {
    // The counter gives each lane its own name and also tells a test how many lanes it has laid so
    // far.
    GameObject* lane = w.CreateGameObject("Lane" + std::to_string(lanes_++));
    lane->AddComponent<Path_maker>();
    int k = 0;
    for (const Vector3& p : Ring(offset)) {
      // Nodes become children in ring order, so a child's index is also its node number; Place
      // relies on this when it looks up where a car stands.
      GameObject* node = w.CreateGameObject("Node_" + std::to_string(k++), &lane->transform());
      node->transform().set_position(p);
    }
    return lane;
  }
  std::vector<Vector3> Nodes(GameObject* lane) {
    std::vector<Vector3> out;
    for (int i = 0; i < lane->transform().childCount(); ++i)
      out.push_back(lane->transform().GetChild(i)->position());
    return out;
  }

  // A copy of the city's car prefab Car_`model`, through its start-up (traffic cars pool
  // themselves there).
  GameObject* Car(const std::string& model, const Vector3& at = {0, 0.02f, -100}) {
    // The step runs the car's start-up, after which a traffic car is switched off and waits for
    // Place. The default position is on the ground box but far south of the lanes. Returns null,
    // with a failed expectation, when the prefab cannot be loaded.
    std::string error;
    GameObject* prefab = w.scenes().Prefab("Car_" + model, error);
    EXPECT_NE(prefab, nullptr) << error;
    if (!prefab) return nullptr;
    GameObject* car = w.Instantiate(*prefab, at, engine::Quaternion::identity());
    w.Step(kDt);
    return car;
  }
  // Puts a pooled car on `node` of `lane` and switches it on, as the population manager does.
  main_car_ai_script* Place(GameObject* car, GameObject* lane, int node) {
    // Position, lane and node are set before SetActive(true), because the car turns towards its
    // next node as it is switched on. Setting them afterwards would leave it facing by stale
    // values. The small lift matches the height at which Car creates it.
    auto* script = car->GetComponent<main_car_ai_script>();
    car->transform().set_position(lane->transform().GetChild(node)->position() +
                                  Vector3(0, 0.02f, 0));
    script->path_ref = &lane->transform();
    script->currentnode = node;
    car->SetActive(true);
    return script;
  }
  main_car_ai_script* Traffic(const std::string& model, GameObject* lane, int node) {
    return Place(Car(model), lane, node);
  }
  // Something standing on the road, tagged `tag`; "Player" also carries the player's trigger
  // sphere, so it enters a sensor twice.
  GameObject* Obstacle(const std::string& tag, const Vector3& at) {
    // The box is 1.8 m tall, so raising its centre by 0.9 m stands it on the road. Along the lane
    // it reaches 0.5 m to either side of the given point.
    GameObject* box = w.CreateGameObject("Obstacle_" + tag);
    box->set_tag(tag);
    box->transform().set_position(at + Vector3(0, 0.9f, 0));
    box->AddComponent<engine::BoxCollider>()->size = {1, 1.8f, 1};
    if (tag == "Player") {
      auto* sphere = box->AddComponent<engine::SphereCollider>();
      sphere->radius = 0.7f;
      sphere->isTrigger = true;
    }
    return box;
  }

  // Start times of the horn from all cars in the world, on the same clock as w.time.time. A test
  // that counts them has to clear the plays first and switch off cars it has finished with.
  std::vector<double> HornTimes() {
    std::vector<double> out;
    for (const auto& play : w.Service<engine::AudioService>().plays())
      if (play.clip == "car_horn") out.push_back(play.time);
    return out;
  }

  support::SteppedWorld w;
  GameObject* camera = nullptr;
  engine::ScriptedInput* input = nullptr;
  int lanes_ = 0;
};

TEST_F(Road, EveryTrafficModelKeepsToItsLaneRoundTheBlock) {
  struct Case {
    const char* model;
    float lane;  // metres outside the block: the curb lane or the one beside it
    float half_width;
  } cases[] = {
      {"Sedan", 1.5f, 0.9f},     {"Hatchback", 1.5f, 0.85f}, {"Van", 1.5f, 1.0f},
      {"Pickup", 1.5f, 0.95f},   {"Sedan", 4.5f, 0.9f},      {"Van", 4.5f, 1.0f},
      {"Hatchback", 4.5f, 1.0f}, {"Pickup", 4.5f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " at " + std::to_string(c.lane));
    GameObject* lane = Lane(c.lane);
    const std::vector<Vector3> nodes = Nodes(lane);
    main_car_ai_script* car = Traffic(c.model, lane, 1);
    engine::Transform& t = car->transform();
    float off_lane = 0, lowest = 1e9f, tilt = 1, clearance = 1e9f, fastest = 0;
    // currentnode is the node the car is driving to, so it climbs to 15 and then falls to 0. That
    // fall counts as the lap. From node 1 this covers about 14 of the 16 segments, some 178 m on
    // the curb lane, which takes an average near 4.5 m/s to fit into 40 s.
    int laps = 0, last = car->currentnode;
    for (int f = 0; f < 60 * 40 && laps < 1; ++f) {
      w.Step(kDt);
      const Vector3 p = t.position();
      off_lane = std::max(off_lane, FlatDistanceToLoop(p, nodes));
      lowest = std::min(lowest, p.y);
      tilt = std::min(tilt, t.up().y);
      fastest = std::max(fastest, car->zVel);
      // From the car's middle to the block's edge, the sidewalk's curb.
      const float dx = std::max({0.0f - p.x, 0.0f, p.x - kBlock});
      const float dz = std::max({0.0f - p.z, 0.0f, p.z - kBlock});
      clearance = std::min(clearance, std::sqrt(dx * dx + dz * dz));
      if (car->currentnode < last) ++laps;
      last = car->currentnode;
    }
    EXPECT_EQ(laps, 1) << "a lap of the block within 40 s";
    EXPECT_LT(off_lane, 1.2f);
    EXPECT_GT(lowest, -0.05f);
    // The y part of the up vector is the cosine of the tilt, so 0.97 allows about 14 degrees.
    EXPECT_GT(tilt, 0.97f) << "upright";
    EXPECT_GT(clearance, c.half_width + 0.1f) << "clear of the curb";
    EXPECT_GT(fastest, 6.0f);
    EXPECT_LT(fastest, 11.0f);
    // The cases share one world, so a finished car is taken off the road before the next one
    // drives.
    t.gameObject().SetActive(false);
  }
}

TEST_F(Road, APlacedCarFacesTheNodeAfterItsOwnAndWrapsFromTheLastToTheFirst) {
  GameObject* lane = Lane(1.5f);
  const std::vector<Vector3> nodes = Nodes(lane);
  main_car_ai_script* car = Traffic("Sedan", lane, 15);
  // Read before any further step, so this checks the heading given at activation and not one
  // reached by driving. Height is dropped, as the car sits slightly above the nodes.
  const Vector3 ahead = (nodes[0] - car->transform().position());
  EXPECT_NEAR(Vector3::Dot(car->transform().forward(), Vector3(ahead.x, 0, ahead.z).normalized()),
              1.0f, 1e-4f);
  w.Frames(1);
  EXPECT_EQ(car->currentnode, 0) << "placed on the last node, it drives to node 0";
  for (int f = 0; f < 60 * 5 && car->currentnode == 0; ++f) w.Frames(1);
  EXPECT_EQ(car->currentnode, 1);
  EXPECT_LT(FlatDistanceToLoop(car->transform().position(), nodes), 1.0f);
}

TEST_F(Road,
       ThePlayerOrACarInTheSensorHoldsTheCarWhichHonksAfterOneSixEighteenAndTwentyThreeSeconds) {
  struct Case {
    const char* tag;
    bool brakes;
  } cases[] = {{"Player", true}, {"AI_Cars", true}, {"Enemy_Civilian", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    w.Service<engine::AudioService>().ClearPlays();
    // Each case drives on a ring of its own, 3 m further out than the last: 1.5, 4.5 and 7.5 m.
    // The argument is worked out before Lane raises the counter.
    GameObject* lane = Lane(1.5f + 3.0f * lanes_);
    const std::vector<Vector3> nodes = Nodes(lane);
    main_car_ai_script* car = Traffic("Sedan", lane, 0);
    // On the north side, 25 m down the lane.
    GameObject* box = Obstacle(c.tag, nodes[0] + Vector3(25, 0, 0));
    double braked_at = -1;
    float nearest = 1e9f;
    for (int f = 0; f < 60 * 20; ++f) {
      w.Step(kDt);
      if (car->isbrake && braked_at < 0) braked_at = w.time.time;
      // On the north side the car drives towards +x, so the difference in x is the distance
      // between the two centres.
      nearest = std::min(nearest, box->transform().position().x - car->transform().position().x);
    }
    if (!c.brakes) {
      EXPECT_LT(braked_at, 0) << "only the player and cars are braked for";
      // Both are switched off before moving on; otherwise they would stay in the world during the
      // next case.
      car->gameObject().SetActive(false);
      box->SetActive(false);
      continue;
    }
    ASSERT_GT(braked_at, 0);
    EXPECT_GT(nearest, 2.1f + 0.5f) << "stopped short of it: half a car and half the box";
    EXPECT_NEAR(car->zVel, 0.0f, 0.05f);
    // Runs half a second past the horn expected at 23 s, so that a late one is still counted. The
    // frame limit ends the loop even if the clock does not get there.
    for (int f = 0; f < 60 * 30 && w.time.time < braked_at + 23.5; ++f) w.Frames(1);
    const std::vector<double> horns = HornTimes();
    ASSERT_EQ(horns.size(), 4u);
    const double want[] = {1, 6, 18, 23};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(horns[i] - braked_at, want[i], 0.05) << i;
    // (one waiting horn per car, however many of the blocker's colliders entered)
    box->SetActive(false);
    w.Seconds(2);
    EXPECT_FALSE(car->isbrake);
    EXPECT_GT(car->zVel, 3.0f) << "drives on once it has left";
    // Fifteen seconds is longer than the widest gap between the horns above, 12 s from the second
    // to the third, so a horn still repeating would show up in the count.
    w.Seconds(15);
    EXPECT_EQ(HornTimes().size(), 4u) << "the waiting horn stops with the braking";
    car->gameObject().SetActive(false);
  }
}

TEST_F(Road, ACarStopsBehindAnotherThatWaits) {
  GameObject* lane = Lane(1.5f);
  const std::vector<Vector3> nodes = Nodes(lane);
  main_car_ai_script* front = Traffic("Sedan", lane, 1);
  // The van starts one node, 12.75 m, behind the sedan. The obstacle stands 2 m before node 3,
  // still on the north side, so the sedan brakes for it and the van for the sedan.
  main_car_ai_script* back = Traffic("Van", lane, 0);
  Obstacle("Player", nodes[3] + Vector3(-2, 0, 0));
  w.Seconds(8);
  EXPECT_TRUE(front->isbrake);
  EXPECT_TRUE(back->isbrake);
  const float gap = front->transform().position().x - back->transform().position().x;
  // Half a sedan plus half a van is 2.1 + 2.4 = 4.5 m between centres when they touch. The gap has
  // to lie between that and 9.5 m.
  EXPECT_GT(gap, 2.1f + 2.4f) << "no contact between the two";
  EXPECT_LT(gap, 2.1f + 2.4f + 5.0f) << "within the sensor's reach";
}

TEST_F(Road, DespawningFarFromTheCameraAppliesToTrafficEvenWhileBraking) {
  GameObject* lane = Lane(1.5f);
  main_car_ai_script* braking = Traffic("Sedan", lane, 1);
  // Braking is started by hand, with nothing in the sensor, to show that a held car is still
  // checked against the camera.
  braking->BrakeApply();
  main_car_ai_script* parked = Traffic("Taxi", lane, 9);  // a job car: a mission car
  ASSERT_TRUE(parked->mission_car);
  // Half a second with the camera over the block shows that the car stays on while near, so its
  // disappearance below comes from the camera's move alone.
  w.Frames(30);
  ASSERT_TRUE(braking->gameObject().activeSelf());
  // The lane reaches 25.5 m from the block's centre, so every point of it is at least 34.5 m
  // beyond the radius. The taxi is out of range too and stays on because it is a mission car.
  camera->transform().set_position(
      {kBlock / 2 + main_car_ai_script::radius_to_destroy_vehicle + 60.0f, 20, kBlock / 2});
  w.Frames(1);
  EXPECT_FALSE(braking->gameObject().activeSelf());
  EXPECT_TRUE(parked->gameObject().activeSelf());
}

TEST_F(Road, APlacedCarSeatsItsDriverAndComesBackWithItFromThePool) {
  GameObject* lane = Lane(1.5f);
  GameObject* car_object = Car("Sedan");
  auto* car = car_object->GetComponent<main_car_ai_script>();
  EXPECT_FALSE(car_object->activeSelf()) << "a traffic car waits in the pool";
  ASSERT_TRUE(car->Driver);
  EXPECT_FALSE(car->Driver->activeSelf());
  // The first round seats the driver at node 0 and returns the car to the pool; the second brings
  // it back at node 4, where the same checks must hold again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Place(car_object, lane, 4 * round);
    w.Frames(2);
    GameObject* driver = car->Driver.get();
    EXPECT_TRUE(driver->activeInHierarchy());
    EXPECT_EQ(driver->transform().parent(), &car->car_sit_transform->transform());
    EXPECT_LT((driver->transform().position() - car->car_sit_transform->transform().position())
                  .magnitude(),
              1e-3f);
    auto* person = driver->GetComponent<EnemySubscribe>();
    EXPECT_EQ(person->types_of_ai, AI_Types::Sit_in_car);
    EXPECT_EQ(person->ai_behaviour_action, AI_Behaviour_Actions::Sit_Car);
    // A seated driver is carried by its seat: the body is kinematic, and the capsule and the
    // navigation agent are off, so neither collisions nor path finding move it.
    EXPECT_TRUE(driver->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(driver->GetComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_FALSE(driver->GetComponent<engine::NavMeshAgent>()->enabled());
    EXPECT_TRUE(driver->GetComponent<engine::Animator>()->GetBool("Sit_Idle_In_Car"));
    car_object->SetActive(false);
  }
}

TEST_F(Road, APoliceCarFacesItsTargetAndSeatsItsOfficerAtStartUp) {
  GameObject* mark = w.CreateGameObject("Target");
  mark->transform().set_position({30, 0, 40});
  std::string error;
  GameObject* prefab = w.scenes().Prefab("Car_PoliceChase", error);
  ASSERT_NE(prefab, nullptr) << error;
  GameObject* car_object =
      w.Instantiate(*prefab, Vector3(0, 0.02f, 0), engine::Quaternion::identity());
  auto* car = car_object->GetComponent<main_car_ai_script>();
  // The target has to be set before the first frame, because start-up turns the car towards it.
  // From the origin to (30, 40) the expected heading is (0.6, 0, 0.8).
  car->target = &mark->transform();
  w.Frames(1);
  EXPECT_TRUE(car_object->activeSelf()) << "police cars are not pooled";
  const Vector3 to = (mark->transform().position() - car_object->transform().position());
  EXPECT_NEAR(Vector3::Dot(car_object->transform().forward(), Vector3(to.x, 0, to.z).normalized()),
              1.0f, 1e-4f);
  // The turn must be about the vertical only; looking straight at a target of another height would
  // pitch the car.
  EXPECT_NEAR(car_object->transform().up().y, 1.0f, 1e-4f);
  ASSERT_TRUE(car->Driver);
  EXPECT_TRUE(car->Driver->activeInHierarchy());
  EXPECT_EQ(car->Driver->transform().parent(), &car->car_sit_transform->transform());
  EXPECT_EQ(car->Driver->tag(), "Enemy_Police");
  EXPECT_EQ(car->Driver->GetComponent<EnemySubscribe>()->ai_behaviour_action,
            AI_Behaviour_Actions::Sit_Car);
  EXPECT_EQ(car->main_body_collider->layer(), engine::LayerMask::NameToLayer("five_star_cop"));
}

TEST_F(Road, TheDriverDrawNeverTakesTheLastOfSeveralTemplates) {
  struct Case {
    int templates;
    // With several templates the highest index is left out, so five give 0 to 3 and two give only
    // 0. A single template is still drawn.
    std::set<int> drawn;
  } cases[] = {{1, {0}}, {2, {0}}, {5, {0, 1, 2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templates);
    std::vector<engine::Ref<GameObject>> templates;
    for (int i = 0; i < c.templates; ++i)
      templates.emplace_back(w.CreateGameObject("Template" + std::to_string(i)));
    std::vector<main_car_ai_script*> cars;
    // If the four possible indices are equally likely, the chance that 100 draws miss one of them
    // is about 4 x 0.75^100, roughly one in 10^12, so the exact comparison of sets is stable.
    for (int i = 0; i < 100; ++i) {
      GameObject* go = w.CreateGameObject("DrawCar");
      auto* car = go->AddComponent<main_car_ai_script>();
      car->mission_car = true;
      car->Drivers = templates;
      cars.push_back(car);
    }
    w.Frames(1);
    std::set<int> drawn;
    for (main_car_ai_script* car : cars) {
      drawn.insert(car->rand_numb_generator_for_driver);
      ASSERT_TRUE(car->Driver);
      // rfind with position 0 tests only the start of the name, so a driver whose name has
      // something added after the template's passes too. The indices have one digit, so no
      // template name is the beginning of another.
      EXPECT_EQ(car->Driver->name().rfind(
                    "Template" + std::to_string(car->rand_numb_generator_for_driver), 0),
                0u);
      EXPECT_FALSE(car->Driver->activeSelf()) << "kept off until the car is placed";
      w.DestroyImmediate(&car->gameObject());
    }
    EXPECT_EQ(drawn, c.drawn);
  }
}

// A bare car body without wheels, floating, driven by the player: the force model alone.
class Forces : public Road {
 protected:
  // At 50 m up nothing touches the car, and with gravity off any vertical speed must come from the
  // script's own forces. The traffic and player tunings are equal, so switching check_player on
  // does not change the strength of the car.
  main_car_ai_script* Floating() {
    GameObject* go = w.CreateGameObject("Floating");
    go->transform().set_position({0, 50, -50});
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->mass = 100;
    body->useGravity = false;
    go->AddComponent<engine::BoxCollider>()->size = {1.8f, 1, 4};
    auto* car = go->AddComponent<main_car_ai_script>();
    car->mission_car = true;
    car->horsepower = car->player_horse_power = 120;
    car->steering = car->player_steering = 40;
    car->tireGrip = car->player_tire_grip = 300;
    w.Frames(1);
    return car;
  }
  // There are no wheels to report contact, so the test sets the four flags itself before each
  // frame.
  void Tyres(main_car_ai_script* car, bool down) {
    car->touchLB = car->touchLF = car->touchRB = car->touchRF = down;
  }
};

TEST_F(Forces, ThrottleNeedsAFrontTyreDownWhileReverseAlwaysPushes) {
  struct Case {
    const char* name;
    const char* button;
    bool tyres;
    int sign;  // of the forward speed gained
  } cases[] = {{"forward, no tyre down", "Race", false, 0},
               {"reverse, no tyre down", "Brake", false, -1},
               {"forward, tyres down", "Race", true, 1},
               {"reverse, tyres down", "Brake", true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    main_car_ai_script* car = Floating();
    car->check_player = true;
    input->HoldButton(c.button);
    for (int i = 0; i < 30; ++i) {
      Tyres(car, c.tyres);
      w.Frames(1);
    }
    // Buttons stay held until released, so without this the next case would drive with two of them
    // at once.
    input->ReleaseAll();
    const float forward = car->zVel;
    if (c.sign == 0) {
      EXPECT_NEAR(forward, 0.0f, 1e-3f);
    } else if (c.sign > 0) {
      EXPECT_GT(forward, 1.0f);
    } else {
      EXPECT_LT(forward, -1.0f);
    }
    if (!c.tyres) {
      EXPECT_LT(car->GetComponent<engine::Rigidbody>()->velocity().y, -1.0f)
          << "an airborne car is pulled down by its weight once more";
    }
    w.DestroyImmediate(&car->gameObject());
  }
}

TEST_F(Forces, AStandingCarCannotTurnAndReversingMirrorsTheSteering) {
  struct Case {
    const char* name;
    const char* throttle;  // none: standing
    float yaw_sign;        // of the heading change with "Left" held
  } cases[] = {{"standing", nullptr, 0}, {"forward", "Race", -1}, {"reverse", "Brake", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    main_car_ai_script* car = Floating();
    car->check_player = true;
    if (c.throttle) input->HoldButton(c.throttle);
    input->HoldButton("Left");
    const Vector3 before = car->transform().forward();
    for (int i = 0; i < 60; ++i) {
      Tyres(car, true);
      w.Frames(1);
    }
    input->ReleaseAll();
    const Vector3 after = car->transform().forward();
    // A negative angle is a turn to the left. Multiplying by yaw_sign makes the expected turn
    // positive, so one comparison serves both directions: -12 degrees driving forward and +12 in
    // reverse both count as 12.
    const float turned = Vector3::SignedAngle(before, after, Vector3::up());
    if (c.yaw_sign == 0) {
      EXPECT_NEAR(turned, 0.0f, 1e-3f);
      // car_speed_axis carries the steering input here, near -1 with "Left" held. This shows that
      // the heading stayed put because the car stood still, not because the input failed to
      // arrive.
      EXPECT_LT(car->car_speed_axis, -0.9f) << "the steering was held all along";
    } else {
      EXPECT_GT(turned * c.yaw_sign, 5.0f);
    }
    w.DestroyImmediate(&car->gameObject());
  }
}

TEST_F(Road, ThePlayersTuningReplacesTheTrafficsWhileItDrivesAndPauseHoldsTheCar) {
  GameObject* lane = Lane(1.5f);
  main_car_ai_script* car = Traffic("Sedan", lane, 1);
  // The traffic values are saved before the player takes over, so that handing the car back can be
  // checked against them.
  const float traffic_hp = car->horsepower;
  const float radius = car->car_trigger_radius;
  w.Frames(30);
  car->check_player = true;
  w.Frames(1);
  EXPECT_EQ(car->horsepower, car->player_horse_power);
  EXPECT_EQ(car->steering, car->player_steering);
  EXPECT_EQ(car->car_Trigger->GetComponent<engine::SphereCollider>()->radius, 3.0f);
  EXPECT_EQ(car->Player_Driver.get(), car->Driver.get()) << "the seat's first active child";
  car->BrakeApply();
  EXPECT_FALSE(car->isbrake) << "the sensor does not brake the player";
  car->check_player = false;
  w.Frames(1);
  EXPECT_EQ(car->horsepower, traffic_hp);
  EXPECT_EQ(car->car_Trigger->GetComponent<engine::SphereCollider>()->radius, radius);

  Pause_functionality::pause = true;
  // One frame lets the pause take hold before the position is recorded; after that it must stay
  // exactly equal for 30 frames.
  w.Frames(1);
  const Vector3 held = car->transform().position();
  w.Frames(30);
  EXPECT_TRUE(car->car_rigidbody->isKinematic);
  EXPECT_EQ(car->transform().position(), held);
  Pause_functionality::pause = false;
  w.Frames(60);
  EXPECT_FALSE(car->car_rigidbody->isKinematic);
  EXPECT_GT((car->transform().position() - held).magnitude(), 1.0f);
}

TEST_F(Road, ATrafficCarWithoutALaneWaitsAndSaysSo) {
  GameObject* car_object = Car("Sedan");
  auto* car = car_object->GetComponent<main_car_ai_script>();
  // The car is switched on directly instead of through Place, so this test gives it no lane.
  car_object->SetActive(true);
  w.Seconds(2);
  EXPECT_TRUE(engine::Log::CapturedContains("no lane (path_ref) to follow"));
  EXPECT_EQ(car->inputY, 0.0f);
  EXPECT_LT(std::fabs(car->zVel), 0.05f);
}

}  // namespace
