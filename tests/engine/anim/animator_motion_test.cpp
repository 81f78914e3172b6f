/*
 * Checks how the motion of the Walker controller reaches the object: applied to its transform,
 * only reported as a delta, or handed to an OnAnimatorMove operation. Forward and Turn set the
 * speeds, and the distances expected follow from the number of frames run.
 */
#include "anim_fixture.h"

namespace engine::test {
namespace {

// Adds up the reported deltas, so the total is the path the object would have taken had the
// animator moved it.
class MoveHandler : public Behaviour {
  BOROUGH_TYPE(MoveHandler, Behaviour)
 public:
  int calls = 0;
  Vector3 total;
  void OnAnimatorMove() {
    ++calls;
    total += GetComponent<Animator>()->deltaPosition();
  }
  static void Describe(TypeInfo<MoveHandler>& t) {
    t.op("OnAnimatorMove", &MoveHandler::OnAnimatorMove);
  }
};
BOROUGH_REGISTER(MoveHandler);

class RootMotionTest : public AnimTest {
 protected:
  void SetUp() override {
    std::string error;
    walker = service().Controller("Walker", error);
    ASSERT_NE(walker, nullptr) << error;
  }
  AnimatorController* walker = nullptr;
};

TEST_F(RootMotionTest, ParameterDrivenVelocityMovesTheTransformAlongItsFacing) {
  Animator* a = Make(walker);
  a->applyRootMotion = true;
  a->transform().set_rotation(Quaternion::Euler(0, 90, 0));  // facing +x
  a->SetFloat("Forward", 0.5f);
  world.Frames(60);
  Vector3 p = a->transform().position();
  EXPECT_NEAR(p.x, 1.0f, 1e-3f);  // 2 units/s × 0.5 for one second
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
  // The delta covers the last frame alone and is given in world axes: facing +x, the motion shows
  // up in x.
  EXPECT_NEAR(a->deltaPosition().x, 1.0f / 60, 1e-4f);
  EXPECT_NEAR(a->velocity().x, 1.0f, 1e-3f);

  a->SetFloat("Forward", 0.0f);
  a->SetFloat("Turn", 1.0f);
  world.Frames(30);
  // Half a second at Turn 1 adds 45 degrees to the 90 set above, a rate of 90 degrees a second.
  // With Forward at 0 the position stays.
  EXPECT_NEAR(a->transform().eulerAngles().y, 135.0f, 0.1f);
  EXPECT_NEAR(a->transform().position().x, 1.0f, 1e-3f);
}

TEST_F(RootMotionTest, WithoutApplyRootMotionOnlyTheDeltaIsReported) {
  Animator* a = Make(walker);
  a->SetFloat("Forward", 1.0f);
  world.Frames(10);
  EXPECT_FLOAT_EQ(a->transform().position().z, 0.0f);
  EXPECT_NEAR(a->deltaPosition().z, 2.0f / 60, 1e-5f);
}

TEST_F(RootMotionTest, AnOnAnimatorMoveOperationTakesOverTheMotion) {
  Animator* a = Make(walker);
  auto* h = a->gameObject().AddComponent<MoveHandler>();  // added after the animator: found anyway
  a->applyRootMotion = true;
  a->SetFloat("Forward", 1.0f);
  world.Frames(30);
  EXPECT_EQ(h->calls, 30);
  // 30 frames of 2/60 units each make 1 unit, while the transform itself stays put.
  EXPECT_NEAR(h->total.z, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(a->transform().position().z, 0.0f);
}

TEST_F(RootMotionTest, ShootingStateCallsItsEventAndReturnsOnExitTime) {
  Animator* a = Make(walker);
  a->SetTrigger("Shoot");
  // One frame is enough for the trigger to lead into Shooting; the 40 after it must cover both the
  // event and the way back.
  world.Frames(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Shooting"));
  world.Frames(40);
  EXPECT_EQ(recorder->Count("Shoot_Event"), 1);
  EXPECT_EQ(recorder->calls.back().arg, 3);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
}

}  // namespace
}  // namespace engine::test
