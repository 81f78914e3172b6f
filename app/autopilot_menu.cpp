/*
 * Clicks through the main menu, at most one button per frame: Step tries paths in a fixed order
 * until TapShown finds one showing, clicks it and starts a pause.
 */
#include "app/autopilot_menu.h"

#include "app/ui_bridge.h"
#include "engine/core/world.h"
#include "game/ui/main_menu.h"

namespace app {

namespace {
constexpr int kTapGap = 20;  // frames between taps
}  // namespace

bool MenuHand::TapShown(std::string_view path) {
  MainMenu* menu = MainMenu::instance.get();
  engine::Transform* t = menu ? menu->transform().Find(path) : nullptr;
  if (!t || !t->gameObject().activeInHierarchy()) return false;
  UiBridge::Click(t->gameObject());
  ++taps_;
  // The next 20 Steps only count down; the 21st may tap.
  wait_ = kTapGap;
  return true;
}

bool MenuHand::Step(engine::World& world) {
  MainMenu* menu = MainMenu::instance.get();
  if (!menu || &menu->world() != &world || !menu->gameObject().activeInHierarchy()) return false;
  if (wait_ > 0) {
    --wait_;
    return true;
  }
  if (TapShown("GdprPanel/Accept")) return true;
  if (want_story && TapShown("SelectionPanel/Story")) return true;
  if (TapShown("SelectionPanel/City")) return true;
  if (TapShown("MenuPanel/Play")) return true;
  // Tapped or not, a showing menu still claims the frame.
  TapShown("MenuPanel/Continue");
  return true;
}

}  // namespace app
