/*
 * Checks the camera's conversions between screen, viewport and world, the choice of the main
 * camera, and the tests of bounds against the view. The fixture sets the screen to 1600 by 900, so
 * the aspect and the pixel positions are known numbers, and tags one camera that every test starts
 * from.
 */
#include "physics_fixture.h"

namespace physics_test {
namespace {

class CameraTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    w.app.screenWidth = 1600;
    w.app.screenHeight = 900;
    GameObject* go = w.CreateGameObject("cam");
    go->set_tag("MainCamera");
    cam = go->AddComponent<Camera>();
  }
  Camera* cam = nullptr;
};

TEST_F(CameraTest, RaysAndPointsRoundTrip) {
  EXPECT_NEAR(cam->aspect(), 16.0f / 9.0f, 1e-5f);
  Ray centre = cam->ScreenPointToRay({800, 450, 0});
  EXPECT_NEAR(centre.direction.z, 1, 1e-5f);
  // The ray starts on the near plane, 0.3 ahead, not at the camera itself.
  EXPECT_NEAR(centre.origin.z, 0.3f, 1e-5f);
  Ray top = cam->ViewportPointToRay({0.5f, 1, 0});
  // Half of a vertical view of 60 degrees.
  EXPECT_NEAR(Vector3::Angle(top.direction, Vector3::forward()), 30, 1e-3f);
  EXPECT_GT(top.direction.y, 0);

  cam->transform().set_position({1, 2, 3});
  cam->transform().set_rotation(Quaternion::Euler(10, 40, 0));
  Vector3 p{4, 1, 20};
  // The screen point keeps its depth, without which the way back could not pick one point along
  // the ray.
  Vector3 s = cam->WorldToScreenPoint(p);
  Vector3 back = cam->ScreenToWorldPoint(s);
  EXPECT_NEAR(Vector3::Distance(back, p), 0, 1e-3f);
  Ray r = cam->ScreenPointToRay(s);
  // Drops p onto the ray; the foot is p itself only if the ray passes through it.
  EXPECT_NEAR(Vector3::Distance(Vector3::Project(p - r.origin, r.direction) + r.origin, p), 0,
              1e-2f);
}

TEST_F(CameraTest, MainIsTheActiveTaggedCamera) {
  EXPECT_EQ(Camera::main(w), cam);
  GameObject* second = w.CreateGameObject("second");
  second->set_tag("MainCamera");
  auto* other = second->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(w), cam);  // the first created
  cam->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(w), other);
  other->set_enabled(false);
  EXPECT_EQ(Camera::main(w), nullptr);
}

TEST_F(CameraTest, BoundsInsidePartlyInsideAndOutsideTheView) {
  cam->farClipPlane = 100;
  auto planes = GeometryUtility::CalculateFrustumPlanes(*cam);
  // At depth 10 the view is 10 * tan(30) = 5.77 high from its axis and 5.77 * 16 / 9 = 10.26 wide,
  // so the box centred at x = -10.26 lies half inside.
  struct Case {
    const char* name;
    Bounds b;
    // A box wholly inside also counts as partly inside.
    bool partly, wholly;
  } cases[] = {
      {"ahead", Bounds({0, 0, 10}, {1, 1, 1}), true, true},
      {"behind", Bounds({0, 0, -10}, {1, 1, 1}), false, false},
      {"straddling the left edge",
       Bounds({-10 * std::tan(30 * Mathf::Deg2Rad) * 16 / 9, 0, 10}, {2, 2, 2}), true, false},
      {"far to the right", Bounds({50, 0, 10}, {1, 1, 1}), false, false},
      {"beyond the far plane", Bounds({0, 0, 150}, {1, 1, 1}), false, false},
      {"across the near plane", Bounds({0, 0, 0.3f}, {0.2f, 0.2f, 0.2f}), true, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, c.b), c.partly);
    EXPECT_EQ(GeometryUtility::TestPlanesAABBOutside(planes, c.b), !c.partly);
    EXPECT_EQ(GeometryUtility::TestPlanesAABBInside(planes, c.b), c.wholly);
  }
}

}  // namespace
}  // namespace physics_test
