/*
 * Keeps each object's local pose and parent link and derives world values by recursing up the
 * parents. World setters convert into the parent's space and go through the local setters, which
 * refuse values that are not finite. A change ends in Touch, which bumps the version and queues
 * the transform once for World::TakeChanged. SetParent rewires the hierarchy, keeping the parent
 * pointer, the parents' child lists and the World's roots in step.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"

namespace engine {

BOROUGH_REGISTER(Transform);

// The properties are bound to the ordinary setters, so a write through reflection gets the same
// finite check and change marking as a direct call.
void Transform::Describe(TypeInfo<Transform>& t) {
  t.property("localPosition", &Transform::localPosition, &Transform::set_localPosition, Transient)
      .property("localRotation", &Transform::localRotation, &Transform::set_localRotation,
                Transient)
      .property("localEulerAngles", &Transform::localEulerAngles, &Transform::set_localEulerAngles,
                Transient)
      .property("localScale", &Transform::localScale, &Transform::set_localScale, Transient)
      .property("position", &Transform::position, &Transform::set_position, Transient)
      .property("rotation", &Transform::rotation, &Transform::set_rotation, Transient)
      .property("eulerAngles", &Transform::eulerAngles, &Transform::set_eulerAngles, Transient)
      .readonly("forward", &Transform::forward)
      .readonly("right", &Transform::right)
      .readonly("up", &Transform::up)
      .readonly("lossyScale", &Transform::lossyScale)
      .readonly("childCount", &Transform::childCount)
      .unique();
}

void Transform::MarkChanged() {
  // The slot is this transform's index in the World's list, and -1 means not queued. Destruction
  // uses it to blank the entry, so the list must not be reordered while slots are set.
  if (queue_slot_ >= 0) return;
  auto& list = world().changed_transforms_;
  queue_slot_ = static_cast<int32_t>(list.size());
  list.push_back(this);
}

void Transform::set_localPosition(const Vector3& p) {
  // World values are built from the parents' local ones, so a single NaN here would reach every
  // descendant.
  if (!p.isFinite()) {
    Log::Errorf("{}: refused a position that is not finite", gameObject().path());
    return;
  }
  local_position_ = p;
  Touch();
}
void Transform::set_localRotation(const Quaternion& q) {
  if (!q.isFinite()) {
    Log::Errorf("{}: refused a rotation that is not finite", gameObject().path());
    return;
  }
  // Normalising on each store keeps rounding errors from building up over repeated rotations.
  local_rotation_ = q.normalized();
  Touch();
}
void Transform::set_localScale(const Vector3& s) {
  if (!s.isFinite()) return;
  local_scale_ = s;
  Touch();
}

Vector3 Transform::position() const {
  // With an unrotated parent at (10, 0, 0) of scale 2, a local position of (1, 0, 0) gives (12, 0,
  // 0).
  return parent_ ? parent_->TransformPoint(local_position_) : local_position_;
}
void Transform::set_position(const Vector3& p) {
  set_localPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * local_rotation_ : local_rotation_;
}
void Transform::set_rotation(const Quaternion& q) {
  // World rotation is parent times local, so the local one is the parent's inverse times the world
  // one, in that order.
  set_localRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}
Vector3 Transform::lossyScale() const {
  // A product per axis that ignores rotation, so it only approximates the shape when an unevenly
  // scaled parent has a rotated child.
  return parent_ ? Vector3::Scale(parent_->lossyScale(), local_scale_) : local_scale_;
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  set_position(p);
  set_rotation(q);
}

namespace {
Vector3 SafeInverse(const Vector3& s) {
  // A flattened axis has no inverse; 0 stands in for infinity. A scale of (2, 0, 4) gives (0.5, 0,
  // 0.25).
  auto inv = [](float v) { return std::fabs(v) > 1e-12f ? 1.0f / v : 0.0f; };
  return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

// Points and vectors go through each level's own scale, rotation and offset in turn, as the
// composed matrices do: a scale that is not uniform cannot be moved past a rotation below it.
Vector3 Transform::TransformPoint(const Vector3& p) const {
  // This level is applied first, then the parents. Unrotated, with offset (1, 0, 0) and scale 2,
  // the point (3, 0, 0) becomes (7, 0, 0) before the parent sees it.
  Vector3 q = local_position_ + local_rotation_ * Vector3::Scale(local_scale_, p);
  return parent_ ? parent_->TransformPoint(q) : q;
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  // Undoes the levels from the root down, the reverse of TransformPoint: (7, 0, 0) less the offset
  // (1, 0, 0), halved, is (3, 0, 0) again.
  Vector3 q = parent_ ? parent_->InverseTransformPoint(p) : p;
  return Vector3::Scale(SafeInverse(local_scale_),
                        Quaternion::Inverse(local_rotation_) * (q - local_position_));
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  // Directions ignore scale and offset, so the length is kept; the Vector variants do apply scale.
  return Quaternion::Inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
  Vector3 q = local_rotation_ * Vector3::Scale(local_scale_, v);
  return parent_ ? parent_->TransformVector(q) : q;
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  Vector3 q = parent_ ? parent_->InverseTransformVector(v) : v;
  return Vector3::Scale(SafeInverse(local_scale_), Quaternion::Inverse(local_rotation_) * q);
}
Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(local_position_, local_rotation_, local_scale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::LookAt(const Vector3& point, const Vector3& up) {
  // A direction too short to normalise (or not finite) names no way to face: keep the rotation.
  Vector3 d = point - position();
  if (!d.isFinite() || d.normalized().sqrMagnitude() < 0.5f) return;
  set_rotation(Quaternion::LookRotation(d, up));
}
void Transform::Rotate(const Vector3& euler, Space space) {
  Quaternion q = Quaternion::Euler(euler);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    set_localRotation(local_rotation_ * q);
  else
    set_rotation(q * rotation());
}
void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  if (space == Space::Self)
    set_localRotation(local_rotation_ * Quaternion::AngleAxis(degrees, axis));
  else
    set_rotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  // Turns the offset from the point, then the object by the same amount. From (2, 0, 0), half a
  // turn about the up axis through the origin leads to (-2, 0, 0).
  set_position(point + q * (position() - point));
  set_rotation(q * rotation());
}
void Transform::Translate(const Vector3& v, Space space) {
  // In Self space the vector is rotated but not scaled, so its length is in world units.
  set_position(position() + (space == Space::Self ? TransformDirection(v) : v));
}

void Transform::SetParent(Transform* parent, bool world_position_stays) {
  if (parent == parent_) return;
  // The walk begins at the new parent itself, so parenting a transform to itself is refused too.
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) {
      Log::Errorf("{}: cannot be parented under its own child", gameObject().path());
      return;
    }
  // The world pose has to be read before the links change, since it is computed through the old
  // parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  GameObject& go = gameObject();
  World& w = go.world();
  if (parent_) {
    std::erase(parent_->children_, this);
  } else {
    std::erase(w.roots_, &go);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    // Scene -2 marks a template, which keeps that mark instead of taking the parent's scene.
    // Otherwise the whole subtree moves to it.
    if (go.scene_ != -2) w.MoveToScene(go, parent_->gameObject().scene_);
  } else if (!go.is_template_) {
    w.roots_.push_back(&go);
  }
  if (world_position_stays) {
    // By now parent_ is the new parent, so these lines express the saved world pose in its space.
    // Skipping them keeps the local values, and the object moves along with its new parent.
    local_position_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
    local_rotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * wr).normalized() : wr;
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    local_scale_ = Vector3::Scale(ws, SafeInverse(ps));
  }
  Touch();
  // The new parent may be inactive, so activity is worked out again. An object still being built
  // waits for FinishBuild.
  if (go.built_ && !go.is_template_) w.OnHierarchyActiveChanged(go);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[index];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty and "." parts are skipped, so "a//b" equals "a/b" and an empty path returns this
    // transform.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      t = t->parent_;
      if (!t) return nullptr;
      continue;
    }
    const Transform* next = nullptr;
    // The first child of that name is taken for good: a namesake further on is not tried if the
    // rest of the path fails.
    for (Transform* c : t->children_)
      if (c->gameObject().name_ == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
  }
  return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>{};
  if (!parent_) {
    int i = 0;
    // The World's root list mixes scenes, so a root's index counts just the roots of its own scene
    // ahead of it.
    for (GameObject* r : gameObject().world().roots_) {
      if (r == &gameObject()) return i;
      if (r->scene_ == gameObject().scene_) ++i;
    }
    return 0;
  }
  auto it = std::find(list.begin(), list.end(), this);
  return static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  // Removed first, so the index refers to the list without this child: moving a to 1 in a, b, c
  // gives b, a, c. SetAsLastSibling passes one too many and relies on the clamp.
  std::erase(list, this);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  parent_->Touch();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::DetachChildren() {
  // Copied because SetParent erases each child from children_ during the loop.
  std::vector<Transform*> kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace engine
