#pragma once
// The prize-wheel control: a list of pieces (label, amount, icon, chance in percent), numbered in
// list order. Spin() picks a piece by chance, turns the wheel to it over spinDuration seconds of
// game time, then reports it once: to the handler set by OnSpinEnd (one handler; setting it
// replaces the previous one) and to the onSpinEnd bindings (with the piece's index).
// A spin asked for while the wheel is spinning is ignored.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_event.h"

namespace engine {

struct PrizePiece {
  BOROUGH_RECORD(PrizePiece)
  std::string label;
  int32_t amount = 0;
  Ref<Sprite> icon;
  float chance = 100.0f;  // percent
  int32_t index = 0;      // position in the list, set by the wheel
  static void Describe(RecordInfo<PrizePiece>& r) {
    r.field("label", &PrizePiece::label)
        .field("amount", &PrizePiece::amount)
        .field("icon", &PrizePiece::icon)
        .field("chance", &PrizePiece::chance)
        .field("index", &PrizePiece::index, Transient);
  }
};

class PrizeWheel : public Behaviour {
  BOROUGH_TYPE(PrizeWheel, Behaviour)
 public:
  std::vector<PrizePiece> pieces;
  float spinDuration = 6.0f;  // game seconds
  int32_t spinRotations = 5;  // whole turns before settling
  UIEvent<int32_t> onSpinEnd;

  using EndHandler = std::function<void(const PrizePiece&)>;
  void OnSpinStart(std::function<void()> handler) { on_start_ = std::move(handler); }
  void OnSpinEnd(EndHandler handler) { on_end_ = std::move(handler); }

  void Spin();
  bool isSpinning() const { return spinning_; }
  // The piece the running (or last) spin lands on; -1 before the first spin.
  int32_t targetIndex() const { return target_; }
  // The wheel's turn in degrees, for drawing.
  float angle() const { return angle_; }

  // The weighted pick: a uniform draw in [0, sum of chances]; the first piece, in list order,
  // whose running sum reaches the draw; a zero-chance piece found that way is replaced by one
  // drawn uniformly from the pieces with a non-zero chance. -1 for an empty list.
  static int32_t Pick(const std::vector<PrizePiece>& pieces, Random& random);

  void Awake() override;
  void Update() override;
  static void Describe(TypeInfo<PrizeWheel>& t);

 private:
  void Finish();
  std::function<void()> on_start_;
  EndHandler on_end_;
  bool spinning_ = false;
  int32_t target_ = -1;
  float elapsed_ = 0.0f;
  float start_angle_ = 0.0f, end_angle_ = 0.0f, angle_ = 0.0f;
};

}  // namespace engine
