#include "game/health/ragdoll_helper.h"

BOROUGH_REGISTER(RagdollHelper);

void RagdollHelper::set_ragdolled(bool on) {
  state = on ? RagdollState::ragdolled : RagdollState::blendToAnim;
}
