/*
 * Makes a zone's props resettable: Start records each direct child tagged "props" in three lists
 * that share one index, and the exit handler walks them by that index before it switches the
 * holder off.
 */
#include "game/player/visible_invisible_object_script.h"

BOROUGH_REGISTER(visible_invisible_object_script);

namespace {
constexpr const char* kVisitor = "dynamic_obj_player";
}

void visible_invisible_object_script::Start() {
  engine::Transform& holder = dynamic_objects->transform();
  for (int i = 0; i < holder.childCount(); ++i) {
    engine::GameObject& child = holder.GetChild(i)->gameObject();
    if (!child.CompareTag("props")) continue;
    all_child.emplace_back(&child);
    // Stored even when the child has no body, so that index i names the same prop in all three
    // lists.
    all_childs_rigid.emplace_back(child.GetComponent<engine::Rigidbody>());
    all_child_tansform.push_back(child.transform().localPosition());
  }
}

void visible_invisible_object_script::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag(kVisitor)) dynamic_objects->SetActive(true);
}

void visible_invisible_object_script::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag(kVisitor)) return;
  for (size_t i = 0; i < all_child.size(); ++i) {
    engine::GameObject* prop = all_child[i].get();
    engine::Rigidbody* body = all_childs_rigid[i].get();
    // A prop destroyed meanwhile, or one without a body, has nothing to put back.
    if (!prop || !body || body->isKinematic) continue;
    // Reparenting comes first because the recorded position is relative to the holder.
    prop->transform().SetParent(&dynamic_objects->transform(), true);
    prop->transform().set_localPosition(all_child_tansform[i]);
    prop->transform().set_localRotation(engine::Quaternion::identity());
    body->set_velocity(engine::Vector3());
    body->set_angularVelocity(engine::Vector3());
    // This also marks the prop as in place, so the next exit skips it.
    body->isKinematic = true;
  }
  dynamic_objects->SetActive(false);
}
