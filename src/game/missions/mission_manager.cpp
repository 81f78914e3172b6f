/*
 * Keeps a linear chain of step objects in line with an index held in the progress store, and opens
 * a stage's interface after a delay. Start and MissionActivate settle missionNumber first and then
 * let ShowOnly bring the scene to that step.
 */
#include "game/missions/mission_manager.h"

#include <string>

#include "game/missions/mission_timers.h"
#include "game/progress/progress_keys.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(MissionManager);
BOROUGH_REGISTER(MissionActive);

using widgets::Show;

void MissionManager::Start() {
  missionNumber = progress_keys::Mission.Get();
  // With 5 steps, a stored 7 or -1 becomes 4. An empty chain is left out, since its final index
  // would be -1.
  const int32_t steps = static_cast<int32_t>(Missions.size());
  if (steps > 0 && (missionNumber < 0 || missionNumber >= steps)) {
    engine::Log::Warning("Mission step " + std::to_string(missionNumber) +
                         " is outside the chain of " + std::to_string(steps) +
                         " steps; its final step opens");
    missionNumber = steps - 1;
  }
  ShowOnly(missionNumber);
}

void MissionManager::MissionActivate(int32_t /*MissionNumber*/) {
  // With 5 steps, index 4 stops here because 4 + 1 >= 5, so an index past the end is never saved.
  if (missionNumber + 1 >= static_cast<int32_t>(Missions.size())) {
    engine::Log::Info("Mission chain is at its last step " + std::to_string(missionNumber));
    return;
  }
  ++missionNumber;
  ShowOnly(missionNumber);
  progress_keys::Mission.Set(missionNumber);
}

void MissionManager::ShowOnly(int32_t step) {
  for (const auto& m : Missions) Show(m, false);
  if (step >= 0 && step < static_cast<int32_t>(Missions.size())) Show(Missions[step], true);
}

void MissionActive::OnEnable() {
  StartCoroutine(StartStage());
}

engine::Routine MissionActive::StartStage() {
  co_await engine::Wait(waitTime);
  Show(Instruction, true);
  Show(UI, true);
  Show(Map, true);
  Show(Destination, true);
  if (trS) {
    trS->gameObject().SetActive(true);
    // Set on each enabling, so a stage entered again starts from its full time.
    trS->time = static_cast<float>(missiontime);
  }
}
