/*
 * Registers the settings component, which on waking copies its layer mask into the world's
 * PhysicsWorld service.
 */
#include "engine/physics/physics_settings.h"

#include "engine/physics/physics_world.h"

namespace engine {

BOROUGH_REGISTER(PhysicsSettings);

void PhysicsSettings::Awake() {
  world().Service<PhysicsWorld>().set_queryOnlyLayers(static_cast<uint32_t>(queryOnlyLayers));
}

void PhysicsSettings::Describe(TypeInfo<PhysicsSettings>& t) {
  t.field("queryOnlyLayers", &PhysicsSettings::queryOnlyLayers);
}

}  // namespace engine
