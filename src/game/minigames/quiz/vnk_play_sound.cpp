/*
 * Looks up the tagged object anew at each PlaySound call and plays the clip on its AudioSource;
 * without a clip, tag, object or source the call does nothing and logs nothing.
 */
#include "game/minigames/quiz/vnk_play_sound.h"

BOROUGH_REGISTER(VNKPlaySound);

void VNKPlaySound::Start() {
  if (playOnStart) PlaySound();
}

void VNKPlaySound::PlaySound() {
  if (!sound || soundSourceTag.empty()) return;
  engine::GameObject* go = world().FindWithTag(soundSourceTag);
  if (!go) return;
  if (auto* source = go->GetComponent<engine::AudioSource>()) source->PlayOneShot(sound);
}

void VNKPlaySound::Describe(engine::TypeInfo<VNKPlaySound>& t) {
  t.field("sound", &VNKPlaySound::sound)
      .field("soundSourceTag", &VNKPlaySound::soundSourceTag)
      .field("playOnStart", &VNKPlaySound::playOnStart)
      .op("PlaySound", &VNKPlaySound::PlaySound);
}
