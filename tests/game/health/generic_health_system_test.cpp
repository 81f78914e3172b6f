// The health component's deaths, money drops, removal and recycling, and the mission targets'
// health.
#include <string>

#include "engine/anim/path_follower.h"
#include "engine/ui/ui.h"
#include "game/health/helicopter_health.h"
#include "game/health/mission_car_health.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/save_playerpref.h"
#include "health_fixture.h"
#include "platform/platform_service.h"
#include "support/complete_player.h"
#include "support/stepped_world.h"

namespace health_test {
namespace {

using engine::GameObject;

class HealthTest : public Street {
 protected:
  // The player exists before the person is hit because a death reports the money to the
  // controller. The gun is a child of the person and is handed to EnemySubscribe, which lets the
  // tests see a death switch it off.
  void SetUp() override {
    Street::SetUp();
    Load("");
    w.Service<platform::PlatformService>();
    GameObject* player = w.CreateGameObject("Player");
    player->set_tag("Player");
    controller = support::AddCompletePlayer(*player);
    person = Person("Walker", {2, 0, 3});
    gun = w.CreateGameObject("Gun", &person->transform());
    person->GetComponent<EnemySubscribe>()->Gun_to_be_active_while_shooting_AI = gun;
    // Lets the components start before a test deals damage.
    w.Frames(1);
  }

