// The objectives: the judges of mission enemies' deaths, dialogue points, car arrivals and
// parking, arrival and ambush triggers, and the kill counters that pay for a group.
#include <string>
#include <vector>

#include "game/health/generic_health_system.h"
#include "game/missions/ambush_triggers.h"
#include "game/missions/arrival_triggers.h"
#include "game/missions/car_objectives.h"
#include "game/missions/enemy_death_mission_based.h"
#include "game/missions/generic_dialogues.h"
#include "game/missions/give_player_target_to_enemy_mission_based.h"
#include "game/missions/mission_generic_system.h"
#include "game/missions/mission_guide.h"
#include "game/missions/mission_timers.h"
#include "game/missions/multiple_enemy_death_judge_mission_based.h"
#include "game/population/encounter_triggers.h"
#include "game/population/enemy_subscribe.h"
#include "game/population/kill_counters.h"
#include "game/progress/progress_keys.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/ui/pause_functionality.h"
#include "game/ui/ui_manager.h"
#include "mission_fixture.h"

namespace missions_test {
namespace {

using engine::GameObject;

// One open mission (and a second behind it) for the objectives to clear.
class ObjectiveTest : public MissionFixture {
 protected:
  // The second mission starts as a copy of the first, so it keeps the reward of 250 and differs in
  // its name, its object and its empty follow-up. The list and the display are set before Wake, so
  // the system already has its missions when it starts. The player is a collider, not an object,
  // because the tests hand it straight to the trigger methods.
  void SetUp() override {
    MissionFixture::SetUp();
    first = Object("First");
    second = Object("Second", false);
    display = TextBox("Dialogue");
    GameObject* go = Make("Missions");
    system = go->AddComponent<Mission_Generic_System>();
    Missions a;
    a.mission_name = "Objective_First";
    a.mission_clear_reward = 250;
    a.current_misssion_gameobject = first;
    a.Next_misssion_gameobject = second;
    Missions b = a;
    b.mission_name = "Objective_Second";
    b.current_misssion_gameobject = second;
    b.Next_misssion_gameobject = {};
    system->missions = {a, b};
    system->textmesh_display = display;
    Wake(go);
    player = &Visitor("Player", "Player");
  }
  // Reads the flag by position, so Objective_First has to stay at index 0 of the list built in
  // SetUp.
  bool FirstCleared() const { return system->missions[0].mission_cleared; }
  // Builds a man from the Enemy_Thug prefab, which has to carry both the health system and
  // EnemySubscribe, since the helpers here use them without adding them. Setting mission_enemy
  // marks him as belonging to a mission.
  GameObject* Enemy(const std::string& name) {
    std::string error;
    GameObject* prefab = w->scenes().Prefab("Enemy_Thug", error);
    EXPECT_NE(prefab, nullptr) << error;
    GameObject* e =
        w->Instantiate(*prefab, engine::Vector3(0, 0, 0), engine::Quaternion::identity());
    e->set_name(name);
    e->GetComponent<EnemySubscribe>()->mission_enemy = true;
    return e;
  }
  // Deals 10000 damage through the health system instead of calling an objective directly, so a
  // test covers the whole path from the hit to the objective's reaction.
  static void Kill(GameObject* e) {
    e->GetComponent<Generic_Health_System>()->health_system_ai_ragdoll(10000);
  }

