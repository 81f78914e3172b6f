/*
 * Checks rotations, angle helpers, smoothing and the seeded random generator against values that
 * can be worked out by hand. Rotations are mostly compared by turning an axis vector or by the
 * angle between them, because different quaternions and Euler triples can stand for the same
 * rotation. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Math, EulerAppliesZThenXThenY) {
  // z 90 turns right into up; x 90 then turns up into back... checked against the composed order.
  Quaternion q = Quaternion::Euler(90, 90, 0);
  // x 90 turns forward into down, and y 90 leaves down where it is. With y first the result would
  // be {1, 0, 0}, so this tells the two orders apart.
  ExpectNear(q * Vector3::forward(), {0, -1, 0});
  Quaternion zx = Quaternion::Euler(90, 0, 90);
  // z 90 turns right into up, then x 90 turns up into forward.
  ExpectNear(zx * Vector3::right(), {0, 0, 1});
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), {1, 0, 0});
}

TEST(Math, EulerAnglesRoundTripInZeroTo360) {
  struct Case {
    Vector3 e;
  } cases[] = {{{10, 20, 30}}, {{-10, 200, 5}}, {{80, 0, 0}}, {{0, 359, 0}}, {{45, -45, 170}}};
  for (const auto& c : cases) {
    Vector3 back = Quaternion::Euler(c.e).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // The angles themselves may differ, as -10 has to come back as a value from 0 up, so the
    // rotations are compared.
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(c.e)), 0.01f);
  }
}

TEST(Math, LookRotationAndFromTo) {
  ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::forward(), {1, 0, 0});
  ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::up(), {0, 1, 0});
  EXPECT_NEAR(Quaternion::LookRotation({1, 0, 0}).eulerAngles().y, 90, 1e-3);
  // Looking straight up is parallel to the default up vector, so their cross product is zero and
  // gives no side axis; forward must still come out exact.
  ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::forward(), {0, 1, 0});
  // A zero direction has no orientation and gives identity.
  EXPECT_EQ(Quaternion::LookRotation({0, 0, 0}), Quaternion::identity());
  // Opposite vectors fix no single axis, so just the end point of the half turn is checked.
  ExpectNear(Quaternion::FromToRotation({0, 0, 1}, {0, 0, -1}) * Vector3::forward(), {0, 0, -1});
  ExpectNear(Quaternion::RotateTowards(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 30)
                 .eulerAngles(),
             {0, 30, 0}, 1e-2f);
}

TEST(Math, AngleHelpers) {
  // The delta is b - a brought into the range above -180 up to 180: 350 - 10 = 340 becomes -20,
  // and 540 becomes 180.
  struct Case {
    float a, b, delta;
  } cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 540, 180}, {-90, 90, 180}};
  for (const auto& c : cases)
    EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4) << c.a << " " << c.b;
  EXPECT_NEAR(Mathf::Repeat(-1, 360), 359, 1e-4);
  // Half of the 20 degree delta is added to 350, and the sum is not wrapped back to 0.
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4);
  EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4.
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
}

TEST(Math, SmoothDampAngleTakesTheShortWayAndSettles) {
  float v = 0, a = 350;
  // The velocity in v carries over from call to call. 600 steps make 10 s, fifty times the
  // smoothing time.
  for (int i = 0; i < 600; ++i) a = Mathf::SmoothDampAngle(a, 10, v, 0.2f, 1.0f / 60);
  EXPECT_NEAR(Mathf::DeltaAngle(a, 10), 0, 0.01);
  // The first step moves toward 370, not back down toward 10.
  v = 0;
  EXPECT_GT(Mathf::SmoothDampAngle(350, 10, v, 0.2f, 1.0f / 60), 350);
  float vel = 0;
  float x = Mathf::SmoothDamp(0, 1, vel, 0.3f, 0.1f);
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 1);
}

TEST(Random, RangesAndSeeds) {
  Random r(42), same(42);
  for (int i = 0; i < 2000; ++i) {
    // The integer range leaves out its upper bound, while the float range may return it.
    int n = r.Range(0, 3);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 3);
    float f = r.Range(0.0f, 1.0f);
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
  }
  // Nothing has been drawn from "same" yet, so its first number matches that of a fresh generator
  // with the same seed.
  EXPECT_EQ(Random(42).NextUInt(), same.NextUInt());
  EXPECT_NE(Random(42).NextUInt(), Random(43).NextUInt());
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_LE(r.insideUnitSphere().magnitude(), 1.0f);
}

}  // namespace
}  // namespace engine
