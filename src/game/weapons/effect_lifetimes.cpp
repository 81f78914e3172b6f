/*
 * Effects that end or detach themselves: two switch off through a coroutine started at each
 * enable, one leaves its parent, and one is destroyed after a delay counted from its start.
 */
#include "game/weapons/effect_lifetimes.h"

BOROUGH_REGISTER(wait_and_off);
BOROUGH_REGISTER(muzzleparticle_off);
BOROUGH_REGISTER(null_parent);
BOROUGH_REGISTER(Destroy);

void wait_and_off::OnEnable() {
  StartCoroutine(Off());
}

engine::Routine wait_and_off::Off() {
  co_await engine::Wait(off_val);
  gameObject().SetActive(false);
}

void muzzleparticle_off::OnEnable() {
  // An empty reference skips only the copy; the switch-off below still runs.
  if (sniperbullet)
    world().Instantiate(*sniperbullet, transform().position(), transform().rotation());
  StartCoroutine(Off());
}

engine::Routine muzzleparticle_off::Off() {
  co_await engine::Wait(time_off);
  gameObject().SetActive(false);
}

void null_parent::OnEnable() {
  transform().SetParent(nullptr);
}

void Destroy::Start() {
  world().Destroy(&gameObject(), destroyTime);
}
