/*
 * Carries a transform value or an alpha from a start to an end over time, shaped by an easing
 * curve. The play, restart, rewind and complete calls first fix both ends through Capture; Advance
 * then spends the elapsed time on the delay, the position and the loops, and Apply turns the
 * position into a written value. Apply relies on Capture having run, since the ends hold only
 * defaults before it. Between OnEnable and OnDisable the tween is registered with the world's
 * AnimationService.
 */
#include "engine/anim/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_service.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

BOROUGH_REGISTER(Tween);

// Maps progress to eased progress. The input is clamped to 0..1, but the result may leave that
// range: InBack at 0.5 gives about -0.088 and OutBack about 1.088.
float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float kPi = 3.14159265358979f;
  constexpr float kBack = 1.70158f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      // The two halves meet at 0.5; in the second, t = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875.
      return t < 0.5f ? 2 * t * t : 1.0f - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1.0f - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::OutBounce: {
      constexpr float kN = 7.5625f, kD = 2.75f;
      // Four parabolas that join at height 1: at t = 1/2.75 the first reaches 7.5625 / 7.5625 = 1,
      // and at 2/2.75 the second reaches 0.25 + 0.75 = 1.
      if (t < 1 / kD) return kN * t * t;
      float u;
      if (t < 2 / kD) {
        u = t - 1.5f / kD;
        return kN * u * u + 0.75f;
      }
      if (t < 2.5f / kD) {
        u = t - 2.25f / kD;
        return kN * u * u + 0.9375f;
      }
      u = t - 2.625f / kD;
      return kN * u * u + 0.984375f;
    }
  }
  return t;
}

void Tween::Describe(TypeInfo<Tween>& t) {
  t.field("tweenType", &Tween::tweenType)
      .field("endValue", &Tween::endValue)
      .field("endAlpha", &Tween::endAlpha)
      .field("duration", &Tween::duration)
      .field("delay", &Tween::delay)
      .field("ease", &Tween::ease)
      .field("loops", &Tween::loops)
      .field("loopType", &Tween::loopType)
      .field("relative", &Tween::relative)
      .field("isFrom", &Tween::isFrom)
      .field("autoPlay", &Tween::autoPlay)
      .field("ignoreTimeScale", &Tween::ignoreTimeScale)
      .readonly("position", &Tween::position)
      .readonly("isPlaying", &Tween::isPlaying)
      .readonly("isBackwards", &Tween::isBackwards)
      .readonly("isComplete", &Tween::isComplete)
      .op("PlayForward", &Tween::PlayForward)
      .op("PlayBackward", &Tween::PlayBackward)
      .op("Play", &Tween::Play)
      .op("Pause", &Tween::Pause)
      .op("Restart", &Tween::Restart)
      .op("Rewind", &Tween::Rewind)
      .op("Complete", &Tween::Complete)
      .op("ScaleTo", &Tween::ScaleTo);
}

namespace {

// The component a fade writes, and the field it writes: "alpha" (a number) or "color".
std::pair<Component*, const FieldInfo*> FadeTarget(const GameObject& go) {
  for (const auto& c : go.components()) {
    const FieldInfo* f = c->type().FindField("alpha");
    if (f && !(f->flags & ReadOnly)) return {c.get(), f};
    f = c->type().FindField("color");
    if (f && !(f->flags & ReadOnly)) return {c.get(), f};
  }
  return {nullptr, nullptr};
}

}  // namespace

Vector3 Tween::ReadVector() const {
  const Transform& tr = transform();
  switch (tweenType) {
    case TweenType::Move:
      return tr.position();
    case TweenType::LocalMove:
      return tr.localPosition();
    case TweenType::Rotate:
      return tr.eulerAngles();
    case TweenType::LocalRotate:
      return tr.localEulerAngles();
    case TweenType::Scale:
      return tr.localScale();
    case TweenType::Fade:
      break;
  }
  return {};
}

float Tween::ReadAlpha() const {
  auto [c, f] = FadeTarget(gameObject());
  if (!c) return 1.0f;
  // FieldInfo::write copies the field out into a Value, and read, used in WriteAlpha, stores a
  // Value back into the field.
  Value v = f->write(c);
  if (v.is_number()) return v.get<float>();
  if (v.is_array() && v.size() == 4 && v[3].is_number()) return v[3].get<float>();
  return 1.0f;
}

// Replaces only the alpha. A colour is fetched whole, its fourth element changed and the whole
// stored again, so the other three channels keep their current values.
void Tween::WriteAlpha(float a) {
  auto [c, f] = FadeTarget(gameObject());
  if (!c) return;
  Value v = f->write(c);
  if (v.is_number())
    v = a;
  else if (v.is_array() && v.size() == 4)
    v[3] = a;
  else
    return;
  detail::NullResolve none;
  f->read(c, v, none);
}

// Fixes both ends once; later calls return at once, so changing endValue, relative or isFrom
// afterwards has no effect on them. With a current value of 2, endValue 3 and relative set, the
// end is 5: the tween runs from 2 to 5, or from 5 to 2 with isFrom.
void Tween::Capture() {
  if (captured_) return;
  captured_ = true;
  if (tweenType == TweenType::Fade) {
    float now = ReadAlpha();
    alpha_from_ = isFrom ? (relative ? now + endAlpha : endAlpha) : now;
    alpha_to_ = isFrom ? now : (relative ? now + endAlpha : endAlpha);
    if (!FadeTarget(gameObject()).first)
      Log::Warningf("Tween on {}: a fade needs a component with \"alpha\" or \"color\"",
                    gameObject().path());
  } else {
    Vector3 now = ReadVector();
    Vector3 end = relative ? now + endValue : endValue;
    from_ = isFrom ? end : now;
    to_ = isFrom ? now : end;
  }
}

