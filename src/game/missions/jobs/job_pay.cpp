/*
 * Helpers a job trigger calls in turn: PlayersCar filters the arrival, LeaveCar puts the player
 * out, Pay moves the money and reports it to the round, and PlayerInside tells whether the car is
 * still occupied. They keep no state of their own and work on the shared balance, `MN` flag and
 * player controller.
 */
#include "game/missions/jobs/job_pay.h"

#include <string>

#include "game/missions/jobs/job_round.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/save_playerpref.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widgets.h"

namespace side_jobs {

// The climb starts at the collider's own object, so a hit on a nested part still finds the driver
// component higher up.
main_car_ai_script* CarOf(const engine::Collider& c) {
  for (const engine::Transform* t = &c.transform(); t; t = t->parent())
    if (auto* car = t->gameObject().GetComponent<main_car_ai_script>()) return car;
  return nullptr;
}

main_car_ai_script* PlayersCar(const engine::Collider& c) {
  if (!c.CompareTag(kCarTag)) return nullptr;
  main_car_ai_script* car = CarOf(c);
  return car && car->check_player ? car : nullptr;
}

bool PlayerInside(const engine::GameObject& car) {
  const Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get();
  if (!p) return false;
  // Climbs the player's ancestors and compares object addresses, so a seat nested at any depth
  // inside the car counts.
  for (const engine::Transform* t = p->transform().parent(); t; t = t->parent())
    if (&t->gameObject() == &car) return true;
  return false;
}

void LeaveCar() {
  if (Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get()) p->Exit_car();
}

int32_t Pay(engine::Component& source, int32_t amount,
            const engine::Ref<engine::GameObject>& get_money,
            const engine::Ref<engine::Text>& total_score_gameplay) {
  // The balance is raised before any widget is touched, so an unwired label costs only the
  // display.
  const int32_t balance = Save_Playerpref::Add_to_balance(Enum_save_var::score, amount);
  widgets::Show(get_money, true);
  if (get_money && get_money->transform().childCount() > 0)
    if (auto* label = get_money->transform().GetChild(0)->gameObject().GetComponent<engine::Text>())
      label->text = "+" + std::to_string(amount) + "$";
  if (Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get())
    p->show_score_or_money();
  widgets::SetText(total_score_gameplay, "$" + std::to_string(balance));
  UI_Manager::MN = true;
  Book(source, amount);
  return balance;
}

void Book(engine::Component& source, int32_t amount) {
  if (JobRound* round = source.GetComponentInParent<JobRound>()) round->Paid(amount);
}

}  // namespace side_jobs
