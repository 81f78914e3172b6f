/*
 * Sets the scene up once at start: both props on, the mesh hidden, then the player told to equip
 * the shotgun. An empty reference skips its own step and not the rest.
 */
#include "game/weapons/missile_shoot.h"

#include "game/player/player_tps_controller.h"

BOROUGH_REGISTER(MissileShoot);

void MissileShoot::Start() {
  if (engine::GameObject* g = shotgun.get()) g->SetActive(true);
  // Turns off only the renderer; the object that carries it stays active.
  if (engine::Renderer* r = mesh.get()) r->set_enabled(false);
  if (engine::GameObject* g = rocketlauncher.get()) g->SetActive(true);
  if (Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get())
    player->Equipped("Shotgun");
  else
    engine::Log::Warning("MissileShoot: no player controller to hand the Shotgun to");
}
