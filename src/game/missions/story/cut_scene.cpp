/*
 * Plays the opening cutscene until it has been marked as seen, then gives the city its interface.
 * Awake chooses between the two states from the stored mark, and both skip and the end of the full
 * wait write that mark. The other two behaviours run their own timed sequences, kept in step with
 * the cutscene only by their delays.
 */
#include "game/missions/story/cut_scene.h"

#include "engine/core/routine.h"
#include "engine/physics/camera.h"
#include "game/missions/story/story_common.h"
#include "game/progress/progress_keys.h"

BOROUGH_REGISTER(CutSceneSetting);
BOROUGH_REGISTER(CutSceneManager);
BOROUGH_REGISTER(TimeLine);

using story::Enable;
using story::Show;

namespace {
// Writes the same constant that Awake compares with, so both ways of ending the cutscene count
// alike.
void MarkSeen() {
  progress_keys::SaveCutScene.Set(std::string(progress_keys::kSaveCutScene_seen));
}
}  // namespace

void CutSceneSetting::Describe(engine::TypeInfo<CutSceneSetting>& t) {
  t.field("Loading", &CutSceneSetting::Loading)
      .field("CutScene", &CutSceneSetting::CutScene)
      .field("SideQuests", &CutSceneSetting::SideQuests)
      .field("Map", &CutSceneSetting::Map)
      .field("UI", &CutSceneSetting::UI)
      .field("CutSceneUI", &CutSceneSetting::CutSceneUI)
      .field("skipbutton", &CutSceneSetting::skipbutton)
      .field("cutscene1", &CutSceneSetting::cutscene1)
      .field("_Manager", &CutSceneSetting::_Manager)
      .op("skip", &CutSceneSetting::skip);
}

void CutSceneSetting::Awake() {
  Show(cutscene1, true);
  // Only an exact match counts as seen; a missing or different value plays the cutscene.
  const bool seen = progress_keys::SaveCutScene.Get() == progress_keys::kSaveCutScene_seen;
  Show(CutScene, !seen);
  Show(CutSceneUI, !seen);
  Show(UI, seen);
  Show(Map, seen);
  Show(SideQuests, seen);
  Enable(_Manager, seen);
  if (seen)
    Show(skipbutton, false);
  else
    StartCoroutine(ShowSkip());
}

engine::Routine CutSceneSetting::ShowSkip() {
  co_await engine::Wait(kSkipAfter);
  Show(skipbutton, true);
}

void CutSceneSetting::Start() {
  StartCoroutine(Play());
}

engine::Routine CutSceneSetting::Play() {
  // This wait also runs when the cutscene was already seen. Storing the mark again then changes
  // nothing, and Loading stays invisible inside the hidden cutscene interface.
  co_await engine::Wait(kLength);
  MarkSeen();
  Show(Loading, true);
}

// Brings about the state Awake sets up for a seen cutscene, so a new interface object switched
// there needs switching here too.
void CutSceneSetting::skip() {
  Show(skipbutton, false);
  Show(CutScene, false);
  Show(UI, true);
  Show(Map, true);
  Show(SideQuests, true);
  Enable(_Manager, true);
  Show(CutSceneUI, false);
  MarkSeen();
}

void CutSceneManager::Describe(engine::TypeInfo<CutSceneManager>& t) {
  t.field("CutScene", &CutSceneManager::CutScene)
      .field("missionManager", &CutSceneManager::missionManager)
      .field("Dialouge", &CutSceneManager::Dialouge)
      .field("playerAnim", &CutSceneManager::playerAnim)
      .field("cam", &CutSceneManager::cam);
}

void CutSceneManager::Start() {
  StartCoroutine(Sequence());
}

engine::Routine CutSceneManager::Sequence() {
  // The waits add up: the cutscene object goes off at 16.8 seconds, the phone animation starts at
  // 18.3 and the dialogue opens at 22.3.
  co_await engine::Wait(16.8f);
  Show(CutScene, false);
  Show(missionManager, true);
  co_await engine::Wait(1.5f);
  story::PlayState(playerAnim, "Talking Phone Pacing");
  co_await engine::Wait(4.0f);
  if (cam) cam->rect = engine::Rect{-0.7f, 0.7f, 1.0f, 1.0f};
  Show(Dialouge, true);
}

void TimeLine::Describe(engine::TypeInfo<TimeLine>& t) {
  t.field("car", &TimeLine::car)
      .field("particle", &TimeLine::particle)
      .field("player", &TimeLine::player)
      .field("carOutPosition", &TimeLine::carOutPosition)
      .field("dO", &TimeLine::dO);
}

void TimeLine::Start() {
  StartCoroutine(Sequence());
}

engine::Routine TimeLine::Sequence() {
  // Counted from the start, the car pauses at 4.4 seconds, the player is placed at 9.266, the
  // tween reverses at 10.266 and the car resumes at 38.486. Changing one wait shifts all later
  // steps.
  co_await engine::Wait(4.4f);
  if (car) car->Pause();
  Show(particle, true);
  co_await engine::Wait(4.866f);
  if (player && carOutPosition)
    player->SetPositionAndRotation(carOutPosition->position(), carOutPosition->rotation());
  if (dO) dO->PlayForward();
  co_await engine::Wait(1.0f);
  if (dO) dO->PlayBackward();
  co_await engine::Wait(28.22f);
  if (car) {
    car->Resume();
    car->startPoint = kDriveOnFrom;
  }
  Show(particle, false);
}
