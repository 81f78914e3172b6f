/*
 * Keeps a clock for each named clip and lets the game start, stop and read them. states_ and
 * sampled_ run parallel, one entry per clip, and SyncStates rebuilds both from clips before a
 * lookup through GetState, a full Stop or a Sample. Play enables one state, Advance moves the
 * clocks of enabled states, and Sample copies those clocks into sampled_. Advance and the const
 * queries read the states as last synced.
 */
#include "engine/anim/legacy_animation.h"

#include "engine/anim/animation_service.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

BOROUGH_REGISTER(Animation);

void LegacyClip::Describe(RecordInfo<LegacyClip>& r) {
  r.field("name", &LegacyClip::name)
      .field("length", &LegacyClip::length)
      .field("wrapMode", &LegacyClip::wrapMode);
}

void Animation::Describe(TypeInfo<Animation>& t) {
  t.field("clips", &Animation::clips)
      .field("clip", &Animation::clip)
      .field("playAutomatically", &Animation::playAutomatically)
      .field("wrapMode", &Animation::wrapMode)
      .readonly("playing", &Animation::playing)
      .readonly("sampleCount", &Animation::sampleCount)
      .op("Play", static_cast<bool (Animation::*)()>(&Animation::Play))
      .op("PlayClip", &Animation::PlayClip)
      .op("Stop", static_cast<void (Animation::*)()>(&Animation::Stop))
      .op("Sample", &Animation::Sample);
}

// Clip records may change by name at any time; states follow them, keeping the time of clips
// that remain.
void Animation::SyncStates() {
  // Only a changed count, order, name or length forces a rebuild. Otherwise the vector stays in
  // place, so pointers from GetState remain valid, and just the wrap modes are refreshed.
  bool same = states_.size() == clips.size();
  for (size_t i = 0; same && i < clips.size(); ++i)
    same = states_[i].name == clips[i].name && states_[i].length == clips[i].length;
  if (same) {
    for (size_t i = 0; i < clips.size(); ++i) states_[i].wrapMode = clips[i].wrapMode;
    return;
  }
  // Old states are matched by name, so reordering is harmless. Going from clips A, B to B, C keeps
  // B's time, speed, enabled flag and last sample, drops A, and starts C disabled at time 0 with
  // sample -1.
  std::vector<AnimationState> next;
  std::vector<float> sampled;
  for (const auto& c : clips) {
    AnimationState s;
    float at = -1.0f;
    for (size_t i = 0; i < states_.size(); ++i)
      if (states_[i].name == c.name) {
        s = states_[i];
        at = sampled_[i];
      }
    s.name = c.name;
    s.length = c.length;
    s.wrapMode = c.wrapMode;
    next.push_back(s);
    sampled.push_back(at);
  }
  states_ = std::move(next);
  sampled_ = std::move(sampled);
}

AnimationState* Animation::GetState(std::string_view name) {
  SyncStates();
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

const LegacyClip* Animation::GetClip(std::string_view name) const {
  for (const auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

bool Animation::Play(std::string_view name) {
  AnimationState* s = GetState(name);
  if (!s) {
    Log::Warningf("Animation on {}: no clip \"{}\"", gameObject().path(), name);
    return false;
  }
  // Only other enabled states are rewound. The chosen state keeps its time, so playing a clip that
  // is already running doesn't restart it, and a time set beforehand is where it begins.
  for (auto& o : states_)
    if (&o != s && o.enabled) {
      o.enabled = false;
      o.time = 0.0f;
    }
  s->enabled = true;
  return true;
}

bool Animation::Play() {
  if (clip.empty()) {
    Log::Warningf("Animation on {}: no default clip to play", gameObject().path());
    return false;
  }
  return Play(clip);
}

void Animation::Stop() {
  SyncStates();
  for (auto& s : states_) {
    s.enabled = false;
    s.time = 0.0f;
  }
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = GetState(name)) {
    s->enabled = false;
    s->time = 0.0f;
  }
}

bool Animation::IsPlaying(std::string_view name) const {
  for (const auto& s : states_)
    if (s.name == name) return s.enabled;
  return false;
}

bool Animation::isPlaying() const {
  for (const auto& s : states_)
    if (s.enabled) return true;
  return false;
}

std::string Animation::playing() const {
  for (const auto& s : states_)
    if (s.enabled) return s.name;
  return {};
}

void Animation::Sample() {
  SyncStates();
  ++sample_count_;
  // Disabled states keep the time of their earlier sample, or -1.
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].enabled) sampled_[i] = states_[i].time;
}

float Animation::SampledTime(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return sampled_[i];
  return -1.0f;
}

void Animation::Advance(float dt) {
  for (auto& s : states_) {
    if (!s.enabled) continue;
    s.time += dt * s.speed;
    // A clip's own mode wins over the component's. If both are Default the clip ends like Once:
    // with length 1, time 0.95 and a scaled step of 0.1, it reaches 1.05, is disabled and returns
    // to 0.
    WrapMode mode = s.wrapMode == WrapMode::Default ? wrapMode : s.wrapMode;
    if ((mode == WrapMode::Once || mode == WrapMode::Default) && s.time >= s.length) {
      s.enabled = false;
      s.time = 0.0f;
    }
  }
}

void Animation::Awake() {
  SyncStates();
}
void Animation::OnEnable() {
  world().Service<AnimationService>().Add(*this);
}
void Animation::Start() {
  // The empty check avoids the warning Play() logs when there is no default clip.
  if (playAutomatically && !clip.empty()) Play(clip);
}
void Animation::OnDisable() {
  if (AnimationService* s = world().FindService<AnimationService>()) s->Remove(*this);
}

}  // namespace engine
