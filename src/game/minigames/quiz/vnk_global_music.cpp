/*
 * Counts the objects carrying musicTag as it awakes and destroys its own when there are two or
 * more; Start marks the object to outlast scene loads.
 */
#include "game/minigames/quiz/vnk_global_music.h"

BOROUGH_REGISTER(VNKGlobalMusic);

void VNKGlobalMusic::Awake() {
  if (world().FindGameObjectsWithTag(musicTag).size() >= 2) world().Destroy(&gameObject());
}

void VNKGlobalMusic::Start() {
  world().DontDestroyOnLoad(&gameObject());
}

void VNKGlobalMusic::Describe(engine::TypeInfo<VNKGlobalMusic>& t) {
  t.field("musicTag", &VNKGlobalMusic::musicTag)
      .field("instanceTime", &VNKGlobalMusic::instanceTime);
}
