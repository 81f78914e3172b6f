#pragma once
// A prop zone: a trigger that shows its loose props while the player is inside and, when the
// player leaves, puts every prop that was knocked loose back where it stood at start-up (back
// under `dynamic_objects`, at its recorded local position, unrotated and kinematic again) before
// hiding them. Props still in place are left alone.
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

class visible_invisible_object_script : public engine::Behaviour {
  BOROUGH_TYPE(visible_invisible_object_script, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> dynamic_objects;  // holds the zone's props
  std::vector<engine::Ref<engine::GameObject>> all_child;
  std::vector<engine::Vector3> all_child_tansform;  // local positions at start-up
  std::vector<engine::Ref<engine::Rigidbody>> all_childs_rigid;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<visible_invisible_object_script>& t) {
    using V = visible_invisible_object_script;
    t.field("dynamic_objects", &V::dynamic_objects, engine::Required)
        .field("all_child", &V::all_child, engine::Transient)
        .field("all_child_tansform", &V::all_child_tansform, engine::Transient)
        .field("all_childs_rigid", &V::all_childs_rigid, engine::Transient);
  }
};
