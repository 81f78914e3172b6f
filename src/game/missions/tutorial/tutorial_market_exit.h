#pragma once
// Follows the tutorial's market steps past the market's close button, which no game component
// watches. When the market closes while its last hint (`exit_hint`: the pistol is bought) is up,
// the hint goes and the tutorial moves on `delay` seconds later. When it closes earlier in the
// chain, the chain's hints go and the hint at the market button comes back, so the step can be
// taken again.
#include <vector>

#include "engine/core/engine.h"

class Tutorial_market_exit : public engine::Behaviour {
  BOROUGH_TYPE(Tutorial_market_exit, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> market_ui;
  engine::Ref<engine::GameObject> exit_hint;
  engine::Ref<engine::GameObject> market_button_hint;
  std::vector<engine::Ref<engine::GameObject>> market_hints;  // the chain before `exit_hint`
  float delay = 1.0f;

  void Update() override;

  static void Describe(engine::TypeInfo<Tutorial_market_exit>& t) {
    t.field("market_ui", &Tutorial_market_exit::market_ui, engine::Required)
        .field("exit_hint", &Tutorial_market_exit::exit_hint)
        .field("market_button_hint", &Tutorial_market_exit::market_button_hint)
        .field("market_hints", &Tutorial_market_exit::market_hints)
        .field("delay", &Tutorial_market_exit::delay);
  }

 private:
  bool was_open_ = false;
};
