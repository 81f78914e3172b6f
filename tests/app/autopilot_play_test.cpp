// The autopilot shopping, shooting and fighting in the shipped city, through the HUD's buttons
// and the two joysticks only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "app/autopilot.h"
#include "app/event_log.h"
#include "app/run_tally.h"
#include "app/session.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/health/generic_health_system.h"
#include "game/player/player_tps_controller.h"
#include "game/population/ai_manager.h"
#include "game/population/enemy_subscribe.h"
#include "game/progress/cash_manager.h"
#include "platform/platform_service.h"
#include "platform/temp_folder.h"
#include "support/opening_seen.h"
#include "support/past_tutorial.h"

namespace {

using Move = app::Autopilot::Move;

struct Play {
  app::Tally tally;
  std::array<int64_t, app::Autopilot::kMoves> frames{};
  float lowest = 1e9f;
  float travelled = 0.0f;
  int32_t money = 0;
  int money_taken = 0;  // pickups gone from the street
  int cash_taken = 0;   // dollars of the fixed cash points switched off
  int other_buys = 0;   // dollars paid for outfits and combos once the gun was owned
  bool pistol_owned = false;
  int64_t pistol_sounds = 0;  // the pistol's shots as heard
  float time_scale = 1.0f;
  bool quick_select_shown = false;
  bool market_shown = false;
};

class CityPlay : public ::testing::Test {
 protected:
  std::unique_ptr<platform_test::TempFolder> folder;
  app::EventLog log;
  std::unique_ptr<app::Session> session;
  std::unique_ptr<app::Autopilot> pilot;

  // Starts the city with `money` in the store, on a fresh progress folder unless `again`; without
  // the city's own people unless `people`, so that what a test places is all there is to hit.
  void Start(uint32_t seed, int32_t money, bool again = false, bool people = false) {
    session.reset();
    if (!again || !folder) folder = std::make_unique<platform_test::TempFolder>();
    app::SessionConfig config;
    config.seed = seed;
    config.data_dir = folder->path();
    config.scene = "GamePlay";
    session = std::make_unique<app::Session>(config, &log);
    const engine::Status started = session->Start([money](engine::World& w) {
      support::PastTheTutorial(w);
      w.Service<platform::PlatformService>().store().SetInt("score", money);
      support::OpeningSeen(w);
    });
    ASSERT_TRUE(started.ok()) << started.message;
    if (!people) QuietStreets();
    pilot = std::make_unique<app::Autopilot>(seed);
  }
  engine::World& world() { return session->world(); }
  // The population manager places nobody more, and the people it has placed go back to the pool.
  void QuietStreets() {
    AI_Manager* manager = AI_Manager::ai_manager_singleton.get();
    ASSERT_NE(manager, nullptr);
    manager->mask_for_humanai_path = 0;
    for (const auto& person : manager->all_ai_characters_spawned)
      if (person) person->SetActive(false);
  }
  Player_Tps_Controller& player() { return *Player_Tps_Controller::tps_controller; }

  Guns& Pistol() {
    for (Guns& g : player().guns)
      if (g.Gun && g.Gun->name() == "Pistol") return g;
    throw std::runtime_error("the city's player has no pistol");
  }

  // A gallery target of that tag: a small board.
  engine::GameObject* Spawn(const std::string& tag, const engine::Vector3& at) {
    nlohmann::json doc = {
        {"name", "extra"},
        {"objects",
         {{{"name", tag},
           {"tag", tag},
           {"position", {at.x, at.y, at.z}},
           {"components", {{{"type", "BoxCollider"}, {"size", {0.6, 0.6, 0.2}}}}}}}}};
    const engine::Status s = world().scenes().LoadFromJson(doc, "extra", true);
    EXPECT_TRUE(s.ok()) << s.message;
    return world().Find(tag);
  }

  // A point `ahead` metres from the player, `turn` degrees right of where the camera looks.
  engine::Vector3 InView(float ahead, float turn) {
    const float yaw = engine::Camera::main(world())->transform().eulerAngles().y + turn;
    const float r = yaw * engine::Mathf::Deg2Rad;
    return player().transform().position() +
           engine::Vector3(std::sin(r), 0.0f, std::cos(r)) * ahead;
  }

