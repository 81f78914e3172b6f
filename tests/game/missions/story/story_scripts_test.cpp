/*
 * Runs the scripts of the single story stages, each wired by hand to plain objects that stand for
 * its cameras, panels and people. Most tests first send in a visitor or object that must be
 * ignored and then the right one, and follow the stage to the point where it switches itself off
 * and the next one on. Where people act, the animator's current state shows the result. Others
 * cover the burger stand, the markers and the walker.
 */
#include <string>

#include "engine/anim/anim.h"
#include "engine/input/input.h"
#include "engine/nav/nav_components.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_manager.h"
#include "game/missions/mission_fixture.h"
#include "game/missions/mission_timers.h"
#include "game/missions/story/story_deaths.h"
#include "game/missions/story/story_gate.h"
#include "game/missions/story/story_levels.h"
#include "game/missions/story/story_rescue.h"
#include "game/progress/save_playerpref.h"

namespace {

using engine::GameObject;

class StoryScripts : public missions_test::MissionFixture {
 protected:
  // Gives the object the shared StoryPeople controller. The state names checked in the tests, such
  // as "Idle" and "Fall Flat", have to exist in it.
  engine::Animator* Person(const std::string& name) {
    GameObject* go = Object(name);
    auto* a = go->AddComponent<engine::Animator>();
    std::string error;
    engine::Object* c = w->scenes().ResolveAsset("controller:StoryPeople", error);
    EXPECT_TRUE(c) << error;
    a->set_controller(
        engine::Ref<engine::AnimatorController>(dynamic_cast<engine::AnimatorController*>(c)));
    return a;
  }
};

TEST_F(StoryScripts, ATalkPlaysOnceForThePlayerAndHandsTheStageOn) {
  GameObject* controls = Object("Controls");
  GameObject *robot = Object("Robot", false), *cam = Object("Cam", false);
  GameObject *d1 = Object("D1", false), *d2 = Object("D2", false);
  GameObject *stage = Object("Level2"), *next = Object("Level3", false);
  engine::Animator* guy = Person("Guy");
  GameObject* zone = Make("Zone", stage);
  auto* end = zone->AddComponent<Level2End>();
  end->controls = controls;
  end->robot = robot;
  end->camguy = cam;
  end->_D1 = d1;
  end->_D2 = d2;
  end->Level2 = stage;
  end->Level3 = next;
  end->guy1anim = guy;
  Wake(zone);
  w->Frames(1);

  // Runs before the player's entry, because the talk hides the controls once it has begun.
  end->OnTriggerEnter(Visitor("Walker", "Enemy"));
  EXPECT_TRUE(controls->activeSelf()) << "only the player starts the talk";
  engine::Collider& player = Visitor("Player", "Player");
  end->OnTriggerEnter(player);
  w->Frames(2);
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_TRUE(robot->activeSelf() && cam->activeSelf() && d1->activeSelf());
  EXPECT_EQ(guy->currentState(), "Happy");
  w->Seconds(3);
  // The times are counted from the first entry: the second panel is on after about five seconds
  // and the stage ends at about nine. Had this entry started the talk again at three, the stage
  // would still be open at the last check.
  end->OnTriggerEnter(player);  // still inside: the talk goes on from where it was
  w->Seconds(2);
  EXPECT_TRUE(d2->activeSelf());
  w->Seconds(3.9);
  EXPECT_TRUE(stage->activeSelf());
  w->Seconds(0.2);
  EXPECT_FALSE(stage->activeSelf());
  EXPECT_TRUE(next->activeSelf());
  EXPECT_FALSE(robot->activeSelf() || cam->activeSelf());
}

TEST_F(StoryScripts, TheBurgerIsServedOnceAndPaidEvenIntoDebt) {
  // The price of 3000 is taken without asking whether the player can pay: 1000 becomes -2000.
  Save_Playerpref::Save_int(Enum_save_var::score, 1000);
  GameObject* clock = Make("Clock");
  auto* timer = clock->AddComponent<TimeRequiredScript>();
  Wake(clock);
  GameObject* hand = Object("Hand");
  // The hand stands away from the origin, so the burger must really move there as well as become
  // its child.
  hand->transform().set_position({3, 1, 2});
  GameObject* burger = Object("Burger");
  GameObject* stand = Make("Stand");
  auto* get = stand->AddComponent<BurgerGet>();
  get->burger = &burger->transform();
  get->hand = &hand->transform();
  Wake(stand);
  w->Frames(1);
  // The clock is set low so that the stand's new value shows. The stand is given no reference to
  // it and has to find the running timer itself.
  timer->time = 30;

  engine::Collider& player = Visitor("Player", "Player");
  get->OnTriggerEnter(player);
  EXPECT_EQ(Money(), -2000);
  EXPECT_EQ(burger->transform().parent(), &hand->transform());
  EXPECT_NEAR((burger->transform().position() - engine::Vector3(3, 1, 2)).magnitude(), 0, 1e-5);
  EXPECT_FLOAT_EQ(timer->time, BurgerGet::kTimerSeconds);
  get->OnTriggerEnter(player);  // walking out and in again
  EXPECT_EQ(Money(), -2000);
}

TEST_F(StoryScripts, TheRobotFallsOnlyInTheEndZone) {
  GameObject *cam = Object("ChaseCam"), *came2 = Object("FallCam", false);
  GameObject *cube = Object("Cube"), *plane = Object("Plane", false);
  GameObject *stage = Object("Level3"), *next = Object("Level4", false);
  GameObject* player = Object("Player");
  engine::Animator* body = Person("Robot");
  GameObject* go = &body->gameObject();
  // Switched off while the script is added and wired, so that it does not start with its
  // references still empty.
  go->SetActive(false);
  auto* agent = go->AddComponent<engine::NavMeshAgent>();
  auto* robot = go->AddComponent<sadrobot>();
  robot->player = &player->transform();
  robot->agent = agent;
  robot->ani = body;
  robot->cam = cam;
  robot->came2 = came2;
  robot->cube = cube;
  robot->plane = plane;
  robot->level3end = stage;
  robot->lvl4 = next;
  Wake(go);
  w->Frames(1);

  // Neither an untagged object nor the player may set off the fall; the zone tagged End does.
  robot->OnTriggerEnter(Visitor("Wall", "Untagged"));
  robot->OnTriggerEnter(Visitor("Player", "Player"));
  EXPECT_TRUE(cam->activeSelf());
  robot->OnTriggerEnter(Visitor("Yard", "End"));
  w->Frames(2);
  EXPECT_EQ(body->currentState(), "Fall Flat");
  EXPECT_FALSE(cam->activeSelf() || cube->activeSelf());
  EXPECT_TRUE(came2->activeSelf() && plane->activeSelf());
  // The fall is given about four seconds to be seen before the stage gives way to the next.
  w->Seconds(4.1);
  EXPECT_FALSE(stage->activeSelf() || plane->activeSelf());
  EXPECT_TRUE(next->activeSelf());
}

TEST_F(StoryScripts, DeathsComeOnlyFromTheirOwnCause) {
  engine::Animator* coco = Person("Coco");
  auto* death = coco->gameObject().AddComponent<DeathByCoco>();
  engine::Animator* lucie = Person("Lucie");
  auto* lucie_die = lucie->gameObject().AddComponent<LucieDie>();
  lucie_die->lucieAn = lucie;
  w->Frames(2);
  GameObject* stone = Object("Stone");
  GameObject* coconut = Object("Coconut");
  engine::Collision hit;
  // One Collision is used for both hits and only its object changes. The stone and the coconut
  // were created alike, so it is the name that tells them apart.
  hit.gameObject = stone;
  death->OnCollisionEnter(hit);
  lucie_die->OnTriggerEnter(Visitor("Passer", "Enemy"));
  w->Frames(2);
  EXPECT_EQ(coco->currentState(), "Idle");
  EXPECT_EQ(lucie->currentState(), "Idle");
  EXPECT_FALSE(engine::Log::CapturedContains("WHOOOPS"));
  hit.gameObject = coconut;
  death->OnCollisionEnter(hit);
  // Lucie reacts to the tag EP, where the passer tagged Enemy left her idle.
  lucie_die->OnTriggerEnter(Visitor("Shot", "EP"));
  w->Frames(2);
  EXPECT_EQ(coco->currentState(), "Flying Back Death");
  EXPECT_EQ(lucie->currentState(), "Flying Back Death");
  EXPECT_TRUE(engine::Log::CapturedContains("WHOOOPS"));
}

TEST_F(StoryScripts, TheNextMarkerShowsAloneAndAnIndexPastTheListShowsNone) {
  struct Case {
    int32_t index;
    // The marker shown is the one after the index: -1 gives the first, 1 gives the third, and 2
    // points past the three in the list, so all go off.
    int shown;  // -1: none
  } cases[] = {{-1, 0}, {1, 2}, {2, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // The third marker starts off, so the row that expects it shows that the script switches
    // markers on as well as off.
    GameObject* markers[] = {Object("P0"), Object("P1"), Object("P2", false)};
    GameObject* go = Make("Stage");
    auto* comp = go->AddComponent<CompMission>();
    comp->index = c.index;
    for (GameObject* m : markers) comp->points.emplace_back(m);
    Wake(go);
    w->Frames(1);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(markers[k]->activeSelf(), k == c.shown) << k;
  }
}

TEST_F(StoryScripts, TheWalkerMovesOnlyWhileTheControlsShowAndTheGameRuns) {
  GameObject* controls = Object("Controls");
  GameObject* player = Make("Player");
  auto* walker = player->AddComponent<StoryWalker>();
  walker->controls = controls;
  walker->speed = 4;
  Wake(player);
  // The axis is held for the whole test, so when the walker stops it is never for lack of input.
  engine::InputOf(*w).AddSource<engine::ScriptedInput>().HoldAxis("Vertical", 1.0f);
  w->Seconds(1);
  // A speed of 4 for one second gives 4 units along z; the same figure in the later checks means
  // that no further step was taken.
  EXPECT_NEAR(player->transform().position().z, 4.0f, 0.1f);
  controls->SetActive(false);
  w->Seconds(1);
  EXPECT_NEAR(player->transform().position().z, 4.0f, 0.1f);
  // The controls are shown again first, so that the stopped clock is the only thing left to hold
  // the walker.
  controls->SetActive(true);
  w->time.timeScale = 0.0f;
  w->Seconds(1);
  EXPECT_NEAR(player->transform().position().z, 4.0f, 0.1f);
}

}  // namespace
