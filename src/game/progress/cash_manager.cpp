#include "game/progress/cash_manager.h"

#include <string>

#include "engine/reflect/statics.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"

BOROUGH_REGISTER(Cash_Manager);
BOROUGH_REGISTER(Get_Money_from_missions);
BOROUGH_STATIC(Cash_Manager, cash);

namespace {
// Money is shown as "$" and the balance in every money text.
std::string Dollars(int32_t balance) {
  return "$" + std::to_string(balance);
}
}  // namespace

void Cash_Manager::Awake() {
  if (!cash) cash = engine::Ref<Cash_Manager>(this);
}

void Cash_Manager::Start() {
  score = Save_Playerpref::Add_to_balance(progress_keys::score.name, kStartBonus);
  if (score_text) score_text->text = Dollars(score);
}

void Get_Money_from_missions::OnTriggerEnter(engine::Collider& other) {
  // Each of the player's colliders reports the same entry; the point pays once.
  if (!gameObject().activeSelf() || other.gameObject().tag() != "Player") return;
  score = Save_Playerpref::Add_to_balance(progress_keys::score.name, money);
  if (Cash_Manager* manager = Cash_Manager::cash.get())
    if (manager->score_text) manager->score_text->text = Dollars(score);
  if (Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get())
    player->show_score_or_money();
  gameObject().SetActive(false);
}