  Play Run(float seconds) {
    Play p;
    engine::GameObject* me = world().FindWithTag("Player");
    const int money_before = static_cast<int>(world().FindGameObjectsWithTag("Money").size());
    app::RunTally tally;
    const int sounds_before = world().Service<engine::AudioService>().PlayCount("pistol_fire");
    engine::Vector3 last = me->transform().position();
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      session->Frame(pilot->Next(world()));
      tally.AfterFrame(world());
      const engine::Vector3 at = me->transform().position();
      p.lowest = std::min(p.lowest, at.y);
      p.travelled += engine::Vector3(at.x - last.x, 0.0f, at.z - last.z).magnitude();
      last = at;
    }
    p.tally = tally.tally();
    p.frames = pilot->frames_in();
    p.money = world().Service<platform::PlatformService>().store().GetInt("score");
    p.money_taken = money_before - static_cast<int>(world().FindGameObjectsWithTag("Money").size());
    for (Get_Money_from_missions* point : world().FindObjectsOfType<Get_Money_from_missions>(true))
      if (!point->gameObject().activeSelf()) p.cash_taken += point->money;
    for (const clothes_store_system& outfit : player().clothes_system)
      if (outfit.equipped_btn && outfit.equipped_btn->activeSelf())
        p.other_buys += outfit.amount_to_buy_this_dress;
    if (player().Equipped_combo2_btn->activeSelf()) p.other_buys += player().price_combo_2;
    if (player().Equipped_combo3_btn->activeSelf()) p.other_buys += player().price_combo_3;
    p.pistol_owned = Pistol().equipped_gun_bool;
    p.pistol_sounds =
        world().Service<engine::AudioService>().PlayCount("pistol_fire") - sounds_before;
    p.time_scale = world().time.timeScale;
    p.quick_select_shown = player().instant_action_gun_combo_panel->activeInHierarchy();
    p.market_shown = world().Find("HUD")->transform().Find("Market")->gameObject().activeSelf();
    return p;
  }
};

