/*
 * Reacts only to colliders tagged Player; unset successors are skipped, and it still deactivates
 * itself.
 */
#include "game/player/gun_point.h"

BOROUGH_REGISTER(gunPoint);

void gunPoint::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (lastpoint) lastpoint->SetActive(true);
  if (lastpointins) lastpointins->SetActive(true);
  gameObject().SetActive(false);
}