  GameObject* person = nullptr;
  GameObject* gun = nullptr;
  Player_Tps_Controller* controller = nullptr;
};

TEST_F(HealthTest, AShotThatLeavesARagdolledPersonAliveGetsItUp) {
  Rag(person).set_ragdolled(true);
  Health(person).health_system_ai_ragdoll(30);
  EXPECT_EQ(Health(person).health, 70);
  EXPECT_EQ(Rag(person).state, RagdollState::blendToAnim);
  EXPECT_EQ(Pickups(), 0);
  w.Frames(1);
  // Checked again a frame later because a death drops its second pickup only then; a survivor must
  // drop none at either time.
  EXPECT_EQ(Pickups(), 0);
}

TEST_F(HealthTest, EachDeathDropsItsPickupsAndRemovesTheBodyOnTime) {
  struct Case {
    const char* name;
    void (*hit)(Generic_Health_System&);
    // Running totals of objects tagged "Money", not the number dropped in each phase. A gun death
    // ends at 2, while the other three gain a third before the body goes.
    int at_once, next_frame, at_end;
    float off_after;  // seconds until the object is switched off
  };
  const Case cases[] = {
      {"gun", [](Generic_Health_System& h) { h.health_system_ai_ragdoll(150); }, 1, 2, 2, 2.0f},
      {"melee", [](Generic_Health_System& h) { h.health_system_AI_Melee_Death(150); }, 1, 2, 3,
       5.0f},
      {"knock-back",
       [](Generic_Health_System& h) { h.health_system_AI_Melee_force_fantacy_Death(); }, 1, 2, 3,
       5.0f},
      {"animated", [](Generic_Health_System& h) { h.health_system_AI(150); }, 1, 2, 3, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pickups outlive the person who dropped them, so those of the previous case are removed at
    // once to let the count start from zero.
    for (GameObject* m : w.FindGameObjectsWithTag("Money")) w.DestroyImmediate(m);
    GameObject* p = Person(c.name, {-3, 0, 0});
    p->GetComponent<EnemySubscribe>()->how_much_it_can_pay = 35;
    w.Frames(1);
    c.hit(Health(p));
    // The knock-back death takes no damage argument, so the check asks for zero or less instead of
    // a fixed number.
    EXPECT_LE(Health(p).health, 0);
    EXPECT_EQ(controller->how_much_person_can_pay, 35);
    EXPECT_EQ(Pickups(), c.at_once);
    w.Frames(1);
    EXPECT_EQ(Pickups(), c.next_frame);
    // Together with the 0.2 s below this brackets the removal. For the gun the person must still
    // be active about 1.9 s after the hit and be gone at about 2.1 s.
    w.Seconds(c.off_after - 0.1f);
    EXPECT_TRUE(p->activeSelf());
    EXPECT_EQ(Pickups(), c.at_end);
    w.Seconds(0.2f);
    EXPECT_FALSE(p->activeSelf());
    EXPECT_FALSE(p->GetComponent<engine::MinimapMarker>()->shown);
    EXPECT_EQ(Pickups(), c.at_end);
    // Cleared so that the 35 expected in the next case has to be written by that case's own death.
    controller->how_much_person_can_pay = 0;
  }
}

TEST_F(HealthTest, AMeleeDeathKnocksOutAndAnAnimatedDeathFalls) {
  // Marks the person as the current melee target, which lets the test tell a surviving hit, where
  // the reference stays, from a death, where it is dropped.
  Player_Tps_Controller::nearest_enemy_target_melee = &person->transform();
  Generic_Health_System& h = Health(person);
  h.health_system_AI_Melee_Death(40);
  EXPECT_EQ(h.health, 60);  // a survivor: nothing more
  EXPECT_TRUE(Player_Tps_Controller::nearest_enemy_target_melee);
  EXPECT_TRUE(gun->activeSelf());

  // Takes the remaining 60 to -10. The person goes down by animation: the root body turns
  // kinematic and the capsule goes off, but the ragdoll stays out of it.
  h.health_system_AI_Melee_Death(70);
  EXPECT_FALSE(Player_Tps_Controller::nearest_enemy_target_melee);
  EXPECT_FALSE(gun->activeSelf());
  EXPECT_FALSE(h.agent->enabled());
  EXPECT_FLOAT_EQ(h.agent->speed, 0.0f);
  EXPECT_FALSE(h.enemy_subscribe->enabled());
  EXPECT_TRUE(h.rb->isKinematic);
  EXPECT_FALSE(h.collider_capsule->enabled());
  EXPECT_FALSE(Rag(person).ragdolled());
  w.Frames(1);
  EXPECT_EQ(h.m_anim->currentState(), "Down_Back_KO");
  EXPECT_EQ(h.m_anim->GetInteger("Health"), -10);

  GameObject* other = Person("Other", {-3, 0, 0});
  w.Frames(1);
  // Exactly the full 100, so this also shows that a health of 0 counts as dead.
  Health(other).health_system_AI(100);
  w.Seconds(0.2f);
  EXPECT_TRUE(Health(other).m_anim->GetBool("Death"));
  EXPECT_EQ(Health(other).m_anim->currentState(), "Death");
  EXPECT_TRUE(Health(other).rb->isKinematic);
}

TEST_F(HealthTest, AGunDeathFallsAsARagdoll) {
  Health(person).health_system_ai_ragdoll(100);
  EXPECT_EQ(Rag(person).state, RagdollState::ragdolled);
  EXPECT_FALSE(Health(person).collider_capsule->enabled());
  EXPECT_FALSE(gun->activeSelf());
  // A hit on the dead runs the death again.
  Health(person).health_system_ai_ragdoll(10);
  EXPECT_EQ(Health(person).health, -10);
  // No frame has passed, so the second pickup of a single death cannot have appeared yet. The two
  // come from the two calls, one each.
  EXPECT_EQ(Pickups(), 2);
}

// The true difference is -4294966647. Wrapped to 32 bits it would be 649, a healthy person, so the
// subtraction has to stop at the lowest value.
TEST_F(HealthTest, HugeDamageSaturatesInsteadOfWrapping) {
  Health(person).health = -2147483000;
  Health(person).health_system_ai_ragdoll(2147483647);
  // Written as a subtraction because 2147483648 does not fit an int and the minus sign is applied
  // only after the literal is read.
  EXPECT_EQ(Health(person).health, -2147483647 - 1);
}

TEST_F(HealthTest, ARecycledPersonComesBackWithTheHealthOfTheKindThatStartedLast) {
  GameObject* strong = Person("Strong", {-3, 0, 0});
  Health(strong).health = 250;
  w.Frames(1);
  GameObject* weak = Person("Weak", {3, 0, 0});
  Health(weak).health = 40;
  w.Frames(1);
  // The default is one static value shared by all persons. Each start overwrites it with that
  // person's health, so after 250 and then 40 it holds 40. The static generic_health behaves
  // differently and still names the person from SetUp.
  EXPECT_EQ(Generic_Health_System::this_object_default_health_save, 40);
  EXPECT_EQ(Generic_Health_System::generic_health.get(), &Health(person));

  // Takes 250 to -50. A ragdoll death switches the object off after 2 s, hence the wait of 2.1.
  Health(strong).health_system_ai_ragdoll(300);
  w.Seconds(2.1f);
  ASSERT_FALSE(strong->activeSelf());
  EXPECT_FALSE(Health(strong).check);
  strong->SetActive(true);
  EXPECT_EQ(Health(strong).health, 40);
  EXPECT_TRUE(Health(strong).check);
  // Back as animated: bones kinematic in the standing pose, behaviour on.
  EXPECT_EQ(Rag(strong).state, RagdollState::animated);
  EXPECT_TRUE(Rag(strong).components.front()->isKinematic);
  EXPECT_TRUE(strong->GetComponent<EnemySubscribe>()->enabled());
  EXPECT_NEAR(Hips(strong).localPosition().y, 1.0f, 1e-4);

  // Switching off and on is enough to refill the health: no death is involved here, and the 3
  // still becomes 40.
  weak->SetActive(false);
  Health(weak).health = 3;
  weak->SetActive(true);
  EXPECT_EQ(Health(weak).health, 40);
}

class MissionTargets : public Street {};

TEST_F(MissionTargets, AHelicopterWithTwelveHealthFallsOnTheThirdHit) {
  Load(R"({"name": "Heli", "tag": "Helicopter", "position": [0, 30, 0], "components": [
             {"type": "Rigidbody", "isKinematic": true},
             {"type": "BoxCollider", "size": [2, 2, 6]},
             {"type": "PathFollower"},
             {"type": "HelicopterHealth", "total_Health": 12, "blast": "Blast"}],
           "children": [{"name": "Blast", "active": false}]})");
  w.Frames(1);
  GameObject* heli = w.Find("Heli");
  auto* h = heli->GetComponent<HelicopterHealth>();
  auto* rb = heli->GetComponent<engine::Rigidbody>();
  h->HDamage();
  h->HDamage();
  // Each hit takes 5, so 12 goes to 7 and then 2, and the third hit passes zero.
  EXPECT_FLOAT_EQ(h->total_Health, 2.0f);
  EXPECT_TRUE(rb->isKinematic);
  EXPECT_FALSE(h->blast->activeSelf());
  h->HDamage();
  EXPECT_FALSE(rb->isKinematic);
  // The follower has to stop as well as the body being released, or it could go on steering the
  // helicopter along its path during the fall.
  EXPECT_FALSE(heli->GetComponent<engine::PathFollower>()->enabled());
  EXPECT_TRUE(h->blast->activeSelf());
  w.Seconds(1);
  EXPECT_LT(heli->transform().position().y, 28.0f);
}

TEST_F(MissionTargets, AMissionCarBlowsUpJumpsAndIsDestroyed) {
  Load(R"({"name": "Van", "tag": "G", "position": [0, 0.6, 0], "components": [
             {"type": "Rigidbody", "mass": 1},
             {"type": "BoxCollider", "size": [2, 1, 4]},
             {"type": "MissionCarHealth", "Thealth": 20, "damage": 10, "blast": "Blast"}],
           "children": [{"name": "Blast", "active": false}]})");
  w.Frames(10);
  // A Ref turns false when its object is destroyed, so it can be tested at the end, where a plain
  // pointer would dangle.
  engine::Ref<GameObject> van = w.Find("Van");
  auto* car = van->GetComponent<MissionCarHealth>();
  car->carDamage();
  EXPECT_EQ(car->Thealth, 10);
  EXPECT_FALSE(car->blast->activeSelf());
  car->carDamage();
  EXPECT_TRUE(car->blast->activeSelf());
  w.Frames(1);
  EXPECT_GT(van->GetComponent<engine::Rigidbody>()->velocity().y, 1.0f);
  // The car must still be there about 1.4 s after the explosion and be gone 0.2 s later, which
  // puts its removal near 1.5 s.
  w.Seconds(1.4f);
  EXPECT_TRUE(van);
  w.Seconds(0.2f);
  EXPECT_FALSE(van);
}

class HitReaction : public Street {};

TEST_F(HitReaction, LeavingTheHitStateClearsTheHitBoolOfItsKind) {
  Load("");
  struct Case {
    const char* tag;
    const char* cleared;
    const char* kept;
  };
  for (const Case& c : {Case{"Enemy_Gangster", "hit_impact", "player_hit_impact"},
                        Case{"Player", "player_hit_impact", "hit_impact"}}) {
    SCOPED_TRACE(c.tag);
    GameObject* p = Person(c.tag);
    p->set_tag(c.tag);
    auto* anim = p->GetComponent<engine::Animator>();
    w.Frames(1);
    // Both bools are set so that the one kept proves that leaving the state clears by the object's
    // tag and does not simply reset both.
    anim->SetBool("hit_impact", true);
    anim->SetBool("player_hit_impact", true);
    w.Seconds(0.2f);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(1).name(), "Hit");
    w.Seconds(0.7f);
    EXPECT_FALSE(anim->GetBool(c.cleared));
    EXPECT_TRUE(anim->GetBool(c.kept));
    EXPECT_TRUE(anim->status().empty()) << anim->status();
    p->SetActive(false);
  }
}

}  // namespace
}  // namespace health_test
