/*
 * Keeps running totals from components that may vanish at any time. Each watched component has a
 * weak place in a list beside its last reading; when it is gone, that reading moves into a "gone"
 * total. A query adds the gone total to the last readings of the live ones. AfterFrame reads known
 * components first and then looks for new ones, and the rest turns the figures into JSON or text.
 */
#include "app/gallery_tally.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/world.h"

namespace app {

namespace {

// Components that appear between two looks join at the next one, with whatever they have counted
// by then.
constexpr int64_t kLookEvery = 120;  // frames between two look-ups of the components

// The Read overloads let the templates below treat every component type alike; each fills only its
// own fields and leaves the others at zero, so results can be summed.
GalleryFigures Read(const ShootingGallery& g) {
  GalleryFigures f;
  f.rounds = g.rounds();
  f.timeups = g.timeups();
  return f;
}

GalleryFigures Read(const GalleryTarget& t) {
  GalleryFigures f;
  f.targets_hit = t.hits();
  f.pay = t.paid();
  return f;
}

GalleryFigures Read(const ShootingJudgeMent& j) {
  GalleryFigures f;
  // A state, not a counter: one judge adds at most 1, while its check is false.
  f.rearms = j.check ? 0 : 1;
  return f;
}

WheelFigures Read(const Demo& d) {
  const Demo::Figures& s = d.figures();
  WheelFigures f;
  f.spins = s.spins;
  f.price_paid = s.price_paid;
  f.refused = s.refused;
  f.money_won = s.money_won;
  f.gems_won = s.gems_won;
  f.by_prize = s.prizes;
  return f;
}

// Reads the live ones, moves what the dead ones had counted into `gone`.
template <class List, class F>
void Update(List& list, F& gone) {
  // Component counters are cumulative, so a reading replaces the last one; adding it would count
  // the same rounds again every frame.
  for (auto& w : list)
    if (w.ref)
      w.last = Read(*w.ref);
    else
      gone += w.last;
  // Dead entries leave the list in the same pass that adds them to `gone`; left in, they would be
  // added again each frame.
  std::erase_if(list, [](const auto& w) { return !w.ref; });
}

template <class T, class List>
void Add(engine::World& world, List& list) {
  // Skipping components already watched keeps repeated looks from counting one twice.
  for (T* c : world.FindObjectsOfType<T>(true))
    if (std::none_of(list.begin(), list.end(), [c](const auto& w) { return w.ref.get() == c; }))
      list.push_back({engine::Ref<T>(c), Read(*c)});
}

template <class F, class List>
F Sum(const F& gone, const List& list) {
  F f = gone;
  for (const auto& w : list) f += w.last;
  return f;
}

}  // namespace

GalleryFigures& GalleryFigures::operator+=(const GalleryFigures& o) {
  rounds += o.rounds;
  timeups += o.timeups;
  targets_hit += o.targets_hit;
  pay += o.pay;
  rearms += o.rearms;
  return *this;
}

WheelFigures& WheelFigures::operator+=(const WheelFigures& o) {
  spins += o.spins;
  price_paid += o.price_paid;
  refused += o.refused;
  money_won += o.money_won;
  gems_won += o.gems_won;
  for (const auto& [prize, n] : o.by_prize) by_prize[prize] += n;
  return *this;
}

void GalleryTally::Look(engine::World& world) {
  Add<ShootingGallery>(world, stands_);
  Add<GalleryTarget>(world, targets_);
  Add<ShootingJudgeMent>(world, judges_);
  Add<Demo>(world, wheels_);
}

void GalleryTally::AfterFrame(engine::World& world) {
  Update(stands_, gallery_gone_);
  Update(targets_, gallery_gone_);
  Update(judges_, gallery_gone_);
  Update(wheels_, wheel_gone_);
  // A change of world forces a look at once instead of waiting up to 120 frames.
  if (world_ != &world || frames_ % kLookEvery == 0) Look(world);
  world_ = &world;
  ++frames_;
}

GalleryFigures GalleryTally::gallery() const {
  // The three lists share gallery_gone_, so it goes into the first sum only; the other two start
  // from zero.
  GalleryFigures f = Sum(gallery_gone_, stands_);
  f += Sum(GalleryFigures{}, targets_);
  f += Sum(GalleryFigures{}, judges_);
  return f;
}

WheelFigures GalleryTally::wheel() const {
  return Sum(wheel_gone_, wheels_);
}

nlohmann::json GallerySummary(const GalleryFigures& f) {
  return {{"rounds", f.rounds},
          {"clocks_run_out", f.timeups},
          {"targets_hit", f.targets_hit},
          {"pay", f.pay},
          {"rearms", f.rearms}};
}

nlohmann::json WheelSummary(const WheelFigures& f) {
  nlohmann::json by_prize = nlohmann::json::object();
  for (const auto& [prize, n] : f.by_prize) by_prize[prize] = n;
  return {{"spins", f.spins},         {"price_paid", f.price_paid}, {"refused", f.refused},
          {"money_won", f.money_won}, {"gems_won", f.gems_won},     {"by_prize", by_prize}};
}

std::string GalleryLines(const GalleryFigures& g, const WheelFigures& w) {
  std::string prizes;
  // Joined as "A x2, B x1", in the map's key order.
  for (const auto& [prize, n] : w.by_prize)
    prizes += fmt::format("{}{} x{}", prizes.empty() ? "" : ", ", prize, n);
  return fmt::format(
             "gallery: {} rounds ({} clocks run out), {} targets hit, pay ${}, {} re-armings\n",
             g.rounds, g.timeups, g.targets_hit, g.pay, g.rearms) +
         fmt::format("wheel: {} spins, price paid ${}, {} refused, won ${} and {} gems; {}\n",
                     w.spins, w.price_paid, w.refused, w.money_won, w.gems_won,
                     prizes.empty() ? "no prizes" : prizes);
}

}  // namespace app
