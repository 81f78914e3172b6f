// The side jobs on small fixtures: each job from its trigger to its pay, the cars they accept, the
// fire truck's water effect, the race's places, and the round that starts, ends, books and
// re-arms a job.
#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "game/missions/jobs/ambulance_mission.h"
#include "game/missions/jobs/car_race.h"
#include "game/missions/jobs/defuse_bomb.h"
#include "game/missions/jobs/fire_jobs.h"
#include "game/missions/jobs/job_exits.h"
#include "game/missions/jobs/job_pay.h"
#include "game/missions/jobs/job_round.h"
#include "game/missions/jobs/side_quests.h"
#include "game/missions/jobs/taxi_quest.h"
#include "game/missions/mission_fixture.h"
#include "game/missions/mission_timers.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/ui/ui_manager.h"

namespace missions_test {
namespace {

using engine::GameObject;

// Shared ground for the job tests: the pay popup, the balance line, a car builder and a clock
// builder. The tests hand a collider straight to a job's trigger hook instead of driving a car
// into it, then step the World's time and read the saved score, the popup text and the active
// flags. That keeps each check exact, since time only moves where a test steps it.
class SideJobTest : public MissionFixture {
 protected:
  // The base SetUp comes first because it makes the World in which these objects are created. The
  // popup starts hidden and carries its text on a child, which is where Popup() looks for it.
  void SetUp() override {
    MissionFixture::SetUp();
    money = Object("GetMoney", false);
    w->CreateGameObject("Text", &money->transform())->AddComponent<engine::Text>();
    balance = TextBox("Balance");
    UI_Manager::MN = false;  // a job under way
  }
  // A car with its body collider two levels below the root, as the city builds them.
  struct Car {
    GameObject* root;
    main_car_ai_script* driver;
    // This is what the trigger hooks receive, while the effects are checked on `root`, so a job
    // has to find its way from the collider up to the car.
    engine::Collider* body;
  };
  // `players` sets `check_player`, the one setting that differs between the traffic and the
  // player's car in these tests. Root and collider carry the same tag, so the tag alone cannot
  // tell a job whose car has arrived.
  Car MakeCar(const std::string& name, bool players, GameObject* parent = nullptr) {
    GameObject* root = Make(name, parent);
    root->set_tag("AI_Cars");
    root->AddComponent<engine::Rigidbody>();
    auto* driver = root->AddComponent<main_car_ai_script>();
    driver->check_player = players;
    driver->mission_car = true;  // parked where it is put, never returned to the pool
    GameObject* mid = w->CreateGameObject("Body", &root->transform());
    GameObject* body = w->CreateGameObject("BodyCollider", &mid->transform());
    body->set_tag("AI_Cars");
    auto* collider = body->AddComponent<engine::BoxCollider>();
    // The root was made inactive, so the driver wakes only here, with its flags set and the whole
    // hierarchy below it in place.
    Wake(root);
    return {root, driver, collider};
  }
  std::string Popup() const {
    return money->transform().GetChild(0)->gameObject().GetComponent<engine::Text>()->text;
  }
  // The clock comes back inactive with its time already set. A test that later finds it active
  // therefore knows that the job switched it on.
  TRScript* Clock(float seconds) {
    GameObject* go = Make("Clock");
    auto* c = go->AddComponent<TRScript>();
    c->time = seconds;
    return c;
  }

