#include "game/ui/ui_manager.h"

#include "engine/reflect/statics.h"

BOROUGH_REGISTER(UI_Manager);
BOROUGH_STATIC(UI_Manager, MN);

namespace {
[[maybe_unused]] const bool reset_registered =
    (engine::World::AddStaticReset([] { UI_Manager::MN = false; }), true);
}  // namespace
