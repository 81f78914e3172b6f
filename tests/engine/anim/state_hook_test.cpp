/*
 * Checks when state hooks are called and with what. States name their hooks in the JSON, the
 * macros register the classes under those names, and each hook appends a line to one static list
 * that the tests compare in full, so order and missing or extra calls both count. The tests clear
 * the list between phases to see only the calls of the latest step.
 */
#include "anim_fixture.h"

namespace engine::test {
namespace {

// Static because the tests hold no pointer to the hook instances, which are made from their names.
// It outlives each test, so the fixture clears it before and after.
struct HookLog {
  static inline std::vector<std::string> lines;
};

class test_Reload_Behaviour : public StateHook {
 public:
  void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override {
    HookLog::lines.push_back("enter " + std::string(s.name()) + " " + std::to_string(layer) + " " +
                             a.gameObject().name());
  }
  void OnStateExit(Animator& a, const AnimatorStateInfo& s, int layer) override {
    HookLog::lines.push_back("exit " + std::string(s.name()) + " " + std::to_string(layer));
    // Without this Reloading would still be true back in Idle, and the layer would go straight
    // into Reload again.
    a.SetBool("Reloading", false);  // what the game's hooks do: set parameters on the way out
  }
};
BOROUGH_STATE_HOOK(test_Reload_Behaviour);

// Counts its own calls, so the test can tell that each animator has its own instance.
class test_Counting_Behaviour : public StateHook {
 public:
  int entered = 0;
  void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override {
    ++entered;
    HookLog::lines.push_back("count " + std::to_string(entered));
  }
};
BOROUGH_STATE_HOOK(test_Counting_Behaviour);

// Neither layer names a default, and the first state listed is the one that starts. Both layers
// use test_Reload_Behaviour, so the logged layer number tells their calls apart.
constexpr const char* kHooks = R"({
  "parameters": [{"name": "Reloading", "type": "bool"}],
  "layers": [
    {"name": "Base", "states": [
      {"name": "Idle", "loop": true, "hooks": ["test_Counting_Behaviour"],
       "transitions": [{"to": "Reload", "conditions": [{"parameter": "Reloading"}]}]},
      {"name": "Reload", "length": 0.5, "hooks": ["test_Reload_Behaviour"],
       "transitions": [{"to": "Idle", "exit_time": 1, "duration": 0.1}]}]},
    {"name": "Arms", "states": [{"name": "Hold", "hooks": ["test_Reload_Behaviour"]}]}]})";

class StateHookTest : public AnimTest {
 protected:
  void SetUp() override { HookLog::lines.clear(); }
  void TearDown() override { HookLog::lines.clear(); }
};

TEST_F(StateHookTest, HooksRunOnEnterAndExit) {
  Animator* a = Make(Controller("Hooks", kHooks), "Gunner");
  world.Frames(1);
  EXPECT_EQ(HookLog::lines, (std::vector<std::string>{"count 1", "enter Hold 1 Gunner"}));
  HookLog::lines.clear();
  a->SetBool("Reloading", true);
  world.Frames(1);
  EXPECT_EQ(HookLog::lines, (std::vector<std::string>{"enter Reload 0 Gunner"}));
  HookLog::lines.clear();
  world.Frames(30);  // the clip ends, and a blend of 0.1 s back to Idle begins: Idle is entered
  EXPECT_EQ(HookLog::lines, (std::vector<std::string>{"count 2"}));
  EXPECT_TRUE(a->IsInTransition(0));
  HookLog::lines.clear();
  // 7 frames pass the 0.1 s blend. In a blend the target is therefore entered first and the source
  // left only at the end.
  world.Frames(7);  // the blend ends: Reload is left
  EXPECT_EQ(HookLog::lines, (std::vector<std::string>{"exit Reload 0"}));
  EXPECT_FALSE(a->GetBool("Reloading"));
}

TEST_F(StateHookTest, PlayLeavesAndEntersAndEachAnimatorHasItsOwnHooks) {
  AnimatorController* c = Controller("Hooks", kHooks);
  Animator* a = Make(c, "A");
  // Shares the controller with A but has its own hook instances: a common one would log "count 2"
  // for B.
  Make(c, "B");
  world.Frames(1);
  EXPECT_EQ(HookLog::lines,
            (std::vector<std::string>{"count 1", "enter Hold 1 A", "count 1", "enter Hold 1 B"}));
  HookLog::lines.clear();
  a->Play("Reload");
  world.Frames(1);
  // Leaving Idle logs nothing, as its counting hook doesn't override OnStateExit.
  EXPECT_EQ(HookLog::lines, (std::vector<std::string>{"enter Reload 0 A"}));
  HookLog::lines.clear();
  // Play cuts without a blend, so here the exit comes before the enter.
  a->Play("Idle", 0, 0.0f);
  world.Frames(1);
  EXPECT_EQ(HookLog::lines, (std::vector<std::string>{"exit Reload 0", "count 2"}));
}

}  // namespace
}  // namespace engine::test
