#pragma once
// Transform: the pose of a GameObject and its place in the hierarchy. Local values are stored;
// world values are computed from the parents on every read.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
  BOROUGH_TYPE(Transform, Component)

 public:
  Vector3 localPosition() const { return local_position_; }
  void set_localPosition(const Vector3& p);
  Quaternion localRotation() const { return local_rotation_; }
  void set_localRotation(const Quaternion& q);
  Vector3 localScale() const { return local_scale_; }
  void set_localScale(const Vector3& s);
  Vector3 localEulerAngles() const { return local_rotation_.eulerAngles(); }
  void set_localEulerAngles(const Vector3& e) { set_localRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void set_position(const Vector3& p);
  Quaternion rotation() const;
  void set_rotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void set_forward(const Vector3& f) { set_rotation(Quaternion::LookRotation(f)); }

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  void LookAt(const Vector3& point, const Vector3& up = Vector3::up());
  void LookAt(const Transform& target, const Vector3& up = Vector3::up()) {
    LookAt(target.position(), up);
  }
  void Rotate(const Vector3& euler, Space space = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void Translate(const Vector3& v, Space space = Space::Self);

  Transform* parent() const { return parent_; }
  // Keeps the world pose unless world_position_stays is false. Refuses cycles.
  void SetParent(Transform* parent, bool world_position_stays = true);
  void set_parent(Transform* parent) { SetParent(parent, true); }
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  // Null when out of range.
  Transform* GetChild(int index) const;
  // A "/"-separated chain of child names below this transform, inactive children included.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& other) const;
  void DetachChildren();
  const std::vector<Transform*>& children() const { return children_; }

  // Bumped on every change of this transform's local pose or parent.
  uint64_t version() const { return version_; }

  // A service that follows the world pose of what lies on this object (the physics world's
  // records) watches it; World::TakeChanged then hands it every watched transform that
  // changed, or below a transform that changed, since the last call.
  void AddWatcher() { ++watchers_; }
  void RemoveWatcher() { --watchers_; }
  bool watched() const { return watchers_ > 0; }
  // Something the watchers read from this object changed (its layer, a collider's shape).
  void MarkChanged();

  static void Describe(TypeInfo<Transform>& t);

 private:
  friend class World;
  friend class GameObject;
  void Touch() {
    ++version_;
    if (queue_slot_ < 0) MarkChanged();
  }
  Vector3 local_position_;
  Quaternion local_rotation_;
  Vector3 local_scale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t version_ = 0;
  uint32_t watchers_ = 0;
  int32_t queue_slot_ = -1;  // in the World's list of changed transforms
  uint32_t walk_mark_ = 0;
};

}  // namespace engine
