// The city's car prefabs taking damage: the smoke and the explosion from the damage check, what a
// collision costs either side, and a police car chasing its target and letting its officer out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/population/enemy_subscribe.h"
#include "game/traffic/main_car_ai_script.h"
#include "support/stepped_world.h"
#include "support/world_options.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Puts the city's car prefabs on a flat ground and checks how they lose health, burn, explode and
// chase. `Car` makes a running car and `Hit` builds a collision by hand, which the tests pass
// straight to `OnCollisionEnter`, so a cost can be checked without a real crash. Health changes
// inside that call, while smoke and explosion appear only when a later frame runs the car's own
// check. The police tests use no made-up contacts: they step the world and let the car drive.
class CarDamage : public ::testing::Test {
 protected:
  CarDamage() : w(game_test::GameData()) {}

  void SetUp() override {
    engine::Log::SetCapture(true);
    GameObject* ground = w.CreateGameObject("Ground");
    // The box is 1 m thick, so with its centre at -0.5 the top lies at y = 0, just under the cars
    // placed at 0.02.
    ground->transform().set_position({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {400, 1, 400};
    camera = w.CreateGameObject("Camera");
    camera->set_tag("MainCamera");
    // The camera's distance matters to the police car, which is removed once it is empty and far
    // away; the chase test moves the camera for that.
    camera->transform().set_position({0, 20, 0});
    camera->AddComponent<engine::Camera>();
  }
  void TearDown() override { engine::Log::SetCapture(false); }

  // A copy of the city's Car_`model`, switched on where it stands (a lane-less traffic car
  // waits with its driver seated).
  main_car_ai_script* Car(const std::string& model, const Vector3& at,
                          engine::Transform* target = nullptr) {
    std::string error;
    GameObject* prefab = w.scenes().Prefab("Car_" + model, error);
    // The fatal ASSERT macros work only in functions returning void, so this one records the
    // failure and returns null.
    EXPECT_NE(prefab, nullptr) << error;
    if (!prefab) return nullptr;
    GameObject* car = w.Instantiate(*prefab, at, engine::Quaternion::identity());
    auto* script = car->GetComponent<main_car_ai_script>();
    // Set before the first step, so that the script's first frame already has its target.
    if (target) script->target = target;
    w.Step(support::kFrame);
    // Comes after one frame, so it overrides a car that switched itself off at start-up; on a car
    // still active it changes nothing. The second frame then runs with the car on.
    car->SetActive(true);
    w.Step(support::kFrame);
    return script;
  }

  GameObject* Thing(const std::string& name, const std::string& tag, const Vector3& at) {
    GameObject* go = w.CreateGameObject(name);
    go->set_tag(tag);
    go->transform().set_position(at);
    go->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
    return go;
  }

  // A contact as the physics reports it to `car`: the other side's collider, one point.
  static engine::Collision Hit(engine::Collider& other, const Vector3& at,
                               const Vector3& relative = {}) {
    // The normal points along +x whatever the position, so a test using this contact can vary the
    // place and relative velocity but not the direction of the hit.
    engine::Collision c;
    c.collider = &other;
    c.gameObject = &other.gameObject();
    c.transform = &other.transform();
    c.relativeVelocity = relative;
    engine::ContactPoint p;
    p.point = at;
    p.normal = Vector3(1, 0, 0);
    p.otherCollider = &other;
    c.contacts.push_back(p);
    return c;
  }

  int Sounds(const std::string& clip) {
    int n = 0;
    // Adds 1 for each recorded play of the clip. The record keeps growing, so a count covers
    // everything since the last `ClearPlays`.
    for (const auto& play : w.Service<engine::AudioService>().plays()) n += play.clip == clip;
    return n;
  }

  support::SteppedWorld w;
  GameObject* camera = nullptr;
};

TEST_F(CarDamage, ElevenHealthSmokesAfterOneTrafficHitAndBlowsUpAfterTheNext) {
  main_car_ai_script* car = Car("Sedan", {0, 0.02f, 0});
  main_car_ai_script* other = Car("Hatchback", {10, 0.02f, 0});
  // The hit names the other car's body collider, not its script, so the handler has to find the
  // car that owns the collider.
  engine::Collider& body = *other->main_body_collider->GetComponent<engine::Collider>();
  // A traffic hit costs 10, so 11 leaves 1 after the first, low enough for smoke but not yet an
  // explosion, and the second takes more than is left.
  car->Car_health = 11;
  other->Car_health = 11;
  // `car` runs into `other`: the car that was hit pays.
  car->OnCollisionEnter(Hit(body, {8, 1, 0}));
  EXPECT_FLOAT_EQ(other->Car_health, 1);
  EXPECT_FLOAT_EQ(car->Car_health, 11);
  w.Frames(1);
  EXPECT_TRUE(other->car_health_down_smoke->activeSelf());
  // `explode_once` is true while the explosion is still to come and false once it has happened.
  EXPECT_TRUE(other->explode_once);
  car->OnCollisionEnter(Hit(body, {8, 1, 0}));
  w.Frames(1);
  EXPECT_FALSE(other->explode_once);
  EXPECT_TRUE(other->Exploded_objects_parent->activeSelf());
  EXPECT_FALSE(other->Body->activeSelf());
  EXPECT_FALSE(car->car_health_down_smoke->activeSelf()) << "the other car was not hurt";
}

TEST_F(CarDamage, FromFullHealthToNoneSmokesOnThatFrameAndExplodesOnTheNext) {
  main_car_ai_script* car = Car("Van", {0, 0.02f, 0});
  car->Car_health = 0;
  // Smoke comes first even with no health left, so a drop straight to zero takes two frames. The
  // hatchback in the test above was already smoking and needed only one.
  w.Frames(1);
  EXPECT_TRUE(car->car_health_down_smoke->activeSelf());
  EXPECT_TRUE(car->explode_once);
  w.Frames(1);
  EXPECT_FALSE(car->explode_once);
}

// A traffic car the player drove and left parked goes back to the pool as traffic; a job car
// stays parked.
TEST_F(CarDamage, AWreckBackFromThePoolIsTheKindOfCarItsSceneMadeIt) {
  struct Case {
    const char* model;
    bool parked_after;
  } cases[] = {{"Sedan", false}, {"Taxi", true}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    main_car_ai_script* car = Car(c.model, {x, 0.02f, 0});
    x += 20;
    // Both cars get the same mark, so the value read after pooling shows whether it was put back:
    // the Sedan must lose it and the Taxi keep it.
    car->mission_car = true;  // as leaving the car marks it
    car->Explode();
    // Long enough for the wreck to be cleared away, which the inactive object on the next line
    // confirms.
    w.Seconds(5.5);
    EXPECT_FALSE(car->gameObject().activeSelf());
    EXPECT_EQ(car->mission_car, c.parked_after);
  }
}

TEST_F(CarDamage, CollisionTableForTrafficAndPlayerDrivenCars) {
  struct Case {
    const char* name;
    bool player_drives;
    const char* tag;  // of what is hit; "car" is another car's body collider
    float relative_speed;
    // Health lost by the car that receives the call and by the second car, both counted down from
    // 100.
    float own_loss, other_loss;
    const char* sound;  // one play expected, or none
    bool particle_plays;
  } cases[] = {
      {"player into a car", true, "car", 0, 0, 5, "car_collide", true},
      {"player into a building", true, "Buildings", 0, 10, 0, "human_collide_car", true},
      {"player into a prop", true, "props", 0, 0, 0, "car_collide", true},
      {"player into a loose object", true, "dynamic_obj_player", 0, 0, 0, nullptr, false},
      {"traffic into a car", false, "car", 0, 0, 10, "car_collide", false},
      {"traffic into a building", false, "Buildings", 0, 10, 0, "human_collide_car", false},
      {"fast ball", false, "player_football", 8, 100, 0, "human_collide_car", false},
      {"slow ball", false, "player_football", 6.5f, 0, 0, nullptr, false},
      {"traffic into a prop", false, "props", 0, 0, 0, nullptr, false},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, sounds from earlier rows would be added to this row's count.
    w.Service<engine::AudioService>().ClearPlays();
    main_car_ai_script* car = Car("Sedan", {x, 0.02f, 0});
    // Stands 30 m ahead, too far to touch, so its only damage can come from the made-up hit. It
    // exists in each row, so rows that hit something else also prove that it loses nothing.
    main_car_ai_script* other = Car("Pickup", {x, 0.02f, 30});
    x += 20;
    car->check_player = c.player_drives;
    // Gives the struck object a parent to lose, which the prop row checks at the end.
    GameObject* prop_parent = w.CreateGameObject("PropParent");
    GameObject* hit_object = other->main_body_collider.get();
    if (std::string(c.tag) != "car") {
      // The object overlaps the car, but no frame runs before both cars are switched off, so the
      // physics never acts on the overlap.
      hit_object = Thing(std::string("Hit_") + c.tag, c.tag, car->transform().position());
      hit_object->transform().SetParent(&prop_parent->transform());
      if (std::string(c.tag) == "props")
        hit_object->AddComponent<engine::Rigidbody>()->isKinematic = true;
    }
    engine::Collider& collider = *hit_object->GetComponent<engine::Collider>();
    const Vector3 at = car->transform().position() + Vector3(1, 1, 2);
    // The two ball rows put the limit between them: a relative speed of 8 costs the full 100, one
    // of 6.5 costs nothing.
    car->OnCollisionEnter(Hit(collider, at, Vector3(0, 0, c.relative_speed)));
    EXPECT_FLOAT_EQ(100 - car->Car_health, c.own_loss);
    EXPECT_FLOAT_EQ(100 - other->Car_health, c.other_loss);
    // The sum over both clips catches an extra or a doubled sound; the check after it tells which
    // clip was the one played.
    EXPECT_EQ(Sounds("car_collide") + Sounds("human_collide_car"), c.sound ? 1 : 0);
    if (c.sound) {
      EXPECT_EQ(Sounds(c.sound), 1);
    }
    EXPECT_EQ(car->particle_for_collision->isPlaying(), c.particle_plays);
    // Holds for both car rows: with traffic driving, the particle is moved to the contact although
    // it does not play.
    if (std::string(c.tag) == "car") {
      EXPECT_LT(Vector3::Distance(car->collision_particle->transform().position(), at), 1e-4f)
          << "the particle moves to the contact";
    }
    // A prop struck by the player's car breaks loose: it leaves its parent and its body is handed
    // over to the physics.
    if (std::string(c.tag) == "props" && c.player_drives) {
      EXPECT_EQ(hit_object->transform().parent(), nullptr);
      EXPECT_FALSE(hit_object->GetComponent<engine::Rigidbody>()->isKinematic);
    }
    // `Thing` adds no Rigidbody, so one found here was added by the collision handler.
    if (std::string(c.tag) == "dynamic_obj_player") {
      EXPECT_NE(hit_object->GetComponent<engine::Rigidbody>(), nullptr);
    }
    // Switched off so that this row's cars do not go on running while later rows step the world.
    car->gameObject().SetActive(false);
    other->gameObject().SetActive(false);
  }
}

// The police car drives at its target, stops within 10 m, opens its door and its officer steps to
// the door point and is let go, on foot and after the target; far from the camera the empty car
// is destroyed.
TEST_F(CarDamage, APoliceCarChasesStopsNearItsTargetAndLetsItsOfficerOut) {
  // Placed beyond 60 m: a police car standing within 60 m of its target deploys at once.
  GameObject* player = Thing("Player", "Player", {0, 0.5f, 70});
  main_car_ai_script* car = Car("PoliceChase", {0, 0.02f, 0}, &player->transform());
  ASSERT_TRUE(car->Driver);
  // Kept before the chase because the checks afterwards follow the officer once he has left the
  // car.
  GameObject* officer = car->Driver.get();
  EXPECT_EQ(officer->transform().parent(), &car->car_sit_transform->transform());
  float fastest = 0;
  // At most 1200 frames, 20 seconds at 60 a second, ending on the very frame the officer is let
  // out.
  for (int f = 0; f < 60 * 20 && !car->not_more_police; ++f) {
    w.Frames(1);
    // The peak is kept because the car is braking by the time the loop ends.
    fastest = std::max(fastest, car->zVel);
  }
  ASSERT_TRUE(car->not_more_police) << "the officer is out within 20 s";
  EXPECT_GT(fastest, 4.0f) << "it chased";
  const float d = Vector3::Distance(car->transform().position(), player->transform().position());
  // Leaves 2 m of room over the 10 m stopping distance.
  EXPECT_LT(d, 12.0f);
  EXPECT_TRUE(car->isbrake);
  // Measures the angle between two rotations, since one rotation can be written as different Euler
  // angles.
  EXPECT_LT(engine::Quaternion::Angle(car->car_door->transform().localRotation(),
                                      engine::Quaternion::Euler(0, 45, 0)),
            0.01f);
  EXPECT_EQ(officer->transform().parent(), nullptr);
  // Exact to a millimetre because the loop stopped on the release frame, before he could walk off.
  EXPECT_LT(Vector3::Distance(officer->transform().position(), car->police_idle_pos->position()),
            1e-3f);
  auto* person = officer->GetComponent<EnemySubscribe>();
  EXPECT_EQ(person->types_of_ai, AI_Types::Police_AI);
  EXPECT_EQ(person->ai_behaviour_action, AI_Behaviour_Actions::Melee_Fight_and_shooting);
  EXPECT_EQ(person->target.get(), &player->transform());
  EXPECT_FALSE(officer->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_TRUE(officer->GetComponent<engine::CapsuleCollider>()->enabled());

  // This reference turns false when the object is destroyed, while the plain `car` pointer would
  // dangle. From here on only `kept` is used.
  const engine::Ref<GameObject> kept = &car->gameObject();
  w.Seconds(1);
  EXPECT_TRUE(kept) << "parked while the camera is near";
  // The car stopped less than 12 m from a target at z = 70, so the camera was roughly 60 m away
  // until now; this puts it over 300 m away.
  camera->transform().set_position({0, 20, 400});
  w.Frames(2);
  EXPECT_FALSE(kept) << "destroyed far from the camera";
}

TEST_F(CarDamage, APoliceCarStuckFortyMetresFromItsTargetDeploysOneStuckEightyAwayWaits) {
  struct Case {
    // The difference is what counts: 65 - 27 = 38 m and 100 - 22 = 78 m from wall to target. With
    // the car up to 4 m short of the wall, that makes at most 42 m and at least 78 m, either side
    // of the 60 m limit. Both targets start beyond 60 m, so neither car deploys at once.
    float wall, target;  // ahead of the car's start, metres
    bool deploys;
  } cases[] = {{27, 65, true}, {22, 100, false}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target - c.wall);
    GameObject* wall = Thing("Wall", "Untagged", {x, 1, c.wall});
    // Replaces the 1 m cube with a wall 10 m wide and 2 m high; centred at y = 1, it stands on the
    // ground.
    wall->GetComponent<engine::BoxCollider>()->size = {10, 2, 1};
    GameObject* player = Thing("Player", "Player", {x, 0.5f, c.target});
    // A trigger does not block, so the wall is the only thing that can hold the car back.
    player->GetComponent<engine::BoxCollider>()->isTrigger = true;
    main_car_ai_script* car = Car("PoliceChase", {x, 0.02f, 0}, &player->transform());
    // Rows lie 30 m apart, so the second car misses the first row's 10 m wall, which is still
    // standing.
    x += 30;
    w.Seconds(15);
    // Together with the next check this shows that the car is really stuck; without it, a car that
    // never set off would also pass the waiting row.
    EXPECT_GT(car->transform().position().z, c.wall - 4.0f) << "it drove up to the wall";
    EXPECT_LT(car->transform().position().z, c.wall) << "held by the wall";
    EXPECT_EQ(car->not_more_police, c.deploys);
  }
}

}  // namespace
