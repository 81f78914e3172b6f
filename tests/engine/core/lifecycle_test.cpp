/*
 * Pins down the order in which a World calls component hooks and the moment destroyed objects go
 * away. The table cases act on a fresh World and compare what their probes wrote to the journal
 * with an expected list; the later tests cover the fixed step, references, delayed destruction and
 * a hook that throws. The journal is shared by the whole process, so a test that reads it empties
 * it first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "probe.h"
#include "support/frame_step.h"

namespace engine::testing {
namespace {

using support::kDt;

// The label has to be in next_label before AddComponent, because the probe copies it on
// construction and Awake can run inside that call, too early for a later assignment. The default
// "p" is put back so that the label does not stick to probes made afterwards.
Probe* AddProbe(GameObject* go, const std::string& label) {
  Probe::next_label = label;
  Probe* p = go->AddComponent<Probe>();
  Probe::next_label = "p";
  // Quiet probes leave out Update, FixedUpdate and LateUpdate, so an expected list does not depend
  // on how many frames a case steps through.
  p->quiet_updates = true;
  return p;
}

struct LifecycleCase {
  const char* name;
  std::function<void(World&)> act;
  std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of raw bytes.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
  *os << c.name;
}

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, HooksRunInOrder) {
  World w;
  // The result is dropped on purpose: the call clears entries left by an earlier test.
  TakeJournal();
  GetParam().act(w);
  EXPECT_EQ(TakeJournal(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Lifecycle,
    ::testing::Values(LifecycleCase{"create_then_frame",
                                    [](World& w) {
                                      AddProbe(w.CreateGameObject("a"), "a");
                                      w.Step(kDt);
                                      // The second step would write another Start if Start were
                                      // not limited to one run.
                                      w.Step(kDt);
                                    },
                                    {"a.Awake", "a.OnEnable", "a.Start"}},
                      LifecycleCase{
                          "deactivate_and_reactivate",
                          [](World& w) {
                            GameObject* go = w.CreateGameObject("a");
                            AddProbe(go, "a");
                            w.Step(kDt);
                            // Both switches happen between two steps, and each writes its hook.
                            // Awake and Start are not repeated when the object comes back.
                            go->SetActive(false);
                            go->SetActive(true);
                            w.Step(kDt);
                          },
                          {"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnEnable"}},
                      LifecycleCase{"destroy_takes_effect_at_end_of_frame",
                                    [](World& w) {
                                      GameObject* go = w.CreateGameObject("a");
                                      AddProbe(go, "a");
                                      // Destroy only marks the object here. It still gets its
                                      // Start in the following step, and OnDisable and OnDestroy
                                      // come after that.
                                      w.Destroy(go);
                                      Journal().push_back("after Destroy");
                                      w.Step(kDt);
                                    },
                                    {"a.Awake", "a.OnEnable", "after Destroy", "a.Start",
                                     "a.OnDisable", "a.OnDestroy"}},
                      LifecycleCase{"instantiate_under_active_parent_wakes_inside_the_call",
                                    [](World& w) {
                                      GameObject* tpl = w.CreateGameObject("tpl");
                                      // The template is inactive before it gets its probe, so it
                                      // writes nothing itself and the "t" entries must come from
                                      // the copy.
                                      tpl->SetActive(false);
                                      AddProbe(tpl, "t");
                                      GameObject* parent = w.CreateGameObject("parent");
                                      GameObject* copy = w.Instantiate(*tpl, &parent->transform());
                                      // No Step is called in this case, so Awake and OnEnable have
                                      // to run within Instantiate or this call to come before
                                      // "returned".
                                      copy->SetActive(true);
                                      Journal().push_back("returned");
                                    },
                                    {"t.Awake", "t.OnEnable", "returned"}},
                      LifecycleCase{"instantiate_under_inactive_parent_waits_for_activation",
                                    [](World& w) {
                                      GameObject* tpl = w.CreateGameObject("tpl");
                                      AddProbe(tpl, "t");
                                      GameObject* parent = w.CreateGameObject("parent");
                                      parent->SetActive(false);
                                      // This template was active when its probe was added and has
                                      // already written Awake and OnEnable. Clearing them leaves
                                      // just the copy's hooks in the list.
                                      TakeJournal();
                                      w.Instantiate(*tpl, &parent->transform());
                                      Journal().push_back("returned");
                                      parent->SetActive(true);
                                    },
                                    {"returned", "t.Awake", "t.OnEnable"}},
                      LifecycleCase{"disabled_component_wakes_but_does_not_enable",
                                    [](World& w) {
                                      GameObject* go = w.CreateGameObject("a");
                                      go->SetActive(false);
                                      Probe* p = AddProbe(go, "a");
                                      // The component is disabled while its object is still
                                      // inactive, so no hook has run yet when the activation
                                      // follows.
                                      p->set_enabled(false);
                                      go->SetActive(true);
                                      // A Start in this step, while the component is disabled,
                                      // would come before OnEnable and break the expected order.
                                      w.Step(kDt);
                                      p->set_enabled(true);
                                      w.Step(kDt);
                                    },
                                    {"a.Awake", "a.OnEnable", "a.Start"}},
                      LifecycleCase{"parent_first_on_activation",
                                    [](World& w) {
                                      GameObject* root = w.CreateGameObject("root");
                                      root->SetActive(false);
                                      GameObject* child =
                                          w.CreateGameObject("child", &root->transform());
                                      AddProbe(root, "r");
                                      AddProbe(child, "c");
                                      // The walk finishes one object before the next: the root
                                      // gets both Awake and OnEnable before the child gets its
                                      // Awake. Two separate passes would give r.Awake, c.Awake,
                                      // r.OnEnable, c.OnEnable.
                                      root->SetActive(true);
                                    },
                                    {"r.Awake", "r.OnEnable", "c.Awake", "c.OnEnable"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, StartRunsBeforeFirstFixedStepAndUpdate) {
  World w;
  TakeJournal();
  Probe::next_label = "a";
  w.CreateGameObject("a")->AddComponent<Probe>();
  Probe::next_label = "p";
  // The frame is as long as the default fixed step of 0.02 s, so exactly one FixedUpdate falls
  // into it. The probe is not quiet, so the frame hooks show up too.
  w.Step(0.02f);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start",
                                                     "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, RefStaysValidUntilEndOfFrameThenTestsFalse) {
  World w;
  GameObject* go = w.CreateGameObject("a");
  Ref<GameObject> ref = go;
  // A reference to a component goes false together with the object that owns it.
  Ref<Transform> tref = &go->transform();
  w.Destroy(go);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(ref->destroying());
  w.Step(kDt);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ref == nullptr);
  EXPECT_FALSE(tref);
  // Following a dead reference throws NullReference instead of reading freed memory.
  EXPECT_THROW(ref->name(), NullReference);
}

TEST(Lifecycle, DelayedDestroyFallsDueInGameTime) {
  World w;
  Ref<GameObject> ref = w.CreateGameObject("a");
  w.Destroy(ref.get(), 0.5f);
  // 29 steps must stay below 0.5 s and 31 must reach it, which holds for a kDt between about
  // 0.0161 and 0.0172 s. With 1/60, the 30th step lands on 0.5 and rounding may leave it just
  // short, hence the one after it.
  for (int i = 0; i < 29; ++i) w.Step(kDt);
  EXPECT_TRUE(ref);
  w.Step(kDt);
  w.Step(kDt);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  World w;
  Log::SetCapture(true);
  // Faulty follows an empty reference in Update and throws NullReference. The World has to catch
  // that, log it under the hook's name and still update the other object.
  w.CreateGameObject("bad")->AddComponent<Faulty>();
  Probe* good = w.CreateGameObject("good")->AddComponent<Probe>();
  // The label is set after creation, so Awake and OnEnable were already written under "p"; the
  // TakeJournal below drops them.
  good->label = "g";
  TakeJournal();
  w.Step(kDt);
  EXPECT_TRUE(Log::CapturedContains("Faulty.Update"));
  auto j = TakeJournal();
  EXPECT_NE(std::find(j.begin(), j.end(), "g.Update"), j.end());
  // Capture was switched on through a static call and is not tied to this World, so it has to be
  // undone here.
  Log::Reset();
}

}  // namespace
}  // namespace engine::testing
