#pragma once
// The source of the "all enemies died" event: the shared instance, the handler list every
// subscriber joins while enabled, and the raise the health component calls when a mission enemy
// carrying this component dies.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/engine.h"

class Delegate_Creator_mission_based : public engine::Behaviour {
  BOROUGH_TYPE(Delegate_Creator_mission_based, engine::Behaviour)
 public:
  using AllEnemyDied = std::function<void(int32_t enemy_count)>;

  static inline engine::Ref<Delegate_Creator_mission_based> delegate_creator_singleton;

  // The handler list lives as long as the app (a fresh World empties it). `owner` names the
  // subscription for its removal.
  static void Subscribe(const engine::Object& owner, AllEnemyDied handler);
  static void Unsubscribe(const engine::Object& owner);
  static void ClearSubscribers();
  static size_t subscribers() { return all_enemy_died_event().size(); }
  // Runs every handler with `enemy_count`; handlers may join or leave meanwhile.
  static void Raise(int32_t enemy_count);

  void Awake() override;
  void call_event();

  static void Describe(engine::TypeInfo<Delegate_Creator_mission_based>& t) {
    t.op("call_event", &Delegate_Creator_mission_based::call_event);
  }

 private:
  struct Handler {
    engine::ObjectId owner;
    AllEnemyDied handler;
  };
  static std::vector<Handler>& all_enemy_died_event();
};
