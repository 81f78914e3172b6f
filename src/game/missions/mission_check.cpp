#include "game/missions/mission_check.h"

#include "game/ui/ui_manager.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(MissionCheck);
BOROUGH_REGISTER(False_object);

void MissionCheck::Start() {
  if (!highlightEffect) highlightEffect = GetComponent<engine::Outline>();
}

void MissionCheck::Update() {
  if (!active) return;
  Mission = world().FindWithTag("Missions");
  const bool on = !Mission && UI_Manager::MN;
  if (highlightEffect) highlightEffect->set_enabled(on);
  if (!on) active = false;
}

// Before the panel's first frame, so that whatever showed it has finished its own changes.
void False_object::Start() {
  world().time.timeScale = 0.0f;
}

void False_object::Continue_btn() {
  world().time.timeScale = 1.0f;
  widgets::Show(mission_pass_panel, false);
}
