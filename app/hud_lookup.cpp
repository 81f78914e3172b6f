/*
 * Finds the root first, then the path below it; either one missing gives null.
 */
#include "app/hud_lookup.h"

namespace app {

engine::GameObject* HudObject(engine::World& world, std::string_view path) {
  engine::GameObject* hud = world.Find("HUD");
  if (!hud) return nullptr;
  engine::Transform* t = hud->transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace app
