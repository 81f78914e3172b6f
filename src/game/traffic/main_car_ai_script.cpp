#include "game/traffic/main_car_ai_script.h"

#include "engine/physics/rigidbody.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(main_car_ai_script);

using widgets::Show;

void main_car_ai_script::Explode() {
  if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  Show(Exploded_objects_parent, true);
  Show(Body, false);
  Show(Wheel_Meshes, false);
  Show(Wheel_Colliders, false);
}