  GameObject* money = nullptr;
  engine::Text* balance = nullptr;
};

// Follows one fare through its two triggers: the pickup opens the drop and starts the clock, the
// drop stops the clock and pays after a delay. Each trigger is first touched by traffic to show
// that it ignores other cars.
TEST_F(SideJobTest, ATaxiFareIsPickedUpByThePlayersCarAndPaidThreeSecondsAfterTheDrop) {
  GameObject* passenger = Object("Passenger");
  GameObject* hint = Object("Instruction", false);
  TRScript* clock = Clock(20.0f);
  GameObject* drop = Make("Drop");
  auto* complete = drop->AddComponent<TaxiQuestComplete>();
  GameObject* button = Object("TaxiBtn");
  complete->GetMoney = money;
  complete->Timer = &clock->gameObject();
  complete->TaxiBtn = button;
  complete->total_score_gameplay = balance;
  GameObject* pickup = Object("Pickup");
  auto* quest = pickup->AddComponent<TaxiQuest>();
  quest->Passenger = passenger;
  quest->Curr = pickup;
  quest->Next = drop;
  quest->Instruction = hint;
  quest->Timer = &clock->gameObject();
  Car traffic = MakeCar("Traffic", false);
  Car taxi = MakeCar("Taxi", true);

  quest->OnTriggerEnter(*traffic.body);
  EXPECT_TRUE(passenger->activeSelf()) << "passing traffic takes no fare";
  quest->OnTriggerEnter(*taxi.body);
  EXPECT_FALSE(passenger->activeSelf());
  EXPECT_FALSE(pickup->activeSelf());
  EXPECT_TRUE(drop->activeSelf());
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_TRUE(clock->gameObject().activeSelf());
  // Exact equality works because no frame has run since the hook set the time, so the clock has
  // not counted down yet.
  EXPECT_EQ(clock->time, TaxiQuest::kRideSeconds);

  w->Frames(2);
  complete->OnTriggerEnter(*traffic.body);
  EXPECT_TRUE(drop->activeSelf());
  complete->OnTriggerEnter(*taxi.body);
  EXPECT_FALSE(drop->activeSelf());
  EXPECT_FALSE(clock->gameObject().activeSelf());
  EXPECT_EQ(complete->Collider.get(), taxi.root) << "the car, not its collider";
  // The drop is already inactive here, so the wait for the pay has to go on without its object
  // being active. The two steps bracket the delay: nothing at 2.9 s, paid by 3.1 s.
  w->Seconds(2.9);
  EXPECT_EQ(Money(), 0);
  w->Seconds(0.2);
  EXPECT_EQ(Money(), 500);
  EXPECT_EQ(Popup(), "+500$");
  EXPECT_EQ(balance->text, "$500");
  EXPECT_FALSE(taxi.root->activeSelf());
  EXPECT_FALSE(button->activeSelf());
  EXPECT_TRUE(UI_Manager::MN) << "a paid fare frees the player for the next job";
  // Five more seconds would show a second payment if the delayed pay could run again.
  w->Seconds(5);
  EXPECT_EQ(Money(), 500) << "paid once";
}

// Unlike the taxi fare, the score changes inside the trigger call, and only the removal of the car
// is delayed.
TEST_F(SideJobTest, TheHospitalPaysAtOnceAndTheAmbulanceGoesFourSecondsLater) {
  GameObject* map = Object("Map", false);
  GameObject* timer = Object("Timer");
  GameObject* button = Object("DriveMission");
  GameObject* go = Make("Hospital");
  auto* hospital = go->AddComponent<AmbulanceMission>();
  hospital->map = map;
  hospital->timer = timer;
  hospital->carButton = button;
  hospital->GetMoney = money;
  hospital->total_score_gameplay = balance;
  Wake(go);
  w->Frames(1);
  // The map was made hidden and no car has come yet, so it is the hospital's own start that shows
  // it.
  EXPECT_TRUE(map->activeSelf());
  Car traffic = MakeCar("Traffic", false);
  hospital->OnTriggerEnter(*traffic.body);
  EXPECT_EQ(Money(), 0);
  Car ambulance = MakeCar("Ambulance", true);
  hospital->OnTriggerEnter(*ambulance.body);
  // No time is stepped between the hook and this check, which is what proves the pay is immediate.
  EXPECT_EQ(Money(), 500);
  EXPECT_EQ(balance->text, "$500");
  EXPECT_TRUE(UI_Manager::MN);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_FALSE(timer->activeSelf());
  EXPECT_FALSE(button->activeSelf());
  // The hospital object went off in the trigger call, yet the car still has to leave on time:
  // present at 3.9 s, gone by 4.1 s.
  w->Seconds(3.9);
  EXPECT_TRUE(ambulance.root->activeSelf());
  w->Seconds(0.2);
  EXPECT_FALSE(ambulance.root->activeSelf());
}

// The fire truck's water effect: the first child of the sixth child of its second child.
class FireTest : public SideJobTest {
 protected:
  // Builds the child path 1/5/0 that the fire looks up. MakeCar already gave the root its child 0,
  // "Body", so "Equipment" becomes child 1. Adding another child to the root before it would shift
  // the path and break the fire tests. Without water the equipment has no children, so the path
  // ends there.
  Car Truck(bool with_water) {
    Car truck = MakeCar("FireTruck", true);
    GameObject* equipment = w->CreateGameObject("Equipment", &truck.root->transform());
    if (!with_water) return truck;
    GameObject* sixth = nullptr;
    // After the loop `sixth` points to the last part made, "Part5" at index 5, and the water
    // becomes its child 0.
    for (int i = 0; i < 6; ++i)
      sixth = w->CreateGameObject("Part" + std::to_string(i), &equipment->transform());
    water = w->CreateGameObject("Water", &sixth->transform());
    water->SetActive(false);
    return truck;
  }
  // Places a burning fire and keeps its parts in the fixture for the checks. The marker and the
  // flames are separate children because they go at different moments: the marker on the truck's
  // arrival, the flames only after the spraying.
  FireExtinguish* Fire(const engine::Vector3& at) {
    place = Object("Fire");
    place->transform().set_position(at);
    marker = w->CreateGameObject("Marker", &place->transform());
    flames = w->CreateGameObject("Flames", &place->transform());
    auto* f = place->AddComponent<FireExtinguish>();
    f->fire = flames;
    f->GetMoney = money;
    f->total_score_gameplay = balance;
    f->GoodJob = good = Object("GoodJob", false);
    f->UI = ui = Object("UI");
    f->_camera = close_up = Object("CloseUp", false);
    f->TimerC = timer = Object("Timer");
    return f;
  }
  // Filled in by Fire() and Truck(), so a test has to call those before it reads them. `water`
  // stays null after Truck(false).
  GameObject *place = nullptr, *marker = nullptr, *flames = nullptr, *water = nullptr;
  GameObject *good = nullptr, *ui = nullptr, *close_up = nullptr, *timer = nullptr;
};

// The sequence counted from the arrival: spraying from 0 s, flames out at 4 s, pay and release of
// the truck at 6 s. The checks fall at once and then at 3.9, 4.1, 5.9 and 6.2 s, on both sides of
// each change.
TEST_F(FireTest, TheFireGoesOutUnderTheTrucksWaterAndPaysSixSecondsAfterArrival) {
  // The fire lies 20 units along z from the truck, which is left at its default position, so the
  // expected direction of the water is (0, 0, 1). A unit vector pointing that way gives a dot
  // product of 1.
  FireExtinguish* fire = Fire(engine::Vector3(0, 0, 20));
  Car truck = Truck(true);
  Car traffic = MakeCar("Traffic", false);
  fire->OnTriggerEnter(*traffic.body);
  EXPECT_FALSE(close_up->activeSelf());
  fire->OnTriggerEnter(*truck.body);
  EXPECT_TRUE(water->activeSelf());
  EXPECT_NEAR(engine::Vector3::Dot(water->transform().forward(), engine::Vector3(0, 0, 1)), 1.0f,
              1e-4f)
      << "the water looks at the fire";
  EXPECT_TRUE(close_up->activeSelf());
  EXPECT_FALSE(ui->activeSelf());
  EXPECT_FALSE(marker->activeSelf());
  // A kinematic body is not moved by forces, so the truck holds still while it sprays. The flag
  // has to be cleared again at the end, as checked after the pay.
  EXPECT_TRUE(truck.root->GetComponent<engine::Rigidbody>()->isKinematic);
  w->Seconds(3.9);
  EXPECT_TRUE(flames->activeSelf()) << "4 s of spraying first";
  w->Seconds(0.2);
  EXPECT_FALSE(flames->activeSelf());
  EXPECT_TRUE(good->activeSelf());
  EXPECT_TRUE(ui->activeSelf());
  EXPECT_FALSE(timer->activeSelf());
  EXPECT_TRUE(water->activeSelf());
  // 4.1 s have passed, so this step reaches 5.9 s, just short of the pay, and the next one reaches
  // 6.2 s.
  w->Seconds(1.8);
  EXPECT_EQ(Money(), 0);
  w->Seconds(0.3);
  EXPECT_EQ(Money(), 500);
  EXPECT_FALSE(water->activeSelf());
  EXPECT_FALSE(truck.root->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_FALSE(truck.root->activeSelf());
}

// A missing effect must end in a log line with the truck's name and the child path, with no pay
// and without the truck being taken away.
TEST_F(FireTest, ATruckWithoutTheWaterEffectNamesThePathAndTheFireBurnsOn) {
  FireExtinguish* fire = Fire(engine::Vector3(0, 0, 20));
  Car truck = Truck(false);
  fire->OnTriggerEnter(*truck.body);
  EXPECT_TRUE(engine::Log::CapturedContains(
      "the fire truck \"FireTruck\" has no water effect at child 1/5/0"));
  // Eight seconds is past both the 4 s and the 6 s step of a normal run, so the unchanged state is
  // not merely a late one.
  w->Seconds(8);
  EXPECT_TRUE(flames->activeSelf());
  EXPECT_EQ(Money(), 0);
  EXPECT_TRUE(truck.root->activeSelf());
}

TEST_F(SideJobTest, TheFireJobsStartShowsTheClockAfreshEachRun) {
  TRScript* clock = Clock(3.0f);
  // Stands for a clock left over from a failed run. The start has to clear this flag as well as
  // set the time.
  clock->islevelfailed = true;
  GameObject* fire = Object("Fire", false);
  GameObject* go = Make("FireJob");
  auto* start = go->AddComponent<ActiveFirePlace>();
  start->timer = &clock->gameObject();
  start->tRScript = clock;
  start->time = 240;
  start->Fire = fire;
  Wake(go);
  w->Frames(1);
  EXPECT_TRUE(clock->gameObject().activeSelf());
  EXPECT_TRUE(fire->activeSelf());
  // The tolerance covers the frame that has run since the start. The check after the second start
  // steps no frame and can be exact.
  EXPECT_NEAR(clock->time, 240.0f, 0.1f);
  EXPECT_FALSE(clock->islevelfailed);
  clock->time = 5.0f;
  // Switching the group off and on is how a second run begins. The 5 s left on the clock must give
  // way to the full 240 s, so the reset has to happen on every enable and not only on the first.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(clock->time, 240.0f);
}

// The place is the number of different rivals that crossed the line before the player, plus one:
// first pays 500, second 250, third nothing.
TEST_F(SideJobTest, TheRacePaysByThePlaceThePlayerFinishesIn) {
  struct Case {
    int rivals_first;
    int32_t pay;
    bool won;
  };
  for (const Case c : {Case{0, 500, true}, Case{1, 250, false}, Case{2, 0, false}}) {
    SCOPED_TRACE(c.rivals_first);
    // Each case gets a new World and a new popup, so no object pointer may be kept from one case
    // to the next. The saved score does survive, which is why the pay is measured as a difference:
    // the second case starts at 500 and ends at 750, a pay of 250.
    SetUp();
    const int32_t before = Money();
    GameObject* won = Object("Won", false);
    GameObject* lost = Object("Lost", false);
    GameObject* next = Object("Next", false);
    GameObject* go = Make("Finish");
    auto* finish = go->AddComponent<FinishRace>();
    finish->won = won;
    finish->lost = lost;
    finish->next = next;
    finish->GetMoney = money;
    Wake(go);
    Car rival1 = MakeCar("Rival1", false), rival2 = MakeCar("Rival2", false);
    std::vector<Car> rivals = {rival1, rival2};
    // Each rival touches the line twice. With one rival ahead the player must still come second;
    // counting touches instead of cars would make that third and pay nothing.
    for (int i = 0; i < c.rivals_first; ++i) {
      finish->OnTriggerEnter(*rivals[static_cast<size_t>(i)].body);
      finish->OnTriggerEnter(*rivals[static_cast<size_t>(i)].body);  // counted once
    }
    Car player = MakeCar("RaceCar", true);
    finish->OnTriggerEnter(*player.body);
    EXPECT_EQ(finish->place, c.rivals_first + 1);
    EXPECT_EQ(Money() - before, c.pay);
    EXPECT_EQ(won->activeSelf(), c.won);
    EXPECT_EQ(lost->activeSelf(), !c.won);
    // The next object opens and the finish goes off whatever the place, so a lost race does not
    // block what follows.
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(UI_Manager::MN);
  }
}

// The start reacts to the tag of whoever enters: a civilian leaves everything as it was, the
// player shows the guide and sets the rival moving.
TEST_F(SideJobTest, TheRaceStartsWhenThePlayerWalksUp) {
  GameObject* guide = Object("PathGuide", false);
  GameObject* rival = Object("Rival");
  GameObject* path = Object("Path");
  // Two points at z = 0 and z = 100 make a straight path, so at 10 units per second the rival
  // should be near z = 20 after two seconds.
  for (int i = 0; i < 2; ++i)
    w->CreateGameObject("P" + std::to_string(i), &path->transform())
        ->transform()
        .set_position(engine::Vector3(0, 0, 100.0f * i));
  auto* follower = rival->AddComponent<engine::PathFollower>();
  follower->pathContainer = &path->transform();
  follower->speed = 10.0f;
  // The follower is held back here, so any movement later on comes from the start trigger enabling
  // it.
  follower->set_enabled(false);
  GameObject* go = Object("Start");
  auto* start = go->AddComponent<CarRaceStart>();
  start->spline1 = follower;
  start->pathGuide = guide;
  start->OnTriggerEnter(Visitor("Walker", "Enemy_Civilian"));
  EXPECT_FALSE(guide->activeSelf());
  start->OnTriggerEnter(Visitor("Me", "Player"));
  EXPECT_TRUE(guide->activeSelf());
  w->Seconds(2);
  EXPECT_NEAR(rival->transform().position().z, 20.0f, 0.5f);
}

// As with the fire job, the setup has to be repeated each time the object is enabled, or a second
// attempt would begin with the first one's remaining time.
TEST_F(SideJobTest, TheBombStartsItsClockOnEveryRun) {
  TRScript* clock = Clock(0.0f);
  GameObject* trigger = Object("Trigger", false);
  GameObject* go = Make("Bomb");
  auto* bomb = go->AddComponent<DefuseBomb>();
  bomb->timer = &clock->gameObject();
  bomb->Trigger = trigger;
  bomb->time = 90;
  Wake(go);
  w->Frames(1);
  EXPECT_TRUE(trigger->activeSelf());
  EXPECT_NEAR(clock->time, 90.0f, 0.1f);
  // While the bomb is off, the test undoes both of its effects, hiding the trigger and leaving 4 s
  // on the clock, so that the second enable has to restore both.
  go->SetActive(false);
  trigger->SetActive(false);
  clock->time = 4.0f;
  go->SetActive(true);
  EXPECT_TRUE(trigger->activeSelf());
  EXPECT_EQ(clock->time, 90.0f);
}

// Three small components that share no state. The police exit tells visitors apart by the car's
// driver, the shooting exit by the "Player" tag, and each is tried with the wrong visitor first.
TEST_F(SideJobTest, TheHandOutPaysOnceAndTheExitsReactOnlyToTheirVisitors) {
  GameObject* go = Object("HandOut");
  go->AddComponent<SideQuests>()->Reward();
  EXPECT_EQ(Money(), 500);
  EXPECT_FALSE(go->activeSelf());

  GameObject* point = Object("PoliceExit");
  // `self` names the object the exit hides, here the very object that carries the component.
  point->AddComponent<PoliceExit>()->self = point;
  point->GetComponent<PoliceExit>()->OnTriggerEnter(*MakeCar("Traffic", false).body);
  EXPECT_TRUE(point->activeSelf());
  point->GetComponent<PoliceExit>()->OnTriggerEnter(*MakeCar("Police", true).body);
  EXPECT_FALSE(point->activeSelf());

  GameObject* panel = Object("ShootingPanel");
  GameObject* door = Object("GalleryDoor");
  door->AddComponent<ShootExit>()->shootingPanel = panel;
  door->GetComponent<ShootExit>()->OnTriggerEnter(Visitor("Walker", "Enemy_Civilian"));
  EXPECT_TRUE(panel->activeSelf());
  door->GetComponent<ShootExit>()->OnTriggerEnter(Visitor("Me", "Player"));
  EXPECT_FALSE(panel->activeSelf());
}

// A job's group with two variants, each a pickup and a drop, and its car at a stand.
class RoundTest : public SideJobTest {
 protected:
  // Wires the round while its group is still inactive, so that the list of variants, the panels
  // and the car are complete when Accept() wakes it.
  void SetUp() override {
    SideJobTest::SetUp();
    stand = engine::Vector3(10, 0, 5);
    car = MakeCar("JobCar", false);
    // The car has to stand here before the round first wakes, since this is the place it is
    // expected back at after a paid run.
    car.root->transform().set_position(stand);
    car.root->GetComponent<engine::Rigidbody>()->isKinematic = true;  // no street to stand on
    timer = Object("Timer", false);
    panel = Object("Panel", false);
    group = Make("Job");
    round = group->AddComponent<JobRound>();
    round->kind = "taxi";
    round->timer = timer;
    round->panels = {panel};
    round->car = car.driver;
    // Each variant starts as pickup on and drop off. This is the state the round must bring back
    // before a variant is played, whatever an earlier run left switched on.
    for (int v = 0; v < 2; ++v) {
      GameObject* variant = Make("Route" + std::to_string(v), group);
      GameObject* pickup = w->CreateGameObject("Pickup", &variant->transform());
      GameObject* drop = Make("Drop", variant);
      drops.push_back(drop);
      (void)pickup;
      round->variants.push_back(variant);
    }
  }
  // The player accepts the job: `MN` is cleared on boarding and the panel switches the group on.
  void Accept() {
    // The timer and the panel are shown by hand so that the round has something to hide when it
    // ends. Switching on a group that is already on changes nothing, so a second call during a run
    // starts no new one.
    UI_Manager::MN = false;
    group->SetActive(true);
    timer->SetActive(true);
    panel->SetActive(true);
  }

  engine::Vector3 stand;
  Car car{};
  GameObject *timer = nullptr, *panel = nullptr, *group = nullptr;
  JobRound* round = nullptr;
  // Same order as the round's variants: drops[0] belongs to "Route0".
  std::vector<GameObject*> drops;
};

TEST_F(RoundTest, APaidRunCompletesAndTheNextRunTakesTheNextVariantAsTheSceneMadeIt) {
  Accept();
  EXPECT_EQ(round->started, 1);
  EXPECT_TRUE(round->variants[0]->activeSelf());
  EXPECT_FALSE(round->variants[1]->activeSelf());
  drops[0]->SetActive(true);  // played: the pickup opened the drop
  // Moves the car far from its stand and hides it, so that its return has to restore both the
  // position and the active flag.
  car.root->transform().set_position(engine::Vector3(200, 0, 0));
  car.root->SetActive(false);  // the paid job takes its car away
  // The payer sits on a drop inside the job's group, and that is how the pay comes to count for
  // this round.
  side_jobs::Pay(*drops[0]->AddComponent<SideQuests>(), 500, money, balance);
  w->Frames(2);
  EXPECT_FALSE(group->activeSelf()) << "the paid job's round ends";
  EXPECT_FALSE(timer->activeSelf());
  EXPECT_TRUE(UI_Manager::MN);
  EXPECT_EQ(round->completed, 1) << "booked when it ends: a scene change may come before the delay";
  // Passing the settle delay must add nothing: the run was booked when it ended and may not be
  // counted again, either as completed or as failed.
  w->Seconds(JobRound::kSettleDelay + 0.1);
  EXPECT_EQ(round->completed, 1);
  EXPECT_EQ(round->failed, 0);
  EXPECT_EQ(round->pay, 500);
  EXPECT_FALSE(panel->activeSelf());
  // The group is inactive by now, so the car's return has to run on without it.
  w->Seconds(round->carReturn);
  EXPECT_TRUE(car.root->activeSelf());
  EXPECT_NEAR((car.root->transform().position() - stand).magnitude(), 0.0f, 1e-4f);

  Accept();
  EXPECT_EQ(round->variant, 1);
  EXPECT_FALSE(round->variants[0]->activeSelf());
  EXPECT_TRUE(round->variants[1]->activeSelf());
  EXPECT_FALSE(drops[1]->activeSelf());
  Accept();  // already running: nothing new
  EXPECT_EQ(round->started, 2);
}

TEST_F(RoundTest, APayAfterTheGroupWentOffBooksTheRunAsCompletedAtOnce) {
  // The drop puts the player out, whose exit switches the group off; the pay follows seconds
  // later. The run counts from the pay on, so a scene left straight after it keeps it.
  Accept();
  group->SetActive(false);
  EXPECT_EQ(round->completed + round->failed, 0) << "the pay may still come";
  // This pay arrives after the group went off but before the settle delay has passed, so the
  // waiting run becomes a completed one and the delay then finds nothing left to fail.
  side_jobs::Pay(*drops[0]->AddComponent<SideQuests>(), 500, money, balance);
  EXPECT_EQ(round->completed, 1);
  w->Seconds(JobRound::kSettleDelay + 0.1);
  EXPECT_EQ(round->completed, 1);
  EXPECT_EQ(round->failed, 0);
  EXPECT_TRUE(round->settled());
}

TEST_F(RoundTest, LeavingTheJobOrCancellingItOnTheClockFailsTheRunAndFreesThePlayer) {
  // Leaving the job car switches the group off (the controller's exit hides the job's objects).
  Accept();
  // The timer is hidden at once, but the failure is booked only after the settle delay, because
  // until then a late pay could still complete the run.
  group->SetActive(false);
  EXPECT_TRUE(UI_Manager::MN);
  EXPECT_FALSE(timer->activeSelf());
  // The clock ran out and the player gave up: the cancel frees `MN` and the round follows.
  w->Seconds(JobRound::kSettleDelay + 0.1);
  Accept();
  TRScript* clock = Clock(1.0f);
  // The clock's cancel switches off the object held in this field, so pointing it at the group
  // makes giving up end the round the same way as leaving the car does.
  clock->Ambulance = group;
  clock->cancelMission();
  EXPECT_FALSE(group->activeSelf());
  EXPECT_TRUE(UI_Manager::MN);
  w->Seconds(JobRound::kSettleDelay + 0.1);
  // Two runs were started and neither was paid, so both count as failed and no pay is booked.
  EXPECT_EQ(round->started, 2);
  EXPECT_EQ(round->failed, 2);
  EXPECT_EQ(round->completed, 0);
  EXPECT_EQ(round->pay, 0);
  EXPECT_EQ(Money(), 0);
}

// Three visits in turn: the player while not free, a civilian while the player is free, and the
// player while free. Only the last may start the job and hide the offer.
TEST_F(RoundTest, AnOfferStartsItsJobOnlyWhileThePlayerIsFree) {
  GameObject* go = Object("Offer");
  auto* offer = go->AddComponent<JobOffer>();
  offer->job = group;
  // The link back from the round lets it show the offer again. Without it the offer would stay
  // hidden after its first use.
  round->offer = go;
  UI_Manager::MN = false;  // a mission or another job under way
  offer->OnTriggerEnter(Visitor("Me", "Player"));
  EXPECT_FALSE(group->activeSelf());
  EXPECT_TRUE(go->activeSelf());
  UI_Manager::MN = true;
  offer->OnTriggerEnter(Visitor("Walker", "Enemy_Civilian"));
  EXPECT_FALSE(group->activeSelf());
  offer->OnTriggerEnter(Visitor("Me2", "Player"));
  EXPECT_TRUE(group->activeSelf());
  EXPECT_FALSE(UI_Manager::MN);
  EXPECT_FALSE(go->activeSelf());
  // Ends the run unpaid. The offer comes back after the settle delay even for a failed job.
  group->SetActive(false);
  w->Seconds(JobRound::kSettleDelay + 0.1);
  EXPECT_TRUE(go->activeSelf()) << "offered again once the round is settled";
}

}  // namespace
}  // namespace missions_test
