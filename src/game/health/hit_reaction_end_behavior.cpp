// Ends a hit reaction when its animator state is left.
#include "engine/anim/anim.h"
#include "engine/core/engine.h"

class hit_reaction_end_behavior : public engine::StateHook {
 public:
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
    animator.SetBool(
        animator.gameObject().CompareTag("Player") ? "player_hit_impact" : "hit_impact", false);
  }
};
BOROUGH_STATE_HOOK(hit_reaction_end_behavior);
