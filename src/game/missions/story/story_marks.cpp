/*
 * Stores the story's progress keys from scripts that act at Start or from routines launched there.
 * Each value comes from a string field exposed through Describe, so the scene's data decides what
 * is written. The moment of writing matters: level2Manager stores its mark at once, while the
 * others do so after their waits, and a routine that does not get that far leaves its key as it
 * was.
 */
#include "game/missions/story/story_marks.h"

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/scene/scene_manager.h"
#include "game/missions/story/story_common.h"
#include "game/progress/progress_keys.h"

BOROUGH_REGISTER(FirstScene);
BOROUGH_REGISTER(level2Manager);
BOROUGH_REGISTER(Level4Manage);
BOROUGH_REGISTER(Last);

using story::Show;

void FirstScene::Describe(engine::TypeInfo<FirstScene>& t) {
  t.field("first", &FirstScene::first).field("cut", &FirstScene::cut);
}

void FirstScene::Start() {
  StartCoroutine(Sequence());
}

engine::Routine FirstScene::Sequence() {
  co_await engine::Wait(6.0f);
  Show(cut, true);
  progress_keys::firstscene.Set(first);
  // The object goes off only after the mark is stored, so the routine has nothing left to do.
  gameObject().SetActive(false);
}

void level2Manager::Describe(engine::TypeInfo<level2Manager>& t) {
  t.field("third", &level2Manager::third)
      .field("level2start", &level2Manager::level2start)
      .field("_Instruction", &level2Manager::_Instruction)
      .field("_controls", &level2Manager::_controls)
      .field("_cam1", &level2Manager::_cam1);
}

void level2Manager::Start() {
  Show(level2start, true);
  // Stored before the four-second opening, so the mark does not depend on the routine below
  // finishing.
  progress_keys::thirdscene.Set(third);
  StartCoroutine(Sequence());
}

engine::Routine level2Manager::Sequence() {
  co_await engine::Wait(4.0f);
  Show(_Instruction, true);
  Show(_controls, true);
  Show(_cam1, false);
}

void Level4Manage::Describe(engine::TypeInfo<Level4Manage>& t) {
  t.field("fourth", &Level4Manage::fourth)
      .field("cam1", &Level4Manage::cam1)
      .field("cam2", &Level4Manage::cam2)
      .field("sadPanel", &Level4Manage::sadPanel)
      .field("ui", &Level4Manage::ui)
      .field("chota", &Level4Manage::chota)
      .field("pp", &Level4Manage::pp)
      .field("dest", &Level4Manage::dest)
      .field("gunmsg", &Level4Manage::gunmsg);
}

void Level4Manage::Start() {
  StartCoroutine(Sequence());
}

engine::Routine Level4Manage::Sequence() {
  co_await engine::Wait(5.0f);
  Show(cam1, false);
  Show(cam2, true);
  co_await engine::Wait(3.0f);
  Show(sadPanel, true);
  co_await engine::Wait(3.0f);
  Show(ui, true);
  // `cam1` has been hidden since the fifth second; listing it again just makes sure that both
  // cameras are off when play begins.
  for (const auto* go : {&sadPanel, &cam1, &cam2, &chota}) Show(*go, false);
  Show(pp, true);
  Show(dest, true);
  Show(gunmsg, true);
  // Written 5 + 3 + 3 = 11 seconds after the start, once the interface and the goal are up.
  progress_keys::fourthscene.Set(fourth);
}

void Last::Describe(engine::TypeInfo<Last>& t) {
  t.field("fifth", &Last::fifth).field("panel", &Last::panel).field("text", &Last::text);
}

void Last::Start() {
  StartCoroutine(Sequence());
}

engine::Routine Last::Sequence() {
  co_await engine::Wait(10.0f);
  Show(panel, true);
  co_await engine::Wait(4.0f);
  // Must come before the reload below, so that the level finds the mark when it starts again.
  progress_keys::fifthscene.Set(fifth);
  Show(text, true);
  // A failed reload is only logged; the panel and the text then stay up, and the mark remains
  // stored.
  if (engine::Status s = world().scenes().ReloadActiveScene(); !s)
    engine::Log::Errorf("Last: {}", s.message);
}
