/*
 * Chooses the winning piece at the start of a spin and then only animates towards it. Spin draws
 * the target and computes the end angle, Update eases the angle by game time, and Finish settles
 * the wheel and reports the piece. The spinning_ flag gates all of this: it blocks a second Spin
 * and makes Update idle between spins.
 */
#include "engine/ui/prize_wheel.h"

#include <cmath>

namespace engine {

BOROUGH_REGISTER(PrizeWheel);

void PrizeWheel::Describe(TypeInfo<PrizeWheel>& t) {
  t.field("pieces", &PrizeWheel::pieces)
      .field("spinDuration", &PrizeWheel::spinDuration)
      .field("spinRotations", &PrizeWheel::spinRotations)
      .field("onSpinEnd", &PrizeWheel::onSpinEnd)
      .readonly("isSpinning", &PrizeWheel::isSpinning)
      .readonly("targetIndex", &PrizeWheel::targetIndex)
      .readonly("angle", &PrizeWheel::angle)
      .op("Spin", &PrizeWheel::Spin);
}

// Negative chances weigh nothing. With chances 20, 0, 80 a draw of 20 picks piece 0 and a draw of
// 20.5 picks piece 2. With 0, 50, 50 a draw of exactly 0 stops at piece 0, so one of the other two
// is drawn instead.
int32_t PrizeWheel::Pick(const std::vector<PrizePiece>& pieces, Random& random) {
  if (pieces.empty()) return -1;
  double total = 0.0;
  for (const auto& p : pieces) total += std::max(p.chance, 0.0f);
  float draw = random.Range(0.0f, static_cast<float>(total));
  double running = 0.0;
  int32_t picked =
      static_cast<int32_t>(pieces.size()) - 1;  // rounding can leave the draw past the sum
  for (size_t i = 0; i < pieces.size(); ++i) {
    running += std::max(pieces[i].chance, 0.0f);
    if (running >= draw) {
      picked = static_cast<int32_t>(i);
      break;
    }
  }
  if (pieces[static_cast<size_t>(picked)].chance > 0.0f) return picked;
  std::vector<int32_t> live;
  for (size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i].chance > 0.0f) live.push_back(static_cast<int32_t>(i));
  if (live.empty()) return random.Range(0, static_cast<int>(pieces.size()));
  return live[static_cast<size_t>(random.Range(0, static_cast<int>(live.size())))];
}

void PrizeWheel::Awake() {
  for (size_t i = 0; i < pieces.size(); ++i) pieces[i].index = static_cast<int32_t>(i);
  CheckBindings(onSpinEnd.bindings, gameObject().path() + "#PrizeWheel.onSpinEnd");
}

void PrizeWheel::Spin() {
  if (spinning_) return;
  if (pieces.empty()) {
    Log::Errorf("{}: the prize wheel has no pieces to spin", gameObject().path());
    return;
  }
  for (size_t i = 0; i < pieces.size(); ++i) pieces[i].index = static_cast<int32_t>(i);
  target_ = Pick(pieces, world().random);
  spinning_ = true;
  elapsed_ = 0.0f;
  start_angle_ = std::fmod(angle_, 360.0f);
  // Piece i sits at i slices clockwise from the top; the wheel turns back to bring it there.
  float slice = 360.0f / static_cast<float>(pieces.size());
  // With 8 pieces, 5 rotations and target 3 the slice is 45, so the end is 1800 + 360 - 135 =
  // 2025, which settles at 225.
  end_angle_ = 360.0f * static_cast<float>(std::max(spinRotations, 0)) + 360.0f - slice * target_;
  // With few rotations the end can lie behind the start; one more turn keeps the wheel moving
  // forward.
  if (end_angle_ < start_angle_) end_angle_ += 360.0f;
  angle_ = start_angle_;
  if (on_start_) on_start_();
}

void PrizeWheel::Update() {
  if (!spinning_) return;
  elapsed_ += world().time.deltaTime;
  // Frame steps summed in floats fall a hair short of a whole duration.
  bool done = elapsed_ + 1e-4f >= spinDuration;
  // A zero duration is already done here, so it never reaches the division.
  float t = done ? 1.0f : elapsed_ / spinDuration;
  // Cubic ease-out: at half the time the wheel has covered 0.875 of its way.
  float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
  angle_ = start_angle_ + (end_angle_ - start_angle_) * eased;
  if (done) Finish();
}

void PrizeWheel::Finish() {
  spinning_ = false;
  angle_ = std::fmod(end_angle_, 360.0f);
  if (target_ < 0 || target_ >= static_cast<int32_t>(pieces.size()))
    return;  // the list changed mid-spin
  // A copy, because a handler may change the list while the piece is still needed for the bindings
  // below.
  PrizePiece piece = pieces[static_cast<size_t>(target_)];
  // The handler may spin again or replace itself.
  EndHandler handler = on_end_;
  if (handler) {
    try {
      handler(piece);
    } catch (const NullReference& e) {
      Log::Errorf("{} in the end-of-spin handler of {}", e.what(), gameObject().path());
    }
  }
  onSpinEnd.Invoke(*this, piece.index);
}

}  // namespace engine