  GameObject* first = nullptr;
  GameObject* second = nullptr;
  engine::Text* display = nullptr;
  Mission_Generic_System* system = nullptr;
  engine::Collider* player = nullptr;
};

TEST_F(ObjectiveTest, ASingleTargetsDeathClearsTheMission) {
  GameObject* e = Enemy("Target");
  e->AddComponent<enemy_death_mission_based>()->missions_system = system;
  // The two frames let the new components start before the hit. None follow the kill: the mission
  // has to be cleared, paid and handed on within the same call.
  w->Frames(2);
  Kill(e);
  EXPECT_TRUE(FirstCleared());
  EXPECT_EQ(Money(), 250);
  EXPECT_TRUE(second->activeSelf());
}

// Each man is tied to the judge twice: his health is in the judge's list, and his own component
// points back at the judge's object. The list tells the judge who is dead, the pointer lets a
// death be reported.
TEST_F(ObjectiveTest, TheGroupJudgeMovesOnTwoSecondsAfterTheLastDeath) {
  GameObject* timer_go = Make("Timer");
  auto* timer = timer_go->AddComponent<TimeRequiredScript>();
  GameObject* next = Object("Next", false);
  GameObject* judge_go = Make("Judge");
  auto* judge = judge_go->AddComponent<multiple_enemy_death_judge_mission_based>();
  std::vector<GameObject*> men;
  for (int i = 0; i < 3; ++i) {
    men.push_back(Enemy("Man" + std::to_string(i)));
    men.back()->AddComponent<Give_player_target_to_enemy_mission_based>()->multi_enemy_count_judge =
        judge_go;
    judge->enemy_health.push_back(men.back()->GetComponent<Generic_Health_System>());
  }
  judge->Timer = timer_go;
  judge->requiredScript = timer;
  judge->Next = next;
  judge->MissionTime = 120;
  Wake(judge_go);
  w->Frames(1);
  // The timer was made but not woken by the test, so its being on here is the judge's work, as is
  // the 120 seconds taken from MissionTime. The tolerance of 0.2 leaves room for the frame that
  // has already run.
  EXPECT_TRUE(timer_go->activeSelf());
  EXPECT_NEAR(timer->time, 120.0f, 0.2f);
  // A report while nobody listed is dead counts nothing.
  judge->mission_pass();
  // The count follows the health of the listed men and not the number of reports, so a call with
  // all three alive leaves it at 0.
  EXPECT_EQ(judge->count, 0);
  // The men die in the order 1, 0, 2, so the count cannot depend on the order of the list.
  Kill(men[1]);
  Kill(men[0]);
  EXPECT_EQ(judge->count, 2);
  // Three seconds is longer than the judge's delay of two, so a countdown wrongly started with
  // only two dead would have opened Next by now.
  w->Seconds(3);
  EXPECT_FALSE(next->activeSelf());
  Kill(men[2]);
  EXPECT_EQ(judge->count, 3);
  // Lowering the clock to 10 makes the later refill visible; without it, a reading near 120 could
  // simply be the first setting still running.
  timer->time = 10.0f;
  // The two waits bracket the delay: at 1.9 seconds Next is still off, at 2.1 it is on and the
  // clock has gone back to 120.
  w->Seconds(1.9);
  EXPECT_FALSE(next->activeSelf());
  w->Seconds(0.2);
  EXPECT_TRUE(next->activeSelf());
  EXPECT_NEAR(timer->time, 120.0f, 0.2f);
}

// A dialogue point with two conversations; the second leads to "Complete".
class DialogueTest : public ObjectiveTest {
 protected:
  // Sets up two visits' worth of talk: the first entry has two lines and leads to AfterFirst, the
  // second has one line and leads to Complete. The point hangs under the first mission's object.
  // Its fields are filled before Wake, and the frame afterwards lets it start before any trigger
  // call.
  void Build() {
    bg = Object("Background", false);
    btn_go = Object("NextLine", false);
    btn_go->AddComponent<engine::Button>();
    after_first = Object("AfterFirst", false);
    complete = Object("Complete", false);
    point_go = Make("Point", first);
    point = point_go->AddComponent<Generic_Dialogues>();
    dialogues_and_destinations one, two;
    one.dialogues = {"Hi", "Go"};
    one.Next_Destination = after_first;
    two.dialogues = {"Done"};
    two.Next_Destination = complete;
    point->dialogue_destination = {one, two};
    point->missions_system = system;
    point->btn = btn_go;
    point->dialogues_bg_img = bg;
    Wake(point_go);
    w->Frames(1);
  }
  // Clicks the real button, so a tap reaches the point only through whatever the point has hooked
  // up to it.
  void Tap() { btn_go->GetComponent<engine::Button>()->Click(); }

