/*
 * Plays death animations on contact and switches a shooter's effects on and off. The contact
 * handlers filter first, one by tag and one by object name, and then play the animator state by
 * name.
 */
#include "game/missions/story/story_deaths.h"

#include "engine/core/log.h"
#include "game/missions/story/story_common.h"

BOROUGH_REGISTER(LucieDie);
BOROUGH_REGISTER(DeathByCoco);
BOROUGH_REGISTER(WifeKiller);

void LucieDie::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("EP")) return;
  engine::Log::Info("WHOOOPS");
  story::PlayState(lucieAn, "Flying Back Death");
}

void DeathByCoco::OnCollisionEnter(const engine::Collision& collision) {
  // The name must match exactly, so a renamed object no longer triggers the death.
  if (!collision.gameObject || collision.gameObject->name() != kCoconut) return;
  if (auto* animator = GetComponent<engine::Animator>()) animator->Play("Flying Back Death");
}

void WifeKiller::shootingAI() {
  if (fire) fire->Play();
  if (fireParticles) {
    // StopshootingAI switches this object off, so it must be active again before Play.
    fireParticles->gameObject().SetActive(true);
    fireParticles->Play();
  }
}

void WifeKiller::StopshootingAI() {
  if (fire) fire->Stop();
  if (fireParticles) fireParticles->gameObject().SetActive(false);
}
