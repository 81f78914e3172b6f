// The reload state: a reloading person stands still, and the player's magazine is refilled only
// once the reload animation has been played out.
#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_components.h"
#include "game/player/player_tps_controller.h"

class reloading_Exit_Behaviour : public engine::StateHook {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
    if (animator.gameObject().CompareTag("Enemy")) SetAgentSpeed(animator, 0.0f);
  }
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
    engine::GameObject& go = animator.gameObject();
    if (go.CompareTag("Player")) {
      if (auto* controller = go.GetComponent<Player_Tps_Controller>())
        controller->After_reload_bullets_added();
    } else if (go.CompareTag("Enemy")) {
      SetAgentSpeed(animator, 1.0f);
    }
  }

 private:
  static void SetAgentSpeed(engine::Animator& animator, float speed) {
    if (auto* agent = animator.gameObject().GetComponent<engine::NavMeshAgent>())
      agent->speed = speed;
  }
};
BOROUGH_STATE_HOOK(reloading_Exit_Behaviour);
