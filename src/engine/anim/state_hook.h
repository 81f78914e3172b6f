#pragma once
// State hooks: named behaviour types attached to animator states in controller files
// ("hooks": ["reloading_Exit_Behaviour"]). Every Animator makes its own instance of each hook of
// each state when it binds its controller, and calls it as the state is entered and left:
//
//   class reloading_Exit_Behaviour : public engine::StateHook {
//    public:
//     void OnStateExit(engine::Animator& a, const engine::AnimatorStateInfo& s, int layer)
//     override;
//   };
//   BOROUGH_STATE_HOOK(reloading_Exit_Behaviour);   // in its .cpp, at namespace scope
//
// Enter runs when the state becomes the one playing or the destination of a transition; exit
// runs when it stops playing (the end of the transition away from it, or a Play of another
// state). Hooks run inside the animator update; exceptions are logged, never propagated.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateHook {
 public:
  virtual ~StateHook() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                            int /*layer*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                           int /*layer*/) {}
};

// Process-wide, like the registry of component types: filled by static initialisers.
namespace StateHooks {
using Factory = std::function<std::unique_ptr<StateHook>()>;
void Register(std::string name, Factory factory);
bool Has(std::string_view name);
// Null when no hook type has that name.
std::unique_ptr<StateHook> Create(std::string_view name);
}  // namespace StateHooks

}  // namespace engine

#define BOROUGH_STATE_HOOK(T)                                 \
  [[maybe_unused]] static const bool borough_state_hook_##T = \
      (::engine::StateHooks::Register(#T, [] { return std::make_unique<T>(); }), true)
