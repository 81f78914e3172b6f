#pragma once
// Headless audio: clips, sources, mixers and the global pause. Nothing is heard; every play is
// recorded (time, source path, clip, volume, pitch) so tests and playtests can check it. The
// record stays bounded however long the game runs: the most recent plays in full, and a count
// per clip and source since the World started.
//
//   source->PlayOneShot(fire_sound);                                   // game code
//   world.Service<engine::AudioService>().PlayedClip("gunshot");       // a test
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

// A sound asset, "clip:NAME" in scene files. Its length comes from
// data/Resources/Sounds/NAME.json ({"length": seconds}) when that file exists.
class AudioClip final : public Object {
 public:
  static constexpr float kDefaultLength = 1.0f;
  AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}
  std::string name() const override { return "clip:" + name_; }
  // The clip's own name, without the asset kind.
  const std::string& assetName() const { return name_; }
  float length() const { return length_; }

 private:
  std::string name_;
  float length_;
};

// A mixer asset, "mixer:NAME". Its exposed parameters are levels in decibels; a source whose
// outputGroup is "Music" or "Sound" is attenuated by "MusicVolume" or "SoundVolume".
class AudioMixer final : public Object {
 public:
  explicit AudioMixer(std::string name);
  std::string name() const override { return "mixer:" + name_; }
  const std::string& assetName() const { return name_; }
  // False (and the value unchanged) when the mixer exposes no such parameter.
  bool SetFloat(std::string_view param, float decibels);
  bool GetFloat(std::string_view param, float& decibels) const;
  bool ClearFloat(std::string_view param);
  // The linear gain of a group: 10^(dB/20) of its "<group>Volume" parameter; 1 when none.
  float GroupGain(std::string_view group) const;
  const std::map<std::string, float, std::less<>>& parameters() const { return params_; }

 private:
  std::string name_;
  std::map<std::string, float, std::less<>> params_;
};

// One recorded play.
struct PlayRecord {
  double time = 0;          // game time of the frame
  double unscaledTime = 0;  // real time of the frame
  int frame = 0;
  std::string source;  // path of the source's object
  std::string clip;    // the clip's own name
  float volume = 1;    // source volume x one-shot scale
  float pitch = 1;
  float gain = 1;  // what would be heard: volume x mixer group gain, 0 when muted
  bool oneShot = false;
  bool loop = false;
};

class AudioSource : public Behaviour {
  BOROUGH_TYPE(AudioSource, Behaviour)
 public:
  Ref<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  float volume = 1.0f;  // clamped to 0..1 when played
  float pitch = 1.0f;
  Ref<AudioMixer> outputMixer;
  std::string outputGroup;  // "Music", "Sound" or empty
  // Keeps playing while the global pause is on (interface clicks on a pause menu).
  bool ignoreListenerPause = false;

  void Play();
  void PlayOneShot(Ref<AudioClip> one_shot, float volume_scale = 1.0f);
  void PlayOneShotClip(Ref<AudioClip> one_shot) { PlayOneShot(one_shot, 1.0f); }
  void Stop();
  void Pause();
  void UnPause();
  // The main clip started by Play is sounding (a paused one is not).
  bool isPlaying() const { return playing_ && !paused_; }
  // Seconds into the main clip.
  float time() const { return position_; }
  int activeOneShots() const { return static_cast<int>(one_shots_.size()); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(TypeInfo<AudioSource>& t);

 private:
  friend class AudioService;
  struct Voice {
    float remaining;
    float pitch;
  };
  void Advance(float dt);
  float Gain(float v) const;

  bool playing_ = false;
  bool paused_ = false;
  float position_ = 0.0f;
  std::vector<Voice> one_shots_;
};

class AudioService final : public WorldService {
 public:
  explicit AudioService(World& world);
  int order() const override { return 30; }
  void FrameStart() override;

  // Assets, created on first use. Null with `error` set for a name that cannot be a file name.
  AudioClip* Clip(std::string_view name, std::string& error);
  AudioClip* Clip(std::string_view name);  // logs the error
  // A clip with a given length (tests, generated sounds); replaces none that exists.
  AudioClip* AddClip(std::string_view name, float length);
  AudioMixer* Mixer(std::string_view name, std::string& error);
  AudioMixer* Mixer(std::string_view name = "Master");

  // The global pause: no source advances while it is on (except those ignoring it).
  bool pause() const { return pause_; }
  void set_pause(bool on) { pause_ = on; }

  // The most recent plays (at most kRecentPlays), oldest first.
  static constexpr size_t kRecentPlays = 1024;
  const std::deque<PlayRecord>& plays() const { return plays_; }
  // Plays since the World started (or the last ClearPlays); the play numbered n is
  // plays()[n - playsRecorded() + plays().size()] while it is still among the recent ones.
  uint64_t playsRecorded() const { return recorded_; }
  void ClearPlays();
  // Calls f(record) for every recent play numbered `seen` or later, in order, and moves `seen`
  // past them: how a reader that looks after every frame sees each play once.
  template <class F>
  void PlaysSince(uint64_t& seen, F&& f) const {
    if (seen > recorded_) seen = 0;  // cleared since
    const uint64_t first = recorded_ - plays_.size();
    if (seen < first) seen = first;
    for (; seen < recorded_; ++seen) f(plays_[static_cast<size_t>(seen - first)]);
  }
  bool PlayedClip(std::string_view clip) const { return PlayCount(clip) > 0; }
  // Plays of `clip` since the start (or the last ClearPlays), from any source or from one.
  int PlayCount(std::string_view clip, std::string_view source_path = {}) const;
  // The last play of `clip`, or of anything; null when there was none. Valid until the next play.
  const PlayRecord* LastPlay(std::string_view clip = {}) const;
  // Sources whose main clip is playing now.
  std::vector<AudioSource*> PlayingSources() const;

  // ----- used by AudioSource -----
  void Record(const AudioSource& source, const AudioClip& clip, float volume, bool one_shot);
  void Track(AudioSource& source);

 private:
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
  std::map<std::string, std::unique_ptr<AudioMixer>, std::less<>> mixers_;
  std::vector<Ref<AudioSource>> sources_;
  struct ClipPlays {
    int count = 0;
    std::map<std::string, int, std::less<>> bySource;
    PlayRecord last;
  };
  std::deque<PlayRecord> plays_;
  std::map<std::string, ClipPlays, std::less<>> per_clip_;
  uint64_t recorded_ = 0;
  bool pause_ = false;
};

// The global pause of every source, as the game reads and sets it:
// AudioListener::set_pause(world, true).
struct AudioListener {
  static bool pause(World& world) { return world.Service<AudioService>().pause(); }
  static void set_pause(World& world, bool on) { world.Service<AudioService>().set_pause(on); }
};

}  // namespace engine