// Shopping as a player does it: market button, pistol tab, buy, equip, close; the price comes off
// the money the run started with plus what it picked up, and never more than once.
TEST_F(CityPlay, ShopsForThePistolOnlyWithTheMoneyForIt) {
  struct Case {
    const char* name;
    int32_t money;
    bool pickups;
    bool buys;
  } cases[] = {
      {"money enough at the start", 500, true, true},
      {"none, and nothing on the street to pick up", 0, false, false},
      {"one short, and nothing to pick up", 199, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(5, c.money);
    if (!c.pickups) {
      for (engine::GameObject* money : world().FindGameObjectsWithTag("Money"))
        world().Destroy(money);
      for (Get_Money_from_missions* point : world().FindObjectsOfType<Get_Money_from_missions>())
        world().Destroy(&point->gameObject());
      session->Frame({});
    }
    const Play p = Run(30);
    EXPECT_EQ(p.pistol_owned, c.buys);
    EXPECT_EQ(p.tally.purchases, c.buys ? 1 : 0);
    EXPECT_EQ(p.money,
              c.money + 50 * p.money_taken + p.cash_taken - (c.buys ? 200 : 0) - p.other_buys);
    EXPECT_GT(p.frames[static_cast<int>(Move::Shop)], 0) << "it went to the market";
    // The market is closed again and the game runs at its normal speed.
    EXPECT_FALSE(p.market_shown);
    EXPECT_FALSE(p.quick_select_shown);
    EXPECT_EQ(p.time_scale, 1.0f);
    // And it still walks the streets.
    EXPECT_GT(p.lowest, -0.2f);
    EXPECT_GT(p.travelled, 20.0f);
    // The purchase is in the gun's file: the next start has the pistol.
    Start(5, 0, true);
    session->Frame({});
    EXPECT_EQ(Pistol().equipped_gun_bool, c.buys) << "after a restart";
  }
}

// A run's own mix of manoeuvres with a gun bought: bullets go, and the tally counts each one,
// also on the next start, when the gun owned already is re-equipped in the market and the
// magazine the quick-select gave is cut back without a shot.
TEST_F(CityPlay, FiresThePistolAndCountsEveryBullet) {
  for (bool again : {false, true}) {
    SCOPED_TRACE(again ? "owned from the last start" : "bought in this run");
    Start(7, 500, again);
    const Play p = Run(40);
    ASSERT_TRUE(p.pistol_owned);
    EXPECT_EQ(p.tally.purchases, again ? 0 : 1);
    EXPECT_GT(p.tally.shots, 0);
    EXPECT_EQ(p.tally.shots, p.pistol_sounds);
    EXPECT_GT(p.lowest, -0.2f);
    EXPECT_GT(p.travelled, 30.0f);
  }
}

// Something to shoot placed off to one side: the hunt turns onto it, shoots it, and the tally
// says where the shots went.
TEST_F(CityPlay, HuntsWhatIsInSightAndShootsIt) {
  struct Case {
    const char* name;
    bool person;
  } cases[] = {{"a person", true}, {"a gallery duck", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(3, 500);
    pilot->keep_to = Move::Hunt;
    Generic_Health_System* health = nullptr;
    if (c.person) {
      std::string error;
      engine::GameObject* prefab = world().scenes().Prefab("RagdollPerson", error);
      ASSERT_NE(prefab, nullptr) << error;
      engine::GameObject* person =
          world().Instantiate(*prefab, InView(10, 40), engine::Quaternion::identity());
      person->GetComponent<EnemySubscribe>()->mission_enemy = true;  // stays where it is put
      health = person->GetComponent<Generic_Health_System>();
    } else {
      Spawn("Duck", InView(12, -50) + engine::Vector3::up() * 1.5f);
    }
    const Play p = Run(30);
    ASSERT_TRUE(p.pistol_owned);
    EXPECT_GT(p.tally.shots, 0);
    EXPECT_EQ(p.tally.shots, p.pistol_sounds);
    if (c.person) {
      EXPECT_GT(p.tally.person_hits, 0);
      EXPECT_LE(health->health, 0) << "five pistol hits kill";
      EXPECT_EQ(p.tally.kills, 1);
      EXPECT_EQ(p.tally.ragdolls, 1);
      EXPECT_EQ(p.tally.target_hits, 0);
    } else {
      EXPECT_GT(p.tally.target_hits, 0);
      EXPECT_EQ(p.tally.person_hits, 0);
    }
  }
}

// With the pistol bought first: combo 1 from the quick-select panel puts the gun away, then a
// walk up to the person and the action joystick held only within reach.
TEST_F(CityPlay, BrawlsWalkingUpToAPersonWithCombo1) {
  Start(4, 500);
  pilot->keep_to = Move::Brawl;
  std::string error;
  engine::GameObject* prefab = world().scenes().Prefab("RagdollPerson", error);
  ASSERT_NE(prefab, nullptr) << error;
  engine::GameObject* person =
      world().Instantiate(*prefab, InView(8, 20), engine::Quaternion::identity());
  person->GetComponent<EnemySubscribe>()->mission_enemy = true;
  engine::GameObject* me = world().FindWithTag("Player");
  float closest = 1e9f;
  int fists_in_reach = 0, fists_out_of_reach = 0;
  bool attacked = false;
  app::RunTally tally;
  for (int i = 0; i < 60 * 30; ++i) {
    const app::InputState in = pilot->Next(world());
    session->Frame(in);
    tally.AfterFrame(world());
    engine::Vector3 to = person->transform().position() - me->transform().position();
    to.y = 0.0f;
    closest = std::min(closest, to.magnitude());
    if (in.action_joystick) ++(to.magnitude() <= 2.6f ? fists_in_reach : fists_out_of_reach);
    attacked = attacked || player().melee_attack;
  }
  EXPECT_TRUE(Pistol().equipped_gun_bool);
  EXPECT_EQ(player().gun_name_selected, "") << "bare hands";
  EXPECT_LT(closest, 2.5f);
  EXPECT_GT(fists_in_reach, 60);
  EXPECT_EQ(fists_out_of_reach, 0);
  EXPECT_TRUE(attacked) << "the held joystick reached the controller as a bare-handed attack";
  // Combo 1's blows land and are told apart from shots.
  EXPECT_GT(tally.tally().melee_hits, 0);
  EXPECT_EQ(tally.tally().shots, 0);
  EXPECT_LT(person->GetComponent<Generic_Health_System>()->health, 100);
  EXPECT_FALSE(player().instant_action_gun_combo_panel->activeInHierarchy());
  EXPECT_EQ(world().time.timeScale, 1.0f);
}

// The city as shipped, with its people: a seeded minute of hunting shoots people, who flee or
// fight back, and the shot dead fall as ragdolls (a knock-out blow fells a person without one).
TEST_F(CityPlay, ShootsThePeopleOfTheCityWhoFleeOrFight) {
  Start(1, 500, false, true);
  pilot->keep_to = Move::Hunt;
  session->Frame(pilot->Next(world()));  // the pools are made in the first frame
  std::vector<EnemySubscribe*> people;
  for (auto* p : world().FindObjectsOfType<EnemySubscribe>(true)) people.push_back(p);
  ASSERT_GE(people.size(), 12u);
  app::RunTally tally;
  // Who left the walk at some moment of the minute: a person struck early may be back in the
  // pool and walking again by its end.
  std::set<EnemySubscribe*> alarmed_ever;
  for (int i = 0; i < 60 * 60; ++i) {
    session->Frame(pilot->Next(world()));
    tally.AfterFrame(world());
    if (i % 30 != 0) continue;
    for (EnemySubscribe* p : people)
      if (p->ai_behaviour_action == AI_Behaviour_Actions::Fear_and_run ||
          p->ai_behaviour_action == AI_Behaviour_Actions::Melee_Fight_and_shooting ||
          p->ai_behaviour_action == AI_Behaviour_Actions::Death)
        alarmed_ever.insert(p);
  }
  const int alarmed = static_cast<int>(alarmed_ever.size());
  EXPECT_GT(tally.tally().person_hits, 0);
  EXPECT_GT(alarmed, 0) << "struck people and their neighbours leave their walk";
  EXPECT_GT(tally.tally().kills, 0);
  // Every one shot dead falls; a hard knock (a car, a thrown body) fells people alive too, and
  // the killings bring police into the streets.
  EXPECT_GE(tally.tally().ragdolls, tally.tally().kills);
}

}  // namespace
