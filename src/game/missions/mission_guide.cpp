/*
 * Shows a mission's guide text character by character while the game stands still. next_destiny
 * hands the text to the panel script and then activates the panel, whose OnEnable stops time and
 * starts the typing; continue_btn lets time run again and closes it. The text must be set before
 * activation, because Type copies it as it starts.
 */
#include "game/missions/mission_guide.h"

#include "engine/reflect/statics.h"
#include "game/missions/mission_generic_system.h"
#include "game/ui/widgets.h"

using Guide = Mission_Guide_and_next_destination_On_mission_based;

BOROUGH_REGISTER(Mission_Guide_panel);
BOROUGH_REGISTER(Mission_Guide_and_next_destination_On_mission_based);
BOROUGH_STATIC(Mission_Guide_and_next_destination_On_mission_based, instance);

using widgets::Show;

void Mission_Guide_panel::OnEnable() {
  world().time.timeScale = 0.0f;
  if (guide_show_text) guide_show_text->text.clear();
  StartCoroutine(Type());
}

// One character per rendered frame: frame waits run while the time scale is 0.
engine::Routine Mission_Guide_panel::Type() {
  // A copy, so that a new `guide_text` set between frames cannot disturb the loop.
  const std::string text = guide_text;
  for (char c : text) {
    // Tested on every pass, since the text box may go away during a frame wait.
    if (!guide_show_text) co_return;
    guide_show_text->text.push_back(c);
    co_await engine::NextFrame();
  }
}

bool Mission_Guide_panel::typed() const {
  // A partly typed text compares unequal, an empty guide text counts as typed at once, and a panel
  // without a text box never does.
  return guide_show_text && guide_show_text->text == guide_text;
}

void Mission_Guide_panel::continue_btn() {
  world().time.timeScale = 1.0f;
  if (guide_show_text) guide_show_text->text.clear();
  gameObject().SetActive(false);
}

void Guide::Describe(engine::TypeInfo<Guide>& t) {
  t.field("missions_system", &Guide::missions_system)
      .field("guide_text", &Guide::guide_text)
      .field("mission_guide", &Guide::mission_guide)
      .field("mission_guide_script", &Guide::mission_guide_script, engine::Transient)
      .field("next_destination", &Guide::next_destination)
      .op("next_destiny", &Guide::next_destiny);
}

void Guide::Awake() {
  // The first guide to wake keeps the slot; later ones leave it alone.
  if (!instance) instance = this;
}

void Guide::Start() {
  if (mission_guide) mission_guide_script = mission_guide->GetComponent<Mission_Guide_panel>();
}

void Guide::next_destiny() {
  if (mission_guide_script) mission_guide_script->guide_text = guide_text;
  Show(mission_guide, true);
  Show(next_destination, true);
}

namespace mission_guide {
void SetGuideText(const engine::Ref<engine::GameObject>& panel, const std::string& text) {
  if (!panel) return;
  if (auto* script = panel->GetComponent<Mission_Guide_panel>()) script->guide_text = text;
}
}  // namespace mission_guide
