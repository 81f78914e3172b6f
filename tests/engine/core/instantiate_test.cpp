/*
 * Checks how objects are copied, parented, found and sent messages. Each test builds a small
 * hierarchy in its own world and reads the result directly, without stepping frames. Probe
 * components serve as the payload: their fields hold references that a copy has to redirect or
 * keep, and their Add operation is the target of messages.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace engine::testing {
namespace {

TEST(Instantiate, InnerReferencesPointAtTheCopyOuterOnesStay) {
  World w;
  GameObject* outside = w.CreateGameObject("outside");
  GameObject* root = w.CreateGameObject("root");
  GameObject* child = w.CreateGameObject("child", &root->transform());
  child->transform().set_localPosition({1, 2, 3});
  Probe* a = root->AddComponent<Probe>();
  Probe* b = child->AddComponent<Probe>();
  a->target = child;
  a->peer = b;
  // One list mixes a transform inside the copied tree with one outside it, so each element has to
  // be redirected or kept on its own.
  a->points = {&child->transform(), &outside->transform()};
  a->value = 7;
  b->target = outside;

  GameObject* copy = w.Instantiate(*root);
  EXPECT_EQ(copy->name(), "root(Clone)");
  Transform* copy_child = copy->transform().Find("child");
  ASSERT_NE(copy_child, nullptr);
  auto* ca = copy->GetComponent<Probe>();
  auto* cb = copy_child->gameObject().GetComponent<Probe>();
  EXPECT_EQ(ca->value, 7);
  // Must be the copied child. A plain field copy would still point into the original tree.
  EXPECT_EQ(ca->target.get(), &copy_child->gameObject());
  EXPECT_EQ(ca->peer.get(), cb);
  ASSERT_EQ(ca->points.size(), 2u);
  EXPECT_EQ(ca->points[0].get(), copy_child);
  EXPECT_EQ(ca->points[1].get(), &outside->transform());
  EXPECT_EQ(cb->target.get(), outside);
  EXPECT_EQ(copy_child->localPosition(), (Vector3{1, 2, 3}));
}

TEST(Instantiate, AtAPoseUnderAParent) {
  World w;
  GameObject* parent = w.CreateGameObject("parent");
  parent->transform().set_position({10, 0, 0});
  GameObject* tpl = w.CreateGameObject("tpl");
  GameObject* copy =
      w.Instantiate(*tpl, Vector3{1, 1, 1}, Quaternion::Euler(0, 90, 0), &parent->transform());
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  Vector3 p = copy->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(copy->transform().eulerAngles().y, 90, 1e-3);
}

TEST(Hierarchy, SetParentKeepsOrDropsTheWorldPose) {
  World w;
  GameObject* parent = w.CreateGameObject("p");
  parent->transform().set_position({5, 0, 0});
  parent->transform().set_rotation(Quaternion::Euler(0, 90, 0));
  GameObject* a = w.CreateGameObject("a");
  a->transform().set_position({1, 0, 0});
  // True keeps the world pose and recomputes the local one. False, used for b below, keeps the
  // local numbers and lets the world pose change.
  a->transform().SetParent(&parent->transform(), true);
  EXPECT_NEAR((a->transform().position() - Vector3{1, 0, 0}).magnitude(), 0, 1e-5);
  GameObject* b = w.CreateGameObject("b");
  b->transform().set_position({1, 0, 0});
  b->transform().SetParent(&parent->transform(), false);
  // Local (1,0,0) under a parent turned 90 degrees about y lands at (5,0,-1).
  EXPECT_NEAR((b->transform().position() - Vector3{5, 0, -1}).magnitude(), 0, 1e-5);
  // Children are kept in the order they were attached, so b comes after a.
  EXPECT_EQ(parent->transform().GetChild(1), &b->transform());
  EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
  EXPECT_EQ(parent->transform().Find("b"), &b->transform());
  EXPECT_EQ(&b->transform().root(), &parent->transform());
}

TEST(Hierarchy, FindingObjects) {
  World w;
  GameObject* a = w.CreateGameObject("a");
  a->set_tag("Enemy");
  GameObject* b = w.CreateGameObject("b");
  b->set_tag("Enemy");
  // From here the ordinary searches skip b. Only FindAnyNamed, and FindObjectOfType with true,
  // also look at inactive objects.
  b->SetActive(false);
  EXPECT_EQ(w.FindWithTag("Enemy"), a);
  EXPECT_EQ(w.FindGameObjectsWithTag("Enemy").size(), 1u);
  EXPECT_EQ(w.Find("b"), nullptr);
  EXPECT_EQ(w.FindAnyNamed("b"), b);
  b->AddComponent<Probe>();
  EXPECT_EQ(w.FindObjectOfType<Probe>(), nullptr);
  EXPECT_NE(w.FindObjectOfType<Probe>(true), nullptr);
}

TEST(Messages, SendMessageReachesEveryComponentWithTheOperation) {
  World w;
  GameObject* go = w.CreateGameObject("m");
  Probe* p1 = go->AddComponent<Probe>();
  Probe* p2 = go->AddComponent<Probe>();
  go->SendMessage("Add", 3);
  EXPECT_EQ(p1->value, 3);
  EXPECT_EQ(p2->value, 3);
  Log::SetCapture(true);
  go->SendMessage("Missing");
  // An argument that can't be converted is logged and the operation isn't run, so the value stays
  // at 3.
  go->SendMessage("Add", "not a number");
  EXPECT_TRUE(Log::CapturedContains("Missing"));
  EXPECT_TRUE(Log::CapturedContains("argument of Add"));
  EXPECT_EQ(p1->value, 3);
  // Capture is a process-wide setting, so it is undone before other tests run.
  Log::Reset();
}

}  // namespace
}  // namespace engine::testing
