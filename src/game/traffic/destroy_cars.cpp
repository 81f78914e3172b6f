/*
 * Polls the tag anew each frame until nothing is found, then hands over to `Next` once.
 */
#include "game/traffic/destroy_cars.h"

BOROUGH_REGISTER(DestroyCars);

void DestroyCars::Start() {
  check = true;
}

void DestroyCars::Update() {
  if (!check) return;
  cars.clear();
  for (engine::GameObject* go : world().FindGameObjectsWithTag("G")) cars.emplace_back(go);
  if (!cars.empty()) return;
  Next->SetActive(true);
  gameObject().SetActive(false);
  check = false;
}
