#include "game/missions/car_objectives.h"

#include <string>

#include "game/missions/generic_dialogues.h"
#include "game/missions/mission_generic_system.h"
#include "game/missions/mission_guide.h"
#include "game/player/player_tps_controller.h"
#include "game/population/enemy_subscribe.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(Car_Trigger_Mission_based);
BOROUGH_REGISTER(Car_Trigger_stay_mission_based);
BOROUGH_REGISTER(cars_active_mission_based);
BOROUGH_REGISTER(Accident);

using widgets::SetText;
using widgets::Show;

namespace {
constexpr const char* kCarTag = "AI_Cars";
constexpr const char* kPlayerTag = "Player";

// The car's driver: the collider's own object, then up to its root.
main_car_ai_script* CarOf(engine::Collider& c) {
  for (engine::Transform* t = &c.transform(); t; t = t->parent())
    if (auto* car = t->gameObject().GetComponent<main_car_ai_script>()) return car;
  return nullptr;
}

bool IsDialoguePoint(const engine::Ref<engine::GameObject>& go) {
  return go && go->GetComponent<Generic_Dialogues>() != nullptr;
}

// The player's own trigger sphere stays on in the seat: a "Player" collider arriving while the
// player sits at the wheel is the car's arrival, not the player's on foot.
bool AtTheWheel() {
  const Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get();
  const main_car_ai_script* car = p ? p->car_ai_get_components.get() : nullptr;
  return p && p->Drive && car && car->check_player;
}

std::string GuideTextOf(const engine::Ref<engine::GameObject>& panel) {
  if (!panel) return {};
  auto* script = panel->GetComponent<Mission_Guide_panel>();
  return script ? script->guide_text : std::string();
}
}  // namespace

void Car_Trigger_Mission_based::Describe(engine::TypeInfo<Car_Trigger_Mission_based>& t) {
  t.field("Next_destiny", &Car_Trigger_Mission_based::Next_destiny)
      .field("guide_text", &Car_Trigger_Mission_based::guide_text)
      .field("mission_guide", &Car_Trigger_Mission_based::mission_guide)
      .field("killwithAccident", &Car_Trigger_Mission_based::killwithAccident)
      .field("mission", &Car_Trigger_Mission_based::mission);
}

void Car_Trigger_Mission_based::OnTriggerEnter(engine::Collider& other) {
  if (!gameObject().activeInHierarchy()) return;
  if (other.CompareTag(kCarTag)) {
    main_car_ai_script* car = CarOf(other);
    if (!car || !car->check_player) return;
    Show(Next_destiny, true);
    if (IsDialoguePoint(Next_destiny)) Show(mission_guide, true);
    if (Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get()) p->Exit_car();
    gameObject().SetActive(false);
  } else if (other.CompareTag(kPlayerTag) && !AtTheWheel()) {
    Show(Next_destiny, true);
    if (IsDialoguePoint(Next_destiny)) {
      mission_guide::SetGuideText(mission_guide,
                                  GuideTextOf(mission_guide).empty() ? kRewardGuide : guide_text);
      Show(mission_guide, true);
    }
    gameObject().SetActive(false);
  }
}

void Car_Trigger_stay_mission_based::Describe(engine::TypeInfo<Car_Trigger_stay_mission_based>& t) {
  t.field("mission_system", &Car_Trigger_stay_mission_based::mission_system)
      .field("steal_car_text", &Car_Trigger_stay_mission_based::steal_car_text)
      .field("count", &Car_Trigger_stay_mission_based::count);
}

void Car_Trigger_stay_mission_based::Start() {
  SetText(steal_car_text,
          "Steal 5 cars & leave those to destiny\nSteal Cars : 5 / " + std::to_string(count));
}

void Car_Trigger_stay_mission_based::ShowCount() {
  SetText(steal_car_text, "Steal Cars : 5 / " + std::to_string(count));
}

void Car_Trigger_stay_mission_based::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(kCarTag) || !gameObject().activeInHierarchy()) return;
  ++count;
  engine::Transform* parent = other.transform().parent();
  engine::Transform* grand = parent ? parent->parent() : nullptr;
  if (auto* car = grand ? grand->gameObject().GetComponent<main_car_ai_script>() : nullptr)
    Show(car->Sensor_collider, false);
  ShowCount();
  if (count >= kCarsWanted) {
    if (mission_system) mission_system->Mission_Complete();
    if (steal_car_text) world().Destroy(&steal_car_text->gameObject());
  }
}

void Car_Trigger_stay_mission_based::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag(kCarTag) || !gameObject().activeInHierarchy()) return;
  --count;
  ShowCount();
}

void cars_active_mission_based::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag(kPlayerTag)) Show(cars_object, true);
}

void Accident::Describe(engine::TypeInfo<Accident>& t) {
  t.field("anim", &Accident::anim)
      .field("health", &Accident::health)
      .field("enemy", &Accident::enemy)
      .field("enemy_subscribe", &Accident::enemy_subscribe)
      .field("rb", &Accident::rb)
      .field("collider_capsule", &Accident::collider_capsule)
      .field("money_pay_off", &Accident::money_pay_off)
      .op("KidnapperHealth", &Accident::KidnapperHealth)
      .op("CarHitDamage", &Accident::CarHitDamage)
      .op("Remove", &Accident::Remove);
}

void Accident::Start() {
  if (auto* own = GetComponent<engine::Collider>()) own->set_enabled(true);
}

void Accident::OnTriggerEnter(engine::Collider& other) {
  if (hit_ || !other.CompareTag(kCarTag)) return;
  hit_ = true;
  if (money_pay_off)
    world().Instantiate(*money_pay_off, transform().position(), engine::Quaternion::identity());
  if (enemy_subscribe && Player_Tps_Controller::tps_controller)
    Player_Tps_Controller::tps_controller->how_much_person_can_pay =
        enemy_subscribe->how_much_it_can_pay;
  if (collider_capsule) collider_capsule->set_enabled(false);
  if (enemy_subscribe) enemy_subscribe->set_enabled(false);
  if (rb) rb->AddForce(engine::Vector3::forward() * kPush);
  Invoke("Remove", kRemoveAfter);
}

void Accident::Remove() {
  if (!enemy) return;
  if (auto* body = enemy->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  world().Destroy(enemy.get());
}

void Accident::KidnapperHealth() {
  if (anim) anim->Play("Death From Front Headshot");
}

void Accident::CarHitDamage() {
  health -= 1;
}
