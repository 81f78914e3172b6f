/*
 * Converts points and rays between world, viewport and screen space for a perspective camera, and
 * derives frustum planes for box culling. The world conversions use the tangent of half the
 * vertical field of view, the aspect of pixelRect and the object's pose, read anew on each call;
 * the screen versions go through viewport space. OnEnable replaces unusable lens values and enters
 * the camera in a list kept per world, OnDisable takes it out, and main and allCameras read that
 * list.
 */
#include "engine/physics/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace engine {

BOROUGH_REGISTER(Camera);

namespace {

// The enabled cameras of a World, so that Camera::main does not walk every object.
class CameraList final : public WorldService {
 public:
  using WorldService::WorldService;
  // Sorted by object id. A reference can go empty before the next OnEnable or OnDisable sweeps it
  // out, so readers test each one.
  std::vector<Ref<Camera>> cameras;  // in creation order
};

}  // namespace

// Uses the camera's own rectangle, not the whole screen: the left half of 1920 x 1080 gives 960 /
// 1080, about 0.89. A rectangle without height gives 1 to avoid dividing by zero.
float Camera::aspect() const {
  Rect px = pixelRect();
  return px.height > 0 ? px.width / px.height : 1.0f;
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(world().app.screenWidth),
        h = static_cast<float>(world().app.screenHeight);
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

int Camera::pixelWidth() const {
  return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
  return static_cast<int>(std::lround(pixelRect().height));
}

Matrix4x4 Camera::projectionMatrix() const {
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

// The object looks along +z but camera space looks down -z, so z is negated after the inverse
// pose: a point 5 ahead ends at z = -5. The pose uses unit scale, so the object's scale does not
// distort the view.
Matrix4x4 Camera::worldToCameraMatrix() const {
  Matrix4x4 flip;
  flip.at(2, 2) = -1;
  Matrix4x4 pose = Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
  return flip * pose.inverse();
}

// The local direction has depth 1, so multiplying it by nearClipPlane puts the origin exactly on
// the near plane. With a 90 degree field of view and aspect 1, viewport (1, 1) gives the local
// direction (1, 1, 1). The z passed in is ignored.
Ray Camera::ViewportPointToRay(const Vector3& v) const {
  float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  Vector3 local((2 * v.x - 1) * t * aspect(), (2 * v.y - 1) * t, 1.0f);
  Quaternion r = transform().rotation();
  Vector3 dir = r * local;
  return Ray(transform().position() + dir * nearClipPlane, dir);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
  return ViewportPointToRay(ScreenToViewportPoint(s));
}

// At 90 degrees and aspect 1, a point at local (2, 0, 4) has x = 0.5 and lands at viewport 0.75.
// Behind the camera z is negative and x and y come out mirrored, so callers must check z before
// using them.
Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
  Vector3 local =
      Quaternion::Inverse(transform().rotation().normalized()) * (p - transform().position());
  float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  // A point level with the camera has no projection; the centre is returned instead of dividing by
  // almost zero.
  if (std::fabs(local.z) < 1e-7f) return {0.5f, 0.5f, local.z};
  float x = local.x / (local.z * t * aspect());
  float y = local.y / (local.z * t);
  return {(x + 1) * 0.5f, (y + 1) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const {
  return ViewportToScreenPoint(WorldToViewportPoint(p));
}

// The inverse of WorldToViewportPoint, with v.z as the depth. At depth 0 every viewport point
// gives the camera's position.
Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  Vector3 local((2 * v.x - 1) * t * aspect() * v.z, (2 * v.y - 1) * t * v.z, v.z);
  return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

// An empty rectangle yields 0 on that axis instead of a division by zero.
Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect px = pixelRect();
  return {px.width > 0 ? (s.x - px.x) / px.width : 0, px.height > 0 ? (s.y - px.y) / px.height : 0,
          s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect px = pixelRect();
  return {px.x + v.x * px.width, px.y + v.y * px.height, v.z};
}

Camera* Camera::main(World& world) {
  // No list exists until a camera has been enabled, and looking one up here does not create it.
  auto* list = world.FindService<CameraList>();
  if (!list) return nullptr;
  for (auto& c : list->cameras)
    if (Camera* cam = c.get(); cam && cam->isActiveAndEnabled() && cam->CompareTag("MainCamera"))
      return cam;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras(World& world) {
  std::vector<Camera*> out;
  if (auto* list = world.FindService<CameraList>())
    for (auto& c : list->cameras)
      if (Camera* cam = c.get(); cam && cam->isActiveAndEnabled()) out.push_back(cam);
  return out;
}

void Camera::OnEnable() {
  // The conditions are negated so that NaN fails them too.
  if (!(fieldOfView > 0 && fieldOfView < 180)) {
    Log::Errorf("{}#Camera: field of view {} must be within (0, 180); using 60",
                gameObject().path(), fieldOfView);
    fieldOfView = 60;
  }
  if (!(nearClipPlane > 0) || !(farClipPlane > nearClipPlane)) {
    Log::Errorf("{}#Camera: clipping distances {}..{} are not usable; using 0.3..1000",
                gameObject().path(), nearClipPlane, farClipPlane);
    nearClipPlane = 0.3f;
    farClipPlane = 1000.0f;
  }
  auto& list = world().Service<CameraList>().cameras;
  // Empty references must go first, because the search below calls id() through each entry it
  // visits.
  std::erase_if(list, [](const Ref<Camera>& c) { return !c; });
  // Inserting by id returns a re-enabled camera to its old place: with 3 and 12 listed, 8 goes
  // between them. Appending would change which camera main finds first.
  auto at = std::lower_bound(list.begin(), list.end(), id(),
                             [](const Ref<Camera>& c, ObjectId v) { return c->id() < v; });
  if (at == list.end() || at->get() != this) list.insert(at, this);
}

void Camera::OnDisable() {
  if (auto* list = world().FindService<CameraList>())
    std::erase_if(list->cameras, [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

void Camera::Describe(TypeInfo<Camera>& t) {
  t.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("rect", &Camera::rect)
      .field("depth", &Camera::depth)
      .readonly("aspect", &Camera::aspect);
}

namespace GeometryUtility {

// The normals point inward, in the order left, right, bottom, top, near, far. The four side planes
// pass through the camera's position. With th = 1, local point (-2, 0, 1) scores -2 + 1 = -1 on
// the left plane and is outside.
std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera) {
  const Transform& t = camera.transform();
  Quaternion r = t.rotation().normalized();
  Vector3 o = t.position();
  float tv = std::tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f);
  float th = tv * camera.aspect();
  Vector3 fwd = r * Vector3::forward();
  return {Plane(r * Vector3(1, 0, th), o),
          Plane(r * Vector3(-1, 0, th), o),
          Plane(r * Vector3(0, 1, tv), o),
          Plane(r * Vector3(0, -1, tv), o),
          Plane(fwd, o + fwd * camera.nearClipPlane),
          Plane(-fwd, o + fwd * camera.farClipPlane)};
}

// reach is the box's half size measured along the plane's normal. A box is rejected only when it
// lies wholly behind one plane, so one near a frustum corner can pass without touching the
// frustum.
bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b) {
  for (const Plane& p : planes) {
    float reach = std::fabs(p.normal.x) * b.extents.x + std::fabs(p.normal.y) * b.extents.y +
                  std::fabs(p.normal.z) * b.extents.z;
    if (p.GetDistanceToPoint(b.center) + reach < 0) return false;
  }
  return true;
}

// Subtracting reach tests the box's nearest corner, so the whole box must be in front of each
// plane. With a reach of 1, a centre 0.5 in front fails here but passes TestPlanesAABB.
bool TestPlanesAABBInside(const std::array<Plane, 6>& planes, const Bounds& b) {
  for (const Plane& p : planes) {
    float reach = std::fabs(p.normal.x) * b.extents.x + std::fabs(p.normal.y) * b.extents.y +
                  std::fabs(p.normal.z) * b.extents.z;
    if (p.GetDistanceToPoint(b.center) - reach < 0) return false;
  }
  return true;
}

}  // namespace GeometryUtility
}  // namespace engine
