#pragma once
// What the shooting gallery and the prize wheel did in a run, read after every frame from their
// components (looked up again every two seconds, so a scene loaded again is followed; what a
// component had counted stays counted after it goes).
//   gallery: rounds started, clocks run out, targets hit (hits counted by the kinds), dollars the
//            targets paid, re-armings by the judge;
//   wheel:   spins, dollars paid for them, presses refused for too little money, dollars and gems
//            won, spins by prize ("label amount").
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "game/ads/demo.h"
#include "game/minigames/gallery/shooting_gallery.h"
#include "game/minigames/gallery/shooting_judgement.h"
#include "game/minigames/gallery/shooting_targets.h"

namespace engine {
class World;
}

namespace app {

struct GalleryFigures {
  int64_t rounds = 0, timeups = 0, targets_hit = 0, pay = 0, rearms = 0;
  GalleryFigures& operator+=(const GalleryFigures& o);
};

struct WheelFigures {
  int64_t spins = 0, price_paid = 0, refused = 0, money_won = 0, gems_won = 0;
  std::map<std::string, int64_t> by_prize;
  WheelFigures& operator+=(const WheelFigures& o);
};

class GalleryTally {
 public:
  void AfterFrame(engine::World& world);
  GalleryFigures gallery() const;
  WheelFigures wheel() const;

 private:
  template <class T, class F>
  struct Watched {
    engine::Ref<T> ref;
    F last;
  };
  void Look(engine::World& world);

  std::vector<Watched<ShootingGallery, GalleryFigures>> stands_;
  std::vector<Watched<GalleryTarget, GalleryFigures>> targets_;
  std::vector<Watched<ShootingJudgeMent, GalleryFigures>> judges_;
  std::vector<Watched<Demo, WheelFigures>> wheels_;
  GalleryFigures gallery_gone_;  // counted by components no longer there
  WheelFigures wheel_gone_;
  const engine::World* world_ = nullptr;
  int64_t frames_ = 0;
};

// The run summary's "gallery" and "wheel" objects, and the same as lines of the text summary.
nlohmann::json GallerySummary(const GalleryFigures& f);
nlohmann::json WheelSummary(const WheelFigures& f);
std::string GalleryLines(const GalleryFigures& g, const WheelFigures& w);

}  // namespace app
