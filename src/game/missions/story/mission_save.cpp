/*
 * Resumes the story at the stage its stored marks allow, and serves the menu's store and quit
 * buttons. Start copies the marks into fields and Menu compares only those copies, so a mark
 * stored later has no effect until Start runs again. The checks in Menu run one after another, so
 * each later block must hide what earlier ones showed.
 */
#include "game/missions/story/mission_save.h"

#include "engine/core/routine.h"
#include "game/missions/story/story_common.h"
#include "game/progress/progress_keys.h"
#include "game/ui/outside_pages.h"
#include "platform/platform_service.h"

BOROUGH_REGISTER(MissionSave);

using story::Show;

void MissionSave::Describe(engine::TypeInfo<MissionSave>& t) {
  t.field("first", &MissionSave::first, engine::Transient)
      .field("seconds", &MissionSave::seconds, engine::Transient)
      .field("third", &MissionSave::third, engine::Transient)
      .field("fourth", &MissionSave::fourth, engine::Transient)
      .field("fifth", &MissionSave::fifth, engine::Transient)
      .field("_first", &MissionSave::_first)
      .field("second", &MissionSave::second)
      .field("env", &MissionSave::env)
      .field("menuPanel", &MissionSave::menuPanel)
      .field("_startDia", &MissionSave::_startDia)
      .field("level1", &MissionSave::level1)
      .field("level2", &MissionSave::level2)
      .field("level3", &MissionSave::level3)
      .field("level4", &MissionSave::level4)
      .field("level5", &MissionSave::level5)
      .field("controls", &MissionSave::controls)
      .field("lastscene", &MissionSave::lastscene)
      .field("points", &MissionSave::points)
      .field("enjoyfree", &MissionSave::enjoyfree)
      .op("Menu", &MissionSave::Menu)
      .op("rateUS", &MissionSave::rateUS)
      .op("MoreApps", &MissionSave::MoreApps)
      .op("Exit", &MissionSave::Exit);
}

void MissionSave::Start() {
  first = progress_keys::firstscene.Get();
  seconds = progress_keys::secondscene.Get();
  third = progress_keys::thirdscene.Get();
  fourth = progress_keys::fourthscene.Get();
  fifth = progress_keys::fifthscene.Get();
}

void MissionSave::Menu() {
  // Without this mark the opening dialogue and the first stage come on together.
  if (first == kFirst) {
    Show(_first, false);
    Show(second, true);
    Show(menuPanel, false);
  } else {
    Show(_startDia, true);
    Show(menuPanel, false);
    Show(_first, true);
  }
  // With "First" and "second" both held, the block above shows the second object and this one
  // hides it again in favour of level1.
  if (seconds == kSecond) {
    Show(_first, false);
    Show(second, false);
    Show(level1, true);
    Show(menuPanel, false);
    // Every matching block starts its own wait. With the marks up to "fourth" held, waits of 5, 3
    // and 2 seconds run side by side, so the controls appear after 2 and the later calls repeat
    // that.
    StartCoroutine(ShowControls(5.0f));
  }
  if (third == kThird) {
    Show(_first, false);
    Show(second, false);
    Show(level1, false);
    Show(level2, true);
    Show(menuPanel, false);
    StartCoroutine(ShowControls(3.0f));
  }
  if (fourth == kFourth) {
    // No block in Menu switches level3 or level4 on; hiding them matters only if they were already
    // on.
    for (const auto* go : {&_first, &second, &level1, &level2, &level3, &level4}) Show(*go, false);
    Show(level5, true);
    Show(menuPanel, false);
    StartCoroutine(ShowControls(2.0f));
  }
  // Must stay last, as it takes down every level, including the level5 shown just above, before
  // opening free play.
  if (fifth == kFifth) {
    for (const auto* go : {&_first, &second, &level1, &level2, &level3, &level4, &level5})
      Show(*go, false);
    Show(lastscene, false);
    Show(points, false);
    Show(menuPanel, false);
    Show(enjoyfree, true);
    StartCoroutine(ShowControls(2.0f));
  }
}

engine::Routine MissionSave::ShowControls(float delay) {
  co_await engine::Wait(delay);
  Show(controls, true);
}

void MissionSave::rateUS() {
  world().Service<platform::PlatformService>().appServices().OpenURL(outside_pages::kStoreListing);
}

void MissionSave::MoreApps() {
  // Opens the same store listing as rateUS, so a change there changes both buttons.
  rateUS();
}

void MissionSave::Exit() {
  world().Service<platform::PlatformService>().appServices().Quit();
}
