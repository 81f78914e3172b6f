/*
 * Keeps one app-wide list of handlers and runs it when an enemy's death is raised. Subscribers
 * join under their object id and leave by that same id, so one removal drops each entry the owner
 * has. An instance's call_event raises the event with a count of one.
 */
#include "game/missions/delegate_creator_mission_based.h"

#include <algorithm>

#include "engine/reflect/statics.h"

BOROUGH_REGISTER(Delegate_Creator_mission_based);
BOROUGH_STATIC(Delegate_Creator_mission_based, delegate_creator_singleton);

namespace {
[[maybe_unused]] const bool reset_registered =
    (engine::World::AddStaticReset([] { Delegate_Creator_mission_based::ClearSubscribers(); }),
     true);
}  // namespace

std::vector<Delegate_Creator_mission_based::Handler>&
Delegate_Creator_mission_based::all_enemy_died_event() {
  static std::vector<Handler> handlers;
  return handlers;
}

void Delegate_Creator_mission_based::Subscribe(const engine::Object& owner, AllEnemyDied handler) {
  all_enemy_died_event().push_back({owner.id(), std::move(handler)});
}

void Delegate_Creator_mission_based::Unsubscribe(const engine::Object& owner) {
  std::erase_if(all_enemy_died_event(),
                [id = owner.id()](const Handler& h) { return h.owner == id; });
}

void Delegate_Creator_mission_based::ClearSubscribers() {
  all_enemy_died_event().clear();
}

void Delegate_Creator_mission_based::Raise(int32_t enemy_count) {
  // Iterates over a copy, because a handler that joins or leaves would otherwise invalidate the
  // loop. One removed during a raise is therefore still called in that raise.
  const std::vector<Handler> now = all_enemy_died_event();
  for (const Handler& h : now) h.handler(enemy_count);
}

void Delegate_Creator_mission_based::Awake() {
  // An instance already in the slot keeps it; later ones leave it alone.
  if (!delegate_creator_singleton) delegate_creator_singleton = this;
}

void Delegate_Creator_mission_based::call_event() {
  Raise(1);
}
