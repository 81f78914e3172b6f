/*
 * Registers the event recorder and stamps each event with layer 0's normalised time, or 0 without
 * an animator.
 */
#include "anim_fixture.h"

namespace engine::test {

BOROUGH_REGISTER(EventRecorder);

void EventRecorder::Record(const char* op, int32_t arg) {
  float t = 0.0f;
  if (auto* a = GetComponent<Animator>()) t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
  calls.push_back({op, arg, t});
}

}  // namespace engine::test
