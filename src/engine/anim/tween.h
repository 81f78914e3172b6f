#pragma once
// Tween: a configured move, rotation, scale or fade of its object, played forward (toward the end
// value) or backward (toward the value it started from) from wherever it stands. The start value
// is taken when the tween is first played. A fade writes the alpha of the first component of the
// object with a float field "alpha" or a colour field "color" (canvas groups, images, texts).
//
// By name: fields tweenType (Move, LocalMove, Rotate, LocalRotate, Scale, Fade), endValue (vector),
// endAlpha, duration, delay (before the first forward play), ease, loops (-1: forever),
// loopType (Restart, Yoyo), relative, isFrom (play from the end value to the start), autoPlay,
// ignoreTimeScale; read-only position, isPlaying, isBackwards, isComplete; operations
// PlayForward, PlayBackward, Play, Pause, Restart, Rewind, Complete, ScaleTo(float).
//
// The free-standing ScaleTo of a transform is AnimationService::ScaleTo.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/type_info.h"

namespace engine {

enum class TweenType { Move, LocalMove, Rotate, LocalRotate, Scale, Fade };
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  OutBounce
};
enum class TweenLoopType { Restart, Yoyo };

float Evaluate(Ease ease, float t);

class Tween final : public Behaviour {
  BOROUGH_TYPE(Tween, Behaviour)

 public:
  TweenType tweenType = TweenType::Move;
  Vector3 endValue;
  float endAlpha = 0.0f;
  float duration = 1.0f;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  int32_t loops = 1;
  TweenLoopType loopType = TweenLoopType::Restart;
  bool relative = false;
  bool isFrom = false;
  bool autoPlay = true;
  bool ignoreTimeScale = false;

  void PlayForward();
  void PlayBackward();
  // Goes on in the direction it last had.
  void Play();
  void Pause();
  void Restart();
  // Back to the start value, stopped.
  void Rewind();
  // To the end value, stopped.
  void Complete();
  // Scales the object uniformly to `value` over `duration`, through AnimationService::ScaleTo.
  void ScaleTo(float value);

  float position() const { return position_; }  // seconds into the tween
  bool isPlaying() const { return playing_; }
  bool isBackwards() const { return backwards_; }
  bool isComplete() const { return !playing_ && position_ >= duration && !backwards_; }

  void Advance(float dt);
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  static void Describe(TypeInfo<Tween>& t);

 private:
  friend class AnimationService;
  void Capture();
  void Apply();
  Vector3 ReadVector() const;
  float ReadAlpha() const;
  void WriteAlpha(float a);
  bool captured_ = false;
  Vector3 from_, to_;
  float alpha_from_ = 1.0f, alpha_to_ = 0.0f;
  float position_ = 0.0f, delay_left_ = 0.0f;
  bool delay_used_ = false;
  int32_t loops_done_ = 0;
  bool yoyo_back_ = false;
  bool playing_ = false;
  bool backwards_ = false;
  size_t service_slot_ = SIZE_MAX;
};

}  // namespace engine

BOROUGH_ENUM(engine::TweenType, {engine::TweenType::Move, "Move"},
             {engine::TweenType::LocalMove, "LocalMove"}, {engine::TweenType::Rotate, "Rotate"},
             {engine::TweenType::LocalRotate, "LocalRotate"}, {engine::TweenType::Scale, "Scale"},
             {engine::TweenType::Fade, "Fade"});
BOROUGH_ENUM(engine::Ease, {engine::Ease::Linear, "Linear"}, {engine::Ease::InSine, "InSine"},
             {engine::Ease::OutSine, "OutSine"}, {engine::Ease::InOutSine, "InOutSine"},
             {engine::Ease::InQuad, "InQuad"}, {engine::Ease::OutQuad, "OutQuad"},
             {engine::Ease::InOutQuad, "InOutQuad"}, {engine::Ease::InCubic, "InCubic"},
             {engine::Ease::OutCubic, "OutCubic"}, {engine::Ease::InOutCubic, "InOutCubic"},
             {engine::Ease::InBack, "InBack"}, {engine::Ease::OutBack, "OutBack"},
             {engine::Ease::OutBounce, "OutBounce"});
BOROUGH_ENUM(engine::TweenLoopType, {engine::TweenLoopType::Restart, "Restart"},
             {engine::TweenLoopType::Yoyo, "Yoyo"});
