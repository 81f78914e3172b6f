#pragma once
// The switch between a body's animation and its ragdoll. Only the switch itself is here yet; the
// blend and the bone bodies arrive with the ragdoll.
#include <cstdint>

#include "engine/core/engine.h"

enum class RagdollState : int32_t { animated = 0, ragdolled = 1, blendToAnim = 2 };
BOROUGH_ENUM(RagdollState, {RagdollState::animated, "animated"},
             {RagdollState::ragdolled, "ragdolled"}, {RagdollState::blendToAnim, "blendToAnim"});

class RagdollHelper : public engine::Behaviour {
  BOROUGH_TYPE(RagdollHelper, engine::Behaviour)
 public:
  RagdollState state = RagdollState::animated;

  bool ragdolled() const { return state != RagdollState::animated; }
  // Switching on goes to ragdolled; switching off starts the blend back (filled by the ragdoll).
  void set_ragdolled(bool on);

  static void Describe(engine::TypeInfo<RagdollHelper>& t) {
    t.field("state", &RagdollHelper::state)
        .property("ragdolled", &RagdollHelper::ragdolled, &RagdollHelper::set_ragdolled,
                  engine::Transient);
  }
};
