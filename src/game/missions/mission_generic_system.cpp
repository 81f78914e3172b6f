/*
 * Keeps a story chain in step with one clear file per mission. Awake loads the files in chain
 * order and applies those that say cleared; Mission_Complete later clears the first open entry,
 * saves it, pays and opens the next. The `mission_cleared` flags are the live state and the files
 * their lasting copy, while `loaded` hands the outcome of Load back to Awake.
 */
#include "game/missions/mission_generic_system.h"

#include <string>

#include "game/missions/mission_timers.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"
#include "game/progress/serialized_data.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(Mission_Generic_System);

using widgets::SetText;
using widgets::Show;

void Mission_Generic_System::Describe(engine::TypeInfo<Mission_Generic_System>& t) {
  t.field("missions", &Mission_Generic_System::missions)
      .field("mission_pass_panel", &Mission_Generic_System::mission_pass_panel)
      .field("mission_pass_things_text", &Mission_Generic_System::mission_pass_things_text)
      .field("textmesh_display", &Mission_Generic_System::textmesh_display)
      .field("mission_passed_message", &Mission_Generic_System::mission_passed_message)
      .field("requiredScript", &Mission_Generic_System::requiredScript)
      .field("getting_score", &Mission_Generic_System::getting_score, engine::Transient)
      .field("loaded", &Mission_Generic_System::loaded, engine::Transient)
      .op("Mission_Complete", &Mission_Generic_System::Mission_Complete)
      .op("addtime", &Mission_Generic_System::addtime);
}

void Mission_Generic_System::Awake() {
  // Chain order matters: with A and B cleared and C open, A's turn switches its successor B on,
  // then B's turn switches B off and C on.
  for (size_t i = 0; i < missions.size(); ++i) {
    const std::string name = missions[i].mission_name;
    Load(name);
    // `loaded` says only that a record was read, so one that says uncleared counts as loaded and
    // is not rewritten.
    if (!loaded) Save_ALL(name, missions[i].mission_cleared);
  }
}

void Mission_Generic_System::Load(std::string filename) {
  platform::RecordFiles* files = Save_Playerpref::files();
  std::optional<serialized_data> record =
      files ? serialized_data::Read(*files, filename) : std::nullopt;
  loaded = record.has_value();
  if (!loaded || !record->mission_clear_data) return;
  // The loop does not stop at the first match: entries sharing a name share a file and are cleared
  // together.
  for (Missions& m : missions) {
    if (m.mission_name != filename) continue;
    Show(m.current_misssion_gameobject, false);
    m.mission_cleared = true;
    Show(m.Next_misssion_gameobject, true);
  }
}

void Mission_Generic_System::Save_ALL(std::string filename, bool cleared) {
  platform::RecordFiles* files = Save_Playerpref::files();
  if (!files) return;  // unbound: already logged by the store
  serialized_data record;
  record.mission_clear_data = cleared;
  if (platform::Status s = record.Write(*files, filename); !s)
    engine::Log::Warning("mission clear file \"" + filename + "\" not written: " + s.message);
}

// The pointer leads into `missions` itself, so changes through it stick, and it holds only until
// the vector is resized.
Missions* Mission_Generic_System::OpenMission() {
  for (Missions& m : missions)
    if (!m.mission_cleared) return &m;
  return nullptr;
}

void Mission_Generic_System::Mission_Complete() {
  Missions* m = OpenMission();
  if (!m) return;
  // Cleared and saved ahead of the pay, so that once the write succeeds, a restart does not pay
  // this mission again.
  m->mission_cleared = true;
  Save_ALL(m->mission_name, true);
  getting_score = Save_Playerpref::Add_to_balance(Enum_save_var::score, m->mission_clear_reward);
  if (Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get())
    p->show_score_or_money();
  // With the prefix "Reward: " and a reward of 500 the line reads "Reward: 500$".
  const std::string reward = std::to_string(m->mission_clear_reward) + "$";
  SetText(mission_pass_things_text,
          mission_passed_message.empty() ? reward : mission_passed_message + reward);
  Show(mission_pass_panel, true);
  Show(m->current_misssion_gameobject, false);
  Show(m->Next_misssion_gameobject, true);
}

void Mission_Generic_System::addtime() {
  if (requiredScript) requiredScript->time += MissionClock::kExtraSeconds;
  // Restored even when no timer is wired, so the game does not stay stopped.
  world().time.timeScale = 1.0f;
}
