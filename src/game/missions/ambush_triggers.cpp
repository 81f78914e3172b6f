#include "game/missions/ambush_triggers.h"

#include "game/ui/pause_functionality.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(SimpleTrigger);
BOROUGH_REGISTER(TriggerEnter);
BOROUGH_REGISTER(GateOpen);
BOROUGH_REGISTER(Enemy_group_switch);

using widgets::Show;
using widgets::Shown;

namespace {
bool IsPlayer(engine::Collider& other) {
  return other.CompareTag("Player");
}
bool On(const engine::Ref<engine::GameObject>& go) {
  return go && go->activeInHierarchy();
}
}  // namespace

void SimpleTrigger::Describe(engine::TypeInfo<SimpleTrigger>& t) {
  t.field("Gangsters", &SimpleTrigger::Gangsters)
      .field("fakeDest", &SimpleTrigger::fakeDest)
      .field("mission", &SimpleTrigger::mission)
      .field("ui_m", &SimpleTrigger::ui_m)
      .field("Detect", &SimpleTrigger::Detect);
}

void SimpleTrigger::Update() {
  if (!On(mission)) return;
  Detect = false;
  Show(fakeDest, false);
}

void SimpleTrigger::OnTriggerStay(engine::Collider& other) {
  if (!IsPlayer(other) || !UI_Manager::MN || !Detect) return;
  Show(fakeDest, false);
  Show(Gangsters, true);
  Detect = false;
}

void SimpleTrigger::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  Detect = true;
  Show(fakeDest, true);
}

void TriggerEnter::Describe(engine::TypeInfo<TriggerEnter>& t) {
  t.field("Gangsters", &TriggerEnter::Gangsters)
      .field("fakeDest", &TriggerEnter::fakeDest)
      .field("missions", &TriggerEnter::missions)
      .field("shootGallary", &TriggerEnter::shootGallary)
      .field("player", &TriggerEnter::player)
      .field("poistion", &TriggerEnter::poistion)
      .field("ui_manager", &TriggerEnter::ui_manager)
      .field("Detect", &TriggerEnter::Detect);
}

void TriggerEnter::Update() {
  if (On(missions)) {
    Detect = false;
    Show(fakeDest, false);
  } else {
    Detect = true;
  }
}

void TriggerEnter::OnTriggerStay(engine::Collider& other) {
  if (!IsPlayer(other) || !UI_Manager::MN || !Detect) return;
  if (poistion) poistion->set_position(other.transform().position());
  Show(fakeDest, false);
  Show(Gangsters, true);
  Detect = false;
  UI_Manager::MN = false;
}

void TriggerEnter::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  if (!Shown(shootGallary)) UI_Manager::MN = true;
  Detect = true;
  Show(fakeDest, true);
}

void GateOpen::Describe(engine::TypeInfo<GateOpen>& t) {
  t.field("Enemy", &GateOpen::Enemy)
      .field("GuidePanel", &GateOpen::GuidePanel)
      .field("gameUI", &GateOpen::gameUI)
      .field("gateAnim", &GateOpen::gateAnim)
      .op("ExitPanel", &GateOpen::ExitPanel);
}

void GateOpen::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other) || !gameObject().activeInHierarchy()) return;
  Show(GuidePanel, true);
  Pause_functionality::pause = true;
  Show(gameUI, false);
}

void GateOpen::ExitPanel() {
  Pause_functionality::pause = false;
  if (gateAnim) gateAnim->set_enabled(true);
  Show(GuidePanel, false);
  gameObject().SetActive(false);
  Show(Enemy, true);
  Show(gameUI, true);
}

void Enemy_group_switch::Start() {
  Show(Enemies, true);
}