void Tween::Apply() {
  // A duration of zero or less counts as finished, which also avoids dividing by zero.
  float k = Evaluate(ease, duration > 0.0f ? position_ / duration : 1.0f);
  Transform& tr = transform();
  switch (tweenType) {
    case TweenType::Move:
      // The unclamped blend lets the Back curves overshoot the ends.
      tr.set_position(Vector3::LerpUnclamped(from_, to_, k));
      break;
    case TweenType::LocalMove:
      tr.set_localPosition(Vector3::LerpUnclamped(from_, to_, k));
      break;
    case TweenType::Rotate:
      // Angles are blended per component without seeking the shorter way: halfway from 350 to 10
      // is 180.
      tr.set_eulerAngles(Vector3::LerpUnclamped(from_, to_, k));
      break;
    case TweenType::LocalRotate:
      tr.set_localEulerAngles(Vector3::LerpUnclamped(from_, to_, k));
      break;
    case TweenType::Scale:
      tr.set_localScale(Vector3::LerpUnclamped(from_, to_, k));
      break;
    case TweenType::Fade:
      WriteAlpha(Mathf::LerpUnclamped(alpha_from_, alpha_to_, k));
      break;
  }
}

// Continues from the current position and loop count. The delay is armed only by the first forward
// play, and only at the start position, so resuming after Pause doesn't wait again.
void Tween::PlayForward() {
  Capture();
  if (!delay_used_ && position_ <= 0.0f) delay_left_ = delay;
  delay_used_ = true;
  backwards_ = false;
  playing_ = true;
}

void Tween::PlayBackward() {
  Capture();
  // Playing backward drops whatever is left of the delay.
  delay_left_ = 0.0f;
  backwards_ = true;
  playing_ = true;
}

void Tween::Play() {
  backwards_ ? PlayBackward() : PlayForward();
}
void Tween::Pause() {
  playing_ = false;
}

void Tween::Restart() {
  Capture();
  position_ = 0.0f;
  loops_done_ = 0;
  yoyo_back_ = false;
  // Applied before the delay is armed, so the object already shows the start value while it waits.
  Apply();
  delay_left_ = delay;
  backwards_ = false;
  playing_ = true;
}

void Tween::Rewind() {
  Capture();
  position_ = 0.0f;
  loops_done_ = 0;
  yoyo_back_ = false;
  playing_ = false;
  Apply();
}

void Tween::Complete() {
  Capture();
  // The position, the stopped state and the forward direction together are what isComplete tests.
  position_ = duration;
  playing_ = false;
  backwards_ = false;
  Apply();
}

void Tween::ScaleTo(float value) {
  // Only the duration and ignoreTimeScale are handed over; this tween's ease, delay and loops
  // aren't.
  world().Service<AnimationService>().ScaleTo(transform(), Vector3(value, value, value), duration,
                                              ignoreTimeScale);
}

void Tween::Advance(float dt) {
  if (!playing_) return;
  if (delay_left_ > 0.0f) {
    delay_left_ -= dt;
    if (delay_left_ > 0.0f) return;
    // Time beyond the delay goes into the motion: 0.1 s of delay left and a 0.3 s step leave 0.2 s
    // to play.
    dt = -delay_left_;
    delay_left_ = 0.0f;
  }
  // Backward play ignores loops and runs straight to position 0, where it stops.
  if (backwards_) {
    position_ = std::max(0.0f, position_ - dt);
    Apply();
    if (position_ <= 0.0f) playing_ = false;
    return;
  }
  // Forward, with loops: a Yoyo loop runs its odd passes back toward the start.
  float left = dt;
  // One step may cross several passes. With duration 1, Yoyo and endless loops, a 0.5 s step from
  // 0.75 uses 0.25 to reach 1, turns, and ends at 0.75. The guard bounds the work when the
  // duration is tiny compared with the step.
  for (int guard = 0; guard < 10000 && playing_; ++guard) {
    if (!yoyo_back_) {
      float room = duration - position_;
      if (left < room) {
        position_ += left;
        break;
      }
      left -= room;
      position_ = duration;
    } else {
      if (left < position_) {
        position_ -= left;
        break;
      }
      left -= position_;
      position_ = 0.0f;
    }
    ++loops_done_;
    // Negative loops never finish, and 0 counts as one pass. Stopping before the wrap below leaves
    // a Restart tween at its end value.
    if (loops >= 0 && loops_done_ >= std::max(1, loops)) {
      playing_ = false;
      break;
    }
    if (loopType == TweenLoopType::Yoyo) {
      yoyo_back_ = !yoyo_back_;
    } else {
      position_ = 0.0f;
    }
    // Passes of zero length use up no time, so endless loops would otherwise spin until the guard
    // runs out.
    if (duration <= 0.0f) break;
  }
  Apply();
}

void Tween::OnEnable() {
  world().Service<AnimationService>().Add(*this);
}
void Tween::Start() {
  if (autoPlay) PlayForward();
}
void Tween::OnDisable() {
  // Looks the service up without requiring it, so disabling also works when there is none.
  if (AnimationService* s = world().FindService<AnimationService>()) s->Remove(*this);
}

}  // namespace engine
