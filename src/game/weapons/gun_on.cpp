/*
 * Turns a press on a gun tab into a page switch, and in the tutorial into a step of the market
 * hints. The other pages are hidden and their last buttons disabled before this tab's page is
 * shown and its button enabled.
 */
#include "game/weapons/gun_on.h"

#include "engine/ui/ui.h"
#include "game/missions/tutorial_ingame.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(gun_on);

using widgets::Show;
using widgets::Shown;

namespace {
// The button is found by position, so it must stay the page's last child; a page with no children,
// or whose last child has no button, is left alone.
void LastChildButton(const engine::Ref<engine::GameObject>& page, bool interactable) {
  if (!page) return;
  engine::Transform& t = page->transform();
  if (t.childCount() == 0) return;
  if (auto* button = t.GetChild(t.childCount() - 1)->gameObject().GetComponent<engine::Button>())
    button->set_interactable(interactable);
}
}  // namespace

void gun_on::press() {
  for (const auto& page : other_gun_details) {
    Show(page, false);
    LastChildButton(page, false);
  }
  // Done after the loop, so this page ends up shown even if it is also in the list of others.
  Show(gun_detail, true);
  LastChildButton(gun_detail, true);
  // The hints move only while the pistol hint is showing; hiding it here makes a second press
  // leave them alone.
  if (Tutorial_ingame::tutorial_mode && Shown(pistol_btn_guidence) &&
      gameObject().name() == "Pistol") {
    Show(pistol_btn_guidence, false);
    Show(money_guidence, true);
    Show(pistol_buy_guidence, true);
  }
}
