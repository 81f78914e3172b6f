#pragma once
// Animation: legacy clip playback. Clips are named with a length and a wrap mode; one plays at a
// time (Play stops the others). Headless, a clip animates nothing: its state's time is what the
// game reads and sets, and Sample records the time it was sampled at.
//
// By name: fields clips ([{"name", "length", "wrapMode"}]), clip (the default one),
// playAutomatically, wrapMode; read-only playing (the clip playing, or ""), sampleCount;
// operations Play (default clip), PlayClip("name"), Stop, Sample.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/type_info.h"

namespace engine {

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

struct LegacyClip {
  BOROUGH_RECORD(LegacyClip)
  std::string name;
  float length = 1.0f;  // seconds
  WrapMode wrapMode = WrapMode::Default;
  static void Describe(RecordInfo<LegacyClip>& r);
};

// The playback state of one clip. Once and Default clips stop and rewind at their end; Loop,
// PingPong and ClampForever keep playing and their time keeps growing.
struct AnimationState {
  std::string name;
  float length = 1.0f;
  float time = 0.0f;
  float speed = 1.0f;
  float weight = 1.0f;
  bool enabled = false;
  WrapMode wrapMode = WrapMode::Default;
  float normalizedTime() const { return length > 0.0f ? time / length : 0.0f; }
  void set_normalizedTime(float t) { time = t * length; }
};

class Animation final : public Behaviour {
  BOROUGH_TYPE(Animation, Behaviour)

 public:
  std::vector<LegacyClip> clips;
  std::string clip;
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Once;  // for clips whose own mode is Default

  // False (and a warning) when no clip has that name.
  bool Play(std::string_view name);
  bool Play();
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;
  // Null when no clip has that name. Valid until the clip list changes.
  AnimationState* GetState(std::string_view name);
  AnimationState* operator[](std::string_view name) { return GetState(name); }
  const LegacyClip* GetClip(std::string_view name) const;
  void Sample();
  int sampleCount() const { return sample_count_; }
  // The time of `name` at the last Sample (-1 when never sampled).
  float SampledTime(std::string_view name) const;

  void Advance(float dt);
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  static void Describe(TypeInfo<Animation>& t);

 private:
  friend class AnimationService;
  void SyncStates();
  std::string playing() const;
  bool PlayClip(std::string name) { return Play(name); }
  std::vector<AnimationState> states_;
  std::vector<float> sampled_;
  int sample_count_ = 0;
  size_t service_slot_ = SIZE_MAX;
};

}  // namespace engine

BOROUGH_ENUM(engine::WrapMode, {engine::WrapMode::Default, "Default"},
             {engine::WrapMode::Once, "Once"}, {engine::WrapMode::Loop, "Loop"},
             {engine::WrapMode::PingPong, "PingPong"},
             {engine::WrapMode::ClampForever, "ClampForever"});
