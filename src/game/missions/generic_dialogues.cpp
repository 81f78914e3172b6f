/*
 * Carries a conversation from the player's arrival to its last line. The trigger copies the lines
 * of the first uncovered entry, TypeLine freezes time and starts the typing coroutine, and the
 * button's Next_Dialogue either advances index or calls Finish. talking_ guards both ends: it
 * blocks a second start and lets an idle point ignore the button. Finish is the step that sets the
 * time scale back to 1.
 */
#include "game/missions/generic_dialogues.h"

#include "engine/ui/ui.h"
#include "game/missions/mission_generic_system.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(Generic_Dialogues);
BOROUGH_REGISTER(After_Dialogue_system);

using widgets::Show;

void Generic_Dialogues::Describe(engine::TypeInfo<Generic_Dialogues>& t) {
  t.field("dialogue_destination", &Generic_Dialogues::dialogue_destination)
      .field("index", &Generic_Dialogues::index)
      .field("missions_system", &Generic_Dialogues::missions_system)
      .field("btn", &Generic_Dialogues::btn)
      .field("dialogues_bg_img", &Generic_Dialogues::dialogues_bg_img)
      .field("dialogues_selected", &Generic_Dialogues::dialogues_selected, engine::Transient)
      .op("Next_Dialogue", &Generic_Dialogues::Next_Dialogue);
}

void Generic_Dialogues::Start() {
  engine::Button* button = btn ? btn->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  engine::Ref<Generic_Dialogues> self = this;
  listener_ = button->onClick.AddListener([self] {
    if (self) self->Next_Dialogue();
  });
}

dialogues_and_destinations* Generic_Dialogues::FirstUncovered() {
  for (auto& d : dialogue_destination)
    if (!d.destination_covered) return &d;
  // With each conversation covered, null makes a later visit do nothing.
  return nullptr;
}

void Generic_Dialogues::OnTriggerEnter(engine::Collider& other) {
  // The player's colliders each report the same arrival; one conversation at a time.
  if (talking_ || !other.CompareTag("Player") || !gameObject().activeInHierarchy()) return;
  dialogues_and_destinations* d = FirstUncovered();
  if (!d) return;
  talking_ = true;
  dialogues_selected = d->dialogues;
  TypeLine();
}

void Generic_Dialogues::TypeLine() {
  world().time.timeScale = 0.0f;
  Show(dialogues_bg_img, true);
  Mission_Generic_System* m = missions_system.get();
  if (m && m->textmesh_display) m->textmesh_display->text.clear();
  // An index outside the list gives an empty line. A conversation without lines thus types nothing
  // but still brings up the button, and pressing it leads to Finish.
  const std::string line = index >= 0 && index < static_cast<int32_t>(dialogues_selected.size())
                               ? dialogues_selected[static_cast<size_t>(index)]
                               : std::string();
  // The earlier typing has to stop first, or two coroutines would append to the same text box.
  StopCoroutine("Type");
  StartCoroutine(Type(line), "Type");
}

// One character per rendered frame: frame waits run while the time scale is 0.
engine::Routine Generic_Dialogues::Type(std::string line) {
  // The line is a by-value parameter kept with the coroutine, since the caller's string is gone
  // after the first wait.
  for (char c : line) {
    Mission_Generic_System* m = missions_system.get();
    // Leaving the loop, rather than the routine, still shows the button, so the player can move on
    // while time is frozen.
    if (!m || !m->textmesh_display) break;
    m->textmesh_display->text.push_back(c);
    co_await engine::NextFrame();
  }
  Show(btn, true);
}

void Generic_Dialogues::Next_Dialogue() {
  // The button is shared by every dialogue point: only the one talking answers it.
  if (!talking_) return;
  Show(btn, false);
  // With three lines, index 0 and 1 advance and 2 finishes. The signed cast matters for an empty
  // list: the limit becomes -1, where an unsigned size minus one would wrap to a huge number.
  if (index < static_cast<int32_t>(dialogues_selected.size()) - 1) {
    ++index;
    TypeLine();
    return;
  }
  Finish();
}

void Generic_Dialogues::Finish() {
  talking_ = false;
  // The running conversation is not marked covered until below, so the same search finds it again.
  dialogues_and_destinations* d = FirstUncovered();
  const bool last = d && d == &dialogue_destination.back();
  bool complete = false;
  if (d) {
    d->destination_covered = true;
    Show(d->Next_Destination, true);
    complete = last && d->Next_Destination && d->Next_Destination->name() == kCompleteName;
  }
  if (complete && missions_system) missions_system->Mission_Complete();
  // The next conversation at this point must begin at its first line.
  index = 0;
  world().time.timeScale = 1.0f;
  if (auto* marker = GetComponent<engine::MinimapMarker>()) marker->Remove();
  Show(dialogues_bg_img, false);
  Show(btn, false);
  if (missions_system && missions_system->textmesh_display)
    missions_system->textmesh_display->text.clear();
  gameObject().SetActive(false);
}

void After_Dialogue_system::Get_money_from_man() {
  widgets::Show(money_man, true);
  gameObject().SetActive(false);
}
