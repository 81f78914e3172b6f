/*
 * Counts destroyed drops and collectables in the observer callback, and finds used cash points and
 * new purchases by comparing states in AfterFrame. A scene load only sets rescan_, and the next
 * AfterFrame rebuilds points_ from the scene. The counts run on across scenes and Worlds.
 */
#include "app/money_tally.h"

#include "game/player/player_tps_controller.h"
#include "game/progress/cash_manager.h"
#include "game/progress/collectable.h"
#include "game/progress/progress_keys.h"

namespace app {

void MoneyTally::Detach() {
  // The World must still be alive here. Clearing world_ afterwards makes a second call, such as
  // the destructor's, do nothing.
  if (world_) world_->RemoveObserver(this);
  world_ = nullptr;
}

void MoneyTally::ObjectDestroyed(const engine::GameObject& go) {
  // A pickup switches the drop off before it goes; a drop that runs out goes while active.
  if (go.tag() == "Money" && !go.activeSelf()) ++figures_.pickups;
  if (const auto* item = go.GetComponent<Collectable>(); item && item->taken())
    ++figures_.collectables;
}

void MoneyTally::SceneLoaded(const std::string& /*name*/) {
  rescan_ = true;
}

void MoneyTally::AfterFrame(engine::World& world) {
  if (world_ != &world) {
    Detach();
    world_ = &world;
    world.AddObserver(this);
    rescan_ = true;
  }
  if (rescan_) {
    points_.clear();
    for (Get_Money_from_missions* p : world.FindObjectsOfType<Get_Money_from_missions>(true))
      points_.emplace_back(p, p->gameObject().activeInHierarchy());
    rescan_ = false;
  }
  for (auto& [ref, was_active] : points_) {
    const Get_Money_from_missions* p = ref.get();
    if (!p) continue;
    const bool active = p->gameObject().activeInHierarchy();
    // activeSelf tells a point that was switched off itself from one hidden by an inactive parent,
    // which still has activeSelf true and is not counted.
    if (was_active && !active && !p->gameObject().activeSelf()) ++figures_.pickups;
    was_active = active;
  }

  const Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get();
  if (!player) return;
  auto owned = [&](const std::string& key, const std::string& value, int64_t& count) {
    if (Save_Playerpref::Get_Save_string(key) != value || owned_.count(key)) return;
    owned_.insert(key);
    // Keys already owned on the first frame with a player are remembered but not counted; a key
    // that appears later counts once.
    if (started_) ++count;
  };
  for (const clothes_store_system& outfit : player->clothes_system)
    if (outfit.texture) {
      const std::string& name = outfit.texture->assetName();
      owned(progress_keys::Outfit_bought_key(name), name, figures_.clothes);
    }
  owned(std::string(progress_keys::Combo2.name), "Combo2", figures_.combos);
  owned(std::string(progress_keys::Combo3.name), "Combo3", figures_.combos);
  started_ = true;
}

}  // namespace app
