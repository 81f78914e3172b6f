#pragma once
// Volumes: the settings sliders (`VolumeSetting`) and the process-wide object that applies the
// saved volumes at start (`AudioManager`). A slider's value v (0 to 1) sets its mixer parameter
// to 20 log10(v) decibels, never below the mixer's floor of -80 dB (silence): at 0, and for a
// value that is no number, the level is the floor.
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace volume {
inline constexpr float kFloorDecibels = -80.0f;
float Decibels(float value);
}  // namespace volume

class VolumeSetting : public engine::Behaviour {
  BOROUGH_TYPE(VolumeSetting, engine::Behaviour)
 public:
  static constexpr const char* Mixer_Music = "MusicVolume";
  static constexpr const char* Mixer_SFX = "SoundVolume";
  engine::Ref<engine::AudioMixer> audioMixer;
  engine::Ref<engine::Slider> Music;
  engine::Ref<engine::Slider> Sound;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void setMusicVolume(float value);
  void setSoundVolume(float value);

  static void Describe(engine::TypeInfo<VolumeSetting>& t) {
    t.field("audioMixer", &VolumeSetting::audioMixer)
        .field("Music", &VolumeSetting::Music)
        .field("Sound", &VolumeSetting::Sound)
        .op("setMusicVolume", &VolumeSetting::setMusicVolume)
        .op("setSoundVolume", &VolumeSetting::setSoundVolume);
  }
};

class AudioManager : public engine::Behaviour {
  BOROUGH_TYPE(AudioManager, engine::Behaviour)
 public:
  static constexpr const char* MUSIC_KEY = "music_Key";
  static constexpr const char* SFK_KEY = "sfx_Key";
  // The one that lives across scene changes; later copies destroy themselves.
  static inline engine::Ref<AudioManager> Instance;
  engine::Ref<engine::AudioMixer> mixer;

  void Awake() override;

  static void Describe(engine::TypeInfo<AudioManager>& t) {
    t.field("mixer", &AudioManager::mixer);
  }
};
