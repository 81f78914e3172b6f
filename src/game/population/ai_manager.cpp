#include "game/population/ai_manager.h"

#include "engine/reflect/statics.h"

BOROUGH_REGISTER(AI_Manager);
BOROUGH_STATIC(AI_Manager, ai_manager_singleton);

namespace {
[[maybe_unused]] const bool reset_registered =
    (engine::World::AddStaticReset([] { AI_Manager::ai_manager_singleton.reset(); }), true);
}  // namespace

void AI_Manager::Awake() {
  if (!ai_manager_singleton) ai_manager_singleton = this;
}

void AI_Manager::police_five_stars() {}
