/*
 * Simulates sound playback without producing any. A source keeps a position for its main clip and
 * a remaining time for its one-shots; AudioService moves them on at the start of a frame and also
 * owns the clips and mixers, which it creates by name on first use. Play and PlayOneShot hand the
 * service a record of what was started, which feeds both a bounded list of recent plays and
 * running totals per clip. A source must be tracked, which Awake does, before its time advances.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/file_name.h"

namespace engine {

namespace {

// Exists for its side effect: initialising it registers the "clip" and "mixer" loaders during
// static initialisation. The value itself is unused.
[[maybe_unused]] const bool kAssetKinds = [] {
  SceneManager::RegisterAssetKind(
      "clip", [](World& w, std::string_view name, std::string& error) -> Object* {
        return w.Service<AudioService>().Clip(name, error);
      });
  SceneManager::RegisterAssetKind(
      "mixer", [](World& w, std::string_view name, std::string& error) -> Object* {
        return w.Service<AudioService>().Mixer(name, error);
      });
  return true;
}();

}  // namespace

// ----- AudioMixer -----

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
  params_["MusicVolume"] = 0.0f;
  params_["SoundVolume"] = 0.0f;
}

bool AudioMixer::SetFloat(std::string_view param, float decibels) {
  auto it = params_.find(param);
  if (it == params_.end()) return false;
  // 20 log10(0) is -inf: the slider at zero means silence, which the clamp keeps finite.
  it->second = std::isnan(decibels) ? 0.0f : std::max(decibels, -80.0f);
  return true;
}

bool AudioMixer::GetFloat(std::string_view param, float& decibels) const {
  auto it = params_.find(param);
  if (it == params_.end()) return false;
  decibels = it->second;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view param) {
  return SetFloat(param, 0.0f);
}

// "Music" looks up "MusicVolume". -20 dB gives 0.1 and +20 dB gives 10, as there is no upper
// limit. At the -80 floor set by SetFloat the gain is exactly 0 rather than 0.0001. An empty or
// unknown group is left at full level.
float AudioMixer::GroupGain(std::string_view group) const {
  if (group.empty()) return 1.0f;
  float db = 0.0f;
  if (!GetFloat(std::string(group) + "Volume", db)) return 1.0f;
  return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f);
}

// ----- AudioSource -----

BOROUGH_REGISTER(AudioSource);

void AudioSource::Describe(TypeInfo<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("outputMixer", &AudioSource::outputMixer)
      .field("outputGroup", &AudioSource::outputGroup)
      .field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
      .readonly("isPlaying", &AudioSource::isPlaying)
      .readonly("time", &AudioSource::time)
      .op("Play", &AudioSource::Play)
      .op("PlayOneShot", &AudioSource::PlayOneShotClip)
      .op("Stop", &AudioSource::Stop)
      .op("Pause", &AudioSource::Pause)
      .op("UnPause", &AudioSource::UnPause);
}

void AudioSource::Awake() {
  world().Service<AudioService>().Track(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // Also discards one-shots and the position, so enabling the source again can't resume the old
  // sound; with playOnAwake it starts from the beginning.
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

// The clamp comes before the mixer, so a volume of 2 counts as 1, and a group at -20 dB then makes
// it 0.1. A positive mixer level can still lift the result above 1.
float AudioSource::Gain(float v) const {
  if (mute) return 0.0f;
  float g = std::clamp(v, 0.0f, 1.0f);
  if (AudioMixer* m = outputMixer.get()) g *= m->GroupGain(outputGroup);
  return g;
}

// Starts the main clip from zero even if it is already playing, and each successful call is
// recorded. A missing clip is ignored silently, unlike in PlayOneShot.
void AudioSource::Play() {
  AudioClip* c = clip.get();
  if (!c) return;
  if (!isActiveAndEnabled()) {
    Log::Warningf("Can not play a disabled audio source ({})", gameObject().path());
    return;
  }
  playing_ = true;
  paused_ = false;
  position_ = 0.0f;
  world().Service<AudioService>().Record(*this, *c, volume, false);
}

void AudioSource::PlayOneShot(Ref<AudioClip> one_shot, float volume_scale) {
  AudioClip* c = one_shot.get();
  if (!c) {
    Log::Errorf("PlayOneShot was called with a null clip on {}", gameObject().path());
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warningf("Can not play a disabled audio source ({})", gameObject().path());
    return;
  }
  // The voice keeps the clip's length and the pitch of this moment, so it needs neither the clip
  // nor the source's later pitch. It overlaps the main clip and other one-shots.
  one_shots_.push_back({c->length(), pitch});
  world().Service<AudioService>().Record(*this, *c, volume * volume_scale, true);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  position_ = 0.0f;
  one_shots_.clear();
}

void AudioSource::Pause() {
  // Affects the main clip only; one-shots run on.
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

// One-shots are aged before the paused check, which is why Pause doesn't hold them. Time is scaled
// by the absolute pitch: a 1 s clip at pitch 2 or -2 lasts 0.5 s, and at pitch 0 it never ends.
void AudioSource::Advance(float dt) {
  for (auto& v : one_shots_) v.remaining -= dt * std::fabs(v.pitch);
  std::erase_if(one_shots_, [](const Voice& v) { return v.remaining <= 0.0f; });
  if (!playing_ || paused_) return;
  AudioClip* c = clip.get();
  if (!c) {
    playing_ = false;
    return;
  }
  position_ += dt * std::fabs(pitch);
  if (position_ >= c->length()) {
    if (loop) {
      // Keeps the overshoot so that loops stay in time: 1.25 s into a 1 s clip becomes 0.25. A
      // length of zero would make fmod return NaN. Looping round adds no new play record.
      position_ = c->length() > 0 ? std::fmod(position_, c->length()) : 0.0f;
    } else {
      playing_ = false;
      position_ = 0.0f;
    }
  }
}

// ----- AudioService -----

AudioService::AudioService(World& world) : WorldService(world) {}

void AudioService::FrameStart() {
  // Unscaled time keeps sounds running when game time is slowed or stopped; only the global pause
  // holds them.
  float dt = world().time.unscaledDeltaTime;
  // Null references must go first, because the loop below uses each one unchecked.
  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
  for (auto& ref : sources_) {
    AudioSource* s = ref.get();
    if (pause_ && !s->ignoreListenerPause) continue;
    s->Advance(dt);
  }
}

// Returns the cached clip if there is one, so the file is read at most once per successful load. A
// missing file is no error and gives the default length; a malformed one is. Failures aren't
// cached, so a later call tries again.
AudioClip* AudioService::Clip(std::string_view name, std::string& error) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
  // The name becomes part of a path below, so it is checked before that path is built.
  if (!IsSafeFileName(name)) {
    error = "clip name \"" + std::string(name) + "\" is not a valid name";
    return nullptr;
  }
  float length = AudioClip::kDefaultLength;
  std::string path = world().app.dataPath + "/Resources/Sounds/" + std::string(name) + ".json";
  if (std::ifstream in(path); in) {
    // Parsing is told not to throw; bad JSON comes back as a discarded value.
    Value doc = Value::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      error = path + ": not a JSON object";
      return nullptr;
    }
    if (doc.contains("length")) {
      const Value& l = doc["length"];
      if (!l.is_number() || !(l.get<double>() > 0.0)) {
        error = path + ": \"length\" must be a positive number of seconds";
        return nullptr;
      }
      length = static_cast<float>(l.get<double>());
    }
  }
  auto owned = std::make_unique<AudioClip>(std::string(name), length);
  // The map owns the clip through a unique_ptr, so this pointer stays valid as more entries are
  // added.
  AudioClip* raw = owned.get();
  clips_.emplace(std::string(name), std::move(owned));
  return raw;
}

AudioClip* AudioService::Clip(std::string_view name) {
  std::string error;
  AudioClip* c = Clip(name, error);
  if (!c) Log::Error(error);
  return c;
}

// An existing clip is returned with its own length, and the one passed here is ignored.
AudioClip* AudioService::AddClip(std::string_view name, float length) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
  auto owned = std::make_unique<AudioClip>(std::string(name),
                                           length > 0 ? length : AudioClip::kDefaultLength);
  AudioClip* raw = owned.get();
  clips_.emplace(std::string(name), std::move(owned));
  return raw;
}

AudioMixer* AudioService::Mixer(std::string_view name, std::string& error) {
  if (auto it = mixers_.find(name); it != mixers_.end()) return it->second.get();
  if (!IsSafeFileName(name)) {
    error = "mixer name \"" + std::string(name) + "\" is not a valid name";
    return nullptr;
  }
  auto owned = std::make_unique<AudioMixer>(std::string(name));
  AudioMixer* raw = owned.get();
  mixers_.emplace(std::string(name), std::move(owned));
  return raw;
}

AudioMixer* AudioService::Mixer(std::string_view name) {
  std::string error;
  AudioMixer* m = Mixer(name, error);
  if (!m) Log::Error(error);
  return m;
}

// Reads the running totals, not the recent list, so plays that have dropped out of that list still
// count.
int AudioService::PlayCount(std::string_view clip, std::string_view source_path) const {
  auto it = per_clip_.find(clip);
  if (it == per_clip_.end()) return 0;
  if (source_path.empty()) return it->second.count;
  auto src = it->second.bySource.find(source_path);
  return src == it->second.bySource.end() ? 0 : src->second;
}

const PlayRecord* AudioService::LastPlay(std::string_view clip) const {
  // With no name the answer comes from the recent list; with one it comes from a copy kept per
  // clip, which outlasts the list's limit.
  if (clip.empty()) return plays_.empty() ? nullptr : &plays_.back();
  auto it = per_clip_.find(clip);
  return it == per_clip_.end() ? nullptr : &it->second.last;
}

// All three are reset together because PlaysSince subtracts the list's size from the unsigned
// total.
void AudioService::ClearPlays() {
  plays_.clear();
  per_clip_.clear();
  recorded_ = 0;
}

// Sources with only one-shots sounding are left out, and the global pause isn't considered.
std::vector<AudioSource*> AudioService::PlayingSources() const {
  std::vector<AudioSource*> out;
  for (const auto& ref : sources_)
    if (AudioSource* s = ref.get(); s && s->isPlaying()) out.push_back(s);
  return out;
}

// Stores the path and clip name as text, so a record doesn't depend on its source still existing.
// The volume is kept unclamped, while the gain is the level at this moment; later mute or mixer
// changes don't alter it.
void AudioService::Record(const AudioSource& source, const AudioClip& clip, float volume,
                          bool one_shot) {
  PlayRecord r;
  r.time = world().time.time;
  r.unscaledTime = world().time.unscaledTime;
  r.frame = world().time.frameCount;
  r.source = source.gameObject().path();
  r.clip = clip.assetName();
  r.volume = volume;
  r.pitch = source.pitch;
  r.gain = source.Gain(volume);
  r.oneShot = one_shot;
  r.loop = !one_shot && source.loop;
  ClipPlays& per = per_clip_[r.clip];
  ++per.count;
  ++per.bySource[r.source];
  // Copied before the record is moved into the list.
  per.last = r;
  plays_.push_back(std::move(r));
  if (plays_.size() > kRecentPlays) plays_.pop_front();
  ++recorded_;
}

void AudioService::Track(AudioSource& source) {
  // A source listed twice would advance twice per frame.
  for (const auto& s : sources_)
    if (s == &source) return;
  sources_.push_back(&source);
}

}  // namespace engine
