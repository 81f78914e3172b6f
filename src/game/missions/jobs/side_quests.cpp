/*
 * A button handler that adds the fixed pay to the stored balance, shows the total to the player
 * and books it on the enclosing round, if any.
 */
#include "game/missions/jobs/side_quests.h"

#include <string>

#include "game/missions/jobs/job_pay.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/save_playerpref.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(SideQuests);

void SideQuests::Describe(engine::TypeInfo<SideQuests>& t) {
  t.field("getting_score", &SideQuests::getting_score, engine::Transient)
      .op("Reward", &SideQuests::Reward);
}

void SideQuests::Reward() {
  // Holds the new balance, not the 500 just paid.
  getting_score = Save_Playerpref::Add_to_balance(Enum_save_var::score, side_jobs::kPay);
  if (Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get())
    widgets::SetText(p->total_score_gameplay, "$" + std::to_string(getting_score));
  side_jobs::Book(*this, side_jobs::kPay);
  gameObject().SetActive(false);
}
