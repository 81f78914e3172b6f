/*
 * Start only launches the coroutine; the 4-second wait suspends that routine, not the game.
 */
#include "game/traffic/space_ship.h"

BOROUGH_REGISTER(SpaceShip);

void SpaceShip::Start() {
  StartCoroutine(start_sequence());
}

engine::Routine SpaceShip::start_sequence() {
  msglevel3->SetActive(true);
  co_await engine::Wait(4.0f);
  date->SetActive(true);
  level3->set_enabled(true);
}
