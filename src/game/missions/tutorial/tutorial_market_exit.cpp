/*
 * Watches for the update in which the market panel goes from shown to hidden; in tutorial mode it
 * then either moves the tutorial on or points back to the market button.
 */
#include "game/missions/tutorial/tutorial_market_exit.h"

#include "game/missions/tutorial_ingame.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(Tutorial_market_exit);

using widgets::Show;
using widgets::Shown;

void Tutorial_market_exit::Update() {
  const bool open = Shown(market_ui);
  const bool closed = was_open_ && !open;
  // Stored before the return below, so a closing counts once, even outside tutorial mode.
  was_open_ = open;
  if (!closed || !Tutorial_ingame::tutorial_mode) return;
  if (Shown(exit_hint)) {
    Show(exit_hint, false);
    if (Tutorial_ingame::tutorial_ingame_script)
      Tutorial_ingame::tutorial_ingame_script->next_tutorial(delay);
    return;
  }
  bool midway = false;
  for (const auto& hint : market_hints) {
    // Read before the hint is hidden on the next line, or `midway` would miss it.
    midway = midway || Shown(hint);
    Show(hint, false);
  }
  if (midway) Show(market_button_hint, true);
}
