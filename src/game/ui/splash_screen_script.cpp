/*
 * Runs one timed coroutine that shows the menu objects first and then switches the splash's own
 * object off.
 */
#include "game/ui/splash_screen_script.h"

#include "engine/core/routine.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(splash_screen_script);

void splash_screen_script::Start() {
  world().app.keepScreenAwake = true;
  StartCoroutine(HandOver());
}

engine::Routine splash_screen_script::HandOver() {
  co_await engine::Wait(3.0f);
  widgets::Show(main_menu_things, true);
  gameObject().SetActive(false);
}
