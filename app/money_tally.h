#pragma once
// What a run did with money, read from the game's state after every frame: cash picked up (a
// cash drop switched off by its pickup before it goes, a fixed cash point switched off),
// collectables taken, and the market's outfits and combos bought (their owned keys appearing in
// the store). Guns bought are RunTally's.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

class Get_Money_from_missions;

namespace app {

struct MoneyFigures {
  int64_t pickups = 0;       // cash drops and fixed cash points
  int64_t collectables = 0;  // collectables taken
  int64_t clothes = 0;       // market outfits bought
  int64_t combos = 0;        // melee combos bought
};

class MoneyTally final : public engine::WorldObserver {
 public:
  MoneyTally() = default;
  MoneyTally(const MoneyTally&) = delete;
  MoneyTally& operator=(const MoneyTally&) = delete;
  ~MoneyTally() override { Detach(); }
  void AfterFrame(engine::World& world);
  // Stops watching the World; call it before the World goes.
  void Detach();
  const MoneyFigures& figures() const { return figures_; }

  void ObjectDestroyed(const engine::GameObject& go) override;
  void SceneLoaded(const std::string& name) override;

 private:
  MoneyFigures figures_;
  engine::World* world_ = nullptr;
  bool rescan_ = true;
  // The scene's fixed cash points, each with whether it stood active after the last frame.
  std::vector<std::pair<engine::Ref<Get_Money_from_missions>, bool>> points_;
  std::set<std::string> owned_;  // outfit and combo keys seen owned
  bool started_ = false;
};

}  // namespace app