  GameObject *bg = nullptr, *btn_go = nullptr, *after_first = nullptr, *complete = nullptr;
  GameObject* point_go = nullptr;
  Generic_Dialogues* point = nullptr;
};

TEST_F(DialogueTest, EachVisitTypesOneConversationAndTheLastClearsTheMission) {
  Build();
  point->OnTriggerEnter(*player);
  point->OnTriggerEnter(*player);  // the player's second collider
  // The game stands still during a talk, yet the lines below are still typed out frame by frame,
  // so the typing must not wait on scaled time.
  EXPECT_EQ(w->time.timeScale, 0.0f);
  EXPECT_TRUE(bg->activeSelf());
  w->Frames(1);
  EXPECT_EQ(display->text, "Hi");
  // The button stays off until the line is complete: "Hi" is whole after one frame and the button
  // follows in the next. This keeps the player from skipping ahead in the middle of a line.
  EXPECT_FALSE(btn_go->activeSelf());
  w->Frames(1);
  EXPECT_TRUE(btn_go->activeSelf());
  Tap();
  w->Frames(3);
  EXPECT_EQ(display->text, "Go");
  Tap();
  // The tap after the last line ends the visit: the destination opens, the point switches itself
  // off, time runs again and the display is emptied. The mission stays open because the second
  // conversation has not been held.
  EXPECT_TRUE(after_first->activeSelf());
  EXPECT_FALSE(point_go->activeSelf());
  EXPECT_EQ(w->time.timeScale, 1.0f);
  EXPECT_EQ(display->text, "");
  EXPECT_FALSE(FirstCleared());
  // A tap meant for another point leaves this one alone.
  Tap();
  EXPECT_FALSE(point->dialogue_destination[1].destination_covered);
  // The second visit.
  point_go->SetActive(true);
  // The first conversation is already covered, so entering again picks the second. The point had
  // to be switched on by hand, as it closed itself after the first visit.
  point->OnTriggerEnter(*player);
  // Six frames are enough for the four letters of "Done".
  w->Frames(6);
  EXPECT_EQ(display->text, "Done");
  Tap();
  EXPECT_TRUE(complete->activeSelf());
  // With both conversations covered the mission is cleared, and its reward of 250 is paid at this
  // point and not after the first talk.
  EXPECT_TRUE(FirstCleared());
  EXPECT_EQ(Money(), 250);
}

TEST_F(ObjectiveTest, ArrivingOnFootOpensTheNextDestinationWithTheGuide) {
  struct Case {
    const char* name;
    std::string guide_before;
    bool dialogue_next;
    std::string guide_after;
    bool guide_shown;
  };
  // The guide changes only when the next destination holds a dialogue point. Then an empty guide
  // gets the stock line about the reward, while one that already has text gets the trigger's own
  // guide_text. Without a dialogue point "Old" stays and the panel remains off.
  const Case cases[] = {
      {"empty guide", "", true, "Go to the man & get your reward!", true},
      {"guide in use", "Old", true, "Talk to Rico", true},
      {"no dialogue point", "Old", false, "Old", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* guide = Make("Guide");
    guide->AddComponent<Mission_Guide_panel>()->guide_text = c.guide_before;
    GameObject* next = Make("Next");
    // The component is only added, never set up: its presence on the next object is what the
    // trigger looks for.
    if (c.dialogue_next) next->AddComponent<Generic_Dialogues>();
    GameObject* go = Object("Arrival");
    auto* t = go->AddComponent<Car_Trigger_Mission_based>();
    t->Next_destiny = next;
    t->mission_guide = guide;
    t->guide_text = "Talk to Rico";
    t->OnTriggerEnter(*player);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(guide->GetComponent<Mission_Guide_panel>()->guide_text, c.guide_after);
    EXPECT_EQ(guide->activeSelf(), c.guide_shown);
    EXPECT_FALSE(go->activeSelf());
    // Time is set running again so that nothing one row does to the clock can carry over into the
    // next.
    w->time.timeScale = 1.0f;
  }
}

// The same collider enters twice and only check_player changes in between, so that flag alone
// separates the player's car from traffic.
TEST_F(ObjectiveTest, ArrivingInTheDrivenCarPutsThePlayerOutAndIgnoresTraffic) {
  GameObject* next = Object("Next", false);
  GameObject* go = Object("Arrival");
  auto* t = go->AddComponent<Car_Trigger_Mission_based>();
  t->Next_destiny = next;
  GameObject* car = Make("Car");
  car->set_tag("AI_Cars");
  auto* driver = car->AddComponent<main_car_ai_script>();
  // The collider and its AI_Cars tag sit on a child while the driver script is on the parent, so
  // the trigger has to look upwards from what it touched to find the driver.
  GameObject* body = w->CreateGameObject("Body", &car->transform());
  body->set_tag("AI_Cars");
  auto& collider = *body->AddComponent<engine::BoxCollider>();
  t->OnTriggerEnter(collider);
  EXPECT_FALSE(next->activeSelf());
  driver->check_player = true;
  t->OnTriggerEnter(collider);
  EXPECT_TRUE(next->activeSelf());
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(ObjectiveTest, FiveCarsParkedAtOnceClearTheMission) {
  engine::Text* text = TextBox("StealText");
  GameObject* zone = Make("Zone", first);
  auto* stay = zone->AddComponent<Car_Trigger_stay_mission_based>();
  stay->mission_system = system;
  stay->steal_car_text = text;
  Wake(zone);
  w->Frames(1);
  // The label gives the number needed first and the number parked second, so "5 / 0" means none of
  // five. The instruction line is there only at the start; after a car arrives the counter stands
  // alone.
  EXPECT_EQ(text->text, "Steal 5 cars & leave those to destiny\nSteal Cars : 5 / 0");
  std::vector<engine::Collider*> cars;
  std::vector<GameObject*> sensors;
  for (int i = 0; i < 5; ++i) {
    GameObject* root = Make("Car" + std::to_string(i));
    auto* driver = root->AddComponent<main_car_ai_script>();
    sensors.push_back(w->CreateGameObject("Sensor", &root->transform()));
    driver->Sensor_collider = sensors.back();
    // The body lies two levels below the car's root, unlike the sensor directly under it, so the
    // zone must get from the touched collider to the driver script across the object between them.
    GameObject* mid = w->CreateGameObject("Colliders", &root->transform());
    GameObject* body = w->CreateGameObject("Body", &mid->transform());
    body->set_tag("AI_Cars");
    cars.push_back(body->AddComponent<engine::BoxCollider>());
  }
  for (int i = 0; i < 4; ++i) stay->OnTriggerEnter(*cars[i]);
  EXPECT_EQ(text->text, "Steal Cars : 5 / 4");
  // Parking a car switches off the object its driver names as Sensor_collider.
  EXPECT_FALSE(sensors[0]->activeSelf());
  // Cars that leave are taken off again: four in, one out gives 3, and the fifth car brings it to
  // 4. Five entries have then been made, but the mission stays open until cars[3] returns and five
  // stand there together.
  stay->OnTriggerExit(*cars[3]);
  EXPECT_EQ(stay->count, 3);
  stay->OnTriggerEnter(*cars[4]);
  EXPECT_FALSE(FirstCleared());
  stay->OnTriggerEnter(*cars[3]);
  EXPECT_TRUE(FirstCleared());
  // The label's reference is checked a frame after the clear, since it need not be empty within
  // the same call.
  w->Frames(1);
  EXPECT_FALSE(static_cast<bool>(stay->steal_car_text));
}

TEST_F(ObjectiveTest, ArrivalTriggersFireOnceForThePlayerOnly) {
  GameObject* guide = Make("Guide");
  guide->AddComponent<Mission_Guide_panel>();
  GameObject* e1 = Object("E1", false);
  GameObject* e2 = Object("E2", false);
  GameObject* judge_go = Make("Judge");
  auto* judge = judge_go->AddComponent<Trigger_Judge_player_mission_based>();
  judge->mission_guide = guide;
  judge->text_to_guide = "Two of them";
  judge->enemy1 = e1;
  judge->enemy2 = e2;
  Wake(judge_go);
  GameObject* next = Object("Stash", false);
  GameObject* gun_go = Object("Gun");
  gun_go->AddComponent<gun_get_mission_based>()->next_destiny = next;
  w->Frames(1);
  // The walker goes first because a trigger that has fired switches its own object off. Had the
  // player gone first, the walker's entry would prove nothing.
  engine::Collider& walker = Visitor("Walker", "Enemy");
  judge->OnTriggerEnter(walker);
  gun_go->GetComponent<gun_get_mission_based>()->OnTriggerEnter(walker);
  EXPECT_FALSE(e1->activeSelf());
  EXPECT_FALSE(next->activeSelf());
  judge->OnTriggerEnter(*player);
  gun_go->GetComponent<gun_get_mission_based>()->OnTriggerEnter(*player);
  // One entry wakes both enemies and the guide together, with the guide's text taken from the
  // judge's text_to_guide.
  EXPECT_TRUE(e1->activeSelf() && e2->activeSelf() && guide->activeSelf());
  EXPECT_EQ(guide->GetComponent<Mission_Guide_panel>()->guide_text, "Two of them");
  EXPECT_FALSE(judge_go->activeSelf());
  EXPECT_TRUE(next->activeSelf());
  EXPECT_FALSE(gun_go->activeSelf());
}

TEST_F(ObjectiveTest, AnAmbushSpringsOnlyWhenThePlayerIsInsideAndFree) {
  GameObject* gang = Object("Gang", false);
  GameObject* fake = Object("FakeDest");
  GameObject* mission_obj = Object("OtherMission", false);
  GameObject* go = Make("Ambush");
  auto* trap = go->AddComponent<SimpleTrigger>();
  trap->Gangsters = gang;
  trap->fakeDest = fake;
  trap->mission = mission_obj;
  Wake(go);
  w->Frames(1);
  engine::Collider& walker = Visitor("Walker", "Enemy");
  // Each of the first two calls lacks one condition: the walker has the wrong tag although MN is
  // true, then the player stays inside while MN is false. The third call meets both, and only that
  // one wakes the gang.
  UI_Manager::MN = true;
  trap->OnTriggerStay(walker);
  EXPECT_FALSE(gang->activeSelf());
  UI_Manager::MN = false;
  trap->OnTriggerStay(*player);
  EXPECT_FALSE(gang->activeSelf());
  UI_Manager::MN = true;
  trap->OnTriggerStay(*player);
  EXPECT_TRUE(gang->activeSelf());
  EXPECT_FALSE(fake->activeSelf());
  // Detect and the fake destination go together: both off once the trap has sprung, both on again
  // when the player leaves.
  EXPECT_FALSE(trap->Detect);
  trap->OnTriggerExit(*player);
  EXPECT_TRUE(trap->Detect);
  EXPECT_TRUE(fake->activeSelf());
  // While another mission's object is on the trap stays disarmed.
  mission_obj->SetActive(true);
  // No trigger method is called here, so the trap has to notice the other mission's object by
  // itself in its own frame.
  w->Frames(1);
  EXPECT_FALSE(trap->Detect);
  EXPECT_FALSE(fake->activeSelf());
}

TEST_F(ObjectiveTest, TheFreedomTakenByAnAmbushComesBackWhenThePlayerLeaves) {
  struct Case {
    const char* name;
    bool in_gallery;
    bool free_after;
  };
  // The rows differ only in whether the gallery's object is on. If it is off, leaving the trap
  // sets MN back to true; if it is on, MN stays false.
  const Case cases[] = {{"in the street", false, true}, {"in the gallery", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* gang = Object("Gang", false);
    GameObject* fake = Object("FakeDest");
    GameObject* gallery = Object("Gallery", c.in_gallery);
    GameObject* mark = Object("Mark");
    GameObject* go = Make("Ambush");
    auto* trap = go->AddComponent<TriggerEnter>();
    trap->Gangsters = gang;
    trap->fakeDest = fake;
    trap->shootGallary = gallery;
    trap->poistion = &mark->transform();
    Wake(go);
    w->Frames(1);
    // A position away from the origin shows that springing the trap moves the mark to where the
    // player stands; at zero the mark could have matched without moving.
    player->transform().set_position({3, 0, 4});
    UI_Manager::MN = true;
    trap->OnTriggerStay(*player);
    EXPECT_TRUE(gang->activeSelf());
    EXPECT_FALSE(UI_Manager::MN);
    EXPECT_EQ(mark->transform().position(), engine::Vector3(3, 0, 4));
    trap->OnTriggerStay(*player);  // sprung once until the player leaves
    trap->OnTriggerExit(*player);
    EXPECT_EQ(UI_Manager::MN, c.free_after);
    EXPECT_TRUE(trap->Detect && fake->activeSelf());
  }
}

TEST_F(ObjectiveTest, TheKidnapCounterOpensTheNextStageOnceNoKidnapperIsLeft) {
  GameObject* kidnapper = Object("Kidnapper");
  // The counter is given no list: it finds its enemies by this tag.
  kidnapper->set_tag("KidNap");
  GameObject* next = Object("Next", false);
  GameObject* timer = Object("Timer");
  GameObject* go = Make("Counter");
  auto* counter = go->AddComponent<EnemyCount>();
  counter->Next = next;
  counter->Timer = timer;
  Wake(go);
  w->Frames(3);
  EXPECT_FALSE(next->activeSelf());
  // After three frames the list still holds one entry, so the search replaces the earlier result
  // and does not add to it.
  EXPECT_EQ(counter->enemies.size(), 1u);
  // Switching the kidnapper off is enough for him to count as gone; he need not be destroyed. One
  // frame later the next stage is on and the timer off.
  kidnapper->SetActive(false);
  w->Frames(1);
  EXPECT_TRUE(next->activeSelf());
  EXPECT_FALSE(timer->activeSelf());
  EXPECT_FALSE(counter->check);
}

TEST_F(ObjectiveTest, TheGateTrapPausesOnItsGuideAndLetsTheEnemyOut) {
  GameObject* enemy = Object("Boss", false);
  GameObject* guide = Object("GatePanel", false);
  GameObject* ui = Object("GameUI");
  GameObject* go = Object("Gate");
  auto* gate = go->AddComponent<GateOpen>();
  gate->Enemy = enemy;
  gate->GuidePanel = guide;
  gate->gameUI = ui;
  // Entering only shows the panel, pauses and hides the game's interface. The enemy waits for
  // ExitPanel, which undoes all three and switches the gate off as well.
  gate->OnTriggerEnter(*player);
  EXPECT_TRUE(guide->activeSelf());
  EXPECT_TRUE(Pause_functionality::pause);
  EXPECT_FALSE(ui->activeSelf());
  gate->ExitPanel();
  EXPECT_FALSE(Pause_functionality::pause);
  EXPECT_TRUE(enemy->activeSelf() && ui->activeSelf());
  EXPECT_FALSE(guide->activeSelf() || go->activeSelf());
}

// An encounter: three men reporting to a kill counter.
class KillCounterTest : public ObjectiveTest {};

TEST_F(KillCounterTest, AGroupPaysOnceTwoSecondsAfterItsLastMan) {
  GameObject* reward = Object("GetMoney", false);
  // The reward needs a text on its first child, because that is where the counter writes "+500$".
  w->CreateGameObject("Text", &reward->transform())->AddComponent<engine::Text>();
  GameObject* counter_go = Make("Counter");
  auto* counter = counter_go->AddComponent<EnemyDCount>();
  counter->GetMoney = reward;
  std::vector<GameObject*> men;
  for (int i = 0; i < 3; ++i) {
    men.push_back(Enemy("Man" + std::to_string(i)));
    men.back()->AddComponent<Give_player_target_to_enemy_mission_based>()->multi_enemy_count_judge =
        counter_go;
    counter->enemy_health.push_back(men.back()->GetComponent<Generic_Health_System>());
  }
  Wake(counter_go);
  // Starting from false makes the later true the counter's own doing.
  UI_Manager::MN = false;
  w->Frames(1);
  Kill(men[0]);
  Kill(men[1]);
  w->Seconds(3);
  EXPECT_EQ(Money(), 0);
  Kill(men[2]);
  // A report after the last death must neither raise the count above 3 nor start a second payment.
  // The five-second wait at the end of the test gives such a payment time to show.
  counter->mission_pass();  // a further report
  EXPECT_EQ(counter->count, 3);
  w->Seconds(1.9);
  EXPECT_EQ(Money(), 0);
  w->Seconds(0.2);
  EXPECT_EQ(Money(), 500);
  EXPECT_TRUE(UI_Manager::MN);
  EXPECT_TRUE(reward->activeSelf());
  EXPECT_EQ(reward->transform().GetChild(0)->gameObject().GetComponent<engine::Text>()->text,
            "+500$");
  EXPECT_FALSE(counter_go->activeSelf());
  w->Seconds(5);
  EXPECT_EQ(Money(), 500);
}

TEST_F(KillCounterTest, ACopCounterPaysOnlyWithAnEmptyList) {
  for (bool empty : {true, false}) {
    SCOPED_TRACE(empty);
    // Each pass gets a newly booted game, and the score is set to 0 by hand so that the 500 paid
    // with the empty list cannot be mistaken for a payment in the second pass.
    Boot();
    progress_keys::score.Set(0);
    GameObject* go = Make("Cops");
    auto* cops = go->AddComponent<CopCount>();
    if (!empty) cops->enemies.push_back(Object("Cop"));
    Wake(go);
    // The waits bracket the delay: nothing at 1.9 seconds, 500 by 2.2 if the list is empty. The
    // further five seconds show that the payment is not repeated and that a listed cop holds it
    // back for good.
    w->Seconds(1.9);
    EXPECT_EQ(Money(), 0);
    w->Seconds(0.3);
    EXPECT_EQ(Money(), empty ? 500 : 0);
    w->Seconds(5);
    EXPECT_EQ(Money(), empty ? 500 : 0);
  }
}

TEST_F(KillCounterTest, EncounterTriggersWakeTheirGroups) {
  GameObject* by_car = Object("ByCar", false);
  GameObject* by_foot = Object("ByFoot", false);
  GameObject* guide = Make("Guide");
  guide->AddComponent<Mission_Guide_panel>();
  auto* wake_car = Object("CarTrap")->AddComponent<ActiveEnemies>();
  wake_car->Enemies = by_car;
  auto* wake_foot = Object("FootTrap")->AddComponent<Jude_collider_active_enemies_gameobjects>();
  wake_foot->objecttoactive = by_foot;
  wake_foot->mission_guide = guide;
  wake_foot->guide_text = "Ambush!";
  engine::Collider& car = Visitor("Car", "AI_Cars");
  // Each trap first meets the visitor meant for the other one, so both tags are shown to be
  // refused before they are shown to work.
  wake_car->OnTriggerEnter(*player);
  wake_foot->OnTriggerEnter(car);
  EXPECT_FALSE(by_car->activeSelf() || by_foot->activeSelf());
  wake_car->OnTriggerEnter(car);
  wake_foot->OnTriggerEnter(*player);
  EXPECT_TRUE(by_car->activeSelf() && by_foot->activeSelf() && guide->activeSelf());
  EXPECT_EQ(guide->GetComponent<Mission_Guide_panel>()->guide_text, "Ambush!");
}

}  // namespace
}  // namespace missions_test
